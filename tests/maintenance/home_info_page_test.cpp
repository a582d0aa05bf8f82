// The Home information page inside the real configuration window, against an
// emulated device: rows, row layouts, the published address and netmask, the
// AP modes handed to the frame, the IPv6 rows, busy state and failures.
// Winsock before the window headers.
#include "LocalAddress.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DeviceHandles.h"
#include "HomeInfoDlg.h"
#include "MainFrm.h"
#include "PlugExports.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "TimerLog.h"
#include "ZRX4410App.h"
#include "ZRX4410View.h"
#include "afxext.h"
#include "apEmu.h"
#include "resource.h"

using testing_support::PumpUntil;

namespace {

// A loopback address, so the traffic stays on this machine. The same text is stored below as the
// device's static IP, which makes it the expected text of row 13 and of g_strDeviceIpAddress.
const char kDevice[] = "127.0.0.41";

// Label and value ids of the rows, from the top.
struct RowIds {
    int label;
    int value;
};

// Tests speak of rows 1 to 13, so row n is kRows[n - 1]. The order here is the order of the slots,
// and kExpectedValues and kBandLabels share the index, so a row added or moved here has to be
// added or moved there too.
const RowIds kRows[] = {
    {IDC_HOME_MODEL_LABEL, IDC_HOME_MODEL},
    {IDC_HOME_FIRMWARE_LABEL, IDC_HOME_FIRMWARE},
    {IDC_HOME_SYSTEM_NAME_LABEL, IDC_HOME_SYSTEM_NAME},
    {IDC_HOME_LOCATION_LABEL, IDC_HOME_LOCATION},
    {IDC_HOME_SYSTEM_TIME_LABEL, IDC_HOME_SYSTEM_TIME},
    {IDC_HOME_UP_TIME_LABEL, IDC_HOME_UP_TIME},
    {IDC_HOME_MODE_BAND1_LABEL, IDC_HOME_MODE_BAND1},
    {IDC_HOME_MODE_BAND2_LABEL, IDC_HOME_MODE_BAND2},
    {IDC_HOME_MAC_BAND1_LABEL, IDC_HOME_MAC_BAND1},
    {IDC_HOME_SSID_BAND1_LABEL, IDC_HOME_SSID_BAND1},
    {IDC_HOME_MAC_BAND2_LABEL, IDC_HOME_MAC_BAND2},
    {IDC_HOME_SSID_BAND2_LABEL, IDC_HOME_SSID_BAND2},
    {IDC_HOME_IP_ADDRESS_LABEL, IDC_HOME_IP_ADDRESS},
};
// The two text tables are declared with this size, so a text left out at their end would become a
// null pointer, not a compile error.
const int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

// Device values and the texts the rows show for them.
struct DeviceValue {
    const char* path;
    const char* value;
};

// SetUp stores these before the window opens. The mode codes "0" and "1" show as "Access Point"
// and "WDS with AP"; ssid1mac and ssid7mac join into one "first ~ last" row. The netmask has no
// row and is seen through g_strDeviceNetmask alone. Band count, band states and IPv6 are left at
// the emulator's defaults, which the tests expect to mean two enabled bands and no IPv6 rows.
const DeviceValue kDeviceValues[] = {
    {"sys/model", "ZRX-4410"},
    {"sys/fwver", "2.01b07"},
    {"sys/name", "hall-ap"},
    {"sys/location", "Second floor"},
    {"sys/systime", "2016/06/01 09:30:00"},
    {"sys/uptime", "3 day 04:05:06"},
    {"wlan/inf[id=1]/ap_mode", "0"},
    {"wlan/inf[id=2]/ap_mode", "1"},
    {"wlan/inf[id=1]/mac", "00A0C5442001"},
    {"wlan/inf[id=1]/ssid1mac", "00A0C5442001"},
    {"wlan/inf[id=1]/ssid7mac", "00A0C5442007"},
    {"wlan/inf[id=2]/mac", "00A0C5442011"},
    {"wlan/inf[id=2]/ssid1mac", "00A0C5442011"},
    {"wlan/inf[id=2]/ssid7mac", "00A0C5442017"},
    {"wan/rg/inf[id=1]/static/ip", "127.0.0.41"},
    {"wan/rg/inf[id=1]/static/netmask", "255.0.0.0"},
};

const char* const kExpectedValues[kRowCount] = {
    "ZRX-4410",
    "2.01b07",
    "hall-ap",
    "Second floor",
    "2016/06/01 09:30:00",
    "3 day 04:05:06",
    "Access Point",
    "WDS with AP",
    "00A0C5442001",
    "00A0C5442001 ~ 00A0C5442007",
    "00A0C5442011",
    "00A0C5442011 ~ 00A0C5442017",
    "127.0.0.41",
};

// Labels for a device with two bands. After a read that finds one band, the band 1 labels lose
// their "(2.4GHz)".
const char* const kBandLabels[kRowCount] = {
    "Model Name", "Firmware Version", "System Name", "Location", "System Time", "Up Time",
    "Operation Mode(2.4GHz)", "Operation Mode(5GHz)", "MAC Address(2.4GHz)", "SSID 1~7(2.4GHz)",
    "MAC Address(5GHz)", "SSID 1~7(5GHz)", "IP Address",
};

// The place of one row's two controls in the page's client coordinates, as Rect() measures them.
struct Slot {
    CRect label;
    CRect value;
};

// Opens the real main window on an emulated device for each test. Tests change device values with
// Set(), make the page read them with Reread(), then look at the controls, the frame and the
// published globals.
class HomeInfoPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        apEmuReset();
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        // The values have to be in place before CreateMainWindow, because opening the window
        // already starts the first read.
        for (const DeviceValue& v : kDeviceValues) ASSERT_TRUE(apEmuSetValue(kDevice, v.path, v.value)) << v.path;
        // Emptied so that an address found later must have been published by this test's page and
        // not left by an earlier test.
        g_strDeviceIpAddress.Empty();
        g_strDeviceNetmask.Empty();
        theApp.OpenDeviceObjects(nullptr);
        PlugSetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, 500, 0);
        theApp.CreateMainWindow();
        frame = static_cast<CMainFrame*>(AfxGetMainWnd());
        // A failed ASSERT ends SetUp and skips the test body, but TearDown still runs. That is why
        // TearDown checks frame before using it.
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(g_pView, nullptr);
        page = static_cast<CModelHomeInfoDlg*>(g_pView->m_pHomeInfoPage);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
    }
    void TearDown() override {
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        theApp.ExitInstance();
        apEmuReset();
    }
    // The read that the window's opening started.
    void FinishRead() { ASSERT_TRUE(PumpUntil([&] { return page->m_bReadPending == 0; })); }
    // Shown again, the page reads the device again.
    void Reread() {
        // Hiding comes first because showing a window that is already visible sends no
        // WM_SHOWWINDOW, and so would start no new read.
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        // An ASSERT inside a helper leaves the helper, not the test. If the read never ends, the
        // failure is recorded and the test goes on with the old rows.
        FinishRead();
    }
    void Set(const char* path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path, value)) << path; }
    CString Text(int id) const { return page->GetDlgItem(id)->GetWindowTextString(); }
    // Looks at the control's own style bit. IsWindowVisible would also be false whenever a parent
    // is hidden, and these tests mostly run without showing the frame.
    bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    CRect Rect(int id) const {
        CRect rect;
        page->GetDlgItem(id)->GetWindowRect(&rect);
        // From screen to client coordinates, so results do not depend on where the window stands.
        // On a scrolled page a control above the visible part gets a negative top.
        page->ScreenToClient(&rect);
        return rect;
    }
    CString StatusText() const {
        CWnd* bar = frame->GetMessageBar();
        return bar ? bar->GetWindowTextString() : CString();
    }
    // Rows not hidden are shown and take the slots from the top, in order;
    // a hidden row stays in its own slot.
    void ExpectLayout(const std::set<int>& hiddenRows, const Slot (&slots)[kRowCount]) {
        // Counts shown rows only, so it falls behind row as rows are hidden. With {10, 12} hidden,
        // row 11 is expected in slots[9], the initial place of row 10, and row 13 in slots[10],
        // the initial place of row 11.
        int slot = 0;
        for (int row = 1; row <= kRowCount; ++row) {
            const RowIds& ids = kRows[row - 1];
            const bool hidden = hiddenRows.count(row) != 0;
            EXPECT_EQ(Visible(ids.label), !hidden) << "row " << row;
            EXPECT_EQ(Visible(ids.value), !hidden) << "row " << row;
            if (hidden) {
                // A hidden row is compared with its own initial place, indexed by row and not by
                // slot. A shown row may lie in the same place.
                EXPECT_EQ(Rect(ids.label), slots[row - 1].label) << "hidden row " << row;
                EXPECT_EQ(Rect(ids.value), slots[row - 1].value) << "hidden row " << row;
                continue;
            }
            EXPECT_EQ(Rect(ids.label), slots[slot].label) << "row " << row << " in slot " << slot + 1;
            EXPECT_EQ(Rect(ids.value), slots[slot].value) << "row " << row << " in slot " << slot + 1;
            ++slot;
        }
    }
    // Call this while all thirteen rows are shown in their initial places. ExpectLayout takes
    // slots[n - 1] as the initial place of row n, so slots taken from a closed-up page would give
    // wrong expectations.
    void TakeSlots(Slot (&slots)[kRowCount]) {
        for (int row = 0; row < kRowCount; ++row) slots[row] = {Rect(kRows[row].label), Rect(kRows[row].value)};
    }

    CMainFrame* frame = nullptr;
    CModelHomeInfoDlg* page = nullptr;
    // As a member it exists before SetUp creates the window and until after TearDown, so it covers
    // the page's whole life.
    testing_support::TimerLog timers;
};

TEST_F(HomeInfoPageTest, OpensFirstAndShowsTheDevice) {
    // These four checks come before FinishRead on purpose: the page is current, visible and titled
    // without waiting for the device.
    EXPECT_EQ(g_pView->m_pCurrentPage, page);
    EXPECT_EQ(page->GetDlgCtrlID(), 0x10001);
    EXPECT_TRUE(page->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(page->m_strPagePath, "Home \\ Information");
    FinishRead();
    for (int row = 0; row < kRowCount; ++row) {
        EXPECT_EQ(std::string(Text(kRows[row].value)), kExpectedValues[row]) << "row " << row + 1;
        EXPECT_EQ(std::string(Text(kRows[row].label)), kBandLabels[row]) << "row " << row + 1;
    }
    EXPECT_EQ(g_strDeviceIpAddress, "127.0.0.41");
    EXPECT_EQ(g_strDeviceNetmask, "255.0.0.0");
    EXPECT_EQ(frame->m_strApModeBand1, "Access Point");
    EXPECT_EQ(frame->m_strApModeBand2, "WDS with AP");
    EXPECT_FALSE(Visible(IDC_HOME_IPV6_LABEL));
    EXPECT_FALSE(Visible(IDC_HOME_LINK_LOCAL));
}

TEST_F(HomeInfoPageTest, InitialArrangementPlacesRowsNineToThirteenBelowRowEight) {
    FinishRead();  // both bands enabled: every row in its initial place
    const CRect label1 = Rect(kRows[0].label), value1 = Rect(kRows[0].value);
    const CRect label8 = Rect(kRows[7].label), label9 = Rect(kRows[8].label);
    EXPECT_EQ(label9.top, label8.bottom + 15);
    // Distances from the bottom of label 9 to the tops of rows 10 to 13, in steps of 23: 15, 38,
    // 61, 84. They are measured from one fixed row, so an error in one row does not shift the
    // expectation for the next.
    const int gaps[] = {15, 38, 61, 84};
    for (int row = 9; row < kRowCount; ++row) {
        EXPECT_EQ(Rect(kRows[row].label).top, label9.bottom + gaps[row - 9]) << "row " << row + 1;
        EXPECT_EQ(Rect(kRows[row].value).top, label9.bottom + gaps[row - 9]) << "row " << row + 1;
    }
    // Index 8 is row 9. The moved rows must share the left edges of row 1, labels and values each
    // in their own column.
    for (int row = 8; row < kRowCount; ++row) {
        EXPECT_EQ(Rect(kRows[row].label).left, label1.left) << "row " << row + 1;
        EXPECT_EQ(Rect(kRows[row].value).left, value1.left) << "row " << row + 1;
    }
}

TEST_F(HomeInfoPageTest, LayoutsFollowBandsAndCloseUpWithoutDrift) {
    FinishRead();
    Slot slots[kRowCount];
    TakeSlots(slots);  // both bands enabled: the initial arrangement
    ExpectLayout({}, slots);

    struct Case {
        const char* bands;
        const char* band1Enabled;
        const char* band2Enabled;
        // Row numbers counted from 1, as ExpectLayout takes them.
        std::set<int> hidden;
        testing_support::TimerSet busy;  // the busy timer of the read
    };
    // The cases run one after another on the same page and are compared with the same slots, so a
    // position worked out from the last layout instead of the initial one would show as drift. In
    // the one-band case rows 9, 10 and 13 close up into slots 8, 9 and 10. The last case returns
    // to the full arrangement.
    const Case cases[] = {
        {"2", "1", "0", {12}, {1, 600}},
        {"2", "0", "1", {10}, {1, 600}},
        {"2", "0", "0", {10, 12}, {1, 600}},
        {"1", "1", "1", {8, 11, 12}, {1, 600}},
        {"2", "1", "1", {}, {1, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("bands ") + c.bands + " states " + c.band1Enabled + c.band2Enabled);
        Set("sys/bands", c.bands);
        Set("wlan/inf[id=1]/enable", c.band1Enabled);
        Set("wlan/inf[id=2]/enable", c.band2Enabled);
        // Cleared before the read so that the comparison below sees this read's timers alone. It
        // demands exactly one timer set on the page, so a second one fails as well as a missing
        // one.
        timers.Clear();
        Reread();
        ExpectLayout(c.hidden, slots);
        EXPECT_EQ(timers.Of(page), std::vector<testing_support::TimerSet>{c.busy});
    }
    // The single-band labels stay for the rest of the page's life.
    EXPECT_EQ(Text(IDC_HOME_MODE_BAND1_LABEL), "Operation Mode");
    // The last case had two bands again, yet the band 1 labels keep their short form, while the
    // band 2 label keeps its "(5GHz)".
    EXPECT_EQ(Text(IDC_HOME_MAC_BAND1_LABEL), "MAC Address");
    EXPECT_EQ(Text(IDC_HOME_SSID_BAND1_LABEL), "SSID 1~7");
    EXPECT_EQ(Text(IDC_HOME_MAC_BAND2_LABEL), "MAC Address(5GHz)");
}

// The slots move with the page's content when it is scrolled.
TEST_F(HomeInfoPageTest, AScrolledPageClosesUpInTheScrolledSlots) {
    frame->ShowWindow(SW_SHOWNOACTIVATE);  // a hidden window's content does not scroll
    FinishRead();
    // Larger than the page, so that there is something to scroll.
    page->SetScrollSize(2000, 2000);
    page->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    Slot slots[kRowCount];
    // Taken after scrolling, so the slots hold the shifted positions the rows must now use.
    TakeSlots(slots);
    const CRect label1 = Rect(kRows[0].label);
    // Without this check the test would also pass on a page that never scrolled.
    ASSERT_LT(label1.top, 0) << "the page scrolled";
    for (const char* bands : {"1", "2"}) {
        SCOPED_TRACE(std::string("bands ") + bands);
        Set("sys/bands", bands);
        Reread();
        // Row 1 is in its place in every layout, so it shows whether the read moved the scroll
        // position.
        ASSERT_EQ(Rect(kRows[0].label), label1) << "still scrolled";
        if (std::string(bands) == "1") ExpectLayout({8, 11, 12}, slots);
        else ExpectLayout({}, slots);
    }
}

TEST_F(HomeInfoPageTest, SingleBandMovesRowThirteenIntoRowTenPlace) {
    FinishRead();
    // Measured before the change, because row 10 itself moves up to slot 9 once row 8 is hidden.
    const CRect row10 = Rect(IDC_HOME_SSID_BAND1_LABEL);
    Set("sys/bands", "1");
    Reread();
    EXPECT_EQ(Rect(IDC_HOME_IP_ADDRESS_LABEL), row10);
    EXPECT_EQ(Text(IDC_HOME_SSID_BAND1), "00A0C5442001 ~ 00A0C5442007");
    EXPECT_EQ(Text(IDC_HOME_MODE_BAND1_LABEL), "Operation Mode");
}

TEST(HomeLayoutChoice, BandCountAndExactStateTexts) {
    struct Case {
        int bands;
        const char* band1;
        const char* band2;
        HomeLayout layout;
    };
    // With one band the state texts do not matter: even "disabled" gives the band 1 layout. With
    // two, both texts must match exactly; "Enabled" or a trailing space gives no ranges at all,
    // even if the other band is enabled. Counts other than 1 and 2 also give no ranges. The
    // one-band result equals that of two bands with band 2 disabled, although the page then hides
    // rows 8 and 11 as well, so the layout value alone does not decide the hidden rows.
    const Case cases[] = {
        {1, "disabled", "", kHomeLayoutBand1Ranges},
        {1, "enabled", "enabled", kHomeLayoutBand1Ranges},
        {2, "disabled", "disabled", kHomeLayoutNoSsidRanges},
        {2, "enabled", "disabled", kHomeLayoutBand1Ranges},
        {2, "disabled", "enabled", kHomeLayoutBand2Ranges},
        {2, "enabled", "enabled", kHomeLayoutAllRows},
        {2, "Enabled", "enabled", kHomeLayoutNoSsidRanges},
        {2, "enabled", "enabled ", kHomeLayoutNoSsidRanges},
        {2, "", "", kHomeLayoutNoSsidRanges},
        {0, "enabled", "enabled", kHomeLayoutNoSsidRanges},
        {3, "enabled", "enabled", kHomeLayoutNoSsidRanges},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseHomeLayout(c.bands, c.band1, c.band2), c.layout)
            << c.bands << " '" << c.band1 << "' '" << c.band2 << "'";
}

TEST_F(HomeInfoPageTest, ApModesReachTheFrameOnlyWhenBothAreKnown) {
    FinishRead();
    // Marker texts replace what the opening read handed over, so a read that leaves the frame
    // alone can be told from one that writes the same modes again.
    frame->SetApModes("kept 1", "kept 2");
    Set("sys/bands", "1");  // no band-2 mode
    Set("wan/rg/inf[id=1]/static/ip", "127.0.0.42");
    Reread();
    EXPECT_EQ(frame->m_strApModeBand1, "kept 1");
    EXPECT_EQ(frame->m_strApModeBand2, "kept 2");
    EXPECT_EQ(g_strDeviceIpAddress, "127.0.0.42") << "the address is published all the same";

    Set("sys/bands", "2");
    Set("wlan/inf[id=1]/ap_mode", "3");
    Set("wlan/inf[id=2]/ap_mode", "9");  // a mode without a text
    Reread();
    // Mode 3 has a text of its own, but the unknown mode 9 on band 2 holds back both.
    EXPECT_EQ(frame->m_strApModeBand1, "kept 1");

    Set("wlan/inf[id=2]/ap_mode", "4");
    Reread();
    EXPECT_EQ(frame->m_strApModeBand1, "Wireless Client");
    EXPECT_EQ(frame->m_strApModeBand2, "AP Repeater");
}

TEST_F(HomeInfoPageTest, Ipv6RowsFollowRowThirteenWhenIpv6IsOn) {
    FinishRead();
    Set("ipv6/enable", "1");
    Set("ipv6/address", "2001:db8::41");
    Set("ipv6/linklocal", "fe80::2a0:c5ff:fe44:2001");
    // The two band counts put row 13 in slot 13 and slot 10, which shows that the IPv6 rows follow
    // it and have no fixed place.
    for (const char* bands : {"2", "1"}) {
        SCOPED_TRACE(std::string("bands ") + bands);
        Set("sys/bands", bands);
        Reread();
        // Measured again after each read, since the read may have moved row 13.
        const CRect label13 = Rect(IDC_HOME_IP_ADDRESS_LABEL), value13 = Rect(IDC_HOME_IP_ADDRESS);
        const struct {
            int label;
            int value;
            const char* labelText;
            const char* valueText;
            int gap;
        } rows[] = {
            {IDC_HOME_IPV6_LABEL, IDC_HOME_IPV6, "IPv6 IP Address", "2001:db8::41", 10},
            {IDC_HOME_LINK_LOCAL_LABEL, IDC_HOME_LINK_LOCAL, "Link-Local IP Address", "fe80::2a0:c5ff:fe44:2001", 35},
        };
        for (const auto& row : rows) {
            EXPECT_TRUE(Visible(row.label));
            EXPECT_TRUE(Visible(row.value));
            EXPECT_EQ(Text(row.label), row.labelText);
            EXPECT_EQ(Text(row.value), row.valueText);
            EXPECT_EQ(Rect(row.label).TopLeft(), CPoint(label13.left, label13.bottom + row.gap));
            // The value's top is also taken from the bottom of label 13, not of value 13, which
            // keeps label and value on one line.
            EXPECT_EQ(Rect(row.value).TopLeft(), CPoint(value13.left, label13.bottom + row.gap));
            EXPECT_EQ(Rect(row.label).Size(), CSize(150, 15));
        }
    }
    // "2" hides the rows just as "0" does, so a state other than zero is not enough to show them.
    for (const char* state : {"2", "0"}) {
        Set("ipv6/enable", state);
        Reread();
        for (int id : {IDC_HOME_IPV6_LABEL, IDC_HOME_IPV6, IDC_HOME_LINK_LOCAL_LABEL, IDC_HOME_LINK_LOCAL})
            EXPECT_FALSE(Visible(id)) << "state " << state << " id " << id;
    }
}

TEST_F(HomeInfoPageTest, BusyWhileReadingUntilTimerOne) {
    FinishRead();
    page->SendMessage(WM_TIMER, 1);  // the busy state of the opening read ends
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    EXPECT_EQ(StatusText(), "Reading Config from... ...");
    EXPECT_FALSE(frame->IsWindowEnabled());
    EXPECT_EQ(frame->m_bBusy, 1);
    FinishRead();
    char success[256];
    // Code 0 gives the library's success text, which is expected in the status bar once the busy
    // state ends.
    apSnmpGetErrorMsg(0, success);
    page->SendMessage(WM_TIMER, 1);  // the test drives the timer
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(frame->m_bBusy, 0);
    EXPECT_EQ(StatusText(), success);
}

TEST_F(HomeInfoPageTest, AReadThatFailsToStartShowsItsErrorAfterTheBusyTimer) {
    FinishRead();
    page->SendMessage(WM_TIMER, 1);
    // The last argument TRUE makes the request fail as it is started, so no answer is pending. The
    // null message leaves the text to apSnmpGetErrorMsg.
    apEmuFailNext(1234, nullptr, TRUE);
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    // Checked without pumping messages: the page must notice the failed start at once, yet stay
    // busy until timer 1.
    EXPECT_EQ(page->m_bReadPending, 0);
    EXPECT_EQ(frame->m_bBusy, 1);
    page->SendMessage(WM_TIMER, 1);
    char failure[256];
    apSnmpGetErrorMsg(1234, failure);
    EXPECT_EQ(StatusText(), failure);
    EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST_F(HomeInfoPageTest, FailedReadKeepsRowsAndPublishedValues) {
    FinishRead();
    frame->SetApModes("kept 1", "kept 2");
    Set("sys/name", "renamed");
    Set("wan/rg/inf[id=1]/static/ip", "127.0.0.43");
    // With FALSE the request starts normally and fails when its answer comes. The text given here
    // is what the status bar must show.
    apEmuFailNext(77, "device busy", FALSE);
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return apEmuPendingCount() == 0; }));
    // The emulator has nothing pending now; a little more pumping lets messages still in the queue
    // reach the page.
    testing_support::PumpFor(20);
    EXPECT_EQ(StatusText(), "device busy");
    EXPECT_EQ(Text(IDC_HOME_SYSTEM_NAME), "hall-ap");
    EXPECT_EQ(g_strDeviceIpAddress, "127.0.0.41");
    EXPECT_EQ(frame->m_strApModeBand1, "kept 1");
}

TEST_F(HomeInfoPageTest, FailedFetchKeepsRowsAndShowsTheLibraryMessage) {
    FinishRead();
    frame->SetApModes("kept 1", "kept 2");
    Set("sys/name", "renamed");
    Set("wan/rg/inf[id=1]/static/ip", "127.0.0.43");
    // An object of another family: the library refuses the fetch.
    AP_HANDLE info = page->m_hDeviceObj;
    // The read itself is not at fault here: OnReadComplete is called directly and fails while
    // fetching values from the wrong kind of object. The borrowed handle is closed and the page's
    // own put back, or the later Reread could not succeed.
    page->m_hDeviceObj = apWirelessOpen(g_hPageSession, 0);
    page->OnReadComplete();
    apHandleClose(page->m_hDeviceObj);
    page->m_hDeviceObj = info;

    char text[256];
    apSnmpGetErrorMsg(AP_ERR_BAD_HANDLE, text);
    EXPECT_EQ(StatusText(), text);
    EXPECT_EQ(page->m_strLastMessage, text);
    EXPECT_EQ(Text(IDC_HOME_SYSTEM_NAME), "hall-ap");
    EXPECT_EQ(Text(IDC_HOME_MODE_BAND1), "Access Point");
    EXPECT_EQ(g_strDeviceIpAddress, "127.0.0.41");
    EXPECT_EQ(g_strDeviceNetmask, "255.0.0.0");
    EXPECT_EQ(frame->m_strApModeBand1, "kept 1");

    Reread();  // the next good read shows the device again
    EXPECT_EQ(Text(IDC_HOME_SYSTEM_NAME), "renamed");
    EXPECT_EQ(g_strDeviceIpAddress, "127.0.0.43");
}

}  // namespace
