// The 7z.exe stand-in as a program: the command line the module gives it and
// a file that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TarArchive.h"
#include "TestSupport.h"

namespace {

// Runs the archiver with the parameters; its exit code, or -1.
int RunArchiver(const std::string& parameters) {
    // ProgramFolder ends with a backslash, so the name follows directly. With no application name
    // passed, CreateProcessA takes the program from the first token, and the quotes keep a folder
    // with spaces in that token.
    std::string commandLine = "\"" + testing_support::ProgramFolder() + "7z.exe\" " + parameters;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    // The code is read after the wait, because a process still running would report STILL_ACTIVE
    // (259) instead of its own result.
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::vector<std::string> MemberNames(const std::string& archivePath) {
    std::string bytes;
    std::vector<tar::Member> members;
    std::vector<std::string> names;
    // The marker keeps a missing or malformed archive distinct from one that parses but holds no
    // members.
    if (!tar::ReadFile(archivePath, bytes) || !tar::ParseArchive(bytes, members)) return {"(no archive)"};
    for (const tar::Member& member : members) names.push_back(member.name);
    return names;
}

TEST(ArchiverProgramTest, AFileThatCannotBeReadIsLeftOutOfTheArchive) {
    const std::string folder = testing_support::MakeTempFolder("archiver");
    const std::string archive = folder + "\\u.tar";
    // The content is plain text despite the .tar name; the archiver is expected to store it as it
    // is.
    ASSERT_TRUE(tar::WriteFile(folder + "\\page.tar", "html"));
    ASSERT_TRUE(tar::WriteFile(folder + "\\u.qcf", "cfg"));
    const struct {
        const char* name;
        std::string parameters;
        int exitCode;
        // Expected names have no folder part, although the command line passes full paths.
        std::vector<std::string> members;
    } cases[] = {
        {"all present", "a -ttar " + Quoted(archive) + " " + Quoted(folder + "\\page.tar") + " -ir!" +
                            Quoted(folder + "\\u.qcf"),
         0, {"page.tar", "u.qcf"}},
        {"one missing", "a -ttar " + Quoted(archive) + " " + Quoted(folder + "\\absent.tar") + " -ir!" +
                            Quoted(folder + "\\u.qcf"),
         1, {"u.qcf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the second case could find the archive that the first one left and report
        // its members.
        DeleteFileA(archive.c_str());
        EXPECT_EQ(RunArchiver(c.parameters), c.exitCode);
        EXPECT_EQ(MemberNames(archive), c.members);
    }
    EXPECT_EQ(RunArchiver("x " + Quoted(archive)), 2) << "not the module's command line";
    // The files go first, since RemoveDirectoryA removes an empty folder only.
    for (const char* name : {"\\u.tar", "\\page.tar", "\\u.qcf"}) DeleteFileA((folder + name).c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
