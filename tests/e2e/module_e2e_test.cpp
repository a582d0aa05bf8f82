// The real ZRX4410.plx, loaded and called as the host does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "PluginHost.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "apEmu.h"

namespace {

// Drives the loaded module through its export table and checks what it does to the emulated
// library and on the screen. ModuleTest gives each test a freshly loaded module and a reset
// emulator; WindowTest adds an emulated device, a host window and the set-up calls that come
// before PlugInit. The library calls are checked through the emulator's journal, which Lines
// splits into one entry per call, so that whole sequences can be compared. The journal runs on
// until it is cleared, so tests clear it just before the step they want to see alone.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string ModulePath() { return testing_support::ProgramFolder() + "ZRX4410.plx"; }

class ModuleTest : public ::testing::Test {
protected:
    // The emulator is reset before the load, so that the journal holds nothing from an earlier
    // test. A failed load is fatal here, and the test body is then skipped.
    void SetUp() override {
        apEmuReset();
        ASSERT_TRUE(plugin.Load(ModulePath())) << "error " << GetLastError();
    }
    // Unloading makes library calls of its own, so the emulator is reset after it. Some tests have
    // already unloaded the module by this point, so Unload must accept a second call.
    void TearDown() override {
        plugin.Unload();
        apEmuReset();
    }
    host::PluginHost plugin;
};

TEST_F(ModuleTest, ExportsThisStepsFunctionsByPlainName) {
    for (const char* name : {"PlugGetModuleCaps", "PlugReplaceSnmpObject", "PlugSetSnmpParameter",
                             "PlugInitForMultiPlants", "PlugInit", "PlugShow", "PlugExit", "PlugPreTranslateMsg",
                             "PlugSetAsIndividual", "PlugSetAsMultiple", "PlugParseFile"})
        EXPECT_NE(plugin.Find(name), nullptr) << name;
    // Both names must lead to the same address, not merely to functions that behave alike.
    EXPECT_EQ(plugin.exports.SetAsIndividual, plugin.exports.SetAsMultiple) << "one function";
}

TEST_F(ModuleTest, CapabilitiesInBothForms) {
    PlugModuleCaps caps;
    std::memset(&caps, 0, sizeof caps);
    // The caller's size field selects the form of the answer. With 1040 the long name must stay
    // untouched, which shows as the empty text left by the memset; with 1312 the same structure
    // gets the long name too.
    caps.size = 1040;
    EXPECT_EQ(plugin.exports.GetModuleCaps(&caps), 0);
    EXPECT_STREQ(caps.modelName, "ZRX-4410");
    EXPECT_STREQ(caps.modelNameLong, "");
    caps.size = 1312;
    plugin.exports.GetModuleCaps(&caps);
    EXPECT_STREQ(caps.modelNameLong, "ZRX-4410");
    EXPECT_STREQ(caps.version, "v1.03");
}

TEST_F(ModuleTest, UnloadWithoutSetUpOnlyShutsTheLibraryDown) {
    plugin.Unload();
    // The full list is compared, so this also proves that loading alone makes no library call.
    EXPECT_EQ(Lines(testing_support::Journal(apEmuCallJournal)), std::vector<std::string>{"apUninitSnmpLibrary"});
}

TEST_F(ModuleTest, SetUpOpensEightSessionsAndUnloadClosesThemInOrder) {
    EXPECT_EQ(plugin.exports.ReplaceSnmpObject(nullptr), 1);
    // The order is part of the check: the library first, then eight sessions and eight objects, 17
    // calls in all. The first two sessions are opened back to back, and the second monitor and the
    // wireless object follow a single session.
    const std::vector<std::string> opened = {
        "apInitSnmpLibrary",   "apSnmpOpenSession",    "apSnmpOpenSession",   "apSysCommandObjOpen",
        "apSnmpOpenSession",   "apSysMonitorOpen",     "apSnmpOpenSession",   "apSysDeviceInforOpen",
        "apSnmpOpenSession",   "apStatisticOpen",      "apSnmpOpenSession",   "apSysMonitorOpen",
        "apWirelessOpen",      "apSnmpOpenSession",    "apAdvInstrusionOpen", "apSnmpOpenSession",
        "apAdvFilterOpen"};
    EXPECT_EQ(Lines(testing_support::Journal(apEmuCallJournal)), opened);
    apEmuClearJournals();

    plugin.Unload();
    // Closing is not the opening order reversed. Sessions are closed ahead of the objects that
    // follow them, the intrusion object goes before the wireless one, and the library is shut down
    // last, after everything that was opened from it.
    const std::vector<std::string> closed = {
        "apSnmpCloseSession", "apSnmpCloseSession",    "apSysCommandObjClose",     "apSnmpCloseSession",
        "apSysMonitorClose",  "apSnmpCloseSession",    "apSysDeviceInforClose",    "apSnmpCloseSession",
        "apStatisticClose",   "apSnmpCloseSession",    "apAdvInstrusionInfoClose", "apSnmpCloseSession",
        "apWirelessClose",    "apSysMonitorClose",     "apSnmpCloseSession",       "apAdvFilterClose",
        "apUninitSnmpLibrary"};
    EXPECT_EQ(Lines(testing_support::Journal(apEmuCallJournal)), closed);
}

TEST_F(ModuleTest, MultiPlantThroughTheExportTable) {
    host::FakeHostSettings settings;
    settings.registryRoot = "Software\\PlantE2E";
    settings.homeDir = "C:\\e2e";
    EXPECT_EQ(plugin.exports.InitForMultiPlants(&settings), 0);
    // Fatal, because front() and back() are undefined on an empty list.
    ASSERT_FALSE(settings.calls.empty());
    EXPECT_EQ(settings.calls.front(), "FillSettingsBlock");
    // The last call must carry the context number of this very settings object.
    EXPECT_EQ(settings.calls.back(), "GetExtraText(" + std::to_string(settings.context) + ")");
}

TEST_F(ModuleTest, PreTranslateOfNonTabKeysGivesZero) {
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_EQ(plugin.exports.PreTranslateMsg(&msg), 0);
}

// The configuration window through the exports: a host that sets the module
// up for an emulated device and waits, its own window disabled.
class WindowTest : public ModuleTest {
protected:
    // The host's window is disabled so that the tests can tell which ways of ending the
    // configuration window enable it again.
    void SetUp() override {
        ModuleTest::SetUp();
        apEmuCreateDevice("127.0.0.10");
        plugin.exports.ReplaceSnmpObject(nullptr);
        plugin.exports.SetSnmpParameter(host::AddressFromText("127.0.0.10"), "public", "private", 1, 2000, 0);
        ::EnableWindow(windows.Parent(), FALSE);
    }
    // The window is closed and the messages still queued are handled while the module is loaded;
    // afterwards its window code is gone. Exit also runs after tests that left no window open,
    // where it has to return 1 as usual.
    void TearDown() override {
        plugin.exports.Exit();
        testing_support::PumpFor(10);
        ModuleTest::TearDown();
    }
    // Looked up anew on each call, since every Init creates another window and an old handle is
    // dead after Exit or Close.
    static HWND Frame() { return host::FindThreadWindow("ZRX-4410"); }
    host::HostWindows windows;
};

TEST_F(WindowTest, InitShowExitAndInitAgain) {
    ASSERT_NE(plugin.exports.Init, nullptr);
    // Drops the calls of the set-up, so that the session found below was set by Init itself.
    apEmuClearJournals();
    EXPECT_EQ(plugin.exports.Init(), 0);
    std::vector<std::string> calls = Lines(testing_support::Journal(apEmuCallJournal));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "apSnmpSetSession"), calls.end()) << "the pages' session";
    HWND frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(::IsWindowVisible(frame)) << "hidden until PlugShow";
    RECT rect;
    ::GetWindowRect(frame, &rect);
    EXPECT_EQ(rect.right - rect.left, 850);
    EXPECT_EQ(rect.bottom - rect.top, 650);

    plugin.exports.Show();
    EXPECT_TRUE(::IsWindowVisible(frame));
    // Tab is the key that the module looks at more closely, unlike the Return key tested above,
    // yet the result must still be 0 here.
    MSG tab = {frame, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_EQ(plugin.exports.PreTranslateMsg(&tab), 0) << "no dialog of the window takes it";

    EXPECT_EQ(plugin.exports.Exit(), 1);
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_FALSE(::IsWindowEnabled(windows.Parent())) << "PlugExit leaves the host as it is";
    // Show without a window must do no harm.
    plugin.exports.Show();
    EXPECT_EQ(plugin.exports.Exit(), 1) << "without a window";

    EXPECT_EQ(plugin.exports.Init(), 0);
    HWND again = Frame();
    ASSERT_NE(again, nullptr);
    plugin.exports.Show();
    ::SendMessageA(again, WM_CLOSE, 0, 0);
    // SendMessage returns after the close has been handled, so no pumping is needed before these
    // checks. Unlike PlugExit, this way out enables the host's window.
    EXPECT_FALSE(::IsWindow(again));
    EXPECT_TRUE(::IsWindowEnabled(windows.Parent())) << "the operator's Close gives the host back";

    EXPECT_EQ(plugin.exports.Init(), 0) << "a window anew after a Close";
    EXPECT_NE(Frame(), nullptr);
}

// Where a window of the frame lies in a picture of the frame.
RECT InFrame(HWND frame, HWND window) {
    // Both rectangles are in screen coordinates, and the picture starts at the frame's outer
    // corner, caption and border included. With the frame at (100, 50), a child at (110, 120) lies
    // at (10, 70) in the picture.
    RECT outer, inner;
    ::GetWindowRect(frame, &outer);
    ::GetWindowRect(window, &inner);
    ::OffsetRect(&inner, -outer.left, -outer.top);
    return inner;
}

TEST_F(WindowTest, ScreenshotShowsTheBarTheMenuTheCaptionStripAndTheStatusBar) {
    plugin.exports.Init();
    plugin.exports.Show();
    HWND frame = Frame();
    ASSERT_NE(frame, nullptr);
    // Gives the window time to paint before it is captured.
    testing_support::PumpFor(100);
    host::WindowImage image;
    ASSERT_TRUE(host::CaptureWindow(frame, image));
    EXPECT_EQ(image.width, 850);
    EXPECT_EQ(image.height, 650);
    const COLORREF blue = RGB(58, 110, 165);

    // The windows are nested: the splitter lies in the frame, the bar and the view in the
    // splitter, the strip in the view. The id 0xE900 occurs on two levels, so each lookup must
    // start from the right parent. A failed lookup makes those below it null as well, so the one
    // assertion covers the splitter too.
    HWND splitter = ::GetDlgItem(frame, 0xE900);
    HWND bar = ::GetDlgItem(splitter, 0xE900);
    HWND view = ::GetDlgItem(splitter, 0xE901);
    HWND strip = ::GetDlgItem(view, 0xFFFF);
    HWND status = ::GetDlgItem(frame, 0xE801);
    ASSERT_TRUE(bar && view && strip && status);

    RECT r = InFrame(frame, bar);
    EXPECT_EQ(image.At((r.left + r.right) / 2, (r.top + r.bottom) / 2), blue) << "the navigation bar";
    r = InFrame(frame, strip);
    // Sampled 5 pixels from the right edge, away from the caption text on the left.
    EXPECT_EQ(image.At(r.right - 5, (r.top + r.bottom) / 2), blue) << "the caption strip";
    // Counts pure white pixels in the leftmost 150 columns of the strip; each match adds 1.
    int white = 0;
    for (int x = r.left; x < r.left + 150; ++x)
        for (int y = r.top; y < r.bottom; ++y) white += image.At(x, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 30) << "the strip's caption";
    r = InFrame(frame, status);
    EXPECT_EQ(image.At((r.left + r.right) / 2, (r.top + r.bottom) / 2), ::GetSysColor(COLOR_BTNFACE)) << "the status bar";

    // The menu bar: dark text between the caption and the client area.
    POINT client = {0, 0};
    ::ClientToScreen(frame, &client);
    RECT outer;
    ::GetWindowRect(frame, &outer);
    // The menu is taken as the strip of menu height directly above the client area. With the
    // client area 50 pixels below the frame's top and a menu height of 20, rows 30 to 49 are
    // searched.
    int menuBottom = client.y - outer.top, menuTop = menuBottom - ::GetSystemMetrics(SM_CYMENU);
    int dark = 0;
    for (int y = menuTop; y < menuBottom; ++y)
        for (int x = 0; x < 300; ++x) {
            COLORREF c = image.At(x, y);
            // A pixel is dark when its three channels add up to less than 200: black gives 0,
            // while the blue above gives 58 + 110 + 165 = 333 and is not counted.
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
        }
    EXPECT_GT(dark, 50) << "the menu's texts";

    std::string folder = testing_support::MakeTempFolder("shot");
    EXPECT_TRUE(host::SaveImage(image, folder + "\\window.png"));
    EXPECT_TRUE(host::SaveImage(image, folder + "\\window.bmp"));
    // The size limit catches files that were created but hold no picture. Each file is deleted
    // inside the loop because RemoveDirectoryA takes only an empty folder.
    for (const char* name : {"window.png", "window.bmp"}) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        ASSERT_TRUE(::GetFileAttributesExA((folder + "\\" + name).c_str(), GetFileExInfoStandard, &data)) << name;
        EXPECT_GT(data.nFileSizeLow, 1000u) << name;
        ::DeleteFileA((folder + "\\" + name).c_str());
    }
    ::RemoveDirectoryA(folder.c_str());
}

}  // namespace
