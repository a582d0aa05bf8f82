// The Basic Wireless page inside the configuration window, against an
// emulated dual-band device: the read of each band and the band pick, the
// Save of each AP mode with its checks and notices, failing and silent
// devices, the surveys, the mode, width and country rules, the layout by
// mode, and what the page tells the main frame and the other pages.
#include "PageWindowFixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ComboLists.h"
#include "ComboTexts.h"
#include "DeviceInfoDlg.h"
#include "PageScroller.h"
#include "RadiusServerDlg.h"
#include "SiteSurveyDlg.h"
#include "WdsMacListDlg.h"
#include "WepKeyDlg.h"
#include "WindowPlacement.h"
#include "WirelessAuthDlg.h"
#include "WirelessBasicDlg.h"
#include "WirelessDlg.h"
#include "WirelessMacCloneDlg.h"
#include "WpaDlg.h"
#include "WpaEnterpriseDlg.h"
#include "WpaPersonalDlg.h"

namespace {

// The emulator keys its values by this device. The fixture's constructor and Put both use it, so a
// value set here is one the page can read.
const char kDevice[] = "127.0.0.67";
using Texts = std::vector<std::string>;
using testing_support::TimerSet;

// Compared whole with the recorded boxes, so the wording and even the missing space after the
// comma must stay exactly as the page shows them.
const char kConflict[] = "If mode is APC, the other mode can't be WDS,WDS with AP or APC mode.";
const char kEnterpriseReset[] =
    "WPA-Enterprise and 802.1x in multi-ssid rules would set to Open System with Encryption disabled if mode is WDS "
    "with AP!";
// The entries in list order, joined with "|". The tests for the country JP expect the same list
// without its last entry.
const char kModelModes[] = "Access Point|WDS with AP|WDS|Wireless Client";
// The order matches the device's cwmmode: 0 reads as "20MHz" and 1 as "Auto 20/40MHz".
const char kWidths[] = "20MHz|Auto 20/40MHz";

// Builds the device path of one band's value: Inf(2, "ssid") gives "wlan/inf[id=2]/ssid".
// BandsWritten searches the journal for this same prefix, so the two must change together.
std::string Inf(int band, const std::string& leaf) { return "wlan/inf[id=" + std::to_string(band) + "]/" + leaf; }

// The peer fields of this model, 1 to 4.
const int kPeerIds[] = {IDC_WDS_PEER1, IDC_WDS_PEER2, IDC_WDS_PEER3, IDC_WDS_PEER4};

// Fixture for the page in the real configuration window. SetUp looks up the page and its five
// panels once, and the tests then drive the controls through them. Values go into the emulated
// device with Put and reach the controls at the next Show, since the page reads when it is shown.
class WirelessPageTest : public PageWindowFixture {
public:
    using PageWindowFixture::Click;
    WirelessPageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        page = static_cast<CModelWirelessDlg*>(ViewPage(&CZRX4410View::m_pWirelessPage));
        // A fatal assertion leaves SetUp at once, and the test body is then skipped. Without these
        // two checks the lines below would read the panels through a null page.
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        band = page->m_pBand;
        wds = page->m_pWds;
        survey = page->m_pSurvey;
        auth = page->m_pAuth;
        clone = page->m_pMacClone;
        // Passphrases that the checks take, so that a Save of the read values
        // goes through.
        for (int b = 1; b <= 2; ++b) Put(Inf(b, "wpa/wpapsk"), "passphrase-" + std::to_string(b));
    }
    // The assertion returns from Put alone: a path that the emulator refuses marks the test as
    // failed, but the caller goes on. A value put here does not change the controls until the page
    // reads again.
    void Put(const std::string& path, const std::string& value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value.c_str())) << path;
    }
    // Shows the page on the device's current band (each showing reads) and
    // ends the read's busy state; the journals and boxes are those of the
    // read.
    void Show(int currentBand = 1) {
        // The device's current band decides which band the page shows after the read, so it has to
        // be set before the page is shown.
        Put("wlan/curband", std::to_string(currentBand));
        apEmuClearJournals();
        boxes.clear();
        timers.Clear();
        // A window that is already visible gets no new show message, so the page is hidden first
        // to make the second call start a read.
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        // The read completes while messages are pumped. Asserting the result makes a read that
        // never completes fail here, before a test compares stale controls.
        ASSERT_TRUE(testing_support::PumpUntil([&] { return page->m_bReadPending == 0; }));
        EndBusy();
    }
    // Delivers timer 1 directly, so a test need not wait out the 500, 1600 or 9000 ms that the
    // page asked for. SendMessage returns after the handler has run. Reads, writes and surveys
    // share this one timer id.
    void EndBusy() { page->SendMessage(WM_TIMER, 1); }
    // A Save with its write, the read after it and the busy state ended.
    void Save() {
        // The journals and boxes are emptied before the click, so afterwards they hold this Save
        // alone and tests can compare the whole list of boxes. Notices from an earlier mode pick
        // are dropped here too.
        apEmuClearJournals();
        boxes.clear();
        Click(page, IDC_WIRELESS_SAVE);
        // Has to run before EndBusy: the read is started after the write completes, and the one
        // timer message should end the busy state of both.
        FinishRequests();
        EndBusy();
    }
    // Picks by text, as an operator would, so the page's mode rules run and may show boxes or put
    // the selection back.
    void PickMode(const char* mode) { Pick(band, IDC_BASIC_MODE, mode); }
    CComboBox& BandList() { return List(band, IDC_BASIC_BAND); }
    CComboBox& Modes() { return List(band, IDC_BASIC_MODE); }
    CComboBox& Channels() { return List(band, IDC_BASIC_CHANNEL); }
    CComboBox& Width() { return List(band, IDC_BASIC_WIDTH); }
    CComboBox& Kinds() { return List(auth, IDC_AUTH_KIND); }
    Texts Calls() const { return testing_support::JournalLines(apEmuCallJournal); }
    // The calls of the wireless object's Set family and the requests.
    Texts Sets() const {
        // Searching backwards from position 0 can match only at the start of the text, so this is
        // a prefix test. Reads and other calls in the journal are left out, which lets a refused
        // Save be checked as an empty list.
        Texts sets;
        for (const std::string& call : Calls())
            if (call.rfind("apWirelessSet", 0) == 0 || call == "apSnmpSendSetRequest") sets.push_back(call);
        return sets;
    }
    // Compares whole names, unlike the prefix test in Sets. The answer covers the time since the
    // journals were last cleared, for example by Show or Save.
    bool Called(const char* name) const {
        for (const std::string& call : Calls())
            if (call == name) return true;
        return false;
    }
    // Asks the emulated device and not the page, so it shows what a completed write left there.
    std::string Device(int b, const std::string& leaf) const { return Value(Inf(b, leaf).c_str()); }
    // Returns one entry per peer field, in field order, with "" for an unset peer. The texts carry
    // colons, while the device holds the bare digits.
    Texts Peers() {
        Texts texts;
        for (int id : kPeerIds) texts.push_back(Text(wds, id));
        return texts;
    }
    // Tests the window's own style bit. IsWindowVisible would also need every parent to be
    // visible, so it could not tell a panel hidden by the mode rules from one inside a hidden
    // page.
    static bool Visible(CWnd* wnd) { return (wnd->GetStyle() & WS_VISIBLE) != 0; }
    CRect InPage(CWnd& wnd) const { return ChildRectIn(*page, wnd); }
    // Types a WPA-Personal passphrase into both edits.
    void TypePassPhrase(const char* text) {
        CPassPhraseDlg* pass = auth->m_pWpaPersonal->m_pPassPhrase;
        SetText(pass, IDC_PASSPHRASE, text);
        SetText(pass, IDC_PASSPHRASE_CONFIRM, text);
    }
    // A RADIUS server of the WPA-Enterprise panel that the checks take.
    void TypeRadius(const char* address) {
        // The port and the secret are fixed and only the server varies, so a test can look for
        // port 1812 on the device after a Save.
        CWnd* radius = auth->m_pWpaEnterprise->m_pRadius;
        PutAddress(radius->GetDlgItem(IDC_RADIUS_SERVER), address);
        SetText(radius, IDC_RADIUS_PORT, "1812");
        SetText(radius, IDC_RADIUS_SECRET, "shared words");
    }

    // These pointers are borrowed from the window and filled in by SetUp. They must not be used
    // once the frame has been destroyed.
    CModelWirelessDlg* page = nullptr;
    CWirelessBasicDlg* band = nullptr;
    CWdsMacListDlg* wds = nullptr;
    CSiteSurveyDlg* survey = nullptr;
    CWirelessAuthDlg* auth = nullptr;
    CWirelessMacCloneDlg* clone = nullptr;
};

// ---------------------------------------------------------------------------
// The page in the frame

TEST_F(WirelessPageTest, TheModelsPageInTheFrameWithItsPanelsInOrder) {
    EXPECT_EQ(page->GetDlgCtrlID(), 0x20001);
    EXPECT_EQ(page->m_strPagePath, "Basic \\ Wireless");
    EXPECT_EQ(page->GetParent(), g_pView);
    // The five panels first among the page's children, in their order of
    // creation, then the template's controls.
    CConfigPageDlg* const panels[] = {band, wds, survey, auth, clone};
    // GW_CHILD gives the child at the top of the Z order and GW_HWNDNEXT the one below it, so the
    // walk checks the order of the windows as well as their presence.
    CWnd* child = page->GetWindow(GW_CHILD);
    for (CConfigPageDlg* panel : panels) {
        ASSERT_NE(child, nullptr);
        // Handles are compared because GetWindow may hand back a temporary CWnd for the same
        // window.
        EXPECT_EQ(child->m_hWnd, panel->m_hWnd);
        child = child->GetWindow(GW_HWNDNEXT);
    }
    EXPECT_TRUE(Visible(band)) << "shown at once";
    for (int id : {IDC_WIRELESS_SAVE, IDC_WIRELESS_APPLICATION, IDC_WIRELESS_APPLICATION_LABEL})
        EXPECT_NE(page->GetDlgItem(id), nullptr) << id;
    EXPECT_EQ(Text(page, IDC_WIRELESS_SAVE), "Save");
    EXPECT_EQ(Text(page, IDC_WIRELESS_APPLICATION_LABEL), "Application");
    CComboBox& application = List(page, IDC_WIRELESS_APPLICATION);
    EXPECT_EQ(Joined(application),
              "Concurrent 11a/n on W52/W53/W56 for indoor|Concurrent 11a/n on W56 for outdoor");
    // The model's row: placed, hidden and disabled, without a selection.
    const CRect label = InPage(*page->GetDlgItem(IDC_WIRELESS_APPLICATION_LABEL));
    const CRect selector = InPage(application);
    EXPECT_EQ(label.left, 24);
    EXPECT_EQ(label.Width(), 130);
    EXPECT_EQ(label.Height(), 30);
    EXPECT_EQ(selector.left, 170);
    EXPECT_EQ(selector.Width(), 280);
    // GetFont can return temporary wrappers, so the GDI handles are compared to show that the
    // selector uses the page's own font.
    EXPECT_EQ(page->GetDlgItem(IDC_WIRELESS_APPLICATION)->GetFont()->m_hObject, page->GetFont()->m_hObject);
    // Position, texts and font were checked on the page as created. The hidden and disabled state
    // is checked after a read, which is how the operator meets it.
    Show();
    EXPECT_FALSE(Visible(page->GetDlgItem(IDC_WIRELESS_APPLICATION_LABEL)));
    EXPECT_FALSE(Visible(&application));
    EXPECT_FALSE(application.IsWindowEnabled());
    EXPECT_EQ(application.GetCurSel(), CB_ERR);
}

// Drives the showing by hand instead of calling Show, because Show pumps the read to its end and
// delivers the timer, and this test has to look at the states in between.
TEST_F(WirelessPageTest, AReadFetchesTheWholeObjectAndEndsItsBusyStateOnTimerOne) {
    apEmuClearJournals();
    timers.Clear();
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    // Each entry is a timer id and its milliseconds. No message has been pumped yet, so this timer
    // was set when the read started and not at its completion.
    EXPECT_EQ(timers.Of(page), (std::vector<TimerSet>{{1, 1600}}));
    EXPECT_EQ(frame->m_bBusy, 1);
    EXPECT_FALSE(frame->IsWindowEnabled());
    // The journal names the object by its handle as a decimal number, so the handle is converted
    // the same way to build the expected line.
    const std::string object = std::to_string(reinterpret_cast<UINT_PTR>(page->m_hDeviceObj));
    EXPECT_EQ(testing_support::JournalLines(apEmuStyleJournal), Texts{object + " 52223 0"});
    ASSERT_TRUE(testing_support::PumpUntil([&] { return page->m_bReadPending == 0; }));
    EXPECT_EQ(frame->m_bBusy, 1) << "until the timer";
    EndBusy();
    EXPECT_EQ(frame->m_bBusy, 0);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(std::string(StatusText()), "Success");
    // Checked again after the completion, which shows that the end of the read did not set a
    // second timer.
    EXPECT_TRUE(timers.Of(page).size() == 1) << "the read set one timer";
}

// A band's settings on the device and what the page shows of them.
struct BandRead {
    int band;
    // Put on the device below the band's path before the page is shown. Leaves not listed here
    // keep what the emulated device already holds.
    std::vector<std::pair<std::string, std::string>> device;  // leaf, value
    const char* mode;
    const char* ssid;
    // The inverse of the device's ssidhidden: 1 there shows as "Disable" here, and 0 as "Enable".
    const char* visibility;
    const char* autoChannel;
    // The stored channel is selected even while the automatic channel is on, as the second row
    // shows with autochannel 1 and channel 44.
    const char* channel;
    const char* width;
    // Depends on more than one leaf: the second row has authentication 5 with wepmode 3 and shows
    // "WPA-Personal", the first has both at 0 and shows "Open System".
    const char* kind;
    // Needs four entries, since Peers returns one for each field and the two lists are compared
    // whole.
    Texts peers;
    bool cloneEnabled;
    const char* cloneSource;
    const char* cloneMac;
};

TEST_F(WirelessPageTest, AShowFillsEveryPanelFromTheCurrentBand) {
    const BandRead reads[] = {
        {1,
         {{"ssid", "hall"}, {"ssidhidden", "1"}, {"channel", "11"}, {"autochannel", "0"}, {"cwmmode", "0"},
          {"ap_mode", "1"}, {"authentication", "0"}, {"wpa/wepmode", "0"},
          {"wds/peer[id=1]", "00A0C5000001"}, {"wds/peer[id=3]", "00A0C5000003"}},
         "WDS with AP", "hall", "Disable", "Disable", "11", "20MHz", "Open System",
         {"00:A0:C5:00:00:01", "", "00:A0:C5:00:00:03", ""}, false, "Auto", ""},
        // SSID 1 on WPA-Enterprise: the panel shows the primary SSID's.
        {2,
         {{"ssid", "lab-5"}, {"ssidhidden", "0"}, {"channel", "44"}, {"autochannel", "1"}, {"cwmmode", "1"},
          {"ap_mode", "0"}, {"authentication", "5"}, {"wpa/wepmode", "3"}, {"multi/index[id=1]/auth", "2"},
          {"macclone/enable", "1"}, {"macclone/source", "2"}, {"macclone/mac", "0011223344CC"}},
         "Access Point", "lab-5", "Enable", "Enable", "44", "Auto 20/40MHz", "WPA-Personal",
         {"", "", "", ""}, true, "Manual", "0011223344CC"},
    };
    for (const BandRead& r : reads) {
        SCOPED_TRACE(r.band);
        for (const auto& value : r.device) Put(Inf(r.band, value.first), value.second);
        // Gives the 5 GHz band a short channel table that contains 44, the channel the second row
        // expects to find selected. The joined list is checked against it after the loop.
        Put(Inf(2, "channeltable/channel"), "36,40,44,48");
        Show(r.band);
        EXPECT_EQ(page->m_nCurrentBand, r.band);
        // The list index is zero-based and bands count from 1, so band 2 is entry 1.
        EXPECT_EQ(BandList().GetCurSel(), r.band - 1);
        EXPECT_EQ(Joined(Modes()), kModelModes);
        EXPECT_EQ(Selected(Modes()), r.mode);
        EXPECT_EQ(Text(band, IDC_BASIC_SSID), r.ssid);
        EXPECT_EQ(Selected(List(band, IDC_BASIC_VISIBILITY)), r.visibility);
        EXPECT_EQ(Selected(List(band, IDC_BASIC_AUTO_CHANNEL)), r.autoChannel);
        EXPECT_EQ(Selected(Channels()), r.channel);
        EXPECT_EQ(Joined(Width()), kWidths);
        EXPECT_EQ(Selected(Width()), r.width);
        EXPECT_EQ(Selected(Kinds()), r.kind);
        EXPECT_EQ(Peers(), r.peers);
        EXPECT_EQ(Checked(clone, IDC_CLONE_ENABLE), r.cloneEnabled);
        EXPECT_EQ(Selected(List(clone, IDC_CLONE_SOURCE)), r.cloneSource);
        EXPECT_EQ(Text(clone, IDC_CLONE_MAC), r.cloneMac);
        EXPECT_TRUE(boxes.empty());
    }
    // The channel list of each band comes from its own channel table.
    Show(2);
    EXPECT_EQ(Joined(Channels()), "36|40|44|48");
    Show(1);
    EXPECT_EQ(Joined(Channels()), "1|2|3|4|5|6|7|8|9|10|11");
}

// One read fetches both bands, and a band pick only changes which part of it is shown. The test
// puts a new SSID on the device after the read, so a page that fetched again would show "changed
// since" and not "second".
TEST_F(WirelessPageTest, ABandPickShowsTheOtherBandFromTheSameFetch) {
    Put(Inf(1, "ssid"), "first");
    Put(Inf(2, "ssid"), "second");
    Put(Inf(2, "ap_mode"), "2");
    Put(Inf(2, "wds/peer[id=2]"), "00A0C5000022");
    Show(1);
    // A device change after the fetch is not seen.
    Put(Inf(2, "ssid"), "changed since");
    // Cleared after Show, whose own read would otherwise count as a request made by the band pick.
    apEmuClearJournals();
    Pick(band, IDC_BASIC_BAND, "5GHz");
    EXPECT_EQ(page->m_nCurrentBand, 2);
    EXPECT_EQ(Text(band, IDC_BASIC_SSID), "second");
    EXPECT_EQ(Selected(Modes()), "WDS");
    EXPECT_EQ(Joined(Channels()), "36|40|44|48");
    EXPECT_EQ(Peers(), (Texts{"", "00:A0:C5:00:00:22", "", ""}));
    EXPECT_TRUE(Visible(wds));
    EXPECT_FALSE(Called("apSnmpSendGetRequest")) << "no request";
    // The journal shows that no get request was sent, and this shows that nothing is still waiting
    // to complete.
    EXPECT_EQ(apEmuPendingCount(), 0);
    Pick(band, IDC_BASIC_BAND, "2.4GHz");
    EXPECT_EQ(Text(band, IDC_BASIC_SSID), "first");
    // Band 1 is an access point, so returning to it also hides the WDS panel that band 2 needed:
    // the mode rules run at each band pick.
    EXPECT_FALSE(Visible(wds));
    EXPECT_FALSE(Called("apSnmpSendGetRequest"));
}

TEST_F(WirelessPageTest, AOneBandDevice) {
    Put("sys/bands", "1");
    Put(Inf(1, "ap_mode"), "3");
    Put(Inf(1, "wlmode"), "3");  // one band: the legacy code narrows the width
    Put(Inf(1, "multi/state"), "0");
    Show(1);
    EXPECT_EQ(page->m_nBandCount, 1);
    EXPECT_EQ(page->m_nCurrentBand, 1);
    EXPECT_EQ(Selected(Modes()), "Wireless Client");
    // Code 3 narrows the width here because the device has one band. With two bands the same code
    // does not, as the test of the N-only code shows.
    EXPECT_EQ(band->m_nNarrowWidth, 1);
    EXPECT_TRUE(boxes.empty()) << "no client conflict on one band";
    // Any mode is taken: there is no other band.
    PickMode("WDS");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Selected(Modes()), "WDS");
    EXPECT_EQ(page->m_nCurrentMode, kApModeWds);
    // The enterprise warning asks about band 1.
    Put(Inf(1, "ap_mode"), "0");
    Put(Inf(1, "multi/state"), "1");
    Put(Inf(1, "multi/index[id=3]/state"), "1");
    Put(Inf(1, "multi/index[id=3]/auth"), "9");
    Show(1);
    // Emptied after the read, so the comparison below sees nothing but what the mode pick shows.
    boxes.clear();
    PickMode("WDS with AP");
    EXPECT_EQ(boxes, Texts{kEnterpriseReset});
    // The array is indexed by SSID number and holds the page's own type, not the device's code:
    // auth 9 becomes type 10 here, while auth 6 becomes type 9 in a later test. There is no fixed
    // offset between the two.
    EXPECT_EQ(page->m_nMultiSsidTypes[3], 10);
}

// ---------------------------------------------------------------------------
// Saves

// What the operator does before a Save of one AP mode, and what the device
// holds after it.
struct ModeSave {
    int band;
    const char* mode;
    const char* ssid;
    const char* visibility;
    const char* autoChannel;  // null: the mode fixes it
    const char* channel;
    const char* width;  // null: the mode fixes it
    const char* kind;
    // May be shorter than four: the fields without an entry are left as the read filled them.
    Texts peers;        // typed into the WDS fields
    // Used only when cloneMac is set. With a null address Operate leaves the MAC clone panel
    // alone.
    bool cloneEnabled;  // the MAC clone, Manual with the address
    const char* cloneMac;
    // The device afterwards.
    std::vector<std::pair<std::string, std::string>> device;
    // What the main frame holds for band 1 after the Save. It stays empty for the access point and
    // WDS modes, and a client or repeater band gets a text.
    const char* frameBand1;
    const char* frameBand2;
    const char* homeMode;
    // The Device Information page names the stored security and not the kind picked:
    // "WPA-Personal" is stored as authentication 5 and shown there as "WPA2-Personal".
    const char* security;
};

// Adds to the page fixture what the Save tests need: Operate, which fills the page as one table
// row says, and two ways to see the effects, the frame's menu and the bands named in the staged
// writes.
class WirelessSaveTest : public WirelessPageTest {
public:
    // Both bands start as access points.
    void Operate(const ModeSave& s) {
        // Earlier rows leave their saved mode on the device. Setting both bands back to access
        // point keeps a client band from a former row from conflicting with the mode picked next.
        for (int b = 1; b <= 2; ++b) Put(Inf(b, "ap_mode"), "0");
        Show(s.band);
        // The mode comes first because picking it refills lists and fixes some controls. Values
        // entered before it could be overwritten by the mode rules.
        PickMode(s.mode);
        // The streamed text is evaluated only when the assertion fails, and then there is a box,
        // so boxes[0] is not read from an empty list.
        ASSERT_TRUE(boxes.empty()) << boxes[0];
        SetText(band, IDC_BASIC_SSID, s.ssid);
        Pick(band, IDC_BASIC_VISIBILITY, s.visibility);
        // A null entry means that the mode fixes the control, so there is nothing for the operator
        // to pick.
        if (s.autoChannel) Pick(band, IDC_BASIC_AUTO_CHANNEL, s.autoChannel);
        Pick(band, IDC_BASIC_CHANNEL, s.channel);
        if (s.width) Pick(band, IDC_BASIC_WIDTH, s.width);
        Pick(auth, IDC_AUTH_KIND, s.kind);
        for (size_t i = 0; i < s.peers.size(); ++i) SetText(wds, kPeerIds[i], s.peers[i].c_str());
        if (s.cloneMac) {
            // The state is set before the click, and after both the box stands at the wanted
            // value: the client row has true here, and its Save writes macclone/enable as 1.
            SetCheck(clone, IDC_CLONE_ENABLE, s.cloneEnabled);
            Click(clone, IDC_CLONE_ENABLE);
            Pick(clone, IDC_CLONE_SOURCE, "Manual");
            SetText(clone, IDC_CLONE_MAC, s.cloneMac);
        }
    }
    // Whether the ARP Spoofing Prevention command is disabled.
    bool ArpCommandGrayed() {
        // The position 2 is used twice, to fetch the popup and in the message that announces it.
        // FALSE says that it is not the window menu.
        HMENU advanced = ::GetSubMenu(::GetMenu(frame->m_hWnd), 2);
        // An MFC frame updates its commands when a popup is about to open. Without this message
        // GetMenuState would report the state from the last update.
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(advanced), MAKELPARAM(2, FALSE));
        return (::GetMenuState(advanced, ID_ADVANCE_ARP, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    // The band of every band path that a write staged; 0 for none.
    static std::vector<int> BandsWritten(const std::string& writes) {
        // The searched prefix has 12 characters, so the character at offset 12 is the band's
        // digit; this holds for ids of one digit. Each band is listed once, in order of first
        // appearance: writes to bands 2, 2 and 1 give {2, 1}, and text without a band path gives
        // an empty list.
        std::vector<int> bands;
        for (size_t at = writes.find("wlan/inf[id="); at != std::string::npos; at = writes.find("wlan/inf[id=", at + 1)) {
            const int b = writes[at + 12] - '0';
            if (std::find(bands.begin(), bands.end(), b) == bands.end()) bands.push_back(b);
        }
        return bands;
    }
};

// Each row is what the operator enters, then what the device must hold. In the "WDS with AP" row
// "Enable" becomes ssidhidden 0 and "20MHz" becomes cwmmode 0, the typed peer loses its colons and
// the empty second field is written as twelve zeros. The null entries still have expected values:
// that mode turns the automatic channel off (0), while client mode turns it on and widens the
// width (both 1).
const ModeSave kModeSaves[] = {
    {1, "Access Point", "saved-ap", "Disable", "Disable", "11", "Auto 20/40MHz", "WPA-Personal", {}, false, nullptr,
     {{"ssid", "saved-ap"}, {"ssidhidden", "1"}, {"channel", "11"}, {"autochannel", "0"}, {"cwmmode", "1"},
      {"ap_mode", "0"}, {"authentication", "5"}, {"wpa/wepmode", "3"}},
     "", "", "Access Point", "WPA2-Personal"},
    {2, "WDS with AP", "bridge", "Enable", nullptr, "40", "20MHz", "Open System", {"00:A0:C5:00:00:0A"}, false,
     nullptr,
     {{"ssid", "bridge"}, {"ssidhidden", "0"}, {"channel", "40"}, {"autochannel", "0"}, {"cwmmode", "0"},
      {"ap_mode", "1"}, {"authentication", "0"}, {"wpa/wepmode", "0"}, {"wds/peer[id=1]", "00A0C500000A"},
      {"wds/peer[id=2]", "000000000000"}},
     "", "", "WDS with AP", "Open System"},
    {1, "WDS", "wds-only", "Disable", nullptr, "1", "Auto 20/40MHz", "WPA-Personal",
     {"00:A0:C5:00:00:01", "", "00:A0:C5:00:00:03"}, false, nullptr,
     {{"ssid", "wds-only"}, {"ssidhidden", "1"}, {"channel", "1"}, {"cwmmode", "1"}, {"ap_mode", "2"},
      {"authentication", "5"}, {"wpa/wepmode", "3"}, {"wds/peer[id=1]", "00A0C5000001"},
      {"wds/peer[id=2]", "000000000000"}, {"wds/peer[id=3]", "00A0C5000003"}},
     "", "", "WDS", "WPA2-Personal"},
    {2, "Wireless Client", "upstream", "Enable", nullptr, "48", nullptr, "Open System", {}, true, "0011223344BB",
     {{"ssid", "upstream"}, {"ssidhidden", "0"}, {"channel", "48"}, {"autochannel", "1"}, {"cwmmode", "1"},
      {"ap_mode", "3"}, {"authentication", "0"}, {"macclone/enable", "1"}, {"macclone/source", "2"},
      {"macclone/mac", "0011223344BB"}},
     "", "Wireless client", "Wireless Client", "Open System"},
};

TEST_F(WirelessSaveTest, EachModeStagesOnlyTheBandShownThenReadsAgain) {
    Put(Inf(1, "multi/state"), "0");  // no notices of the Multi-SSID feature here
    for (const ModeSave& s : kModeSaves) {
        SCOPED_TRACE(s.mode);
        // A fatal assertion inside Operate returns only from Operate. This wrapper stops the test
        // too, so a half-filled page is not saved.
        ASSERT_NO_FATAL_FAILURE(Operate(s));
        // Operate showed the page, and that read set a timer of its own. It is dropped here so
        // that the list below holds the Save's timers alone.
        timers.Clear();
        Save();
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
        const Texts calls = Calls();
        const auto set = std::find(calls.begin(), calls.end(), "apSnmpSendSetRequest");
        // The search for the get request starts at the set request, so this must have been found,
        // and a read that came before the write would not count.
        ASSERT_NE(set, calls.end());
        EXPECT_NE(std::find(set, calls.end(), "apSnmpSendGetRequest"), calls.end()) << "read again";
        // The order shows the sequence: 500 ms for the write, then 1600 ms for the read that its
        // completion starts.
        EXPECT_EQ(timers.Of(page), (std::vector<TimerSet>{{1, 500}, {1, 1600}}));
        const std::string writes = Writes();
        EXPECT_EQ(BandsWritten(writes), std::vector<int>{s.band}) << writes;
        // The band shown is saved as the current band, so the read after the write shows the same
        // band again. The line break in the searched text ends the value.
        EXPECT_NE(writes.find("wlan/curband=" + std::to_string(s.band) + "\n"), std::string::npos);
        for (const auto& value : s.device) EXPECT_EQ(Device(s.band, value.first), value.second) << value.first;
        EXPECT_EQ(frame->m_strApModeBand1, s.frameBand1);
        EXPECT_EQ(frame->m_strApModeBand2, s.frameBand2);
        // The command is grayed exactly in the row that leaves band 2 as a client.
        EXPECT_EQ(ArpCommandGrayed(), std::string(s.frameBand2) == "Wireless client");
        // The read after the write shows what was saved.
        EXPECT_EQ(Text(band, IDC_BASIC_SSID), s.ssid);
        EXPECT_EQ(Selected(Modes()), s.mode);

        // The next reads of the Home and Device Information pages.
        Reshow(g_pView->m_pHomeInfoPage);
        CWnd* home = g_pView->m_pHomeInfoPage;
        const bool first = s.band == 1;
        EXPECT_EQ(Text(home, first ? IDC_HOME_MODE_BAND1 : IDC_HOME_MODE_BAND2), s.homeMode);
        auto* info = static_cast<CModelDeviceInfoDlg*>(ViewPage(&CZRX4410View::m_pDeviceInfoPage));
        Reshow(info);
        // The cast gives both arms of the conditional one reference type, so the checks below
        // serve either band's panel.
        CWnd& wireless = first ? static_cast<CWnd&>(info->m_wirelessBand1Panel) : info->m_wirelessBand2Panel;
        EXPECT_EQ(Text(&wireless, IDC_DEV_SSID), s.ssid);
        EXPECT_EQ(Text(&wireless, IDC_DEV_CHANNEL), s.channel);
        EXPECT_EQ(Text(&wireless, IDC_DEV_SECURITY), s.security);
    }
}

// A refusal of the Save: its message, nothing staged, nothing sent, and the
// main frame keeps its AP-mode texts.
TEST_F(WirelessSaveTest, EachRefusalShowsItsMessageAndStagesNothing) {
    struct Refusal {
        const char* name;
        const char* mode;
        // Receives the fixture, so a captureless lambda can reach the panels. It runs after the
        // mode pick and makes the one entry that the Save has to refuse.
        std::function<void(WirelessSaveTest&)> operate;
        const char* message;
    };
    const Refusal refusals[] = {
        {"an empty SSID", "Access Point", [](WirelessSaveTest& t) { SetText(t.band, IDC_BASIC_SSID, ""); },
         "The filed can not be blank"},
        {"a WEP key one digit short", "Access Point",
         [](WirelessSaveTest& t) {
             // The WEP panel belongs to this kind. The key has nine digits where ten are asked
             // for, and both edits hold the same text, so the length is what the Save refuses.
             t.Pick(t.auth, IDC_AUTH_KIND, "Open System");
             CWepKeyDlg* wep = t.auth->m_pWepKey;
             Choose(wep, IDC_WEP_ENABLE, IDC_WEP_DISABLE);
             SetText(wep, IDC_WEP_KEY, "123456789");
             SetText(wep, IDC_WEP_CONFIRM_KEY, "123456789");
         },
         "The Lenth of key must be 10 hexadecimal number "},
        {"VLAN with NAP on one band only", "Access Point",
         [](WirelessSaveTest& t) {
             // Enables NAP on band 1 while band 2 is not set to an enterprise kind. Together with
             // the VLAN state set before the loop this leads to the refusal.
             t.Pick(t.auth, IDC_AUTH_KIND, "WPA-Enterprise");
             t.TypeRadius("10.1.2.3");
             Choose(t.auth->m_pWpaEnterprise->m_pNap, IDC_NAP_ENABLE, IDC_NAP_DISABLE);
         },
         "If you want to set one vlan mode to Static and the other one to\n Dynmaic,VLAN should be disabled first!"},
        {"no WDS peer", "WDS with AP", [](WirelessSaveTest&) {}, "Please input Mac Address!"},
        {"a MAC clone without an address", "Wireless Client",
         [](WirelessSaveTest& t) {
             // Twelve zeros stand for no address, as in the peer fields that a Save writes for an
             // unset peer.
             SetCheck(t.clone, IDC_CLONE_ENABLE, true);
             t.Click(t.clone, IDC_CLONE_ENABLE);
             Pick(t.clone, IDC_CLONE_SOURCE, "Manual");
             SetText(t.clone, IDC_CLONE_MAC, "000000000000");
         },
         "Invalid Mac Address!"},
    };
    // VLAN must be on for the NAP row. It also makes the pick of "Wireless Client" show a notice,
    // which Save drops together with the other earlier boxes.
    Put("sys/vlan_state", "1");
    Put(Inf(1, "multi/state"), "0");
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // A refused Save leaves the typed values on the page and the device as it was, so a fresh
        // read gives the next row a clean start.
        Show(1);
        PickMode(r.mode);
        r.operate(*this);
        // Marks that a Save which went through would replace, so finding them afterwards shows
        // that the frame was not told anything.
        frame->SetApModes("kept 1", "kept 2");
        Save();
        EXPECT_EQ(boxes, Texts{r.message});
        EXPECT_EQ(Sets(), Texts{}) << "nothing staged or sent";
        EXPECT_EQ(Writes(), "");
        EXPECT_EQ(frame->m_strApModeBand1, "kept 1");
        EXPECT_EQ(frame->m_strApModeBand2, "kept 2");
    }
}

TEST_F(WirelessSaveTest, TheSharedWepKeyWarningComesOnceAndTheSaveGoesOn) {
    // SSIDs 1 and 4 of band 1 are on with WEP key 2.
    for (const char* ssid : {"1", "4"}) {
        Put(Inf(1, std::string("multi/index[id=") + ssid + "]/state"), "1");
        Put(Inf(1, std::string("multi/index[id=") + ssid + "]/wep_key_index"), "2");
    }
    // Gives key 3 a value of its own. SSIDs 1 and 4 use key 2, so key 3 is the one that can be
    // changed without affecting them.
    Put(Inf(1, "wepkey[id=3]"), "0123456789");
    // The warning depends on the index picked: key 2 is used by SSIDs 1 and 4 and warns once
    // although two SSIDs share it, while key 3 is used by neither. In the last row the key also
    // counts as unchanged.
    const struct {
        const char* keyIndex;
        const char* key;  // null: the key shown is kept
        bool warned;
    } cases[] = {{"2", "abcdef0123", true}, {"3", "abcdef0123", false}, {"3", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyIndex) + (c.key ? " changed" : " kept"));
        Show(1);
        boxes.clear();
        Pick(auth, IDC_AUTH_KIND, "Open System");
        CWepKeyDlg* wep = auth->m_pWepKey;
        Choose(wep, IDC_WEP_ENABLE, IDC_WEP_DISABLE);
        Pick(wep, IDC_WEP_KEY_INDEX, c.keyIndex);
        const std::string key = c.key ? c.key : "0123456789";
        SetText(wep, IDC_WEP_KEY, key.c_str());
        SetText(wep, IDC_WEP_CONFIRM_KEY, key.c_str());
        // Takes the edits into the dialog's members first and then clears the mark of a changed
        // key, so the Save treats the key as the one that was shown.
        if (!c.key) wep->UpdateData(TRUE), wep->m_bKeyChanged = 0;
        Save();
        EXPECT_EQ(boxes, c.warned ? Texts{"Key value is used by SSID!\r\nTo Change Key value affects other SSID settings."}
                                  : Texts{});
        EXPECT_TRUE(Called("apSnmpSendSetRequest")) << "the Save goes on";
        // The device stores the index with the same number as the list shows, so no offset is
        // applied.
        EXPECT_EQ(Device(1, "defkey"), c.keyIndex);
    }
}

TEST_F(WirelessSaveTest, TheOtherBandsNapFollowsAndTheStagedRecordStaysThisBands) {
    Put(Inf(1, "multi/state"), "0");
    // Band 2 gets a server and a port unlike those typed for band 1, so a Save that staged the
    // wrong band's record would show up in the values compared below.
    Put(Inf(2, "authentication"), "2");  // band 2 on WPA-Enterprise too
    Put(Inf(2, "wpa/radiusserver"), "10.9.9.9");
    Put(Inf(2, "wpa/radiusport"), "1999");
    // This value has no band in its path: both bands share it, which is why enabling NAP on one
    // band changes the other. It starts at 0, so the Save has a difference to report.
    Put("limitadmin/function/nap", "0");
    Show(1);
    Pick(auth, IDC_AUTH_KIND, "WPA-Enterprise");
    TypeRadius("10.1.2.3");
    Choose(auth->m_pWpaEnterprise->m_pNap, IDC_NAP_ENABLE, IDC_NAP_DISABLE);
    Save();
    EXPECT_EQ(boxes, Texts{"NAP of the other band will be enabled/disabled like this band!"});
    EXPECT_TRUE(Called("apSnmpSendSetRequest")) << "the Save goes on";
    EXPECT_EQ(Device(1, "authentication"), "4") << "WPA2-Enterprise";
    EXPECT_EQ(Device(1, "wpa/radiusserver"), "10.1.2.3") << "this band's record was staged";
    EXPECT_EQ(Device(1, "wpa/radiusport"), "1812");
    EXPECT_EQ(Device(2, "wpa/radiusserver"), "10.9.9.9");
    EXPECT_EQ(Value("limitadmin/function/nap"), "1");
    // Both bands alike: no message.
    Show(1);
    // Nothing is picked again: the read shows what was saved, and with the shared value now 1 the
    // two bands agree.
    Save();
    EXPECT_TRUE(boxes.empty());
}

// Clicks the button itself instead of calling Save, because Save would finish the write before the
// boxes could be looked at.
TEST_F(WirelessSaveTest, PeriodicalKeyChangeIsToldAfterTheWrite) {
    Put(Inf(1, "multi/state"), "0");
    Show(1);
    // The periodical setting used next belongs to the WPA-Personal panel, so the read has to have
    // shown that kind.
    ASSERT_EQ(Selected(Kinds()), "WPA-Personal");
    Choose(auth->m_pWpaPersonal->m_pPeriodical, IDC_REKEY_PERIODICAL, IDC_REKEY_MANUAL);
    boxes.clear();
    Click(page, IDC_WIRELESS_SAVE);
    EXPECT_TRUE(boxes.empty()) << "not before the write";
    FinishRequests();
    EndBusy();
    EXPECT_EQ(boxes, Texts{"Please check the Log or E-mail for new security key."});
    EXPECT_EQ(Device(1, "autorekey/ssid/enable"), "1");
    // "Manual": nothing to tell.
    Choose(auth->m_pWpaPersonal->m_pPeriodical, IDC_REKEY_MANUAL, IDC_REKEY_PERIODICAL);
    Save();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WirelessSaveTest, TheApplicationIndexReadIsWrittenBack) {
    Put("wlan/application", "1");
    Put(Inf(1, "multi/state"), "0");
    Show(1);
    // The selector cannot supply the index, so the 1 found in the writes must be the value kept
    // from the read. Writing the selection instead would send CB_ERR.
    EXPECT_EQ(List(page, IDC_WIRELESS_APPLICATION).GetCurSel(), CB_ERR) << "the hidden selector has none";
    Save();
    // The line break ends the value, so an index such as 10 would not pass for 1.
    EXPECT_NE(Writes().find("wlan/application=1\n"), std::string::npos) << Writes();
    EXPECT_EQ(Value("wlan/application"), "1");
}

// ---------------------------------------------------------------------------
// Failing and silent devices

// How a request fails: at its start, in its completion, or no answer.
struct Failure {
    const char* name;
    // TRUE makes the call that starts the request fail, FALSE lets it start and fail later in its
    // completion. Unused for a silent device, which is set up by another call.
    BOOL atStart;
    bool silent;
    // A failed start has no text from the device, so the page shows the code 77. A failed
    // completion shows the message that came with it.
    const char* status;
};
const Failure kFailures[] = {
    {"at the start", TRUE, false, "Error 77"},
    {"in the completion", FALSE, false, "device busy"},
    {"a silent device", FALSE, true, "No response from the device (time-out)"},
};

TEST_F(WirelessPageTest, AReadThatFailsKeepsThePageAndEndsItsBusyStateByTimer) {
    Put(Inf(1, "ssid"), "as read");
    Show(1);
    for (const Failure& f : kFailures) {
        SCOPED_TRACE(f.name);
        // The device now differs from the page, so any part of a failed read that reached the
        // controls would be seen.
        Put(Inf(1, "ssid"), "changed");
        Put(Inf(1, "ap_mode"), "2");
        // Silence lasts until it is lifted at the end of the round, while the other failures apply
        // to the next request only.
        if (f.silent) ASSERT_TRUE(apEmuSetSilent(kDevice, TRUE));
        else apEmuFailNext(77, "device busy", f.atStart);
        timers.Clear();
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        // Show is not used here because it delivers the timer itself, and the frame has to be seen
        // still disabled after the failure.
        FinishRequests();
        EXPECT_EQ(std::string(StatusText()), f.status);
        EXPECT_FALSE(frame->IsWindowEnabled()) << "until the timer";
        EXPECT_EQ(timers.Of(page), (std::vector<TimerSet>{{1, 1600}}));
        EndBusy();
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_EQ(frame->m_bBusy, 0);
        EXPECT_EQ(std::string(StatusText()), f.status) << "the timer shows the last message";
        EXPECT_EQ(Text(band, IDC_BASIC_SSID), "as read");
        EXPECT_EQ(Selected(Modes()), "Access Point");
        // Undoes the round: the silence is lifted and the old values are put back, so each kind of
        // failure starts from the same device and page.
        apEmuSetSilent(kDevice, FALSE);
        Put(Inf(1, "ssid"), "as read");
        Put(Inf(1, "ap_mode"), "0");
    }
}

TEST_F(WirelessPageTest, AWriteThatFailsChangesNothingAndEndsItsBusyStateByTimer) {
    Put(Inf(1, "multi/state"), "0");
    for (const Failure& f : kFailures) {
        SCOPED_TRACE(f.name);
        Show(1);
        SetText(band, IDC_BASIC_SSID, "not saved");
        if (f.silent) ASSERT_TRUE(apEmuSetSilent(kDevice, TRUE));
        else apEmuFailNext(77, "device busy", f.atStart);
        // Cleared after Show, whose own get request would otherwise count as a read after the
        // failed write.
        apEmuClearJournals();
        timers.Clear();
        Click(page, IDC_WIRELESS_SAVE);
        FinishRequests();
        EXPECT_EQ(std::string(StatusText()), f.status);
        // A successful Save sets 500 and then 1600. The single entry shows that the read is
        // started by a write that worked, not by the click.
        EXPECT_EQ(timers.Of(page), (std::vector<TimerSet>{{1, 500}})) << "no read after it";
        EXPECT_FALSE(Called("apSnmpSendGetRequest"));
        EXPECT_FALSE(frame->IsWindowEnabled());
        EndBusy();
        EXPECT_TRUE(frame->IsWindowEnabled());
        // The SSID the emulated device starts with. This test puts none of its own, so any other
        // value would come from the failed write.
        EXPECT_EQ(Device(1, "ssid"), "zrx-2.4");
        EXPECT_EQ(Writes(), "");
        apEmuSetSilent(kDevice, FALSE);
    }
}

// ---------------------------------------------------------------------------
// Surveys

TEST_F(WirelessPageTest, SurveysFillTheirListsWithTheirBandsRecords) {
    // Keeps the Multi-SSID notice away when the modes below are picked.
    Put(Inf(1, "multi/state"), "0");
    // A site survey in "WDS" on 2.4 GHz.
    Show(1);
    PickMode("WDS");
    ASSERT_TRUE(Enabled(survey, IDC_SURVEY_SCAN));
    timers.Clear();
    Click(survey, IDC_SURVEY_SCAN);
    EXPECT_EQ(page->m_nScanKind, kSurveySite);
    // A survey disables the frame like a read does, but with a longer time on the same timer.
    EXPECT_EQ(timers.Of(page), (std::vector<TimerSet>{{1, 9000}}));
    EXPECT_FALSE(frame->IsWindowEnabled());
    FinishRequests();
    EndBusy();
    EXPECT_TRUE(frame->IsWindowEnabled());
    // Rows joins the columns with "|" and the rows with a line break. Both records are on 2.4 GHz
    // channels; the 5 GHz one is missing because the list takes its own band's.
    EXPECT_EQ(Rows(survey->m_wndList, 5), "1|62|0050F2A10001|WPA2-Personal|cafe\n11|35|0050F2A10002|None|guest-hall");

    // A client survey in "Wireless Client" on 5 GHz: its own records.
    Show(2);
    PickMode("Wireless Client");
    EXPECT_EQ(survey->m_wndList.GetItemCount(), 0) << "cleared by the mode";
    Click(survey, IDC_SURVEY_SCAN);
    EXPECT_EQ(page->m_nScanKind, kSurveyClient);
    FinishRequests();
    EndBusy();
    EXPECT_EQ(Rows(survey->m_wndList, 5), "44|51|0050F2A10003|WPA2-Enterprise|lab");

    // The MAC clone scan.
    SetCheck(clone, IDC_CLONE_ENABLE, true);
    // The scan button of this panel becomes usable once the clone is enabled and its source is
    // "Manual", so both are done before the scan.
    Click(clone, IDC_CLONE_ENABLE);
    Pick(clone, IDC_CLONE_SOURCE, "Manual");
    ASSERT_TRUE(Enabled(clone, IDC_CLONE_SCAN));
    timers.Clear();
    Click(clone, IDC_CLONE_SCAN);
    EXPECT_EQ(page->m_nScanKind, kSurveyMacClone);
    EXPECT_EQ(timers.Of(page), (std::vector<TimerSet>{{1, 9000}}));
    FinishRequests();
    EndBusy();
    EXPECT_EQ(Rows(clone->m_wndList, 2), "1|001122334455\n2|0011223344AA");
    EXPECT_EQ(Rows(survey->m_wndList, 5), "44|51|0050F2A10003|WPA2-Enterprise|lab") << "its own list only";
}

TEST_F(WirelessPageTest, ASurveyThatFailsKeepsTheListsAndTellsTheLibrarysMessage) {
    // With the client mode read from the device the survey panel is ready at once, without a mode
    // pick.
    Put(Inf(2, "ap_mode"), "3");
    Show(2);
    Click(survey, IDC_SURVEY_SCAN);
    FinishRequests();
    EndBusy();
    const std::string found = Rows(survey->m_wndList, 5);
    // A list with content is needed first: only then can the failures below show that they keep
    // it.
    ASSERT_EQ(found, "44|51|0050F2A10003|WPA2-Enterprise|lab");
    const struct {
        const char* name;
        BOOL atStart;
        const char* status;
    } cases[] = {{"an error code", FALSE, "scan failed"}, {"a failed start", TRUE, "Error 81"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put("monitor/survey[index=9]/band", "2");  // a scan that worked would list it
        apEmuFailNext(81, "scan failed", c.atStart);
        timers.Clear();
        Click(survey, IDC_SURVEY_SCAN);
        FinishRequests();
        EXPECT_EQ(std::string(StatusText()), c.status);
        // The page keeps the message, and the timer shows it again when the busy state ends, so
        // the operator still sees the reason afterwards.
        EXPECT_EQ(std::string(page->m_strLastMessage), c.status);
        EXPECT_EQ(Rows(survey->m_wndList, 5), found);
        EXPECT_EQ(timers.Of(page), (std::vector<TimerSet>{{1, 9000}}));
        EndBusy();
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_EQ(std::string(StatusText()), c.status);
    }
}

// The completion reads the records of its own survey, also once another one
// has started.
TEST_F(WirelessPageTest, AClientSurveyCompletingAfterAMacCloneScanStartedFillsTheSurveyList) {
    Put(Inf(2, "ap_mode"), "3");
    // Enables the clone with source 2, "Manual", on the device, so the scan button is ready after
    // the read.
    Put(Inf(2, "macclone/enable"), "1");
    Put(Inf(2, "macclone/source"), "2");
    Show(2);
    // Holds back the first completion long enough for the second scan to start before it.
    apEmuSetDelay(200);
    Click(survey, IDC_SURVEY_SCAN);
    Click(clone, IDC_CLONE_SCAN);
    // This member names the latest scan, so a completion that went by it would put the client
    // survey's records into the wrong list.
    EXPECT_EQ(page->m_nScanKind, kSurveyMacClone) << "the kind last started";
    FinishRequests();
    EndBusy();
    EXPECT_EQ(Rows(survey->m_wndList, 5), "44|51|0050F2A10003|WPA2-Enterprise|lab");
    EXPECT_EQ(Rows(clone->m_wndList, 2), "1|001122334455\n2|0011223344AA");
}

// ---------------------------------------------------------------------------
// Mode rules

TEST_F(WirelessSaveTest, AnEnterpriseSsidWithWdsWithApWarnsOnceAndTheNextSaveResetsIt) {
    // Band 1: Multi-SSID on, SSID 5 on WPA-Enterprise (WPA mode AUTO: 9).
    Put(Inf(1, "multi/index[id=5]/state"), "1");
    // Auth code 6 becomes the page's type 9, which the check on m_nMultiSsidTypes below confirms.
    Put(Inf(1, "multi/index[id=5]/auth"), "6");
    Show(1);
    ASSERT_TRUE(boxes.empty());
    PickMode("WDS with AP");
    EXPECT_EQ(boxes, Texts{kEnterpriseReset});
    EXPECT_TRUE(page->m_bEnterpriseReset);
    EXPECT_EQ(page->m_nMultiSsidTypes[5], 9);
    // Leaves the mode and returns to it without clearing the boxes, so a second warning would make
    // the list longer than one.
    PickMode("Access Point");
    PickMode("WDS with AP");
    EXPECT_EQ(boxes, Texts{kEnterpriseReset}) << "once";
    // This mode needs a peer: without one the Save is refused and the reset would not be staged.
    SetText(wds, IDC_WDS_PEER1, "00:A0:C5:00:00:0A");
    Save();
    EXPECT_NE(Writes().find(Inf(1, "multi/index[id=5]/auth=0")), std::string::npos) << Writes();
    EXPECT_EQ(Device(1, "multi/index[id=5]/auth"), "0") << "Open System";
    EXPECT_EQ(Device(1, "multi/index[id=5]/cipher"), "0") << "without WEP";
    EXPECT_EQ(Device(1, "multi/index[id=1]/auth"), "0") << "SSID 1 as it was";
    EXPECT_EQ(Device(1, "multi/index[id=1]/cipher"), "4");
    EXPECT_FALSE(page->m_bEnterpriseReset) << "cleared by the read after the Save";
}

TEST_F(WirelessSaveTest, ABandInClientModeBesideARepeaterConflictsAtTheReadAndTheFrameGetsBothTexts) {
    // Mode 3 is a client and 4 a repeater. The model's mode list has no entry for a repeater, so
    // it has to come from the device.
    Put(Inf(1, "ap_mode"), "3");
    Put(Inf(2, "ap_mode"), "4");
    Show(1);
    // The rules run twice in a read, each meeting the conflict.
    EXPECT_EQ(boxes, (Texts{kConflict, kConflict}));
    EXPECT_EQ(Selected(Modes()), "Wireless Client") << "the band's stored mode";
    Save();
    EXPECT_EQ(frame->m_strApModeBand1, "Wireless client");
    EXPECT_EQ(frame->m_strApModeBand2, "Wireless repeater");
    EXPECT_TRUE(ArpCommandGrayed());
}

TEST_F(WirelessPageTest, ABand2ClientRefusesAllButAccessPointOnBand1) {
    Put(Inf(2, "ap_mode"), "3");
    Put(Inf(1, "multi/state"), "0");
    Show(1);
    ASSERT_TRUE(boxes.empty());
    // Access Point is left out because it is the mode a refusal returns to; it is picked on its
    // own after the loop and shows no box.
    for (const char* mode : {"WDS with AP", "WDS", "Wireless Client"}) {
        SCOPED_TRACE(mode);
        boxes.clear();
        PickMode(mode);
        EXPECT_EQ(boxes, Texts{kConflict});
        EXPECT_EQ(Selected(Modes()), "Access Point");
        EXPECT_FALSE(Visible(wds)) << "the rules ended";
    }
    boxes.clear();
    PickMode("Access Point");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WirelessPageTest, TheCountryIsraelDisablesTheBandList) {
    // IL comes twice: the second read must enable the list again, and the third must disable it
    // after it was enabled.
    for (const char* country : {"IL", "US", "IL"}) {
        SCOPED_TRACE(country);
        Put("sys/country_name", country);
        Show(1);
        EXPECT_EQ(page->m_strCountry, country);
        EXPECT_EQ(BandList().IsWindowEnabled() != FALSE, std::string(country) != "IL");
    }
}

TEST_F(WirelessPageTest, ChannelsAndCountriesThatFixTheWidth) {
    // Several rows come in pairs: 56 is fixed in TW but not in US, and 116 in AU but not in TW.
    // Channels 140 and 165 are fixed with no country set, 36 is not.
    const struct {
        const char* channel;
        const char* country;
        bool fixed;
    } cases[] = {
        {"165", "", true},   {"56", "TW", true},  {"56", "US", false}, {"116", "AU", true},
        {"116", "TW", false}, {"124", "KR", true}, {"140", "", true},   {"36", "", false},
    };
    // Every channel tested has to be in the table, or the list would have nothing to select and
    // the assertion in the loop would stop the test.
    Put(Inf(2, "channeltable/channel"), "36,56,116,124,140,165");
    // The device asks for the wide setting, so a "20MHz" on the page can come only from the
    // channel and country rule.
    Put(Inf(2, "cwmmode"), "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + c.country);
        Put("sys/country_name", c.country);
        Put(Inf(2, "channel"), c.channel);
        Show(2);
        ASSERT_EQ(Selected(Channels()), c.channel);
        EXPECT_EQ(Selected(Width()), c.fixed ? "20MHz" : "Auto 20/40MHz");
        EXPECT_EQ(Width().IsWindowEnabled() == FALSE, c.fixed);
    }
}

TEST_F(WirelessPageTest, WirelessClientModesControls) {
    Put(Inf(1, "multi/state"), "0");
    // This and the next two values are the opposite of what client mode fixes, so each control has
    // to change visibly when the mode is picked.
    Put(Inf(1, "autochannel"), "0");
    Put(Inf(1, "ssidhidden"), "1");
    Put(Inf(1, "cwmmode"), "0");
    Show(1);
    PickMode("Wireless Client");
    EXPECT_EQ(Selected(List(band, IDC_BASIC_AUTO_CHANNEL)), "Enable");
    EXPECT_FALSE(Enabled(band, IDC_BASIC_AUTO_CHANNEL));
    EXPECT_FALSE(Enabled(band, IDC_BASIC_CHANNEL));
    EXPECT_EQ(Selected(List(band, IDC_BASIC_VISIBILITY)), "Enable");
    EXPECT_FALSE(Enabled(band, IDC_BASIC_VISIBILITY));
    EXPECT_EQ(Selected(Width()), "Auto 20/40MHz");
    EXPECT_FALSE(Width().IsWindowEnabled());
    EXPECT_FALSE(Visible(wds));
    EXPECT_TRUE(Visible(survey));
    EXPECT_TRUE(Visible(clone));
    EXPECT_EQ(Joined(Kinds()), "Open System|WPA-Personal");
    Click(survey, IDC_SURVEY_SCAN);
    EXPECT_EQ(page->m_nScanKind, kSurveyClient) << "scanning for APs";
    FinishRequests();
    EndBusy();
    // Back to an access point: the controls are free again.
    PickMode("Access Point");
    EXPECT_TRUE(Enabled(band, IDC_BASIC_AUTO_CHANNEL));
    EXPECT_TRUE(Enabled(band, IDC_BASIC_VISIBILITY));
    // Client mode turned the automatic channel on, and going back frees that list without
    // restoring the old choice. The channel list therefore stays disabled.
    EXPECT_FALSE(Enabled(band, IDC_BASIC_CHANNEL)) << "automatic channel";
    EXPECT_FALSE(Visible(survey));
    EXPECT_FALSE(Visible(clone));
}

TEST_F(WirelessPageTest, JapanOn5GHzKeepsWdsAndOn24GHzLeavesAClientWithoutAMode) {
    Put("sys/country_name", "JP");
    Put(Inf(2, "ap_mode"), "2");
    Show(2);
    EXPECT_EQ(Joined(Modes()), "Access Point|WDS with AP|WDS");
    // Checked by index because one mode's name begins with the other's: a search by prefix for
    // "WDS" would stop at entry 1.
    EXPECT_EQ(Modes().GetCurSel(), 2) << "\"WDS\", not \"WDS with AP\"";
    EXPECT_EQ(page->m_nCurrentMode, kApModeWds);
    EXPECT_TRUE(Visible(wds));
    Put(Inf(2, "ap_mode"), "1");
    Show(2);
    EXPECT_EQ(Selected(Modes()), "WDS with AP");

    // 2.4 GHz in "Wireless Client", which the country's list lacks, after a
    // read in "WDS": no mode, so no panel is hidden or enabled by mode.
    Put("sys/country_name", "US");
    // WDS mode shows both the WDS and the survey panel. Finding them still visible later shows
    // that a read without a mode does not run the layout.
    Put(Inf(1, "ap_mode"), "2");
    Show(1);
    ASSERT_TRUE(Visible(wds));
    ASSERT_TRUE(Visible(survey));
    Put("sys/country_name", "JP");
    Put(Inf(1, "ap_mode"), "3");
    Show(1);
    EXPECT_EQ(Joined(Modes()), "Access Point|WDS with AP|WDS");
    EXPECT_EQ(Modes().GetCurSel(), CB_ERR);
    // Holds -1 when the list has no entry for the stored mode. Code that uses the mode as an index
    // or looks up its kinds must allow for it, and the empty lists below follow from it.
    EXPECT_EQ(page->m_nCurrentMode, -1);
    EXPECT_TRUE(Visible(wds));
    EXPECT_TRUE(Visible(survey));
    EXPECT_FALSE(Visible(clone));
    EXPECT_EQ(Kinds().GetCount(), 0) << "no kinds for no mode";
    EXPECT_EQ(Channels().GetCount(), 0);
}

// Without a mode the band keeps its stored mode and the channel read; kind 0
// stages no security, so the device keeps its own.
TEST_F(WirelessSaveTest, ASaveWithoutAModeSendsTheStoredModeAndKeepsTheSecurity) {
    Put("sys/country_name", "JP");
    Put(Inf(1, "ap_mode"), "3");
    Put(Inf(1, "channel"), "9");
    Show(1);
    // Makes sure that the page really is without a mode; otherwise the Save below would test the
    // normal path.
    ASSERT_EQ(Modes().GetCurSel(), CB_ERR);
    SetText(band, IDC_BASIC_SSID, "no mode");
    Save();
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_TRUE(Called("apWirelessSetApMode"));
    // The mode is staged and the security is not, so the device's authentication and passphrase
    // stay as they were.
    EXPECT_FALSE(Called("apWirelessSetSecurity"));
    EXPECT_EQ(Device(1, "ssid"), "no mode");
    EXPECT_EQ(Device(1, "ap_mode"), "3");
    EXPECT_EQ(Device(1, "channel"), "9");
    EXPECT_EQ(Device(1, "authentication"), "5");
    EXPECT_EQ(Device(1, "wpa/wepmode"), "3");
    EXPECT_EQ(Writes().find("wpa/wpapsk"), std::string::npos);
}

// The function states give their notices at a mode pick; only the page's
// copies are cleared, the device keeps them, and the next read brings them
// back.
TEST_F(WirelessPageTest, OtherFeaturesGiveTheirNoticesAtAModePick) {
    Put("sys/vlan_state", "1");
    Put("limitadmin/function/webredirect", "1");
    // This state is stored as a word, while the other features here use 1.
    Put("aparray/state", "Enable");
    Put(Inf(1, "multi/state"), "1");
    const char kApArray[] = "If mode is WDS,WDS With AP or APC,AP Array will be disabled.";
    const char kWebRedirection[] = "If mode is WDS or APC, Web Redirection will be disabled.";
    const char kVlanClient[] = "If mode is APC, VLan will be disabled.";
    const char kMultiSsid[] = "Multi-SSID will be disabled when AP is configured in 'WDS','Wireless Client'.";
    Show(1);
    ASSERT_TRUE(boxes.empty()) << "Access Point";
    PickMode("Wireless Client");
    // The order is fixed too, since the lists are compared whole: AP Array, Web Redirection, VLAN,
    // then Multi-SSID.
    EXPECT_EQ(boxes, (Texts{kApArray, kWebRedirection, kVlanClient, kMultiSsid}));
    EXPECT_EQ(page->m_nVlanState, 0);
    EXPECT_EQ(page->m_nApArrayState, 0);
    EXPECT_EQ(page->m_nWebRedirectState, 0);
    EXPECT_EQ(page->m_nMultiSsidEnabled, 0);
    boxes.clear();
    // WDS would meet the same features, but the first pick set the page's copies to 0, so a second
    // pick before the next read is silent.
    PickMode("WDS");
    EXPECT_TRUE(boxes.empty()) << "the copies are cleared";
    EXPECT_EQ(Value("sys/vlan_state"), "1");
    EXPECT_EQ(Value("aparray/state"), "Enable");
    EXPECT_EQ(Device(1, "multi/state"), "1");
    EXPECT_FALSE(Called("apSnmpSendSetRequest"));
    // A new read: "WDS with AP" meets AP Array only.
    Show(1);
    PickMode("WDS with AP");
    EXPECT_EQ(boxes, Texts{kApArray});
}

// ---------------------------------------------------------------------------
// Width rules of the wireless mode codes

// The legacy-mode flag is the band's own: a band pick takes the other band's.
TEST_F(WirelessPageTest, BandsThatDifferInLegacyModeFixTheWidthOnlyOnTheLegacyBand) {
    // The codes mean different things on each band's row: 3 is legacy and 9 is not on band 1, 7 is
    // legacy and 6 is not on band 2. Starting once from each band shows that the flag is taken
    // anew at a pick.
    const struct {
        int shown;
        const char* legacyCode;  // of the band shown first
        const char* otherCode;
        const char* pick;
    } cases[] = {{1, "3", "9", "5GHz"}, {2, "7", "6", "2.4GHz"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Maps 1 to 2 and 2 to 1.
        const int other = 3 - c.shown;
        Put(Inf(c.shown, "wlmode"), c.legacyCode);
        Put(Inf(other, "wlmode"), c.otherCode);
        for (int b = 1; b <= 2; ++b) {
            // Both bands get the same open security and the wide setting, so the difference seen
            // between them can come only from the mode code.
            Put(Inf(b, "authentication"), "0");
            Put(Inf(b, "wpa/wepmode"), "0");
            Put(Inf(b, "cwmmode"), "1");
        }
        Show(c.shown);
        EXPECT_TRUE(page->m_bLegacyMode);
        EXPECT_EQ(Selected(Width()), "20MHz");
        EXPECT_FALSE(Width().IsWindowEnabled());
        Pick(band, IDC_BASIC_BAND, c.pick);
        EXPECT_FALSE(page->m_bLegacyMode);
        EXPECT_EQ(Selected(Width()), "Auto 20/40MHz");
        EXPECT_TRUE(Width().IsWindowEnabled());
    }
}

TEST_F(WirelessPageTest, AnNOnlyCodeOfATwoBandDeviceNarrowsTheWidth) {
    // The same code gives different results by band count: code 2 narrows with two bands and not
    // with one, and code 3 the other way round.
    const struct {
        const char* bands;
        const char* code;
        int narrow;
    } cases[] = {{"2", "2", 1}, {"2", "3", 0}, {"1", "3", 1}, {"1", "2", 0}};
    Put(Inf(1, "authentication"), "0");
    Put(Inf(1, "wpa/wepmode"), "0");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bands) + " bands, code " + c.code);
        Put("sys/bands", c.bands);
        Put(Inf(1, "wlmode"), c.code);
        Show(1);
        EXPECT_EQ(band->m_nNarrowWidth, c.narrow);
        EXPECT_EQ(page->m_nWirelessModeCode, std::atoi(c.code));
    }
}

// ---------------------------------------------------------------------------
// Layout

TEST_F(WirelessPageTest, ThePanelsOfEachModeAreStackedWithSaveUnderTheLast) {
    Put(Inf(1, "multi/state"), "0");
    Show(1);
    // The panels are listed from top to bottom, as the loop below expects them under the basic
    // panel.
    const struct {
        const char* mode;
        std::vector<CConfigPageDlg*> panels;
    } layouts[] = {
        {"Access Point", {auth}},
        {"WDS with AP", {wds, survey, auth}},
        {"WDS", {wds, survey, auth}},
        {"Wireless Client", {survey, auth, clone}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.mode);
        PickMode(l.mode);
        const CRect basic = InPage(*band);
        // Carries the bottom edge of the panel above. Each panel must start exactly there, so both
        // a gap left by a hidden panel and an overlap would fail.
        int top = basic.bottom;
        for (CConfigPageDlg* panel : l.panels) {
            const CRect rect = InPage(*panel);
            EXPECT_TRUE(Visible(panel));
            EXPECT_EQ(rect.left, basic.left);
            EXPECT_EQ(rect.top, top);
            top = rect.bottom;
        }
        // The security panel is left out because every layout shows it. The casts give the list
        // one element type, which a braced list needs.
        for (CConfigPageDlg* panel : {static_cast<CConfigPageDlg*>(wds), static_cast<CConfigPageDlg*>(survey),
                                      static_cast<CConfigPageDlg*>(clone)})
            if (std::find(l.panels.begin(), l.panels.end(), panel) == l.panels.end()) EXPECT_FALSE(Visible(panel));
        const CRect last = InPage(*l.panels.back());
        const CRect save = InPage(*page->GetDlgItem(IDC_WIRELESS_SAVE));
        EXPECT_EQ(save.left, last.right - 100);
        EXPECT_EQ(save.top, last.bottom + 2);
        EXPECT_EQ(page->m_pScroller->ContentWidth(), 600);
        // The scrolled height runs from the top of the basic panel to the bottom of Save, plus a
        // margin of 18. With the top at 10 and the bottom at 700 it is 708, so hiding a panel also
        // shortens the scroll range.
        EXPECT_EQ(page->m_pScroller->ContentHeight(), save.bottom - basic.top + 18);
    }
}

TEST_F(WirelessPageTest, ThePanelsAndMonitorsGoWithThePage) {
    // The handles are copied while the panels exist, since the panel pointers must not be followed
    // after the frame is gone.
    const HWND windows[] = {band->m_hWnd, wds->m_hWnd, survey->m_hWnd, auth->m_hWnd, clone->m_hWnd};
    // Drops the earlier calls, so the closes counted below belong to the destruction.
    apEmuClearJournals();
    frame->DestroyWindow();
    // Dropped so that nothing later uses the destroyed window.
    frame = nullptr;
    for (HWND window : windows) EXPECT_FALSE(::IsWindow(window));
    int monitorCloses = 0;
    // Each comparison adds 1 for a match and 0 otherwise.
    for (const std::string& call : Calls()) monitorCloses += call == "apSysMonitorClose";
    EXPECT_EQ(monitorCloses, 2) << "the site survey and MAC clone monitors";
}

}  // namespace
