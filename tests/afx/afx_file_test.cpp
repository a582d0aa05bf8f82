/*
 * Checks CStdioFile and CFileException mostly against real files. Each fixture test works in a
 * scratch directory of its own. Store and Bytes go around the class under test with binary
 * standard streams, so a test can set or see exact bytes, while ReadLines shows what the class
 * makes of them. Failures arrive in two ways: Open returns FALSE and fills the exception object it
 * was given, whereas a failing read or write throws a CFileException pointer, which the catcher
 * releases with Delete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "afxfile.h"

namespace {

namespace fs = std::filesystem;

// The directory carries the name of the running test, so tests of this fixture that run side by
// side from one working directory do not touch each other's files.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::current_path() / ("afx_file_scratch_" +
                                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by a run that never reached TearDown would break tests that count on a name
        // being absent, such as new.txt.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // With an error_code, remove_all reports a directory it cannot remove instead of throwing
        // out of TearDown.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    CString Path(const char* name) const { return CString((m_dir / name).string().c_str()); }
    // Binary mode keeps CR LF pairs visible. A file that cannot be opened gives an empty string,
    // just as an empty file does.
    std::string Bytes(const char* name) const {
        std::ifstream in(m_dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Store(const char* name, const std::string& bytes) const {
        std::ofstream out(m_dir / name, std::ios::binary);
        out << bytes;
    }
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and do not compile in a
    // function that returns one. After a failed Open, ReadString throws invalidFile.
    std::vector<std::string> ReadLines(const char* name, UINT flags) const {
        CStdioFile file;
        EXPECT_TRUE(file.Open(Path(name), flags));
        std::vector<std::string> lines;
        CString line;
        while (file.ReadString(line)) lines.push_back(line.GetString());
        return lines;
    }

    fs::path m_dir;
};

TEST_F(FileTest, TextModeWritesCrLfAndReadsLinesWithoutTheirEnds) {
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(Path("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        file.WriteString("[System]\n");
        file.WriteString("a=1\n\nlast");
        file.Close();
    }
    // Each "\n" becomes two bytes, so 18 characters written give 21 bytes. Nothing is added after
    // "last".
    EXPECT_EQ(Bytes("t.txt"), "[System]\r\na=1\r\n\r\nlast");
    // The flags name neither text nor binary, yet the CRs are gone: text is the default here. An
    // empty line counts as a line, and so does an unterminated last one.
    EXPECT_EQ(ReadLines("t.txt", CFile::modeRead), (std::vector<std::string>{"[System]", "a=1", "", "last"}));
}

TEST_F(FileTest, TextModeKeepsLoneCarriageReturnsAndBinaryModeKeepsEverything) {
    Store("m.txt", "a\rb\r\nc\n");
    EXPECT_EQ(ReadLines("m.txt", CFile::modeRead | CFile::typeText), (std::vector<std::string>{"a\rb", "c"}));
    // In binary mode only the "\n" ends a line and is dropped, so the CR before it stays in the
    // text.
    EXPECT_EQ(ReadLines("m.txt", CFile::modeRead | CFile::typeBinary), (std::vector<std::string>{"a\rb\r", "c"}));

    CStdioFile text;
    ASSERT_TRUE(text.Open(Path("m.txt"), CFile::modeRead));
    char buffer[16] = {0};
    // Seven bytes are stored and only the CR in front of "\n" is dropped, which leaves six. Asking
    // for 16 returns the shorter count at the end of the file.
    EXPECT_EQ(text.Read(buffer, sizeof buffer), 6u);
    EXPECT_EQ(std::string(buffer, 6), "a\rb\nc\n");
}

TEST_F(FileTest, OpenFlagsDecideAboutMissingAndExistingFiles) {
    CFileException error;
    CStdioFile file;
    EXPECT_FALSE(file.Open(Path("missing.txt"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, Path("missing.txt"));
    EXPECT_FALSE(file.Open(Path("missing.txt"), CFile::modeWrite, &error)) << "no modeCreate";
    // The error object is used again, so this failure has to replace the cause left by the earlier
    // one.
    EXPECT_FALSE(file.Open("", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);

    Store("keep.txt", "old");
    ASSERT_TRUE(file.Open(Path("keep.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
    file.Close();
    EXPECT_EQ(Bytes("keep.txt"), "old");
    // Without modeNoTruncate the old content goes at opening, although nothing is written.
    ASSERT_TRUE(file.Open(Path("keep.txt"), CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(file.GetFilePath(), Path("keep.txt"));
    file.Close();
    EXPECT_EQ(Bytes("keep.txt"), "");
    ASSERT_TRUE(file.Open(Path("new.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    file.Close();
    EXPECT_TRUE(fs::exists(m_dir / "new.txt"));
}

// The cause of the CFileException* an action throws; none without one.
template <class Action>
int ThrownCause(Action action) {
    try {
        action();
    } catch (CFileException* e) {
        // The cause is copied first because the exception must not be read after Delete.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return CFileException::none;
}

TEST_F(FileTest, UseOfAClosedFileThrowsAFileException) {
    CStdioFile file;
    CString line;
    EXPECT_EQ(ThrownCause([&] { file.WriteString("x"); }), CFileException::invalidFile);
    EXPECT_EQ(ThrownCause([&] { file.ReadString(line); }), CFileException::invalidFile);
    ASSERT_TRUE(file.Open(Path("c.txt"), CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(ThrownCause([&] { file.Close(); }), CFileException::none);
    EXPECT_EQ(ThrownCause([&] { file.Close(); }), CFileException::none) << "closing twice is harmless";
}

TEST(FileExceptionTest, MessagesNameTheFileByCause) {
    const struct {
        int cause;
        const char* text;
    } cases[] = {
        {CFileException::fileNotFound, "The file \"C:\\data\\zones.rd\" was not found."},
        {CFileException::accessDenied, "Access to the file \"C:\\data\\zones.rd\" was denied."},
        {CFileException::hardIO, "The file \"C:\\data\\zones.rd\" could not be read or written."},
        {CFileException::generic, "An error occurred while accessing the file \"C:\\data\\zones.rd\"."},
    };
    for (const auto& c : cases) {
        CFileException error(c.cause, -1, "C:\\data\\zones.rd");
        char text[256] = {0};
        ASSERT_TRUE(error.GetErrorMessage(text, sizeof text)) << c.cause;
        EXPECT_STREQ(text, c.text);
    }
    CFileException error(CFileException::fileNotFound, -1, "C:\\data\\zones.rd");
    char shortText[9];
    // Nine bytes hold the eight characters of "The file" and the closing NUL.
    ASSERT_TRUE(error.GetErrorMessage(shortText, sizeof shortText));
    EXPECT_STREQ(shortText, "The file") << "cut within the buffer";
    CException plain;
    // Starts as "x" to show that a call without a message still empties the buffer.
    char none[8] = "x";
    EXPECT_FALSE(plain.GetErrorMessage(none, sizeof none));
    EXPECT_STREQ(none, "");
}

TEST_F(FileTest, AFailedOpenTellsWhyAndNamesTheFile) {
    CStdioFile file;
    CFileException error;
    ASSERT_FALSE(file.Open(Path("missing.rd"), CFile::modeRead | CFile::typeText, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    char text[512] = {0};
    ASSERT_TRUE(error.GetErrorMessage(text, sizeof text));
    EXPECT_NE(std::string(text).find(Path("missing.rd").GetString()), std::string::npos) << text;
}

#ifdef __linux__
TEST(FileReadErrorTest, AReadThatFailsThrowsAFileException) {
    // The process's own memory file opens but cannot be read at its start.
    CStdioFile file;
    ASSERT_TRUE(file.Open("/proc/self/mem", CFile::modeRead | CFile::typeText));
    CString line;
    try {
        file.ReadString(line);
        // Reached if ReadString takes the read error for the end of the file and simply returns.
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::hardIO);
        EXPECT_EQ(e->m_strFileName, "/proc/self/mem");
        e->Delete();
    }
}
#endif

}  // namespace
