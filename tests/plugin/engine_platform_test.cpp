// The engine's host services as the module provides them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugTrace.h"
#include "EnginePlatformAdapter.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "ZRX4410App.h"

namespace {

// A window of a trace viewer class in this process, recording what it gets.
class TraceWindow {
public:
    explicit TraceWindow(const char* className) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = className;
        RegisterClassA(&wc);
        m_window = CreateWindowA(className, "trace", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                                 nullptr);
        // The object is attached after CreateWindowA returns, so messages sent during creation
        // find no object in Proc and go on to DefWindowProcA. That is why Proc tests self.
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TraceWindow() { DestroyWindow(m_window); }
    HWND Handle() const { return m_window; }

    std::vector<std::string> texts;
    // Runs parallel to texts: one WM_COPYDATA adds one entry to both, so the same index belongs to
    // the same message.
    std::vector<ULONG_PTR> tags;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<TraceWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_COPYDATA && self) {
            auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
            self->tags.push_back(data->dwData);
            // The text is copied at once because the sender's buffer is valid only while the
            // message is handled. It is read up to its null, so the sender has to include one.
            self->texts.emplace_back(static_cast<const char*>(data->lpData));
            return TRUE;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window;
};

// theApp and the installed platform outlive a test, so both are put back afterwards. A null
// settings pointer with a zero context is the single-plant state the tests start from.
class EnginePlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        theApp.m_pHostSettings = nullptr;
        theApp.m_hostBlock.context = 0;
    }
    void TearDown() override {
        SetEnginePlatform(nullptr);
        theApp.m_pHostSettings = nullptr;
        theApp.m_hostBlock.context = 0;
    }
};

TEST_F(EnginePlatformTest, ApplicationStartInstallsTheAdapter) {
    // Uninstalled first, so the adapter found below can only have come from InitInstance.
    SetEnginePlatform(nullptr);
    ASSERT_TRUE(theApp.InitInstance());
    EXPECT_EQ(&GetEnginePlatform(), &ModuleEnginePlatform());

    host::HostWindows windows;
    GetEnginePlatform().ReportToHost("|code|AP|1");
    EXPECT_EQ(windows.Reports(), std::vector<std::string>{"|code|AP|1"});
    EXPECT_FALSE(GetEnginePlatform().IsMultiPlantMode());

    // Multi-plant mode needs both the interface pointer and its context. Once both are set, the
    // same ReportToHost call lands in settings.reports instead of going to the host window.
    host::FakeHostSettings settings;
    theApp.m_pHostSettings = &settings;
    theApp.m_hostBlock.context = settings.context;
    EXPECT_TRUE(GetEnginePlatform().IsMultiPlantMode());
    GetEnginePlatform().ReportToHost("|code|AP|2");
    EXPECT_EQ(settings.reports, std::vector<std::string>{"|code|AP|2"});
}

TEST_F(EnginePlatformTest, TraceGoesToTheFirstTraceViewerClassOfThisProcess) {
    EXPECT_EQ(FindTraceWindow(), nullptr);
    // With no viewer window open, sending has to return quietly.
    ModuleEnginePlatform().SendTrace("nobody listens");

    TraceWindow mfx("MfxTraceWindow");
    EXPECT_EQ(FindTraceWindow(), mfx.Handle());
    {
        // Both viewer windows now exist, and the lookup prefers this class over MfxTraceWindow.
        TraceWindow traceWin("TraceWin TRACE Window");
        EXPECT_EQ(FindTraceWindow(), traceWin.Handle());
        SetEnginePlatform(&ModuleEnginePlatform());
        DebugTrace("key %s", "SYS_Mask");
        ASSERT_EQ(traceWin.texts.size(), 1u);
        EXPECT_EQ(traceWin.tags[0], static_cast<ULONG_PTR>(0x6E697774));
        // Searched rather than compared whole, because other text comes before the formatted part.
        EXPECT_NE(traceWin.texts[0].find(" key SYS_Mask"), std::string::npos) << traceWin.texts[0];
        EXPECT_TRUE(mfx.texts.empty());
    }
    // The inner window was destroyed at the end of its scope, so the lookup falls back to the MFX
    // class. Its list holding just this text also shows that the earlier trace was not sent to
    // both.
    ModuleEnginePlatform().SendTrace("second");
    EXPECT_EQ(mfx.texts, std::vector<std::string>{"second"});
}

TEST_F(EnginePlatformTest, TraceViewerOfAnotherProcessGetsNothing) {
    std::string helper = testing_support::ProgramFolder() + "zrxtracewindow.exe";
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    std::string command = "\"" + helper + "\"";
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    HWND other = nullptr;
    // FindWindowA sees windows of other processes too. Waiting for the helper's window matters:
    // before it exists, a null from FindTraceWindow would prove nothing.
    bool seen = testing_support::PumpUntil(
        [&] { return (other = FindWindowA("TraceWin TRACE Window", nullptr)) != nullptr; }, 10000);
    EXPECT_TRUE(seen);
    EXPECT_EQ(FindTraceWindow(), nullptr);
    ModuleEnginePlatform().SendTrace("not for you");
    if (other) PostMessageA(other, WM_CLOSE, 0, 0);
    // The helper's exit code is its count of received messages, so the start value is non-zero: a
    // failed query cannot pass for a count of 0.
    DWORD received = 99;
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    GetExitCodeProcess(pi.hProcess, &received);
    EXPECT_EQ(received, 0u) << "WM_COPYDATA messages the other process received";
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

}  // namespace
