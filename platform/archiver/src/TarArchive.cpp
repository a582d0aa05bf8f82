/*
 * Turns a list of named byte strings into a ustar archive and back, and loads or saves whole
 * files. Each member becomes a 512-byte header followed by its data, filled with zeros to a full
 * block, and zero blocks end the archive. Building and parsing share the field table and the
 * checksum, so a change to either affects both directions. Results are collected locally and
 * handed over only on success, so a failed call leaves the caller's output as it was.
 */
#include "TarArchive.h"

#include <cstdio>
#include <cstring>

namespace tar {

namespace {

const size_t kBlock = 512;

// Field offsets and widths of the ustar header.
struct Field {
    size_t offset, width;
};
const Field kName = {0, 100};
const Field kMode = {100, 8};
const Field kUid = {108, 8};
const Field kGid = {116, 8};
const Field kSize = {124, 12};
const Field kMtime = {136, 12};
const Field kChecksum = {148, 8};
const size_t kTypeFlag = 156;
const Field kMagic = {257, 6};
const Field kVersion = {263, 2};
const char kRegularFile = '0';
const unsigned kFileMode = 0644;

// Relies on a header that starts zeroed: shorter text is then ended by NUL, while a name of
// exactly 100 bytes has none, which FieldText allows for.
void PutText(char* header, Field field, const std::string& text) {
    std::memcpy(header + field.offset, text.data(), text.size() < field.width ? text.size() : field.width);
}

// Octal digits, zero-padded, ended by NUL.
void PutOctal(char* header, Field field, unsigned long long value) {
    // Uses one digit less than the width to leave room for the NUL. A size of 600 in the 12-byte
    // field becomes "00000001130".
    char text[32];
    std::snprintf(text, sizeof text, "%0*llo", static_cast<int>(field.width - 1), value);
    std::memcpy(header + field.offset, text, field.width - 1);
    header[field.offset + field.width - 1] = 0;
}

// Counts the checksum field as eight spaces whatever it holds, so the sum is the same before the
// field is filled and when an archive is read. Bytes are added unsigned, so the sum does not
// depend on the sign of char.
unsigned long Checksum(const char* header) {
    unsigned long sum = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        bool inField = i >= kChecksum.offset && i < kChecksum.offset + kChecksum.width;
        sum += inField ? ' ' : static_cast<unsigned char>(header[i]);
    }
    return sum;
}

// Accepts leading spaces, then digits, then only spaces or NULs. A field without a digit is
// refused rather than read as 0.
bool ReadOctal(const char* header, Field field, unsigned long long& value) {
    value = 0;
    size_t i = field.offset, end = field.offset + field.width;
    while (i < end && header[i] == ' ') ++i;
    bool any = false;
    for (; i < end && header[i] >= '0' && header[i] <= '7'; ++i, any = true) value = value * 8 + (header[i] - '0');
    for (; i < end; ++i)
        if (header[i] != ' ' && header[i] != 0) return false;
    return any;
}

bool IsZeroBlock(const char* block) {
    for (size_t i = 0; i < kBlock; ++i)
        if (block[i]) return false;
    return true;
}

std::string FieldText(const char* header, Field field) {
    const char* begin = header + field.offset;
    size_t length = 0;
    while (length < field.width && begin[length]) ++length;
    return std::string(begin, length);
}

// Rounds up to whole blocks: 600 gives 1111 / 512 * 512 = 1024, while 0 and 512 stay unchanged.
size_t Padded(size_t size) { return (size + kBlock - 1) / kBlock * kBlock; }

void AppendMember(const Member& member, std::string& archive) {
    char header[kBlock] = {0};
    PutText(header, kName, member.name);
    PutOctal(header, kMode, kFileMode);
    PutOctal(header, kUid, 0);
    PutOctal(header, kGid, 0);
    PutOctal(header, kSize, member.data.size());
    PutOctal(header, kMtime, 0);
    header[kTypeFlag] = kRegularFile;
    std::memcpy(header + kMagic.offset, "ustar", kMagic.width);  // with its NUL
    std::memcpy(header + kVersion.offset, "00", kVersion.width);
    char checksum[16];
    // Comes after all other fields are set, since a later change to the header would make the sum
    // wrong.
    std::snprintf(checksum, sizeof checksum, "%06lo", Checksum(header));
    std::memcpy(header + kChecksum.offset, checksum, 7);  // six digits and NUL
    header[kChecksum.offset + 7] = ' ';
    archive.append(header, kBlock);
    archive += member.data;
    archive.append(Padded(member.data.size()) - member.data.size(), '\0');
}

}  // namespace

bool BuildArchive(const std::vector<Member>& members, std::string& archive) {
    std::string out;
    for (const Member& member : members) {
        if (member.name.empty() || member.name.size() > kMaxNameLength) return false;
        AppendMember(member, out);
    }
    out.append(2 * kBlock, '\0');
    archive.swap(out);
    return true;
}

bool ParseArchive(const std::string& archive, std::vector<Member>& members) {
    std::vector<Member> found;
    size_t position = 0;
    while (position + kBlock <= archive.size()) {
        const char* header = archive.data() + position;
        if (IsZeroBlock(header)) {
            members.swap(found);
            return true;
        }
        unsigned long long checksum = 0, size = 0;
        if (!ReadOctal(header, kChecksum, checksum) || checksum != Checksum(header)) return false;
        if (FieldText(header, kMagic).compare(0, 5, "ustar") != 0) return false;
        // Subtracting avoids an overflow that adding a huge size could cause. The loop condition
        // guarantees that the difference is not negative.
        if (!ReadOctal(header, kSize, size) || size > archive.size() - position - kBlock) return false;
        const char type = header[kTypeFlag];
        if (type == kRegularFile || type == 0)
            found.push_back({FieldText(header, kName), archive.substr(position + kBlock, static_cast<size_t>(size))});
        // Members of other types are not returned, but their data is still stepped over to reach
        // the next header.
        position += kBlock + Padded(static_cast<size_t>(size));
    }
    return false;  // no end blocks
}

bool ReadFile(const std::string& path, std::string& data) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    // fread gives 0 both at the end and on an error, so the error flag decides, and it must be
    // read before the file is closed.
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (ok) data.swap(text);
    return ok;
}

bool WriteFile(const std::string& path, const std::string& data) {
    const std::string staging = path + ".part";
    FILE* file = std::fopen(staging.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // Closing flushes buffered data and can fail too. fclose stands first so that the file is
    // closed even after a failed write.
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        // On Windows, rename does not replace an existing file, so the target has to go first.
        std::remove(path.c_str());
        ok = std::rename(staging.c_str(), path.c_str()) == 0;
    }
    if (!ok) std::remove(staging.c_str());
    return ok;
}

}  // namespace tar
