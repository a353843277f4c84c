/*
 * Puts one room file through the engine from loading to rendering, and aborts when a promise is
 * broken. exerciseRoomFile writes the bytes to a file, connects a new engine to the room layer
 * through a call table, and calls render for each room that can be selected. Refusals by the layer
 * are normal for damaged files and are not findings; output that is not finite is.
 */
#include "fuzzing.h"

#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "rooms/room_layer.h"
#include "support/files.h"
#include "support/measure.h"
#include "support/signals.h"

namespace orv::fuzz {
namespace {

constexpr int kFrames = 1024;

/// Loud noise on as many channels as the room turns out to take.
void render(VynInstance* engine) {
    static const test::Signal input = test::noise(kFrames, 16.0f);
    // All eight inputs share one buffer of noise.
    const std::vector<const void*> in(8, input.data());
    test::Signal ears(2 * kFrames);
    void* const out[] = {ears.data(), ears.data() + kFrames};
    for (const std::int32_t channels : {8, 6, 2}) {
        vyn_setParam(engine, ZEL_PARAM_INPUT_CHANNELS_I32, &channels);
        // The first channel count that the engine accepts ends the search, from 8 down to 2.
        if (vyn_process(engine, in.data(), 1, VynSampleFormat::kFloat32, out, 1, VynSampleFormat::kFloat32,
                        kFrames) == VYN_OK)
            break;
    }
    require(test::allFinite(ears), "the output is finite");
}

}  // namespace

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    // An abort is what the fuzzer records as a crash, together with its input.
    std::abort();
}

void exerciseRoomFile(VynParamId fileParameter, std::span<const std::uint8_t> content) {
    static const test::TempFile file;
    file.write(content);

    const VynCreateConfig config{12, 1024, 128, 512};
    VynSdkCallTable table{};
    table.getParam = vyn_getParam;
    table.setParam = vyn_setParam;
    // The layer is handed this table, so the instance must exist before the first vyn_rm_setParam.
    require(vyn_create(&table.instance, &config) == VYN_OK, "an engine can be created");

    // The limiter would hide samples that are not finite.
    const std::int32_t off = 0;
    vyn_setParam(table.instance, ZEL_PARAM_VYN_LIMITER_I32, &off);
    vyn_setParam(table.instance, ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, &off);

    const char* path = file.path().c_str();
    // A text parameter is passed as the address of its pointer.
    vyn_rm_setParam(&table, fileParameter, &path);
    if (vyn_rm_setParam(&table, ZEL_PARAM_VYN_APP_SHOW_ROOMS_NUL, nullptr) == VYN_OK) {
        vyn_rm_setParam(&table, ZEL_PARAM_VYN_APP_DUMP_ROOMS_NUL, nullptr);
        const char* uuid = "00112233-4455-6677-8899-aabbccddeeff";
        vyn_rm_setParam(&table, ZEL_PARAM_VYN_APP_ROOM_UUID_STR, &uuid);
        for (std::int32_t index = 0; index < 2; ++index) {
            // The result is ignored: a room is rendered even if no EQ has this index.
            vyn_rm_setParam(&table, ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32, &index);
            if (vyn_rm_setParam(&table, ZEL_PARAM_VYN_APP_ROOM_ID_I32, &index) == VYN_OK)
                render(table.instance);
        }
    }
    vyn_destroy(table.instance);
}

}  // namespace orv::fuzz
