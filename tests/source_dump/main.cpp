// Dumps, into the current directory, a container whose texts all try to break out of their place.

#include "rooms/zelcs_source.h"
#include "support/container_builder.h"

using namespace orv;
using namespace orv::test;
using namespace std::string_literals;

int main() {
    const std::string texts[] = {"*/ #error", "/* /*/", "**//", "*\\\n/ oops", "*?\?/\n/ oops", "*\\\r/ oops",
                                 "a\0*/"s, "ends in *", "%s%n", "a[1];int", "\xff\xc3\xa9 \"'",
                                 // These would give two arrays one name.
                                 "", "", "_2", "01234567-1", "01234567-2", "a-b", "a+b"};
    std::vector<ContainerRoom> rooms;
    std::vector<ContainerEq> eqs;
    for (const std::string& text : texts) {
        eqs.push_back({text, text, text, 1, {{48000, {1, 2, 3, 4}}}});
        rooms.push_back({eqs.back(), 0x1, 1});
    }

    const TempDirectory directory;
    std::filesystem::create_directory(directory.path() / "*");
    const std::string path = (directory.path() / "*" / "oops").string();
    writeFile(path, container(rooms, eqs));
    VynRmBlob unused;
    return vyn_rm_processZelcs(path.c_str(), VynRmMode::kDump, nullptr, 0, unused, 48000) == VYN_OK ? 0 : 1;
}
