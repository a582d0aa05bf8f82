// The Statistics page inside the configuration window, against an emulated
// device: each value's counter on both tabs, clears, the wait state and its
// guard, the model's hidden rows, and a screenshot.
#include "PageWindowFixture.h"

#include "PageSelection.h"
#include "RequestBlocks.h"
#include "Screenshot.h"
#include "StatsDlg.h"

using testing_support::PumpUntil;

namespace {

// A loopback address. The same string keys the emulator's values, the fixture's page and the
// host's traffic query, so they all meet at one device.
const char kDevice[] = "127.0.0.72";

// Ties a value in the emulated device to the control that must show it. The value is text because
// the emulator is set with text and the control's text is compared with it.
struct Counter {
    const char* path;
    int control;
    const char* value;
};

// The values run on without a repeat, so two controls filled from each other's path would both
// fail.
const Counter kEthernet[] = {
    {"monitor/ethernet/txpackets", IDC_ETH_TX_PACKETS, "1001"},
    {"monitor/ethernet/txbytes", IDC_ETH_TX_BYTES, "1002"},
    {"monitor/ethernet/txdropped", IDC_ETH_TX_DROPPED, "1003"},
    {"monitor/ethernet/rxpackets", IDC_ETH_RX_PACKETS, "1004"},
    {"monitor/ethernet/rxbytes", IDC_ETH_RX_BYTES, "1005"},
    {"monitor/ethernet/rxdropped", IDC_ETH_RX_DROPPED, "1006"},
    {"monitor/ethernet/rxmulticast", IDC_ETH_RX_MULTICAST, "1007"},
    {"monitor/ethernet/rxbroadcast", IDC_ETH_RX_BROADCAST, "1008"},
    {"monitor/ethernet/len64", IDC_ETH_LEN64, "1009"},
    {"monitor/ethernet/len65to127", IDC_ETH_LEN127, "1010"},
    {"monitor/ethernet/len128to255", IDC_ETH_LEN255, "1011"},
    {"monitor/ethernet/len256to511", IDC_ETH_LEN511, "1012"},
    {"monitor/ethernet/len512to1023", IDC_ETH_LEN1023, "1013"},
    {"monitor/ethernet/len1024to1518", IDC_ETH_LEN1518, "1014"},
    {"monitor/ethernet/len1519up", IDC_ETH_LENMAX, "1015"},
};

// The thousands digit tells the band: 2004 is the retry counter of band 1, 3004 that of band 2. A
// panel that mixes the bands therefore shows a wrong number.
const Counter kWlan[] = {
    {"monitor/traffic[band=1]/txpackets", IDC_WLAN1_TX_PACKETS, "2001"},
    {"monitor/traffic[band=1]/txbytes", IDC_WLAN1_TX_BYTES, "2002"},
    {"monitor/traffic[band=1]/txdropped", IDC_WLAN1_TX_DROPPED, "2003"},
    {"monitor/traffic[band=1]/txretry", IDC_WLAN1_TX_RETRY, "2004"},
    {"monitor/traffic[band=1]/rxpackets", IDC_WLAN1_RX_PACKETS, "2005"},
    {"monitor/traffic[band=1]/rxbytes", IDC_WLAN1_RX_BYTES, "2006"},
    {"monitor/traffic[band=1]/rxdropped", IDC_WLAN1_RX_DROPPED, "2007"},
    {"monitor/traffic[band=1]/rxcrc", IDC_WLAN1_RX_CRC, "2008"},
    {"monitor/traffic[band=1]/rxdecrypt", IDC_WLAN1_RX_DECRYPT, "2009"},
    {"monitor/traffic[band=1]/rxmic", IDC_WLAN1_RX_MIC, "2010"},
    {"monitor/traffic[band=1]/rxphy", IDC_WLAN1_RX_PHY, "2011"},
    {"monitor/traffic[band=2]/txpackets", IDC_WLAN2_TX_PACKETS, "3001"},
    {"monitor/traffic[band=2]/txbytes", IDC_WLAN2_TX_BYTES, "3002"},
    {"monitor/traffic[band=2]/txdropped", IDC_WLAN2_TX_DROPPED, "3003"},
    {"monitor/traffic[band=2]/txretry", IDC_WLAN2_TX_RETRY, "3004"},
    {"monitor/traffic[band=2]/rxpackets", IDC_WLAN2_RX_PACKETS, "3005"},
    {"monitor/traffic[band=2]/rxbytes", IDC_WLAN2_RX_BYTES, "3006"},
    {"monitor/traffic[band=2]/rxdropped", IDC_WLAN2_RX_DROPPED, "3007"},
    {"monitor/traffic[band=2]/rxcrc", IDC_WLAN2_RX_CRC, "3008"},
    {"monitor/traffic[band=2]/rxdecrypt", IDC_WLAN2_RX_DECRYPT, "3009"},
    {"monitor/traffic[band=2]/rxmic", IDC_WLAN2_RX_MIC, "3010"},
    {"monitor/traffic[band=2]/rxphy", IDC_WLAN2_RX_PHY, "3011"},
};

// The host's traffic query: the record its callback receives.
bool g_trafficDone = false;
TrafficStatsRecord g_traffic;

// Sets the flag even without a payload, so a waiting test goes on; g_traffic then keeps what it
// held before. The record is copied so that it can be read after the callback returns.
void OnTraffic(PlugResult*, void* payload, void*) {
    g_trafficDone = true;
    if (payload) g_traffic = *static_cast<const TrafficStatsRecord*>(payload);
}

// Reads the window's own style bit. IsWindowVisible would also need every parent to be visible,
// and most tests here never show the frame themselves.
bool Visible(CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
// The id must exist in the panel, because the result of GetDlgItem is dereferenced unchecked.
bool Visible(CWnd& panel, int id) { return Visible(*panel.GetDlgItem(id)); }

class StatsPageTest : public PageWindowFixture {
protected:
    StatsPageTest() : PageWindowFixture(kDevice) {}
    // The counters are set before any test opens the page, so its first read already finds them. A
    // failed ASSERT inside SetCounters is recorded but leaves only that helper, not SetUp.
    void SetUp() override {
        PageWindowFixture::SetUp();
        SetCounters(kEthernet);
        SetCounters(kWlan);
        page = static_cast<CModelStatsDlg*>(ViewPage(&CZRX4410View::m_pStatsPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(page->GetDlgCtrlID(), 0x50004);
    }
    // Taking the array by reference keeps its size for the loop. A given value replaces the one in
    // each row, as when all counters become "5".
    template <size_t N>
    void SetCounters(const Counter (&counters)[N], const char* value = nullptr) {
        for (const Counter& c : counters) ASSERT_TRUE(apEmuSetValue(kDevice, c.path, value ? value : c.value));
    }
    // The page through the view's page switch, as the Status folder's item
    // does; its read and the end of its wait.
    void Open() {
        PageSelection selection(4, 3, "Stats");
        g_pView->OnUpdate(nullptr, kHintSelectPage, &selection);
        EndOfWait();
    }
    // The completion sets the short end timer (the test's timer log runs no
    // system timer); it fires, and the wait ends.
    void EndOfWait() {
        // The guard and the end of the wait share one timer id, so the end timer is recognised by
        // its delay as well.
        const testing_support::TimerSet endTimer{CStatsDlg::kWaitTimer, CStatsDlg::kEndWaitMs};
        ASSERT_TRUE(PumpUntil([&] {
            const auto sets = timers.Of(page);
            return !sets.empty() && sets.back() == endTimer;
        }));
        // Empties the log so that the next call can match only a timer set from here on. It comes
        // before the message so that anything the handler sets stays logged.
        timers.Clear();
        page->SendMessage(WM_TIMER, CStatsDlg::kWaitTimer);
        // The wait counts as over only when its dialog is gone and the frame takes input again;
        // tests may press the next button after that.
        ASSERT_TRUE(PumpUntil([&] { return page->m_pWaitDlg == nullptr && frame->IsWindowEnabled(); }));
    }
    void SelectTab(int tab) {
        // Setting the selection from code sends no notification, so the message a user's click
        // would cause follows by hand. The selection comes first, so a handler that asks the
        // control finds the new tab.
        page->m_wndTab.SetCurSel(tab);
        NMHDR header = {page->m_wndTab.m_hWnd, IDC_STATS_TAB, static_cast<UINT>(TCN_SELCHANGE)};
        page->SendMessage(WM_NOTIFY, IDC_STATS_TAB, reinterpret_cast<LPARAM>(&header));
    }
    // SendMessage returns after the click has been handled, so a test can check the wait state on
    // its next line.
    void Press(CWnd& panel, int id) { panel.GetDlgItem(id)->SendMessage(BM_CLICK); }
    CEthernetStatsDlg& Ethernet() { return *page->m_pEthernetPanel; }
    CWlanStatsDlg& Wlan() { return *page->m_pWlanPanel; }
    template <size_t N>
    void ExpectShown(CWnd& panel, const Counter (&counters)[N], const char* value = nullptr) {
        // EXPECT rather than ASSERT, so one wrong counter does not hide the others; the path names
        // the row that failed.
        for (const Counter& c : counters) EXPECT_EQ(Text(&panel, c.control), value ? value : c.value) << c.path;
    }
    // Whether the tab control and the shown panel's buttons take input.
    bool ControlsEnabled(CStatsPanelDlg& panel) {
        // True needs all three enabled, while false means only that at least one is disabled. The
        // refresh button has its own id in each panel; the clear button's id is shared. A disabled
        // frame does not count here, as IsWindowEnabled looks at the window's own state.
        return page->m_wndTab.IsWindowEnabled() && panel.GetDlgItem(panel.m_nRefreshId)->IsWindowEnabled() &&
               panel.GetDlgItem(IDC_STATS_CLEAR)->IsWindowEnabled();
    }

    // Borrowed from the view in SetUp; the fixture does not delete it.
    CModelStatsDlg* page = nullptr;
};

TEST_F(StatsPageTest, EachValueShowsItsCounterOnBothTabs) {
    Open();
    EXPECT_TRUE(Visible(*page));
    EXPECT_EQ(page->m_wndTab.GetItemCount(), 2);
    EXPECT_TRUE(Visible(Ethernet()));
    ExpectShown(Ethernet(), kEthernet);
    EXPECT_EQ(std::string(StatusText()), "Success");

    SelectTab(CStatsDlg::kWlanTab);
    EndOfWait();
    EXPECT_TRUE(Visible(Wlan()));
    EXPECT_FALSE(Visible(Ethernet()));
    // Covers the band 2 controls too: they hold their text even though this model hides them.
    ExpectShown(Wlan(), kWlan);

    // A showing reads the tab that was selected last.
    SetCounters(kWlan, "77");
    Reshow(page);
    EndOfWait();
    ExpectShown(Wlan(), kWlan, "77");
}

TEST_F(StatsPageTest, AnEthernetClearShowsZerosAndTheNextRefreshTheDevicesValues) {
    Open();
    // The delay keeps the read that follows the clear open long enough for the test to change the
    // counters in between.
    apEmuSetDelay(50);
    Press(Ethernet(), IDC_STATS_CLEAR);
    EXPECT_FALSE(ControlsEnabled(Ethernet()));
    // The write has completed and the read is under way: the device counts on.
    ASSERT_TRUE(PumpUntil([&] { return page->m_bClearPending == 1; }));
    EXPECT_NE(Writes().find("monitor/ethernet/txpackets=0"), std::string::npos) << Writes();
    SetCounters(kEthernet, "5");
    EndOfWait();
    // The device was set to 5 during the read, yet zeros are expected: while a clear is pending,
    // the page shows 0 whatever has been counted since.
    ExpectShown(Ethernet(), kEthernet, "0");
    // With the flag still set, the refresh below would show zeros again instead of 5.
    EXPECT_EQ(page->m_bClearPending, 0);
    EXPECT_TRUE(ControlsEnabled(Ethernet()));

    Press(Ethernet(), IDC_STATS_ETHERNET_REFRESH);
    EndOfWait();
    ExpectShown(Ethernet(), kEthernet, "5");
    EXPECT_EQ(Value("monitor/traffic[band=1]/txpackets"), "2001") << "the WLAN counters stay";
}

TEST_F(StatsPageTest, AWlanClearZeroesTheCountersOfTheHostsTrafficQuery) {
    // Resets the flag and the record first, since both are globals left over from the previous
    // query, then pumps messages until the callback has run.
    auto hostTraffic = [&](int band) {
        g_trafficDone = false;
        g_traffic = TrafficStatsRecord();
        EXPECT_EQ(PlugGetTrafficStatsInfo(kDevice, OnTraffic, "stats", nullptr, band, 0), 0);
        EXPECT_TRUE(PumpUntil([] { return g_trafficDone; }));
        return g_traffic;
    };
    // A nonzero start shows that the query reports the device's counter, which gives the zeros
    // after the clear their meaning.
    EXPECT_EQ(hostTraffic(1).values[0], 2001) << "packets sent on 2.4 GHz";
    Open();
    SelectTab(CStatsDlg::kWlanTab);
    EndOfWait();
    Press(Wlan(), IDC_STATS_CLEAR);
    EndOfWait();
    FinishRequests();
    ExpectShown(Wlan(), kWlan, "0");
    // Band 2 is checked as well, because a clear must reach the device for the band whose column
    // is hidden.
    for (int band : {1, 2}) {
        const TrafficStatsRecord traffic = hostTraffic(band);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(traffic.values[i], 0) << "band " << band << " counter " << i;
    }
    EXPECT_EQ(Value("monitor/ethernet/txpackets"), "1001") << "the Ethernet counters stay";
}

TEST_F(StatsPageTest, TheTabControlStaysDisabledUntilTheReadCompletes) {
    Open();
    // Keeps the read pending while the checks below look at the wait state.
    apEmuSetDelay(150);
    Press(Ethernet(), IDC_STATS_ETHERNET_REFRESH);
    EXPECT_FALSE(page->m_wndTab.IsWindowEnabled()) << "no switch to the other tab";
    EXPECT_FALSE(ControlsEnabled(Ethernet()));
    EXPECT_FALSE(frame->IsWindowEnabled());
    ASSERT_NE(page->m_pWaitDlg, nullptr);
    EXPECT_EQ(std::string(page->m_pWaitDlg->GetWindowTextString()), "Please wait...");
    EXPECT_EQ(std::string(page->m_pWaitDlg->m_wndMessage.GetWindowTextString()), "Refresh gettings, Please wait...");
    // The wait ends in two steps: the completed read enables the controls, and only the end timer
    // closes the dialog and enables the frame.
    ASSERT_TRUE(PumpUntil([&] { return page->m_bReadPending == 0; }));
    EXPECT_TRUE(ControlsEnabled(Ethernet()));
    EndOfWait();
    EXPECT_TRUE(ControlsEnabled(Ethernet()));

    // Switching tabs reads the new tab under the same wait.
    SelectTab(CStatsDlg::kWlanTab);
    EXPECT_FALSE(ControlsEnabled(Wlan()));
    EXPECT_NE(page->m_pWaitDlg, nullptr);
    EndOfWait();
    EXPECT_TRUE(ControlsEnabled(Wlan()));
}

TEST_F(StatsPageTest, TheModelNeverShowsThe5GHzColumnNorTheBandHeadings) {
    Open();
    // These loops walk id ranges, so the ids must be numbered without gaps and in this order. A
    // new control id put inside a range would be checked too.
    for (int id = IDC_ETH_RX_MULTICAST_LABEL; id <= IDC_ETH_LENMAX_LABEL; ++id) EXPECT_FALSE(Visible(Ethernet(), id));
    for (int id = IDC_ETH_RX_MULTICAST; id <= IDC_ETH_LENMAX; ++id) EXPECT_FALSE(Visible(Ethernet(), id));
    for (int id = IDC_ETH_TX_PACKETS; id <= IDC_ETH_RX_DROPPED; ++id) EXPECT_TRUE(Visible(Ethernet(), id));

    // Repeated after each action that rewrites the panel, since any of them could bring a hidden
    // row back. The trace names the action that failed.
    auto expectBandOneOnly = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(Visible(Wlan(), IDC_STATS_BAND1_HEADING));
        EXPECT_FALSE(Visible(Wlan(), IDC_STATS_BAND2_HEADING));
        for (int id = IDC_WLAN2_TX_PACKETS; id <= IDC_WLAN2_RX_PHY; ++id) EXPECT_FALSE(Visible(Wlan(), id));
        for (int id = IDC_WLAN1_TX_PACKETS; id <= IDC_WLAN1_RX_PHY; ++id) EXPECT_TRUE(Visible(Wlan(), id));
    };
    SelectTab(CStatsDlg::kWlanTab);
    EndOfWait();
    expectBandOneOnly("after the tab switch");
    Press(Wlan(), IDC_STATS_WLAN_REFRESH);
    EndOfWait();
    expectBandOneOnly("after a WLAN refresh");
    Press(Wlan(), IDC_STATS_CLEAR);
    EndOfWait();
    expectBandOneOnly("after a WLAN clear");
}

TEST_F(StatsPageTest, AFailingReadOrClearEndsItsWaitWhenTheGuardFires) {
    struct Case {
        const char* what;
        bool clear;
        // TRUE makes the request fail when it is issued, FALSE when it completes. A failure at the
        // start carries no message here, so the expected status text differs from it.
        BOOL atStart;
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"read failing in its completion", false, FALSE, "Counters unavailable", "Counters unavailable"},
        {"clear failing in its completion", true, FALSE, "Clear refused", "Clear refused"},
        {"read failing at its start", false, TRUE, "", "Invalid value"},
        {"clear failing at its start", true, TRUE, "", "Invalid value"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Arms the failure for the next request, so it must come before the button is pressed.
        apEmuFailNext(15, c.message, c.atStart);
        Press(Ethernet(), c.clear ? IDC_STATS_CLEAR : IDC_STATS_ETHERNET_REFRESH);
        FinishRequests();
        testing_support::PumpFor(150);  // longer than the end of a completed read
        // A failure at the start has to end the wait by itself, so these cases reach the checks
        // below without a timer message.
        if (!c.atStart) {
            EXPECT_FALSE(ControlsEnabled(Ethernet())) << "still waiting";
            // Only a refresh has the wait dialog and a disabled frame at this point. For a failed
            // clear, the dialog must be null and the frame enabled, with just the controls still
            // disabled.
            EXPECT_EQ(page->m_pWaitDlg != nullptr, !c.clear);
            EXPECT_EQ(frame->IsWindowEnabled(), c.clear);
            page->SendMessage(WM_TIMER, CStatsDlg::kWaitTimer);  // the guard fires
        }
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_TRUE(ControlsEnabled(Ethernet()));
        EXPECT_EQ(page->m_pWaitDlg, nullptr);
        EXPECT_EQ(std::string(StatusText()), c.shown);
        // A pending clear left behind would turn the next successful read into zeros.
        EXPECT_EQ(page->m_bClearPending, 0);

        Press(Ethernet(), IDC_STATS_ETHERNET_REFRESH);
        EndOfWait();
        ExpectShown(Ethernet(), kEthernet);  // no zeros
    }
}

TEST_F(StatsPageTest, ScreenshotShowsTheEthernetCounters) {
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    Open();
    testing_support::PumpFor(100);
    host::WindowImage image;
    ASSERT_TRUE(host::CaptureWindow(frame->m_hWnd, image));
    CRect heading, outer;
    Ethernet().GetDlgItem(IDC_STATS_TX_HEADING)->GetWindowRect(&heading);
    frame->GetWindowRect(&outer);
    // GetWindowRect gives screen coordinates, but the image starts at the frame's corner. With the
    // frame at x 100, a heading at 140 lies at 40 in the image.
    heading.OffsetRect(-outer.left, -outer.top);
    EXPECT_EQ(image.At(heading.right - 4, heading.CenterPoint().y), RGB(200, 200, 200)) << "the heading bar";
    CRect value;
    Ethernet().GetDlgItem(IDC_ETH_TX_PACKETS)->GetWindowRect(&value);
    value.OffsetRect(-outer.left, -outer.top);
    int dark = 0;
    for (int y = value.top; y < value.bottom; ++y)
        for (int x = value.left; x < value.right; ++x) {
            const COLORREF c = image.At(x, y);
            // The sum is compared first, and the result adds 0 or 1. Black sums to 0 and counts;
            // the heading's grey would sum to 600 and does not.
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
        }
    EXPECT_GT(dark, 10) << "the counter's digits";
    // The checks above do not stop the test, so the picture is saved for a look even when a colour
    // is wrong.
    EXPECT_TRUE(host::SaveImage(image, testing_support::ProgramFolder() + "shot-stats-ethernet.png"));
}

}  // namespace
