/*
 * Passes each input whole to exerciseRoomFile, as one file parameter.
 */
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orv::fuzz::exerciseRoomFile(orv::ZEL_PARAM_VYN_APP_HPC_FILE_STR, {data, size});
    return 0;
}
