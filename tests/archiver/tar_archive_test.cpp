// The tar archives of the archiver stand-in: POSIX headers, round trips and
// refused input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TarArchive.h"

namespace {

TEST(TarArchiveTest, RoundTripWithUstarHeaders) {
    // The first text is built with a length of 16 because it holds a zero byte, where a plain C
    // string would end. Its data fills part of one block, the empty member takes none and the 512
    // bytes take exactly one.
    const std::vector<tar::Member> members = {
        {"udev1_.qcf", std::string("cfg44100\x1f\x8b\0binary", 16)}, {"empty.txt", ""}, {"block", std::string(512, 'b')}};
    std::string archive;
    ASSERT_TRUE(tar::BuildArchive(members, archive));
    EXPECT_EQ(archive.size(), 512u * 7);  // three headers, two data blocks, two end blocks
    // The literal is split so that the zero byte and the two digits after it are not read as one
    // octal escape.
    EXPECT_EQ(archive.substr(257, 8), std::string("ustar\0" "00", 8));
    EXPECT_EQ(archive.substr(124, 12), std::string("00000000020\0", 12)) << "size in octal";
    std::vector<tar::Member> read;
    ASSERT_TRUE(tar::ParseArchive(archive, read));
    // An assertion that stops the test, as the loop below indexes both lists by the first one's
    // size.
    ASSERT_EQ(read.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(read[i].name, members[i].name);
        EXPECT_EQ(read[i].data, members[i].data);
    }
}

TEST(TarArchiveTest, MalformedArchivesAndNamesAreRefused) {
    std::string good;
    ASSERT_TRUE(tar::BuildArchive({{"a.qcf", "data"}}, good));
    std::string badChecksum = good;
    // The name starts at byte 0, so this raises the header's byte sum by one while the stored
    // checksum stays.
    badChecksum[0] = 'b';
    std::string hugeSize = good;
    // Eleven octal sevens claim 8589934591 bytes, far more than follow the header.
    hugeSize.replace(124, 11, "77777777777");
    // The intact archive has 2048 bytes: header, one data block and two end blocks. Cut at 512 it
    // lacks its data, and cut at 1024 it lacks the end blocks.
    const std::string cases[] = {"", "not an archive", good.substr(0, 512), badChecksum, hugeSize,
                                 good.substr(0, 1024)};
    for (const std::string& bytes : cases) {
        std::vector<tar::Member> members = {{"kept", "x"}};
        EXPECT_FALSE(tar::ParseArchive(bytes, members)) << bytes.size();
        EXPECT_EQ(members.size(), 1u) << "left as it was";
    }
    std::string archive = "unchanged";
    EXPECT_FALSE(tar::BuildArchive({{"", "x"}}, archive));
    // One character more than the 100 bytes of the header's name field.
    EXPECT_FALSE(tar::BuildArchive({{std::string(101, 'n'), "x"}}, archive));
    EXPECT_EQ(archive, "unchanged");
}

}  // namespace
