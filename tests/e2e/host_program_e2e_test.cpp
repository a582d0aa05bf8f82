// zrxhost as a user meets it: exit codes, usage errors, address refusals, a
// module without the exports (no display: host_no_display_test.sh).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostExitCodes.h"
#include "TestSupport.h"

namespace {

// Runs zrxhost.exe as a separate process for each row of a table and checks its exit code together
// with the text it printed. RunHost starts the program, collects its output through a pipe and
// hands back a HostRun, which the table test compares with the row. When the pipe or the process
// can't be created, the HostRun keeps 0xFFFFFFFF and empty output, so the search for the row's
// text fails.
struct HostRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::string output;  // standard output and error together
};

HostRun RunHost(const std::string& arguments) {
    HostRun run;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
    // The pipe is created inheritable for the child's sake; the read end is taken out again so
    // that the child gets the write end alone.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable command line, hence a local string passed by its first
    // character. The path is quoted because the folder may contain spaces.
    std::string command = "\"" + testing_support::ProgramFolder() + "zrxhost.exe\" " + arguments;
    const BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                        testing_support::ProgramFolder().c_str(), &startup, &process);
    // The child has its own copy of the write end by now. If this one stayed open, ReadFile would
    // never see the end of the output and the loop below would hang.
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return run;
    }
    // The pipe is emptied before the wait: a child that fills the pipe blocks until someone reads,
    // and would then never exit.
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got) run.output.append(buffer, got);
    WaitForSingleObject(process.hProcess, 120000);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(readEnd);
    return run;
}

TEST(HostProgramTest, ExitCodesTellWhatHappened) {
    struct Case {
        const char* arguments;
        DWORD exitCode;
        const char* shown;     // a text the output holds
        const char* notShown;  // a text it must not hold (nothing ran), or null
    };
    // Rows with an export's name in notShown prove that the refusal came before that export was
    // called. The command number is tried just outside its range, with 16 and -1. In the
    // "requests" row notShown has another use: the run succeeds, and no request may be reported as
    // unanswered.
    const Case cases[] = {
        {"--help", kHostExitOk, "usage: zrxhost", nullptr},
        {"frobnicate", kHostExitUsage, "unknown command frobnicate", "module unloaded"},
        {"--bogus cmd 1", kHostExitUsage, "unknown or incomplete option --bogus", "PlugCmdAPI"},
        {"cmd", kHostExitUsage, "missing argument for cmd", "PlugCmdAPI"},
        {"cmd abc", kHostExitUsage, "not a command number from 0 to 15: abc", "PlugCmdAPI"},
        {"cmd 16", kHostExitUsage, "not a command number from 0 to 15: 16", "PlugCmdAPI"},
        {"cmd -1", kHostExitUsage, "not a command number", "PlugCmdAPI"},
        {"parse only-one.qcf", kHostExitUsage, "missing argument for parse", "PlugParseFile"},
        {"upgrade loudly", kHostExitUsage, "upgrade takes only", "PlugUpgradeFirmware"},
        {"--device 10.0.0.1 cmd 2", kHostExitUsage, "10.0.0.1 is not an emulated device", "PlugCmdAPI"},
        {"--device 192.168.0.50 requests", kHostExitUsage, "is not an emulated device", "PlugGetDeviceInfo"},
        {"--device 8.8.8.8 caps", kHostExitUsage, "is not an emulated device", "model:"},
        {"--module kvTftp.dll caps", kHostExitModule, "lacks the export", "model:"},
        {"--module ZRX4410apHelp.dll cmd 2", kHostExitModule, "lacks the export", "PlugCmdAPI"},
        {"--module missing.plx caps", kHostExitModule, "cannot load missing.plx", nullptr},
        {"cmd 2", kHostExitOk, "The device is active", nullptr},
        {"--fail 42:Busy cmd 2", kHostExitFailed, "message \"Busy\"", nullptr},
        {"parse missing.qcf out.txt", kHostExitFailed, "missing.qcf: no such configuration file", nullptr},
        {"requests", kHostExitOk, "PlugSystemCmd 3", "went unanswered"},
        {"upgrade", kHostExitOk, "returns 0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const HostRun run = RunHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
        if (c.notShown) EXPECT_EQ(run.output.find(c.notShown), std::string::npos) << run.output;
    }
}

}  // namespace
