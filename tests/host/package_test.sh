#!/usr/bin/env bash
# package_test.sh BUILD-FOLDER README: installs the library, then builds and runs the README's host
# against nothing but the installed package.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cmake --install "$1" --prefix "$work/prefix"
exports=$(nm -D --defined-only --just-symbols "$(find prefix -name liborvtech.so)" | xargs)
echo "exports: $exports"
[[ $exports == "ORVTechCreateProcess ORVTechDestroyProcess ORVTechEnumProcesses" ]]

sed -n '/^```cpp$/,/^```$/{/^```/!p}' "$2" >host.cpp
cat >CMakeLists.txt <<'END'
cmake_minimum_required(VERSION 3.25)
project(host CXX)
find_package(orvtech 3.5 REQUIRED)
add_executable(host host.cpp)
target_link_libraries(host orvtech::orvtech)
END
cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror"
cmake --build build
build/host
