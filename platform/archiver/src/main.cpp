// 7z.exe stand-in: "a -ttar ARCHIVE FILE..." writes a new tar archive of the
// files, each under its own name; "-ir!FILE" includes one more file. As the
// real archiver does, a file that cannot be read is left out and the archive
// of the others is still written. Exit code 0 on success, 1 when a file was
// left out or the archive cannot be written, 2 for any other command line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TarArchive.h"

namespace {

const char kIncludePrefix[] = "-ir!";

std::string BaseName(const std::string& path) {
    size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FileArgument(const std::string& argument) {
    const size_t prefix = std::strlen(kIncludePrefix);
    return argument.compare(0, prefix, kIncludePrefix) == 0 ? argument.substr(prefix) : argument;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[1], "a") != 0 || std::strcmp(argv[2], "-ttar") != 0) {
        std::fprintf(stderr, "usage: 7z a -ttar ARCHIVE FILE...\n");
        return 2;
    }
    std::vector<tar::Member> members;
    bool leftOut = false;
    for (int i = 4; i < argc; ++i) {
        const std::string path = FileArgument(argv[i]);
        tar::Member member{BaseName(path), std::string()};
        if (!tar::ReadFile(path, member.data)) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            leftOut = true;
            continue;
        }
        members.push_back(member);
    }
    std::string archive;
    if (!tar::BuildArchive(members, archive) || !tar::WriteFile(argv[3], archive)) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return leftOut ? 1 : 0;
}
