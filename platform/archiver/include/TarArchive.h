// POSIX (ustar) tar archives of plain files, written and read in memory.
#pragma once

#include <string>
#include <vector>

namespace tar {

struct Member {
    std::string name;  // a file name without folders
    std::string data;
};

// Longest member name the header's name field holds.
const size_t kMaxNameLength = 100;

// The archive's bytes; false (nothing given) for an empty or over-long name.
bool BuildArchive(const std::vector<Member>& members, std::string& archive);
// The regular-file members of an archive; false when the bytes are not a
// well-formed tar archive.
bool ParseArchive(const std::string& archive, std::vector<Member>& members);

// Whole-file helpers. WriteFile writes beside the target first and then
// replaces it, so a failure leaves no half-written file.
bool ReadFile(const std::string& path, std::string& data);
bool WriteFile(const std::string& path, const std::string& data);

}  // namespace tar
