// The Performance page inside the configuration window, against an emulated
// dual-band device whose current band the test sets: the read of each band,
// the rules of the AP mode, the security, the wireless mode and the
// connection limit, the checks of a save, and the record written.
#include "PageWindowFixture.h"

#include <cstring>
#include <map>

#include "PageScroller.h"
#include "PerformanceDlg.h"
#include "WirelessPerformanceDlg.h"

namespace {

const char kDevice[] = "127.0.0.64";

using Texts = std::vector<std::string>;

// Builds the emulator path of one setting: Inf(2, "dtim") gives "wlan/inf[id=2]/dtim". Bands count
// from 1 here and on the device, while the page's m_nBandIndex counts from 0.
std::string Inf(int band, const char* leaf) { return "wlan/inf[id=" + std::to_string(band) + "]/" + leaf; }

const char kMulticast24[] = "Disable 1 2 5.5 11 6 9 12 18 24 36 48 54 6.5 13 19.5 26 39 52 58.5 65";
const char kMulticast5[] = "Disable 6 9 12 18 24 36 48 54 6.5 13 19.5 26 39 52 58.5 65";
// The entries that follow "54" in a full multicast list. A mixed 802.11n mode shows them after the
// legacy rates, "802.11n Only" shows them right after "Disable".
const Texts kNRates = {"6.5", "13", "19.5", "26", "39", "52", "58.5", "65"};

// Takes the first list by value, so a shared list such as legacy24 stays as it is and can be used
// in several rows.
Texts Concat(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the host's transmit power query reports, "band 1/band 2".
std::string g_powerReport;
// A null payload becomes an empty string, which stays distinct from the "(none)" that QueryPower
// sets beforehand.
void OnPowerReport(PlugResult*, void* payload, void*) { g_powerReport = payload ? static_cast<const char*>(payload) : ""; }
int g_powerChanges = 0;
// Counts the answers, so that SetPowerByHost can tell one answer from none or from two.
void OnPowerChange(PlugResult*, void*, void*) { ++g_powerChanges; }

// Tests follow one path: Put() sets the device, ShowBand() makes the page read it, Choose() and
// Type() act as the operator, Save() sends, and Device() reads the result back from the emulator.
// The band list, the coexistence row and Save belong to the page; the other controls belong to the
// panel inside it.
class PerformancePageTest : public PageWindowFixture {
protected:
    PerformancePageTest() : PageWindowFixture(kDevice) {}
    // The base set-up has to come first, because ViewPage() takes the page from the view. The
    // pointers are checked from the outside in: the page, its window, then the panel and its
    // window. The cast is unchecked and relies on the view having created the model's class.
    void SetUp() override {
        PageWindowFixture::SetUp();
        page = static_cast<CModelPerformanceDlg*>(ViewPage(&CZRX4410View::m_pPerformancePage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        panel = page->m_pPanel;
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->m_hWnd, nullptr);
    }
    // A failed ASSERT returns from this helper alone: the test is marked as failed but its body
    // goes on. The page sees the value at its next read, so a Show() has to follow.
    void Put(int band, const char* leaf, const char* value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, Inf(band, leaf).c_str(), value)) << leaf;
    }
    std::string Device(int band, const char* leaf) const { return Value(Inf(band, leaf).c_str()); }
    // One setting for the whole device, not one per band; the model's page takes from it which
    // band to read.
    void SetCurrentBand(int band) { ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/curband", std::to_string(band).c_str())); }
    // Shows the page (it reads the device) and ends the read's busy state.
    void Show() {
        // The timer message is sent by hand instead of waiting for the real timer. The recorded
        // timers are then dropped, so a later check sees just the ones it caused itself.
        Reshow(page);
        page->SendMessage(WM_TIMER, 1);
        timers.Clear();
    }
    void ShowBand(int band) {
        SetCurrentBand(band);
        Show();
    }
    // Looks in the panel, so the id must be one of the panel's combo boxes. The band list is a
    // child of the page and has to be fetched from there.
    CComboBox& List(int id) const { return *static_cast<CComboBox*>(panel->GetDlgItem(id)); }
    std::string Shown(int id) const { return Text(panel, id); }
    int Selection(int id) const { return List(id).GetCurSel(); }
    Texts Entries(int id) const {
        Texts texts;
        for (int i = 0; i < List(id).GetCount(); ++i) texts.emplace_back(List(id).GetLBTextString(i).GetString());
        return texts;
    }
    bool Enabled(int id) const { return panel->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Reads the window's own style bit. IsWindowVisible would also ask for visible parents, and so
    // would depend on more than the control under test.
    static bool Visible(CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
    // The operator picks an entry.
    void Choose(int id, int index) {
        // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand; without it the
        // panel's rules would not run. The selection is set first because a handler that asks the
        // list must find the new entry.
        List(id).SetCurSel(index);
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(List(id).m_hWnd));
    }
    void Choose(int id, const char* text) {
        // Compares whole entries, so "6" does not stop at "6.5". A text that is not in the list
        // gives CB_ERR, which is -1, and fails the check below before anything is selected.
        const int index = List(id).FindStringExact(-1, text);
        ASSERT_GE(index, 0) << text;
        Choose(id, index);
    }
    void Type(int id, const char* text) { SetText(panel, id, text); }
    // Lets the requests of the save finish, so that a test can look at the device, the journal and
    // the message boxes directly afterwards.
    void Save() {
        Click(page, IDC_PERF_SAVE);
        FinishRequests();
    }
    std::string Calls() const { return testing_support::Journal(apEmuCallJournal); }
    // Searches the journal text for a substring, so a function name that begins another one would
    // be found in it too.
    bool Called(const char* function) const { return Calls().find(function) != std::string::npos; }
    // Asks for the power the way the host does. The "(none)" set first remains if no answer
    // arrives, so a missing answer cannot pass for an old report.
    std::string QueryPower() {
        g_powerReport = "(none)";
        EXPECT_EQ(PlugGetTransPower(kDevice, OnPowerReport, 0, nullptr), 0);
        FinishRequests();
        return g_powerReport;
    }
    // Sets the level through the host's interface rather than the page. No band is passed; a later
    // query reports "min/min" for level 5, so both bands take it.
    void SetPowerByHost(int level) {
        g_powerChanges = 0;
        ASSERT_EQ(PlugSetTransPower(kDevice, OnPowerChange, 0, nullptr, level), 0);
        FinishRequests();
        ASSERT_EQ(g_powerChanges, 1);
    }
    // Controls of the panel and of the page have different parents. Going through screen
    // coordinates to the page's client area gives rectangles that can be compared with each other.
    CRect InPage(CWnd& wnd) const {
        CRect rect;
        wnd.GetWindowRect(&rect);
        page->ScreenToClient(&rect);
        return rect;
    }

    // Both pointers are borrowed from the view in SetUp(); nothing in this class deletes them.
    CModelPerformanceDlg* page = nullptr;
    CWirelessPerformanceDlg* panel = nullptr;
};

// Checks the model's layout by relations between rectangles instead of fixed positions, so a
// change of font or dialog units does not break it as long as the order of the rows holds.
TEST_F(PerformancePageTest, TheModelsPageInTheFrame) {
    EXPECT_EQ(page->GetDlgCtrlID(), 0x30001);
    EXPECT_EQ(page->m_strPagePath, "Advanced \\ Performance");
    EXPECT_EQ(panel->GetParent(), page);
    EXPECT_TRUE(Visible(*panel));
    // The band row is hidden: the page shows the device's current band.
    CWnd& band = *page->GetDlgItem(IDC_PERF_BAND);
    EXPECT_FALSE(Visible(band));
    EXPECT_FALSE(band.IsWindowEnabled());
    EXPECT_FALSE(Visible(*page->GetDlgItem(IDC_PERF_BAND_LABEL)));
    // Although hidden, the list is filled: the page still selects the current band in it on each
    // read, as EveryControlShowsTheCurrentBandsValues checks.
    EXPECT_EQ(static_cast<CComboBox&>(band).GetCount(), 2);
    // No network utilization; the multicast row in its place, then the
    // coexistence row, then Save.
    EXPECT_FALSE(Visible(*panel->GetDlgItem(IDC_PERF_UTILIZATION)));
    EXPECT_FALSE(Visible(*panel->GetDlgItem(IDC_PERF_UTILIZATION_LABEL)));
    const CRect userLimit = InPage(*panel->GetDlgItem(IDC_PERF_USER_LIMIT));
    const CRect multicast = InPage(*panel->GetDlgItem(IDC_PERF_MULTICAST));
    const CRect multicastLabel = InPage(*panel->GetDlgItem(IDC_PERF_MULTICAST_LABEL));
    // A hidden window keeps its rectangle, so the utilization control still tells where its row
    // was, and the multicast row must start at that height.
    const CRect utilization = InPage(*panel->GetDlgItem(IDC_PERF_UTILIZATION));
    EXPECT_EQ(multicast.top, utilization.top);
    EXPECT_GT(multicast.top, userLimit.bottom);
    const CRect coexistence = InPage(page->m_wndCoexistenceLabel);
    const CRect enable = InPage(page->m_wndCoexistenceEnable);
    const CRect disable = InPage(page->m_wndCoexistenceDisable);
    const CRect save = InPage(*page->GetDlgItem(IDC_PERF_SAVE));
    EXPECT_EQ(coexistence.left, multicastLabel.left);
    // Allows the label to begin slightly above the end of the multicast list: with a bottom of
    // 200, a top of 197 passes and 196 does not.
    EXPECT_GT(coexistence.top, multicast.bottom - 4);
    EXPECT_EQ(enable.left, multicast.left);
    EXPECT_GT(disable.left, enable.right);
    EXPECT_GE(save.top, enable.bottom);
    // The bottom of a rectangle is exclusive, so equal values mean that the panel and the row
    // touch without overlapping.
    EXPECT_LE(InPage(*panel).bottom, coexistence.top) << "the panel ends above the coexistence row";
    EXPECT_GE(page->m_pScroller->ContentHeight(), save.bottom) << "the scroll size covers the rows";
    EXPECT_GE(page->m_pScroller->ContentWidth(), multicast.right);
    // The coexistence row: the model's own controls on the page.
    const struct {
        CWnd* wnd;
        int id;
        const char* text;
    } row[] = {{&page->m_wndCoexistenceLabel, IDC_PERF_COEXISTENCE_LABEL, "HT20/40 Coexistence"},
               {&page->m_wndCoexistenceEnable, IDC_PERF_COEXISTENCE_ENABLE, "Enable"},
               {&page->m_wndCoexistenceDisable, IDC_PERF_COEXISTENCE_DISABLE, "Disable"}};
    for (const auto& r : row) {
        EXPECT_EQ(r.wnd->GetParent(), page);
        EXPECT_EQ(r.wnd->GetDlgCtrlID(), r.id);
        EXPECT_EQ(r.wnd->GetWindowTextString(), r.text);
    }
    // WS_GROUP on the first radio button opens the group in which automatic radio buttons clear
    // each other.
    EXPECT_TRUE(page->m_wndCoexistenceEnable.GetStyle() & WS_GROUP);
    // The fixed lists.
    EXPECT_EQ(Entries(IDC_PERF_RADIO), (Texts{"On", "Off"}));
    // The device counts the levels from 1, so entry 1, "50%", is level 2 and entry 3, "12.5%", is
    // level 4. A level of 5 has no entry here.
    EXPECT_EQ(Entries(IDC_PERF_TX_POWER), (Texts{"100%", "50%", "25%", "12.5%"}));
    // Also stored as the index plus one: a device value of 5 shows as "80%" and 2 as "20%".
    EXPECT_EQ(Entries(IDC_PERF_UTILIZATION), (Texts{"0%", "20%", "40%", "60%", "80%", "100%"}));
    for (int id : {IDC_PERF_WMM, IDC_PERF_SHORT_GI, IDC_PERF_IGMP, IDC_PERF_CONNECTION_LIMIT})
        EXPECT_EQ(Entries(id), (Texts{"Disable", "Enable"})) << id;
}

// Follows one read step by step: the timer and the busy state at its start, the arrival of the
// data, then the timer that ends the busy state.
TEST_F(PerformancePageTest, AReadKeepsTheMainWindowEnabledAndEndsBusyOnTimerOne) {
    SetCurrentBand(1);
    apEmuClearJournals();
    timers.Clear();
    // Hidden and shown directly, because Show() would send the timer message and clear the
    // recorded timers before they can be checked.
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    EXPECT_EQ(timers.Of(page), (std::vector<testing_support::TimerSet>{{1, 300}}));
    EXPECT_EQ(frame->m_bBusy, 1);
    EXPECT_TRUE(frame->IsWindowEnabled()) << "the main window stays enabled";
    // The handle is written as a plain number to match the form used in the style journal. The
    // comparison covers the whole journal, so a second entry would fail as well.
    const std::string object = std::to_string(reinterpret_cast<UINT_PTR>(page->m_hDeviceObj));
    EXPECT_EQ(testing_support::JournalLines(apEmuStyleJournal), (std::vector<std::string>{object + " 3105 0"}));
    // The end of the read and the end of the busy state are two events: m_bReadPending falls when
    // the data is in, while m_bBusy stays 1 until timer 1 arrives.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return page->m_bReadPending == 0; }));
    EXPECT_EQ(frame->m_bBusy, 1) << "until the timer";
    page->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(frame->m_bBusy, 0);
    EXPECT_TRUE(frame->IsWindowEnabled());
    // The read's calls, on the current band.
    const Texts calls = testing_support::JournalLines(apEmuCallJournal);
    // Order and number both count. apWirelessGetSecurity stands here twice because one read calls
    // it twice in a row.
    const Texts expected = {"apWirelessGetCurBand", "apWirelessGetBandCount", "apWirelessGetApMode",
                            "apWirelessGetSecurity", "apWirelessGetSecurity", "apWirelessGetPerformance",
                            "apWirelessGetList"};
    Texts reads;
    // rfind with position 0 tests for a leading "apWireless". Other calls in the journal are left
    // out, so they may change without breaking this list.
    for (const std::string& call : calls)
        if (call.rfind("apWireless", 0) == 0) reads.push_back(call);
    EXPECT_EQ(reads, expected);
}

// A band's settings on the device and what the page shows of them.
struct BandRead {
    int band;
    std::map<std::string, std::string> device;  // leaf, value
    std::map<int, std::string> shown;           // control, text
    // Control, enabled state. These four controls have opposite states in the two rows, so a state
    // left over from the other band is noticed.
    std::map<int, bool> enabled;
    const char* ackLabel;
};

TEST_F(PerformancePageTest, EveryControlShowsTheCurrentBandsValues) {
    // Rates are stored as list indexes: fixedrate 11 is the twelfth 2.4 GHz rate, "54", and
    // mcastrate 5 in "Disable 6 9 12 18 24" is "24"; fixedrate 31 shows as the best rate. Both
    // bands have shortgi 1, yet band 1 shows "Disable", since its mode 3 has no 802.11n.
    const BandRead reads[] = {
        {1,
         {{"enable", "1"}, {"wlmode", "3"}, {"fixedrate", "11"}, {"beaconinterval", "250"}, {"dtim", "7"},
          {"txpower", "2"}, {"wmm/enable", "0"}, {"acktimeout_g", "120"}, {"shortgi", "1"}, {"igmpsnoop", "1"},
          {"assoc_limit/enable", "1"}, {"assoc_limit/number", "33"}, {"wlan_bytes_lim", "5"}, {"mcastrate", "0"}},
         {{IDC_PERF_RADIO, "On"}, {IDC_PERF_MODE, "Mixed 802.11g and 802.11b"}, {IDC_PERF_DATA_RATE, "54"},
          {IDC_PERF_BEACON, "250"}, {IDC_PERF_DTIM, "7"}, {IDC_PERF_TX_POWER, "50%"}, {IDC_PERF_WMM, "Disable"},
          {IDC_PERF_ACK_TIMEOUT, "120"}, {IDC_PERF_SHORT_GI, "Disable"}, {IDC_PERF_IGMP, "Enable"},
          {IDC_PERF_CONNECTION_LIMIT, "Enable"}, {IDC_PERF_USER_LIMIT, "33"}, {IDC_PERF_UTILIZATION, "80%"},
          {IDC_PERF_MULTICAST, "Disable"}},
         {{IDC_PERF_DATA_RATE, true}, {IDC_PERF_SHORT_GI, false}, {IDC_PERF_USER_LIMIT, true},
          {IDC_PERF_UTILIZATION, true}},
         "Ack Time Out (2.4GHz, 64~200)"},
        {2,
         {{"enable", "0"}, {"wlmode", "9"}, {"fixedrate", "31"}, {"beaconinterval", "60"}, {"dtim", "12"},
          {"txpower", "4"}, {"wmm/enable", "1"}, {"acktimeout_a", "55"}, {"shortgi", "1"}, {"igmpsnoop", "0"},
          {"assoc_limit/enable", "0"}, {"assoc_limit/number", "5"}, {"wlan_bytes_lim", "2"}, {"mcastrate", "5"}},
         {{IDC_PERF_RADIO, "Off"}, {IDC_PERF_MODE, "Mixed 802.11n, 802.11a"}, {IDC_PERF_DATA_RATE, "Best(up to 300)"},
          {IDC_PERF_BEACON, "60"}, {IDC_PERF_DTIM, "12"}, {IDC_PERF_TX_POWER, "12.5%"}, {IDC_PERF_WMM, "Enable"},
          {IDC_PERF_ACK_TIMEOUT, "55"}, {IDC_PERF_SHORT_GI, "Enable"}, {IDC_PERF_IGMP, "Disable"},
          {IDC_PERF_CONNECTION_LIMIT, "Disable"}, {IDC_PERF_USER_LIMIT, "5"}, {IDC_PERF_UTILIZATION, "20%"},
          {IDC_PERF_MULTICAST, "24"}},
         {{IDC_PERF_DATA_RATE, false}, {IDC_PERF_SHORT_GI, true}, {IDC_PERF_USER_LIMIT, false},
          {IDC_PERF_UTILIZATION, false}},
         "Ack Time Out (5GHz, 50~200)"},
    };
    // The second round reads band 1 after band 2, an order the first round does not have, so
    // values carried over in either direction would show.
    for (int round = 0; round < 2; ++round) {
        for (const BandRead& r : reads) {
            SCOPED_TRACE("band " + std::to_string(r.band));
            // All settings go in before the page is shown, because the read that showing starts is
            // what picks them up.
            for (const auto& d : r.device) Put(r.band, d.first.c_str(), d.second.c_str());
            ShowBand(r.band);
            for (const auto& s : r.shown) EXPECT_EQ(Shown(s.first), s.second) << "control " << s.first;
            for (const auto& e : r.enabled) EXPECT_EQ(Enabled(e.first), e.second) << "control " << e.first;
            EXPECT_EQ(Shown(IDC_PERF_ACK_LABEL), r.ackLabel);
            EXPECT_EQ(page->m_nBandIndex, r.band - 1);
            EXPECT_EQ(static_cast<CComboBox*>(page->GetDlgItem(IDC_PERF_BAND))->GetCurSel(), r.band - 1);
            EXPECT_EQ(page->m_record.bandCount, 2);
        }
    }
}

// One AP mode's read: the selections and the enabled controls.
struct ApModeRow {
    int apMode;
    // Selections as list indexes; for the three lists after the mode, 0 is "Disable" and 1 is
    // "Enable".
    int modeIndex, shortGi, igmp, connectionLimit;
    bool modeOn, shortGiOn, igmpOn, limitOn, multicastOn, beaconOn, dtimOn, userLimitOn;
    // Empty where the AP mode blanks the field, even though the device still holds a value.
    const char* beacon;
    const char* dtim;
};

// The device's settings stay the same and only ap_mode changes. With wlmode 2, shortgi 0 and the
// limit on, AP mode 3 still shows entry 0, short GI "Enable" and the limit "Disable"; AP mode 4
// locks the same controls but keeps the mode and short GI of the device.
TEST_F(PerformancePageTest, TheApModeRulesOfARead) {
    // "802.11n Only", short GI and IGMP set as the device has them, the
    // connection limit on.
    Put(1, "wlmode", "2");
    Put(1, "shortgi", "0");
    Put(1, "igmpsnoop", "1");
    Put(1, "assoc_limit/enable", "1");
    Put(1, "beaconinterval", "150");
    Put(1, "dtim", "3");
    // Modes in an order where each read follows one that locks other controls.
    const ApModeRow rows[] = {
        {3, 0, 1, 0, 0, false, false, false, false, false, false, false, false, "", ""},
        {0, 2, 0, 1, 1, true, true, true, true, true, true, true, true, "150", "3"},
        {4, 2, 0, 1, 0, false, false, false, false, false, false, false, false, "", ""},
        {1, 2, 0, 1, 0, true, true, true, false, true, true, true, false, "150", "3"},
        {2, 2, 0, 1, 0, true, true, false, false, false, true, true, false, "150", "3"},
        {0, 2, 0, 1, 1, true, true, true, true, true, true, true, true, "150", "3"},
    };
    for (const ApModeRow& r : rows) {
        SCOPED_TRACE("AP mode " + std::to_string(r.apMode));
        Put(1, "ap_mode", std::to_string(r.apMode).c_str());
        ShowBand(1);
        EXPECT_EQ(page->m_record.apMode, r.apMode);
        EXPECT_EQ(Selection(IDC_PERF_MODE), r.modeIndex);
        EXPECT_EQ(Selection(IDC_PERF_SHORT_GI), r.shortGi);
        EXPECT_EQ(Selection(IDC_PERF_IGMP), r.igmp);
        EXPECT_EQ(Selection(IDC_PERF_CONNECTION_LIMIT), r.connectionLimit);
        const struct {
            int id;
            bool on;
        } states[] = {{IDC_PERF_MODE, r.modeOn},        {IDC_PERF_SHORT_GI, r.shortGiOn},
                      {IDC_PERF_IGMP, r.igmpOn},        {IDC_PERF_CONNECTION_LIMIT, r.limitOn},
                      {IDC_PERF_MULTICAST, r.multicastOn}, {IDC_PERF_BEACON, r.beaconOn},
                      {IDC_PERF_DTIM, r.dtimOn},        {IDC_PERF_USER_LIMIT, r.userLimitOn}};
        for (const auto& s : states) EXPECT_EQ(Enabled(s.id), s.on) << "control " << s.id;
        EXPECT_EQ(Shown(IDC_PERF_BEACON), r.beacon);
        EXPECT_EQ(Shown(IDC_PERF_DTIM), r.dtim);
    }
}

TEST_F(PerformancePageTest, TheConnectionLimitEnablesTheUserLimitAndUtilization) {
    Put(1, "assoc_limit/enable", "0");
    ShowBand(1);
    EXPECT_FALSE(Enabled(IDC_PERF_USER_LIMIT));
    EXPECT_FALSE(Enabled(IDC_PERF_UTILIZATION));
    // The read left the limit off, so the first choice is a real change made by the operator. The
    // second 1 shows that the fields come back after being disabled.
    for (int choice : {1, 0, 1}) {
        Choose(IDC_PERF_CONNECTION_LIMIT, choice);
        EXPECT_EQ(Enabled(IDC_PERF_USER_LIMIT), choice == 1);
        EXPECT_EQ(Enabled(IDC_PERF_UTILIZATION), choice == 1);
    }
}

TEST_F(PerformancePageTest, IgmpSnoopingAndAMulticastRateExcludeEachOther) {
    Put(1, "wlmode", "6");
    // Index 12 of "Disable 1 2 5.5 11 6 9 12 18 24 36 48 54", counted from 0.
    Put(1, "mcastrate", "12");  // 54
    Put(1, "igmpsnoop", "0");
    ShowBand(1);
    EXPECT_EQ(Shown(IDC_PERF_MULTICAST), "54");
    // Enabling IGMP snooping moves the multicast list back to entry 0; below, choosing a rate does
    // the same to the IGMP list. Each rule works from the list the operator used last.
    Choose(IDC_PERF_IGMP, "Enable");
    EXPECT_EQ(Selection(IDC_PERF_MULTICAST), 0);
    EXPECT_EQ(Shown(IDC_PERF_MULTICAST), "Disable");
    Choose(IDC_PERF_MULTICAST, "24");
    EXPECT_EQ(Selection(IDC_PERF_IGMP), 0);
    EXPECT_EQ(Shown(IDC_PERF_MULTICAST), "24");
    // The first entries leave the other list as it is.
    Choose(IDC_PERF_IGMP, "Disable");
    EXPECT_EQ(Shown(IDC_PERF_MULTICAST), "24");
    // Enabling IGMP has already put the multicast list on "Disable". Picking that entry once more
    // must not be taken for choosing a rate, which would turn IGMP off.
    Choose(IDC_PERF_IGMP, "Enable");
    Choose(IDC_PERF_MULTICAST, "Disable");
    EXPECT_EQ(Shown(IDC_PERF_IGMP), "Enable");
}

// The security of band 1's primary SSID as the configuration holds it.
struct SecurityRow {
    const char* what;
    const char* authentication;
    const char* cipher;
    // Follows from both values together, not from the cipher alone: cipher 4 gives false with
    // authentication 2 or 5 but true with 9, and authentication 0 gives true with cipher 1 but
    // false with 0.
    bool wepOrTkip;
};

TEST_F(PerformancePageTest, WepOrTkipLeavesTwoModesAndNoBest300) {
    const SecurityRow rows[] = {
        {"Open System with WEP", "0", "1", true},   {"WPA2-Personal AES", "5", "3", false},
        {"Shared key", "1", "1", true},             {"Open System without WEP", "0", "0", false},
        {"Open System/Shared Key", "8", "1", true}, {"WPA-Enterprise auto", "2", "4", false},
        {"WPA2-Personal TKIP", "5", "2", true},     {"WPA-Personal AES", "3", "3", false},
        {"WPA2-Enterprise TKIP", "4", "2", true},   {"WPA2-Enterprise AES", "4", "3", false},
        {"802.1x", "9", "4", true},                 {"WPA2-Personal auto", "5", "4", false},
    };
    // Code 6 is the mixed 802.11n mode, entry 0, which stays in the list under any of these
    // securities. The selection therefore does not move and the differences come from the
    // security.
    Put(1, "wlmode", "6");
    // The rows alternate between true and false, so each read has to take away or bring back the
    // third mode and the 300 rate that the read before it left.
    for (const SecurityRow& r : rows) {
        SCOPED_TRACE(r.what);
        Put(1, "authentication", r.authentication);
        Put(1, "wpa/wepmode", r.cipher);
        // The page learns the security in the same read as the other settings, so each row needs a
        // new one.
        ShowBand(1);
        EXPECT_EQ(page->m_bWepOrTkip != FALSE, r.wepOrTkip);
        const Texts modes = Entries(IDC_PERF_MODE);
        if (r.wepOrTkip) {
            EXPECT_EQ(modes, (Texts{"Mixed 802.11n,802.11g and 802.11b", "Mixed 802.11g and 802.11b"}));
            EXPECT_EQ(List(IDC_PERF_DATA_RATE).FindStringExact(-1, "Best(up to 300)"), CB_ERR);
            EXPECT_EQ(Shown(IDC_PERF_DATA_RATE), "Best(up to 54)");
            // Locked although the selected mode includes 802.11n: WEP or TKIP overrides what the
            // mode alone would allow.
            EXPECT_FALSE(Enabled(IDC_PERF_SHORT_GI));
        } else {
            EXPECT_EQ(modes, (Texts{"Mixed 802.11n,802.11g and 802.11b", "Mixed 802.11g and 802.11b", "802.11n Only"}));
            EXPECT_EQ(Shown(IDC_PERF_DATA_RATE), "Best(up to 300)");
            EXPECT_EQ(Selection(IDC_PERF_DATA_RATE), 0);
            EXPECT_TRUE(Enabled(IDC_PERF_SHORT_GI));
        }
        EXPECT_FALSE(Enabled(IDC_PERF_DATA_RATE)) << "an 802.11n mode";
    }
}

// The lists that a chosen mode leaves, with the device's lists holding "54".
struct ModeChoice {
    int band;
    int modeIndex;
    Texts dataRates;
    // Also stands for short GI, which is expected to be enabled exactly when the data rate is not.
    bool dataRateOn;
    Texts multicast;
};

// The entry "54" divides the multicast list. On band 1 the legacy mode keeps the 13 entries up to
// it, "802.11n Only" keeps "Disable" and the 8 after it, and the mixed mode keeps all 21; on band
// 2 the numbers are 9, 9 and 17.
TEST_F(PerformancePageTest, TheChosenModeSetsTheRateLists) {
    const Texts legacy24 = {"Disable", "1", "2", "5.5", "11", "6", "9", "12", "18", "24", "36", "48", "54"};
    const Texts legacy5 = {"Disable", "6", "9", "12", "18", "24", "36", "48", "54"};
    const Texts rates24 = {"1", "2", "5.5", "11", "6", "9", "12", "18", "24", "36", "48", "54"};
    const Texts rates5 = {"6", "9", "12", "18", "24", "36", "48", "54"};
    const ModeChoice choices[] = {
        {1, 1, Concat({"Best(up to 54)"}, rates24), true, legacy24},
        {1, 2, Concat({"Best(up to 300)", "Best(up to 54)"}, rates24), false, Concat({"Disable"}, kNRates)},
        {1, 0, Concat({"Best(up to 300)", "Best(up to 54)"}, rates24), false, Concat(legacy24, kNRates)},
        {2, 1, Concat({"Best(up to 54)"}, rates5), true, legacy5},
        {2, 2, Concat({"Best(up to 300)", "Best(up to 54)"}, rates5), false, Concat({"Disable"}, kNRates)},
        {2, 0, Concat({"Best(up to 300)", "Best(up to 54)"}, rates5), false, Concat(legacy5, kNRates)},
    };
    int shownBand = 0;
    for (const ModeChoice& c : choices) {
        SCOPED_TRACE("band " + std::to_string(c.band) + " mode " + std::to_string(c.modeIndex));
        // Reads the device when the band changes, and for the first row, as 0 is no band. Within a
        // band each choice works on the lists left by the one before, so a list that was cut must
        // be able to grow again.
        if (c.band != shownBand) ShowBand(shownBand = c.band);
        Choose(IDC_PERF_MODE, c.modeIndex);
        EXPECT_EQ(Entries(IDC_PERF_DATA_RATE), c.dataRates);
        EXPECT_EQ(Enabled(IDC_PERF_DATA_RATE), c.dataRateOn);
        // Each change of mode puts the data rate back on the first entry, the best rate that the
        // mode offers.
        EXPECT_EQ(Selection(IDC_PERF_DATA_RATE), 0);
        EXPECT_EQ(Entries(IDC_PERF_MULTICAST), c.multicast);
        // Short GI: offered with 802.11n, set to "Disable" without.
        EXPECT_EQ(Enabled(IDC_PERF_SHORT_GI), !c.dataRateOn);
        // Disabling the list is not enough: its selection is what a save takes, so it must go to
        // "Disable" as well.
        if (c.dataRateOn) EXPECT_EQ(Selection(IDC_PERF_SHORT_GI), 0);
    }
}

TEST_F(PerformancePageTest, TheMulticastIndexStaysAcrossAModeChange) {
    Put(1, "wlmode", "6");
    ShowBand(1);
    Choose(IDC_PERF_MULTICAST, 3);  // "5.5"
    // The list is rebuilt but the number 3 is kept, and in "Disable 6.5 13 19.5" that number means
    // another rate. The operator's "5.5" turns into "19.5".
    Choose(IDC_PERF_MODE, 2);
    EXPECT_EQ(Selection(IDC_PERF_MULTICAST), 3);
    EXPECT_EQ(Shown(IDC_PERF_MULTICAST), "19.5");
    // Back to the mixed mode first, since neither of the shorter lists reaches entry 15.
    Choose(IDC_PERF_MODE, 0);
    Choose(IDC_PERF_MULTICAST, 15);  // "19.5"
    // The legacy list ends at entry 12, "54". Selecting 15 in it fails and leaves the list without
    // a selection.
    Choose(IDC_PERF_MODE, 1);
    EXPECT_EQ(Selection(IDC_PERF_MULTICAST), CB_ERR) << "the shorter list has no entry 15";
}

TEST_F(PerformancePageTest, ADeviceMulticastListWithout54KeepsItsEntries) {
    // Without "54" there is no point at which to divide the list, so the three modes show the same
    // four entries.
    Put(1, "ratetable/mcast", "Disable 6 9 12");
    ShowBand(1);
    for (int mode : {2, 1, 0}) {
        Choose(IDC_PERF_MODE, mode);
        EXPECT_EQ(Entries(IDC_PERF_MULTICAST), (Texts{"Disable", "6", "9", "12"})) << mode;
    }
}

// A save's values that the checks refuse or let through.
struct CheckRow {
    const char* what;
    const char* radio;
    const char* limit;
    // The numbers are kept as typed text, so that a row can also hold something that is not a
    // number, such as "1x".
    const char* beacon;
    const char* dtim;
    const char* ack;
    const char* users;
    const char* box;  // empty: saved
};

// Two kinds of check are told apart. Text that is no integer is refused even with the radio off,
// while the ranges count only with the radio on: 5, 99, 999 and 99 are then saved although each is
// out of range. The user limit also needs the connection limit to be on.
TEST_F(PerformancePageTest, RangeChecksApplyOnlyWithTheRadioOn) {
    const CheckRow rows[] = {
        {"beacon below 25", "On", "Disable", "24", "1", "64", "0", "Please enter an integer between 25 and 500."},
        {"DTIM above 15", "On", "Disable", "100", "16", "64", "0", "Please enter an integer between 1 and 15."},
        {"users above 64", "On", "Enable", "100", "1", "64", "65", "Please enter an integer between 0 and 64."},
        {"users unchecked without the limit", "On", "Disable", "100", "1", "64", "65", ""},
        {"no number", "Off", "Disable", "1x", "1", "64", "0", "Please enter an integer."},
        {"radio off", "Off", "Enable", "5", "99", "999", "99", ""},
        {"the edges", "On", "Enable", "500", "15", "200", "64", ""},
    };
    ShowBand(1);
    for (const CheckRow& r : rows) {
        SCOPED_TRACE(r.what);
        // The page is read once before the loop, so each row sets all six values itself and
        // nothing a refused row typed is left for the next.
        Choose(IDC_PERF_RADIO, r.radio);
        Choose(IDC_PERF_CONNECTION_LIMIT, r.limit);
        Type(IDC_PERF_BEACON, r.beacon);
        Type(IDC_PERF_DTIM, r.dtim);
        Type(IDC_PERF_ACK_TIMEOUT, r.ack);
        // Typed even when the connection limit has disabled the field: a save stores the field's
        // text in that case too, so 65 reaches the device.
        Type(IDC_PERF_USER_LIMIT, r.users);
        // Cleared after the choices and just before the save, so the journal and the boxes hold
        // what this save caused.
        apEmuClearJournals();
        boxes.clear();
        Save();
        if (*r.box) {
            EXPECT_EQ(boxes, Texts{r.box});
            EXPECT_FALSE(Called("apWirelessSetPerformance")) << "nothing staged";
            // A refused save must leave the device alone entirely, not just skip the value at
            // fault.
            EXPECT_EQ(Writes(), "");
            continue;
        }
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Device(1, "beaconinterval"), r.beacon);
        EXPECT_EQ(Device(1, "dtim"), r.dtim);
        EXPECT_EQ(Device(1, "acktimeout_g"), r.ack);
        EXPECT_EQ(Device(1, "assoc_limit/number"), r.users);
        EXPECT_EQ(Device(1, "enable"), std::string(r.radio) == "On" ? "1" : "0");
    }
}

// 63 separates the bands: it is below the 64 of band 1 but within the 50 to 200 of band 2. The
// upper end, 200, is the same for both.
TEST_F(PerformancePageTest, TheAckTimeOutRangeOfEachBand) {
    const struct {
        int band;
        const char* ack;
        const char* box;
    } rows[] = {
        {1, "63", "Please enter an integer between 64 and 200."},
        {2, "63", ""},
        {1, "201", "Please enter an integer between 64 and 200."},
        {2, "201", "Please enter an integer between 50 and 200."},
        {2, "49", "Please enter an integer between 50 and 200."},
        {1, "64", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.band) + ": " + r.ack);
        // Reading again for each row replaces a refused text in the field with the device's value.
        ShowBand(r.band);
        Type(IDC_PERF_ACK_TIMEOUT, r.ack);
        Save();
        // Each band keeps its time-out under a leaf of its own, so the check must look where this
        // band's save writes.
        const char* leaf = r.band == 1 ? "acktimeout_g" : "acktimeout_a";
        if (*r.box) {
            EXPECT_EQ(boxes, Texts{r.box});
            EXPECT_FALSE(Called("apWirelessSetPerformance"));
            EXPECT_NE(Device(r.band, leaf), r.ack);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(Device(r.band, leaf), r.ack);
        }
    }
}

// The coexistence row of a read: the device's lock, band and AP mode.
struct CoexistenceRow {
    int band;
    const char* lock;
    const char* apMode;
    const char* state;
    // True in the rows with band 1, lock 0 and AP mode 0; changing any one of the three is enough
    // to disable both radio buttons.
    bool offered;
};

// Disabled radio buttons still show the state of the device, and a save writes that state back
// instead of dropping it or sending a default.
TEST_F(PerformancePageTest, TheCoexistenceRadiosAndTheStateSaved) {
    const CoexistenceRow rows[] = {
        {1, "0", "0", "1", true},  {1, "1", "0", "1", false}, {2, "0", "0", "1", false},
        {1, "0", "3", "0", false}, {2, "1", "0", "0", false}, {1, "0", "0", "0", true},
    };
    for (const CoexistenceRow& r : rows) {
        SCOPED_TRACE("band " + std::to_string(r.band) + " lock " + r.lock + " mode " + r.apMode);
        Put(r.band, "coexistence/lock", r.lock);
        Put(r.band, "ap_mode", r.apMode);
        Put(r.band, "coexistence/enable", r.state);
        ShowBand(r.band);
        const bool enabled = *r.state == '1';
        EXPECT_EQ(page->m_wndCoexistenceEnable.GetCheck() == BST_CHECKED, enabled);
        EXPECT_EQ(page->m_wndCoexistenceDisable.GetCheck() == BST_CHECKED, !enabled);
        EXPECT_EQ(page->m_wndCoexistenceEnable.IsWindowEnabled() != FALSE, r.offered);
        EXPECT_EQ(page->m_wndCoexistenceDisable.IsWindowEnabled() != FALSE, r.offered);
        Save();
        // Looks at the request and not at the device, which held the same value before. For the
        // first row the text is "wlan/inf[id=1]/coexistence/enable=1".
        EXPECT_NE(Writes().find(Inf(r.band, "coexistence/enable=") + r.state), std::string::npos) << Writes();
    }
    // Offered, the operator's choice is saved.
    page->m_wndCoexistenceEnable.SendMessage(BM_CLICK);
    EXPECT_EQ(page->m_wndCoexistenceDisable.GetCheck(), BST_UNCHECKED);
    Save();
    EXPECT_EQ(Device(1, "coexistence/enable"), "1");
    // The lock is a condition the page reads; saving a new state leaves it as it was.
    EXPECT_EQ(Device(1, "coexistence/lock"), "0");
}

TEST_F(PerformancePageTest, EachBandsCodesAreReadAndSavedUnchanged) {
    // The code belongs to the band and the list index together: entry 0 is 6 on band 1 and 9 on
    // band 2. The two "802.11n Only" entries share their text but are 2 and 8.
    const struct {
        int band;
        int code;
        int index;
        const char* text;
    } codes[] = {
        {1, 6, 0, "Mixed 802.11n,802.11g and 802.11b"}, {1, 3, 1, "Mixed 802.11g and 802.11b"},
        {1, 2, 2, "802.11n Only"},                      {2, 9, 0, "Mixed 802.11n, 802.11a"},
        {2, 7, 1, "802.11a only"},                      {2, 8, 2, "802.11n Only"},
    };
    for (const char* bands : {"2", "1"}) {
        ASSERT_TRUE(apEmuSetValue(kDevice, "sys/bands", bands));
        for (const auto& c : codes) {
            if (*bands == '1' && c.band == 2) continue;  // a one-band device has band 1
            SCOPED_TRACE(std::string(bands) + " bands, code " + std::to_string(c.code));
            Put(c.band, "wlmode", std::to_string(c.code).c_str());
            ShowBand(c.band);
            EXPECT_EQ(page->m_record.bandCount, *bands - '0');
            EXPECT_EQ(Selection(IDC_PERF_MODE), c.index);
            EXPECT_EQ(Shown(IDC_PERF_MODE), c.text);
            // Overwrites the code after the read, so that the value found below can only have come
            // from the save.
            Put(c.band, "wlmode", "0");
            Save();
            EXPECT_EQ(Device(c.band, "wlmode"), std::to_string(c.code));
        }
    }
    // The 5 GHz band of a record that reports one band takes the same codes.
    for (const auto& c : codes) {
        SCOPED_TRACE("one band, code " + std::to_string(c.code));
        // Works on a copy and calls the panel directly, so this combination needs no device that
        // reports it and the page's record stays unchanged.
        WirelessPerformanceRecord record = page->m_record;
        record.bandCount = 1;
        record.wirelessMode = c.code;
        // Has to be set before the values: the panel picks its table of codes by this index, while
        // bandCount is 1 in each of these records.
        panel->m_nBandIndex = c.band - 1;
        panel->SetPerformanceValues(record);
        EXPECT_EQ(Selection(IDC_PERF_MODE), c.index);
        // Cleared so that GetPerformanceValues has to fill in the code from the selection.
        record.wirelessMode = 0;
        ASSERT_TRUE(panel->GetPerformanceValues(record));
        EXPECT_EQ(record.wirelessMode, c.code);
    }
}

// Code 3 selects entry 1 first. Code 9 exists on band 2 alone and 0 on neither, so both reads find
// no entry and leave the list where it was.
TEST_F(PerformancePageTest, AnUnknownCodeKeepsTheSelectionBefore) {
    for (const char* bands : {"1", "2"}) {
        SCOPED_TRACE(std::string(bands) + " bands");
        ASSERT_TRUE(apEmuSetValue(kDevice, "sys/bands", bands));
        Put(1, "wlmode", "3");
        ShowBand(1);
        ASSERT_EQ(Selection(IDC_PERF_MODE), 1);
        Put(1, "wlmode", "9");  // a 5 GHz code
        ShowBand(1);
        EXPECT_EQ(Selection(IDC_PERF_MODE), 1);
        Put(1, "wlmode", "0");
        ShowBand(1);
        EXPECT_EQ(Selection(IDC_PERF_MODE), 1);
    }
}

// A setting without a matching entry leaves its list unselected. A save must then send the value
// it read, because turning "no selection" into an index would change a setting the operator never
// touched.
TEST_F(PerformancePageTest, AnUnknownCodeAndPowerLevelFiveAreSavedAsRead) {
    SetPowerByHost(5);
    EXPECT_EQ(QueryPower(), "min/min");
    // 5 is not among the band 2 codes 9, 7 and 8.
    Put(2, "wlmode", "5");
    ShowBand(2);
    EXPECT_EQ(Selection(IDC_PERF_MODE), CB_ERR) << "the first read: no selection before";
    EXPECT_EQ(Selection(IDC_PERF_TX_POWER), CB_ERR);
    Save();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Device(2, "wlmode"), "5");
    EXPECT_EQ(Device(2, "txpower"), "5");
    EXPECT_EQ(QueryPower(), "min/min");
}

TEST_F(PerformancePageTest, ASaveInRepeaterModeKeepsTheBeaconAndDtimRead) {
    for (const char* mode : {"4", "3"}) {
        SCOPED_TRACE(mode);
        Put(1, "ap_mode", mode);
        Put(1, "beaconinterval", "150");
        Put(1, "dtim", "3");
        ShowBand(1);
        ASSERT_EQ(Shown(IDC_PERF_BEACON), "");
        ASSERT_EQ(Shown(IDC_PERF_DTIM), "");
        // Changes the device behind the page's back. The 150 and 3 found after the save can then
        // only come from the record the page kept, and the blank fields are neither refused as "no
        // integer" nor saved as 0.
        Put(1, "beaconinterval", "0");
        Put(1, "dtim", "0");
        Save();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Device(1, "beaconinterval"), "150");
        EXPECT_EQ(Device(1, "dtim"), "3");
    }
}

TEST_F(PerformancePageTest, RateTextsStayWithinTheirFields) {
    // A multicast list with "Auto" offers "Best(up to 54)" first: longer
    // than the field, it goes as nine characters and a NUL.
    Put(1, "ratetable/mcast", "Auto 6 9 12");
    Put(1, "mcastrate", "0");
    ShowBand(1);
    EXPECT_EQ(Entries(IDC_PERF_MULTICAST), (Texts{"Best(up to 54)", "Auto", "6", "9", "12"}));
    EXPECT_EQ(Shown(IDC_PERF_MULTICAST), "Best(up to 54)");
    // Fills the field with a visible byte, so that the comparison of ten bytes below also proves
    // that the closing NUL was written and was not there by chance.
    std::memset(page->m_record.multicastRate, 'x', sizeof page->m_record.multicastRate);
    Save();
    EXPECT_EQ(std::memcmp(page->m_record.multicastRate, "Best(up t", 10), 0);
    EXPECT_EQ(Device(1, "mcastrate"), "Best(up t");
    // Read back, the cut text selects the entry it came from.
    ShowBand(1);
    EXPECT_EQ(Shown(IDC_PERF_MULTICAST), "Best(up to 54)");
    // A text that fills its field without a NUL is read within it.
    WirelessPerformanceRecord record = page->m_record;
    // Ten characters fill the field exactly and the literal's NUL is not copied. Reading the field
    // as an ordinary C string would run on into what follows it.
    std::memcpy(record.dataRate, "5.55555555", 10);
    std::memcpy(record.multicastRate, "9999999999", 10);
    panel->SetPerformanceValues(record);
    EXPECT_EQ(panel->m_strDataRate, "5.55555555");
    EXPECT_EQ(panel->m_strMulticastRate, "9999999999");
}

TEST_F(PerformancePageTest, ASaveWritesThePagesValuesWithTheTablesCodes) {
    // The record as last sent, with bytes that no setting holds.
    std::vector<unsigned char> kept(260);
    // The pattern repeats after seven bytes and neighbours differ, so bytes that were cleared or
    // moved by one place do not match.
    for (size_t i = 0; i < kept.size(); ++i) kept[i] = static_cast<unsigned char>(0xA0 + i % 7);
    std::string hex;
    for (unsigned char b : kept) {
        // Two hex digits and the closing NUL.
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    Put(2, "performance", hex.c_str());
    Put(2, "wlmode", "9");
    ShowBand(2);
    // The mode has to be chosen first: code 9 locks the data rate, and a change of mode rebuilds
    // that list and returns it to entry 0, which would undo the "36".
    Choose(IDC_PERF_MODE, "802.11a only");
    Choose(IDC_PERF_DATA_RATE, "36");
    Type(IDC_PERF_BEACON, "200");
    Type(IDC_PERF_DTIM, "4");
    Choose(IDC_PERF_TX_POWER, "25%");
    Choose(IDC_PERF_WMM, "Disable");
    Type(IDC_PERF_ACK_TIMEOUT, "77");
    // Chosen before the multicast rate. Enabling IGMP snooping would have reset that list, while
    // disabling it leaves the list alone.
    Choose(IDC_PERF_IGMP, "Disable");
    Choose(IDC_PERF_CONNECTION_LIMIT, "Enable");
    Type(IDC_PERF_USER_LIMIT, "12");
    Choose(IDC_PERF_MULTICAST, "24");
    Choose(IDC_PERF_RADIO, "Off");
    // Drops the calls of the read, so that the checks below for calls that must not appear see the
    // save alone.
    apEmuClearJournals();
    Save();
    ASSERT_TRUE(boxes.empty());
    // Chosen texts become codes: "36" is index 5 of "6 9 12 18 24 36", "25%" is level 3, and "24"
    // is index 5 of the multicast list, which starts with "Disable". Short GI is 0 without being
    // chosen, because 802.11a turns it off.
    const struct {
        const char* leaf;
        const char* value;
    } written[] = {
        {"wlmode", "7"},          {"fixedrate", "5"},     {"beaconinterval", "200"}, {"dtim", "4"},
        {"txpower", "3"},         {"wmm/enable", "0"},    {"acktimeout_a", "77"},    {"shortgi", "0"},
        {"igmpsnoop", "0"},       {"assoc_limit/enable", "1"}, {"assoc_limit/number", "12"},
        {"mcastrate", "5"},       {"enable", "0"},        {"wlan_bytes_lim", "6"},
        {"coexistence/enable", "0"},
    };
    for (const auto& w : written) EXPECT_EQ(Device(2, w.leaf), w.value) << w.leaf;
    // The model stages the record alone; no read follows the write.
    EXPECT_TRUE(Called("apWirelessSetPerformance"));
    EXPECT_TRUE(Called("apSnmpSendSetRequest"));
    EXPECT_FALSE(Called("apWirelessSetCurBand"));
    EXPECT_FALSE(Called("apSnmpSendGetRequest"));
    EXPECT_EQ(Value("wlan/curband"), "2");
    // The bytes the page does not use went back as the device gave them.
    const std::string sent = Device(2, "performance");
    // 260 bytes at two hex digits each.
    ASSERT_EQ(sent.size(), 520u);
    const struct {
        // Byte ranges with the end excluded: {8, 12} covers bytes 8 to 11. Byte i stands at
        // characters 2 * i and 2 * i + 1 of the hex text, so byte 8 is at 16 and 17.
        size_t from, to;
    } unused[] = {{8, 12}, {20, 28}, {45, 48}, {64, 68}, {80, 88}, {108, 260}};
    for (const auto& u : unused)
        for (size_t i = u.from; i < u.to; ++i) EXPECT_EQ(sent.substr(2 * i, 2), hex.substr(2 * i, 2)) << "byte " << i;
    // The host's power request sees the level saved.
    EXPECT_EQ(QueryPower(), "full/quarter");
}

// The page class without the model's adaptations: the band list selects
// the band read, a save sets the device's current band.
TEST_F(PerformancePageTest, TheBasePageReadsTheChosenBandAndSetsTheCurrentBand) {
    // Created beside the model's page, which the fixture still holds. The helpers that go through
    // page or panel would act on that one, so this test addresses the base page's controls itself.
    CPerformanceDlg* base = new CPerformanceDlg(nullptr);
    ASSERT_TRUE(base->Create(IDD_PERFORMANCE, g_pView));
    CComboBox& band = *static_cast<CComboBox*>(base->GetDlgItem(IDC_PERF_BAND));
    EXPECT_TRUE(Visible(band));
    EXPECT_EQ(band.GetLBTextString(0), "2.4GHz");
    EXPECT_EQ(band.GetLBTextString(1), "5GHz");
    EXPECT_TRUE(Visible(*base->m_pPanel->GetDlgItem(IDC_PERF_UTILIZATION)));
    // The member exists in the base class, but its window is not created there.
    EXPECT_EQ(base->m_wndCoexistenceEnable.m_hWnd, nullptr);
    SetCurrentBand(1);
    // A value put on band 2 alone, so that seeing 321 proves which band was read while the
    // device's current band is still 1.
    Put(2, "beaconinterval", "321");
    Reshow(base);
    base->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(band.GetCurSel(), 0);
    band.SetCurSel(1);
    // Sent to the page, the parent of the band list. Choose() would send it to the panel of the
    // model's page.
    base->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PERF_BAND, CBN_SELCHANGE), reinterpret_cast<LPARAM>(band.m_hWnd));
    EXPECT_EQ(base->m_nBandIndex, 1);
    EXPECT_EQ(Text(base->m_pPanel, IDC_PERF_BEACON), "321");
    EXPECT_EQ(Text(base->m_pPanel, IDC_PERF_ACK_LABEL), "Ack Time Out (5GHz, 50~200)");
    apEmuClearJournals();
    Click(base, IDC_PERF_SAVE);
    FinishRequests();
    // The opposite of the model's page, whose save leaves the current band alone. The device was
    // on band 1 until this save, so the 2 below comes from it.
    EXPECT_TRUE(Called("apWirelessSetCurBand"));
    EXPECT_EQ(Value("wlan/curband"), "2");
    EXPECT_EQ(Device(2, "beaconinterval"), "321");
    base->DestroyWindow();
}

}  // namespace
