// Scratch folders and file helpers of the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "afxstr.h"

namespace enginetest {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string DataFile(const char* relative) {
    const char* root = std::getenv("ZRX_TEST_DATA");
    return std::string(root ? root : "tests/data") + "/" + relative;
}

inline std::string ToCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Every test gets an empty folder of its own below the working folder.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_dir = fs::current_path() / "engine_scratch" / name;
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
        fs::remove(m_dir.parent_path(), ignored);  // only once it is empty
    }

    // A path in the scratch folder, as the engine takes it.
    CString Path(const char* name) const { return CString((m_dir / name).string().c_str()); }
    fs::path FsPath(const char* name) const { return m_dir / name; }
    // The names left in the scratch folder, sorted and joined by blanks.
    std::string Listing() const {
        std::string names;
        std::vector<std::string> all;
        for (auto& entry : fs::directory_iterator(m_dir)) all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        for (auto& n : all) names += (names.empty() ? "" : " ") + n;
        return names;
    }

    fs::path m_dir;
};

}  // namespace enginetest
