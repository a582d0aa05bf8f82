// What every fuzz target shares: a work folder of its own that must hold,
// after each input, exactly what it held before; and checks that stop the
// run (a crash the fuzzer reports with its input).
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fuzz {

namespace fs = std::filesystem;

inline void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Plain system calls: every input reads and writes files, and the streams'
// buffers would be allocated each time.
inline std::string ReadBytes(const fs::path& path) {
    std::string bytes;
    const int file = ::open(path.c_str(), O_RDONLY);
    if (file < 0) return bytes;
    char buffer[8192];
    ssize_t got;
    while ((got = ::read(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(got));
    ::close(file);
    return bytes;
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Check(file >= 0, "a work file can be written");
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(file, bytes.data() + done, bytes.size() - done);
        Check(put > 0, "a work file takes its bytes");
        done += static_cast<size_t>(put);
    }
    ::close(file);
}

// The input's files go into a folder of this process; after the input the
// folder must hold the names it was given and, when allowed, the outputs.
class WorkFolder {
public:
    WorkFolder() {
        m_dir = fs::temp_directory_path() / ("zrx_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    fs::path FsPath(const char* name) const { return m_dir / name; }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        DIR* dir = ::opendir(m_dir.c_str());
        Check(dir != nullptr, "the work folder can be read");
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        ::closedir(dir);
        return names;
    }
    // Fails the run unless the folder holds exactly the names.
    void Expect(const std::set<std::string>& names, const char* what) const {
        if (Names() == names) return;
        std::fprintf(stderr, "work folder after the input:");
        for (const std::string& name : Names()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        Check(false, what);
    }
    void Remove(const char* name) const { fs::remove(FsPath(name)); }

private:
    fs::path m_dir;
};

// A fixture of the repository (tests/data), found through ZRX_TEST_DATA or
// beside the sources the target was built from.
inline std::string DataFile(const char* relative) {
    const char* root = std::getenv("ZRX_TEST_DATA");
    return std::string(root ? root : ZRX_SOURCE_DIR "/tests/data") + "/" + relative;
}

}  // namespace fuzz
