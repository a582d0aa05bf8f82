/*
 * Exercises the packing of XML text into a .qcf file and its unpacking, then the two gzip readers,
 * one on files and one on memory. A .qcf starts with the root element's name and the character 0,
 * followed by one gzip member whose text has LF line ends; unpacking writes CR LF. Gzip and Gunzip
 * here call zlib directly, so archives can be built and read without the engine. The failure tests
 * damage a valid archive or feed bad XML, then check the result code, the bytes of the existing
 * target and the folder listing, which would show a forgotten work file.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "ConfigFile.h"
#include "EngineTestFiles.h"
#include "TemplateEngine.h"
#include "XmlInputChecks.h"

using namespace enginetest;

namespace {

// Kept with LF ends, the form stored in the archive; the tests pack its ToCrLf form. The escaped
// ampersand must come back still escaped, because packing treats the XML as text.
const char kXmlLf[] =
    "<?xml version=\"1.0\"?>\n"
    "<cfg4410>\n"
    "    <sys><name>a &amp; b</name></sys>\n"
    "    <wlan><inf id=\"1\"><ssid>x</ssid></inf></wlan>\n"
    "</cfg4410>\n";

// Inflates the first member and ignores bytes after it, since the loop stops at Z_STREAM_END.
// Empty or cut input ends the loop with another code and fails the expectation below it.
std::string Gunzip(const std::string& member) {
    z_stream stream = {};
    // Adding 16 to the window bits selects the gzip wrapper, so zlib also checks the CRC and
    // length. Without it inflate expects a zlib header and refuses these bytes.
    EXPECT_EQ(Z_OK, inflateInit2(&stream, 16 + MAX_WBITS));
    std::string out;
    char chunk[4096];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.data()));
    stream.avail_in = static_cast<uInt>(member.size());
    int result;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        // The unused part of the chunk is subtracted to get this round's output, and the round
        // that returns Z_STREAM_END may carry data too. A text of 5000 bytes arrives as 4096 and
        // then 904.
        out.append(chunk, sizeof(chunk) - stream.avail_out);
    } while (result == Z_OK);
    EXPECT_EQ(Z_STREAM_END, result);
    inflateEnd(&stream);
    return out;
}

// One gzip member of the text; header, when given, fills its header fields.
std::string Gzip(const std::string& text, gz_header* header = nullptr) {
    z_stream stream = {};
    EXPECT_EQ(Z_OK, deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                                 Z_DEFAULT_STRATEGY));
    // The header must be set after deflateInit2 and before the first deflate call. zlib keeps the
    // pointer, so the header and its strings must live until the stream is finished.
    if (header) {
        EXPECT_EQ(Z_OK, deflateSetHeader(&stream, header));
    }
    // The text is compressed by a single Z_FINISH call, so the buffer must hold the whole result
    // at once. The bound is taken after the header is set because zlib counts the header's fields
    // in it; resize later drops the unused zeros.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(Z_STREAM_END, deflate(&stream, Z_FINISH));
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

class ConfigFileTest : public ScratchTest {
protected:
    // Packs the text (as dev.xml) into dev.qcf and returns the file's bytes.
    std::string Pack(const std::string& xml) {
        WriteBytes(FsPath("dev.xml"), xml);
        // EXPECT is used because ASSERT needs a void function, so a failed pack is reported and
        // the caller still runs. Both dev.xml and dev.qcf stay in the folder, which is why the
        // listings below name them.
        EXPECT_EQ(1, CTemplateEngine::PackConfigFile(Path("dev.xml"), Path("dev.qcf")));
        return ReadBytes(FsPath("dev.qcf"));
    }
};

TEST_F(ConfigFileTest, PackThenUnpackGivesBackTheCrLfText) {
    const std::string xml = ToCrLf(kXmlLf);
    Pack(xml);
    ASSERT_EQ(1, CTemplateEngine::UnpackConfigFile(Path("dev.qcf"), Path("out.xml")));
    EXPECT_EQ(xml, ReadBytes(FsPath("out.xml")));
    EXPECT_EQ("dev.qcf dev.xml out.xml", Listing());  // no work files left
}

TEST_F(ConfigFileTest, FileIsRootNameSeparatorAndOneGzipMemberWithLfText) {
    std::string file = Pack(ToCrLf(kXmlLf));
    // Stops before the indexing below when the file is too short to hold the prefix and the two
    // magic bytes.
    ASSERT_GT(file.size(), 10u);
    // Seven characters of root name and the separator fill indexes 0 to 7, so the gzip member
    // starts at 8. The helpers that damage an archive below rely on the same offset.
    EXPECT_EQ("cfg44100", file.substr(0, 8));
    EXPECT_EQ('\x1f', file[8]);
    EXPECT_EQ('\x8b', file[9]);
    EXPECT_EQ(kXmlLf, Gunzip(file.substr(8)));
}

TEST_F(ConfigFileTest, UnpackingTurnsEveryLfIntoCrLf) {
    // A device text that already holds a CR LF keeps its CR before the new one.
    WriteBytes(FsPath("dev.qcf"), std::string("r00") + Gzip("<r0>\n<a>x</a>\r\n</r0>\n"));
    ASSERT_EQ(1, CTemplateEngine::UnpackConfigFile(Path("dev.qcf"), Path("out.xml")));
    EXPECT_EQ("<r0>\r\n<a>x</a>\r\r\n</r0>\r\n", ReadBytes(FsPath("out.xml")));
}

TEST_F(ConfigFileTest, HeaderWithZerosSplitsAtTheZeroBeforeTheMagic) {
    // The root name has zeros inside and at its end, so the first zero cannot be taken for the
    // separator. The prefix becomes r00t00, and only its last zero, at index 5, stands directly
    // before the gzip magic at index 6.
    const std::string xml = ToCrLf("<r00t0>\n    <v>padding padding padding</v>\n</r00t0>\n");
    std::string file = Pack(xml);
    EXPECT_EQ("r00t00\x1f", file.substr(0, 7));
    ASSERT_EQ(1, CTemplateEngine::UnpackConfigFile(Path("dev.qcf"), Path("out.xml")));
    EXPECT_EQ(xml, ReadBytes(FsPath("out.xml")));
}

TEST_F(ConfigFileTest, UnpackWorksThroughTheWorkFileBesideTheXmlPath) {
    Pack(ToCrLf(kXmlLf));
    // A folder in the work file's place makes the unpacking fail.
    fs::create_directory(FsPath("out.cfg__tmpFile.tmp"));
    EXPECT_EQ(0, CTemplateEngine::UnpackConfigFile(Path("dev.qcf"), Path("out.cfg.xml")));
    EXPECT_FALSE(fs::exists(FsPath("out.cfg.xml")));

    // With the folder gone the same call succeeds, which shows that the blocked work file was the
    // cause of the failure.
    fs::remove(FsPath("out.cfg__tmpFile.tmp"));
    EXPECT_EQ(1, CTemplateEngine::UnpackConfigFile(Path("dev.qcf"), Path("out.cfg.xml")));
    EXPECT_EQ("dev.qcf dev.xml out.cfg.xml", Listing());
}

TEST_F(ConfigFileTest, UnpackNeedsADotInTheXmlPathAndAnExistingFile) {
    Pack(ToCrLf(kXmlLf));
    // Without a dot there is no extension to replace by the work file's ending, so the call fails
    // even though the archive is valid.
    EXPECT_EQ(0, CTemplateEngine::UnpackConfigFile(Path("dev.qcf"), Path("plain")));
    EXPECT_EQ(0, CTemplateEngine::UnpackConfigFile(Path("missing.qcf"), Path("out.xml")));
    EXPECT_EQ("dev.qcf dev.xml", Listing());
}

// One way to spoil an archive. The edit function gets the bytes of a valid .qcf and returns the
// damaged copy, so the damage is the sole difference from a file that unpacks.
struct BadBody {
    const char* name;
    std::string (*edit)(const std::string& file);
};

// googletest finds this overload by the argument's type and prints the case name; otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const BadBody& body, std::ostream* out) { *out << body.name; }

// The eight-byte prefix stays valid, so the body alone is to blame for the failure.
std::string NotGzip(const std::string& file) {
    return file.substr(0, 8) + "<cfg4410><sys>plain text, not compressed</sys></cfg4410>";
}
// A gzip member ends in a four-byte CRC and a four-byte length. The compressed data before them is
// complete here, yet unpacking must still fail.
std::string WithoutTrailer(const std::string& file) { return file.substr(0, file.size() - 8); }
// Halves just the gzip part: a file of 108 bytes keeps 8 + 50 = 58.
std::string CutInHalf(const std::string& file) { return file.substr(0, 8 + (file.size() - 8) / 2); }
std::string BadChecksum(const std::string& file) {
    std::string out = file;
    // Eight bytes from the end is the first CRC byte. XOR with a nonzero value changes it whatever
    // it was.
    out[out.size() - 8] ^= 0x55;
    return out;
}
// Changes the compression method, the third byte of the gzip header at index 10. Deflate is method
// 8, so 7 must be refused although the magic bytes are intact.
std::string BadHeaderFlags(const std::string& file) {
    std::string out = file;
    out[8 + 2] = 0x07;  // not deflate
    return out;
}
// Leaves 12 bytes after the prefix, two more than the fixed gzip header of ten.
std::string TooShort(const std::string& file) { return file.substr(0, 20); }

class BadBodyTest : public ConfigFileTest, public ::testing::WithParamInterface<BadBody> {};

// The archive is packed first and then overwritten by its damaged copy. A target that already
// exists must survive a failed unpack byte for byte, so the result may replace it only after the
// whole body has been read.
TEST_P(BadBodyTest, UnpackFailsAndKeepsTheExistingXml) {
    std::string file = Pack(ToCrLf(kXmlLf));
    WriteBytes(FsPath("dev.qcf"), GetParam().edit(file));
    WriteBytes(FsPath("out.xml"), "previous");
    EXPECT_EQ(0, CTemplateEngine::UnpackConfigFile(Path("dev.qcf"), Path("out.xml")));
    EXPECT_EQ("previous", ReadBytes(FsPath("out.xml")));
    EXPECT_EQ("dev.qcf dev.xml out.xml", Listing());
}

// The case name becomes part of the test name and so of the scratch folder's name, where
// ScratchTest turns slashes into underscores. Names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, BadBodyTest, ::testing::Values(
    BadBody{"NotGzip", NotGzip}, BadBody{"WithoutTrailer", WithoutTrailer},
    BadBody{"CutInHalf", CutInHalf}, BadBody{"BadChecksum", BadChecksum},
    BadBody{"BadHeaderFlags", BadHeaderFlags}, BadBody{"TooShort", TooShort}),
    [](const ::testing::TestParamInfo<BadBody>& info) { return std::string(info.param.name); });

struct BadXml {
    const char* name;
    const char* text;
};

void PrintTo(const BadXml& xml, std::ostream* out) { *out << xml.name; }

class BadXmlTest : public ConfigFileTest, public ::testing::WithParamInterface<BadXml> {};

// Mirrors the unpack failures for the other direction: bad XML must be noticed before the existing
// .qcf is touched.
TEST_P(BadXmlTest, PackFailsAndKeepsTheExistingConfigFile) {
    WriteBytes(FsPath("dev.qcf"), "previous");
    WriteBytes(FsPath("dev.xml"), GetParam().text);
    EXPECT_EQ(0, CTemplateEngine::PackConfigFile(Path("dev.xml"), Path("dev.qcf")));
    EXPECT_EQ("previous", ReadBytes(FsPath("dev.qcf")));
    EXPECT_EQ("dev.qcf dev.xml", Listing());
}

// The first two texts have no root element whose name could start the file. The other two do have
// one, so reading just the first tag would wrongly accept them.
INSTANTIATE_TEST_SUITE_P(Texts, BadXmlTest, ::testing::Values(
    BadXml{"Empty", ""}, BadXml{"NoElement", "just text"},
    BadXml{"Unclosed", "<r><a>1</a>"}, BadXml{"Mismatched", "<r><a>1</b></r>"}),
    [](const ::testing::TestParamInfo<BadXml>& info) { return std::string(info.param.name); });

TEST_F(ConfigFileTest, PackReplacesAnExistingConfigFile) {
    // The old content is as long as the expected prefix, eight bytes, so a pack that appended to
    // the file would fail the comparison.
    WriteBytes(FsPath("dev.qcf"), "previous");
    std::string file = Pack(ToCrLf(kXmlLf));
    EXPECT_EQ("cfg44100", file.substr(0, 8));
    EXPECT_EQ("dev.qcf dev.xml", Listing());
}

TEST_F(ConfigFileTest, PackFailsForAMissingXmlFile) {
    EXPECT_EQ(0, CTemplateEngine::PackConfigFile(Path("missing.xml"), Path("dev.qcf")));
    EXPECT_EQ("", Listing());
}

class GzipFileTest : public ScratchTest {};

TEST_F(GzipFileTest, WritesAndReadsBackWithinItsModes) {
    CGzipFile file;
    // Neither the read nor the write mode. A refused Open leaves the object closed, Close then
    // reports false, and the same object can still be opened later.
    EXPECT_FALSE(file.Open(Path("a.gz"), 3));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.Open(Path("missing.gz"), CCompressedFile::MODE_READ));

    ASSERT_TRUE(file.Open(Path("a.gz"), CCompressedFile::MODE_WRITE));
    // The refused second Open must leave the first file open; the text read back from a.gz below
    // proves that the writes went there.
    EXPECT_FALSE(file.Open(Path("b.gz"), CCompressedFile::MODE_WRITE));  // already open
    EXPECT_EQ(0, file.Read(nullptr, 10));                                 // not for reading
    // Returns a zlib code, unlike the neighbouring methods, which return a bool or a byte count.
    EXPECT_EQ(Z_OK, file.ApplyParams());
    EXPECT_TRUE(file.WriteString("hello "));
    EXPECT_TRUE(file.Write("world", 5));
    // Closing finishes the gzip member, so it has to come before the file is opened for reading.
    EXPECT_TRUE(file.Close());

    ASSERT_TRUE(file.Open(Path("a.gz"), CCompressedFile::MODE_READ));
    EXPECT_FALSE(file.WriteString("more"));
    CString text;
    ASSERT_TRUE(file.ReadAllText(text));
    // The two writes join without a terminator or line break between them: 6 + 5 = 11 characters.
    EXPECT_STREQ("hello world", text);
    EXPECT_TRUE(file.Close());
}

TEST_F(GzipFileTest, ReadingAnEmptyMemberGivesNothing) {
    CGzipFile file;
    ASSERT_TRUE(file.Open(Path("empty.gz"), CCompressedFile::MODE_WRITE));
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(file.Open(Path("empty.gz"), CCompressedFile::MODE_READ));
    std::string bytes;
    // A valid member with no content gives false, just as damaged data does, so the result alone
    // cannot tell an empty text from a failure.
    EXPECT_FALSE(file.ReadAll(bytes));
    EXPECT_TRUE(bytes.empty());
}

// Bytes held in memory are inflated as the gzip file functions read the same
// bytes from a file: further members, ignored trailing bytes, and every
// damage that fails.
struct GzipBody {
    const char* name;
    // A std::string keeps the zero bytes that gzip data may hold. The expected text is a plain C
    // string and must not contain any.
    std::string bytes;
    const char* text;  // what both give, or null when both fail
};

void PrintTo(const GzipBody& body, std::ostream* out) { *out << body.name; }

// Adds the optional header fields a reader has to step over before the compressed data: a file
// name, a comment and a header checksum. The local arrays outlive the compression, as zlib reads
// them through the header's pointers.
std::string WithNamedHeader(const std::string& text) {
    gz_header header = {};
    char name[] = "dev.xml";
    char comment[] = "saved";
    header.name = reinterpret_cast<Bytef*>(name);
    header.comment = reinterpret_cast<Bytef*>(comment);
    header.hcrc = 1;
    return Gzip(text, &header);
}

// Works on its own copy. The position counts from 1 for the last byte and must not be 0 or exceed
// the size; 8 to 5 hit the trailer's CRC and 4 to 1 its length.
std::string Flipped(std::string bytes, size_t fromEnd) {
    bytes[bytes.size() - fromEnd] ^= 0x21;
    return bytes;
}

class GunzipBytesTest : public ScratchTest, public ::testing::WithParamInterface<GzipBody> {};

TEST_P(GunzipBytesTest, GivesWhatTheGzipFileGives) {
    const GzipBody& body = GetParam();
    WriteBytes(FsPath("body.gz"), body.bytes);
    std::string fromFile;
    bool fileOk = false;
    {
        CGzipFile file;
        ASSERT_TRUE(file.Open(Path("body.gz"), CCompressedFile::MODE_READ));
        fileOk = file.ReadAll(fromFile);
        // A failing Close counts as a failed read, even when ReadAll has already delivered text.
        if (!file.Close()) fileOk = false;
    }
    // Filled beforehand to show that the output is replaced on success and emptied on failure, not
    // appended to.
    std::string fromMemory = "left over";
    const bool memoryOk = GunzipBytes(body.bytes.data(), body.bytes.size(), fromMemory);
    // Both readers are held to the table instead of to each other, so a mistake they share is
    // noticed too.
    EXPECT_EQ(fileOk, body.text != nullptr);
    EXPECT_EQ(memoryOk, body.text != nullptr);
    if (body.text) {
        EXPECT_EQ(fromFile, body.text);
        EXPECT_EQ(fromMemory, body.text);
    } else {
        EXPECT_EQ(fromMemory, "");
    }
}

// Gives the same bytes at each call, so the size of one call can be used to cut the result of
// another.
std::string Member() { return Gzip("<r>one</r>\n"); }

// Extra bytes after a member are ignored unless they start with both magic bytes; then they must
// form a complete member, or the first member's text is lost as well. A lone first magic byte is
// therefore harmless. Emptiness is judged on the joined text, so an empty member before a full one
// succeeds while an empty one alone fails.
INSTANTIATE_TEST_SUITE_P(Bodies, GunzipBytesTest, ::testing::Values(
    GzipBody{"OneMember", Member(), "<r>one</r>\n"},
    GzipBody{"TwoMembers", Member() + Gzip("<r>two</r>"), "<r>one</r>\n<r>two</r>"},
    GzipBody{"EmptyThenFull", Gzip("") + Member(), "<r>one</r>\n"},
    GzipBody{"TrailingBytes", Member() + "trailing bytes", "<r>one</r>\n"},
    GzipBody{"TrailingMagicByte", Member() + "\x1f", "<r>one</r>\n"},
    GzipBody{"NamedHeader", WithNamedHeader("<r>named</r>"), "<r>named</r>"},
    GzipBody{"Empty", Gzip(""), nullptr},
    GzipBody{"CutMember", Member().substr(0, Member().size() / 2), nullptr},
    GzipBody{"NoTrailer", Member().substr(0, Member().size() - 8), nullptr},
    GzipBody{"BadChecksum", Flipped(Member(), 8), nullptr},
    GzipBody{"BadLength", Flipped(Member(), 1), nullptr},
    GzipBody{"CutSecondHeader", Member() + "\x1f\x8b", nullptr},
    GzipBody{"BadSecondMember", Member() + "\x1f\x8b\x07garbage garbage", nullptr},
    GzipBody{"DamagedSecondMember", Member() + Flipped(Gzip("<r>two</r>"), 6), nullptr}),
    [](const ::testing::TestParamInfo<GzipBody>& info) { return std::string(info.param.name); });

TEST(GunzipBytes, RefusesWhatIsNotGzipAndTextsPastTheLimit) {
    std::string text = "left over";
    EXPECT_FALSE(GunzipBytes("<cfg/>", 6, text));
    EXPECT_EQ(text, "");
    // A single magic byte fails when nothing precedes it, although the same byte after a complete
    // member is ignored.
    EXPECT_FALSE(GunzipBytes("\x1f", 1, text));
    // The limit concerns the inflated size and is inclusive: one byte more fails and clears the
    // output, while exactly the limit passes. Blanks compress to a small input, so the input's
    // size cannot be what is refused.
    const std::string big = Gzip(std::string(kMaxConfigXmlBytes + 1, ' '));
    EXPECT_FALSE(GunzipBytes(big.data(), big.size(), text));
    EXPECT_EQ(text, "");
    const std::string limit = Gzip(std::string(kMaxConfigXmlBytes, ' '));
    EXPECT_TRUE(GunzipBytes(limit.data(), limit.size(), text));
    EXPECT_EQ(text.size(), kMaxConfigXmlBytes);
}

}  // namespace
