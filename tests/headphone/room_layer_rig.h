/*
 * Lets tests drive the room layer without a real engine. The layer is called with the table of a
 * RecordingEngine; it asks that table for the sample rate and hands it blobs, which are copied for
 * later comparison. The fixture gives each test a fresh layer state, an empty current directory
 * and captured output, and puts all three back afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "rooms/layer_state.h"
#include "rooms/room_layer.h"
#include "support/blob_builder.h"
#include "support/files.h"

namespace orv::test {

/// Stands in for an engine, and keeps as much of each blob as its header promises.
struct RecordingEngine {
    std::int32_t sampleRate = 48000;
    VynStatus answer = VYN_OK;
    std::optional<Blob> room;
    std::optional<Blob> eq;
    // The table carries the address of this object, so a copy of the engine would still record
    // into the original.
    const VynSdkCallTable table{
        .instance = reinterpret_cast<VynInstance*>(this), .getParam = getParam, .setParam = setParam};

    VynStatus setInteger(VynParamId id, std::int32_t value) const {
        return vyn_rm_setParam(&table, id, &value);
    }

    VynStatus setText(VynParamId id, const std::string& text) const {
        const char* characters = text.c_str();
        return vyn_rm_setParam(&table, id, &characters);
    }

    VynStatus selectRoom(std::int32_t index) const {
        return setInteger(ZEL_PARAM_VYN_APP_ROOM_ID_I32, index);
    }
    VynStatus selectEq(std::int32_t index) const {
        return setInteger(ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32, index);
    }

private:
    static VynStatus getParam(VynInstance* instance, VynParamId id, void* value) {
        const auto& self = *reinterpret_cast<RecordingEngine*>(instance);
        EXPECT_EQ(id, ZEL_PARAM_INPUT_SAMPLERATE_I32);
        *static_cast<std::int32_t*>(value) = self.sampleRate;
        // A rate of 0 or less makes the query fail, which lets a test see how the layer passes
        // that on.
        return self.sampleRate > 0 ? VYN_OK : VYN_ERR_UNSUPPORTED;
    }

    static VynStatus setParam(VynInstance* instance, VynParamId id, const void* value) {
        auto& self = *reinterpret_cast<RecordingEngine*>(instance);
        if (!value) return VYN_ERR_BAD_ARGUMENT;
        const auto* bytes = static_cast<const std::byte*>(value);
        if (id == ZEL_PARAM_VYN_ROOM_MODEL_BLOB) {
            const auto& header = *static_cast<const RoomModelBlob*>(value);
            // The size comes from the blob's own header, so a blob shorter than it claims would be
            // read past its end. The blob is kept even when `answer` is an error.
            self.room.emplace(bytes, bytes + roomBlobSize(header.numPairs, header.brirLength));
        } else if (id == ZEL_PARAM_VYN_HEADPHONE_EQ_BLOB) {
            self.eq.emplace(bytes,
                            bytes + headphoneEqBlobSize(static_cast<const HeadphoneEqBlob*>(value)->length));
        }
        return self.answer;
    }
};

/// The layer as it is after loading, in an empty current directory, with standard output captured.
class RoomLayerTest : public testing::Test {
protected:
    RoomLayerTest() {
        *LockedRmState() = {};
        std::filesystem::current_path(m_directory.path());
        testing::internal::CaptureStdout();
    }

    ~RoomLayerTest() override {
        // What is left includes the reports of failed expectations.
        const std::string rest = testing::internal::GetCapturedStdout();
        if (HasFailure()) std::fputs(rest.c_str(), stdout);
        std::filesystem::current_path(m_previousDirectory);
        *LockedRmState() = {};
    }

    void useRiff(const Bytes& file) { use(ZEL_PARAM_VYN_APP_HPC_FILE_STR, "rooms.hpc", file); }
    void useContainer(const Bytes& file) { use(ZEL_PARAM_VYN_APP_ZELCS_FILE_STR, "rooms.zelcs", file); }

    /// Since the last call.
    static std::string printed() {
        std::string text = testing::internal::GetCapturedStdout();
        // Capturing starts again at once, because the destructor expects a capture to be running.
        testing::internal::CaptureStdout();
        if (HasFailure()) std::fputs(text.c_str(), stdout);
        return text;
    }

    template <class Value>
    static Value get(VynParamId id) {
        // The null table shows that the layer answers these ids by itself, without asking an
        // engine.
        Value value{};
        EXPECT_EQ(vyn_rm_getParam(nullptr, id, &value), VYN_OK);
        return value;
    }

    static std::string text(VynParamId id) { return get<const char*>(id); }

    VynStatus show() { return vyn_rm_setParam(&engine.table, ZEL_PARAM_VYN_APP_SHOW_ROOMS_NUL, nullptr); }
    VynStatus dump() { return vyn_rm_setParam(&engine.table, ZEL_PARAM_VYN_APP_DUMP_ROOMS_NUL, nullptr); }

    RecordingEngine engine;

private:
    void use(VynParamId id, const char* path, const Bytes& file) {
        writeFile(path, file);
        EXPECT_EQ(engine.setText(id, path), VYN_OK);
    }

    TempDirectory m_directory;
    // Members are initialised before the constructor's body runs, so this still holds the
    // directory from before the change. The destructor returns there before m_directory is
    // destroyed.
    std::filesystem::path m_previousDirectory = std::filesystem::current_path();
};

}  // namespace orv::test
