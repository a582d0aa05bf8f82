#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "afxfile.h"

namespace {

namespace fs = std::filesystem;

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::current_path() / ("afx_file_scratch_" +
                                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    CString Path(const char* name) const { return CString((m_dir / name).string().c_str()); }
    std::string Bytes(const char* name) const {
        std::ifstream in(m_dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Store(const char* name, const std::string& bytes) const {
        std::ofstream out(m_dir / name, std::ios::binary);
        out << bytes;
    }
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
    EXPECT_EQ(Bytes("t.txt"), "[System]\r\na=1\r\n\r\nlast");
    EXPECT_EQ(ReadLines("t.txt", CFile::modeRead), (std::vector<std::string>{"[System]", "a=1", "", "last"}));
}

TEST_F(FileTest, TextModeKeepsLoneCarriageReturnsAndBinaryModeKeepsEverything) {
    Store("m.txt", "a\rb\r\nc\n");
    EXPECT_EQ(ReadLines("m.txt", CFile::modeRead | CFile::typeText), (std::vector<std::string>{"a\rb", "c"}));
    EXPECT_EQ(ReadLines("m.txt", CFile::modeRead | CFile::typeBinary), (std::vector<std::string>{"a\rb\r", "c"}));

    CStdioFile text;
    ASSERT_TRUE(text.Open(Path("m.txt"), CFile::modeRead));
    char buffer[16] = {0};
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
    EXPECT_FALSE(file.Open("", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);

    Store("keep.txt", "old");
    ASSERT_TRUE(file.Open(Path("keep.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
    file.Close();
    EXPECT_EQ(Bytes("keep.txt"), "old");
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

}  // namespace
