# Short names for the CMake presets and scripts. Each target installs the packages it is missing.

.PHONY: all demo test test-asan test-tsan bench lint fuzz dll test-dll docs clean
.NOTPARALLEL:

# $(call build,PRESET,TARGETS)
build = { test -f build/$(1)/build.ninja || cmake --preset $(1); } && cmake --build build/$(1) --target $(2)
ctest = ctest --test-dir build/$(1) --parallel $$(nproc) --output-on-failure --no-tests=error

all:
	@scripts/require build
	@$(call build,release,orvtech)

# make demo IN=file.wav plays your own file.
demo:
	@scripts/require build
	@$(call build,release,orvhost make_clip make_room)
	@scripts/demo

test:
	@scripts/require build
	@$(call build,release,all)
	@$(call ctest,release)

test-asan:
	@scripts/require build
	@$(call build,asan,all)
	@$(call ctest,asan)

test-tsan:
	@scripts/require build
	@$(call build,tsan,all)
	@$(call ctest,tsan) --tests-regex Thread

bench:
	@scripts/require build
	@$(call build,release,orvtech_bench)
	@build/release/bench/orvtech_bench

lint: all
	@scripts/require lint
	@cmake -P cmake/CheckLayers.cmake
	@scripts/format --check
	@scripts/tidy

FUZZ_SECONDS ?= 600
fuzz:
	@scripts/require build fuzz
	@$(call build,fuzz,all)
	@scripts/fuzz $(FUZZ_SECONDS)

dll:
	@scripts/require dll
	@scripts/build-protobuf-win32
	@$(call build,win32,orvtech)

test-dll: dll
	@scripts/require build wine
	@$(call build,release,orvtech_host_tests)
	@$(call build,win32,all)
	@scripts/test-dll

docs:
	@scripts/require build plot
	@$(call build,release,orvhost make_room)
	@scripts/control-reference > docs/controls.md
	@scripts/plot-responses docs/responses.png

clean:
	rm -rf build
