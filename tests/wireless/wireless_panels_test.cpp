// The Basic Wireless page's band, WDS, site survey and MAC clone panels and
// the real security panels, in a page of their own inside the configuration
// window against an emulated device: the band panel's checks, collect,
// channel fill and width rule, the WDS peers, the survey rows and clicks,
// and the MAC clone rules and collect.
#include "PageWindowFixture.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "ChildPanels.h"
#include "ComboLists.h"
#include "ComboTexts.h"
#include "Screenshot.h"
#include "SiteSurveyDlg.h"
#include "Validators.h"
#include "WdsMacListDlg.h"
#include "WepKeyDlg.h"
#include "WirelessAuthDlg.h"
#include "WirelessBasicDlg.h"
#include "WirelessMacCloneDlg.h"
#include "WirelessPage.h"
#include "WpaDlg.h"
#include "WpaEnterpriseDlg.h"
#include "WpaPersonalDlg.h"
#include "wireless_test_res.h"

namespace {

const char kDevice[] = "127.0.0.66";
// These two texts must match the band template's width entries character for character, because
// the tests compare the selected text and do not look at an index.
// BandPanelStartsWithTheTemplatesEntries holds the same pair as "20MHz|Auto 20/40MHz".
const char kNarrow[] = "20MHz";
const char kAuto[] = "Auto 20/40MHz";
const char kInvalidMac[] = "Invalid Mac Address!";
const char kSameMac[] = "The same MAC address has been added!";
// Twelve zeros stand for "no address". A WDS field left empty is collected in this form, and
// SetMacClone leaves the edit's text alone when it is given this value.
const char kNoPeer[] = "000000000000";

// A page of its own holding the five panels of the Basic Wireless page. It
// answers the panels from the fields below and its band panel, and records
// the page operations they call.
class WirelessTestPage : public CTopPageDlg, public IWirelessPage {
public:
    // The page gets no parent here. The fixture passes g_pView to Create, and until that call has
    // run OnCreate the five panel pointers are null and the getters below must not be called.
    WirelessTestPage() : CTopPageDlg(IDD_WIRELESS_TEST_PAGE, nullptr) {}

    // Read from the band panel's list on each call, so a test can change the mode with a plain
    // SetCurSel and the panels see it at once, without a selection notification.
    int GetModeListIndex() override { return DialogList(*band, IDC_BASIC_MODE).GetCurSel(); }
    int GetChannel() override { return channel; }
    CComboBox* GetChannelWidthList() override { return &DialogList(*band, IDC_BASIC_WIDTH); }
    BOOL IsNarrowWidth() override { return band->m_nNarrowWidth; }
    BOOL IsLegacyMode() override { return legacy; }
    int GetMultiSsidEnabled() override { return 0; }
    int GetWirelessModeCode() override { return 6; }
    // Recorded and not carried out. The width list in these tests is therefore changed by the band
    // panel's own channel handler and by the tests, not by the page.
    void ApplyChannelWidthRules(int wepEnabled) override { widthRules.push_back(wepEnabled); }
    void AdjustLayout() override { ++layouts; }

    // These page operations keep their argument in call order and do nothing else. A test can
    // compare the whole vector, as with {1, 0} after picking "5GHz" and then "2.4GHz".
    void ApplyModeRules(int modeIndex) override { modeRules.push_back(modeIndex); }
    void SelectBand(int bandIndex) override { bandPicks.push_back(bandIndex); }
    void StartSurvey(int kind) override { surveys.push_back(kind); }
    CString GetCountryText() override { return country; }
    int GetApplicationIndex() override { return application; }
    int GetCurrentBand() override { return currentBand; }
    int GetBandCount() override { return bandCount; }
    CComboBox* GetAuthenticationList() override { return &DialogList(*auth, IDC_AUTH_KIND); }
    // The cipher list sits two levels down, in the WPA panel inside the personal panel inside the
    // security panel. The enterprise getter takes the same control ID from a different parent, so
    // the two lists must be reached through their own panels.
    CComboBox* GetPersonalCipherList() override { return &DialogList(*auth->m_pWpaPersonal->m_pWpa, IDC_WPA_CIPHER); }
    CComboBox* GetEnterpriseCipherList() override {
        return &DialogList(*auth->m_pWpaEnterprise->m_pWpa, IDC_WPA_CIPHER);
    }
    CButton* GetWepDisableButton() override {
        return static_cast<CButton*>(auth->m_pWepKey->GetDlgItem(IDC_WEP_DISABLE));
    }
    CWdsMacListDlg* GetWdsPanel() override { return wds; }
    CWirelessBasicDlg* GetBandPanel() override { return band; }

    BOOL BeforeSendGetPacket() override { return FALSE; }

    // Set in OnCreate and deleted in OnDestroy, so they are valid while the page's window exists.
    // The fixture keeps copies of the same pointers and does not delete them.
    CWirelessBasicDlg* band = nullptr;
    CWdsMacListDlg* wds = nullptr;
    CSiteSurveyDlg* survey = nullptr;
    CWirelessAuthDlg* auth = nullptr;
    CWirelessMacCloneDlg* clone = nullptr;

    // The answers the page gives when a panel asks. The defaults describe a page with two bands,
    // currently on band 1 and channel 6, with no country and no application index. Tests overwrite
    // them before the call that reads them.
    CString country;
    int application = -1;
    int channel = 6;
    int currentBand = 1;
    int bandCount = 2;
    BOOL legacy = FALSE;
    std::vector<int> widthRules;
    int layouts = 0;
    std::vector<int> modeRules;
    std::vector<int> bandPicks;
    std::vector<int> surveys;

protected:
    // The panels in the page's order of creation.
    int OnCreate(LPCREATESTRUCT cs) {
        // A return of -1 from WM_CREATE makes window creation fail, so the Create call in SetUp
        // gives FALSE and its assertion stops the test there. The base must succeed before the
        // device object is opened and the panels are built.
        if (CTopPageDlg::OnCreate(cs) == -1) return -1;
        m_hDeviceObj = apWirelessOpen(g_hPageSession, 0);
        // All five objects are constructed before the first one gets a window. A panel that asks
        // the page for another panel while its own window is being created then finds a pointer
        // that is not null, though the later panels have no window yet.
        band = new CWirelessBasicDlg(this, this);
        wds = new CWdsMacListDlg(this);
        survey = new CSiteSurveyDlg(this, this);
        auth = new CWirelessAuthDlg(this, this);
        clone = new CWirelessMacCloneDlg(this, this);
        // The && chain stops at the first panel that cannot be created, and the page then reports
        // failure for the whole set, so a test does not run with some panels missing.
        const bool created = band->Create(IDD_WIRELESS_BASIC, this) && wds->Create(IDD_WDS_MAC_LIST, this) &&
                             survey->Create(IDD_SITE_SURVEY, this) && auth->Create(IDD_WIRELESS_AUTH, this) &&
                             clone->Create(IDD_WIRELESS_MAC_CLONE, this);
        return created ? 0 : -1;
    }
    // The band panel, the WDS peers and the survey on the left; security and
    // MAC clone on the right.
    BOOL OnInitDialog() override {
        // Placing needs the panels' real window sizes, and these exist because OnCreate has
        // finished before WM_INITDIALOG arrives. Each left panel starts at the bottom of the one
        // above: with heights 200 and 100 the third panel would start at 300.
        CTopPageDlg::OnInitDialog();
        int left = 0;
        for (CConfigPageDlg* panel : {static_cast<CConfigPageDlg*>(band), static_cast<CConfigPageDlg*>(wds),
                                      static_cast<CConfigPageDlg*>(survey)})
            left = Place(panel, 0, left);
        // The inner call runs first: it places the security panel at the top of the right column
        // and returns its bottom, which becomes the top of the MAC clone panel.
        Place(clone, 600, Place(auth, 600, 0));
        return TRUE;
    }
    void OnDestroy() {
        // A parent gets WM_DESTROY before its children are destroyed, so the panels still have
        // their windows here. They go before the base handler runs, while the page they point back
        // to is still intact.
        DeletePanels(band, wds, survey, auth, clone);
        CTopPageDlg::OnDestroy();
    }

    DECLARE_MESSAGE_MAP()

private:
    // The bottom of the placed panel.
    static int Place(CConfigPageDlg* panel, int x, int y) {
        // GetWindowRect gives screen coordinates, but just the height is used, so no conversion is
        // needed. SetWindowPos takes x and y in the parent's client coordinates, and SWP_NOSIZE
        // makes it ignore the two zero sizes.
        CRect rect;
        panel->GetWindowRect(&rect);
        panel->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        return y + rect.Height();
    }
};

// OnCreate and OnDestroy run just because of these two entries. OnInitDialog is virtual and needs
// none.
BEGIN_MESSAGE_MAP(WirelessTestPage, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void SelectExact(CComboBox& list, const char* text) { ASSERT_GE(SelectExactText(list, text, -1), 0) << text; }

// ResetContent also drops the selection, so a caller must select an entry afterwards. The tests
// rely on the entries keeping the order given here: SelectChannel expects "11", "1", "2" at the
// indexes 0, 1 and 2.
void SetEntries(CComboBox& list, std::initializer_list<const char*> entries) {
    list.ResetContent();
    for (const char* entry : entries) list.AddString(entry);
}

// One access point in a form that does not depend on the record type, so the same table can fill
// both site and client survey records and the expected rows can be compared.
struct SurveyAp {
    int band;
    int channel;
    int rssi;
    const char* bssid;
    const char* security;
    const char* ssid;
};

// Records of either survey kind from a table.
template <class Record>
std::vector<Record> SurveyRecords(std::initializer_list<SurveyAp> aps) {
    // Record must have the six field names used below. The vector owns the records, and a
    // RecordCount merely points into it, so the vector has to stay alive until the panel has read
    // them.
    std::vector<Record> records(aps.size());
    size_t i = 0;
    for (const SurveyAp& ap : aps) {
        Record& r = records[i++];
        // Fields that the table does not set are zero in the record, so no leftover bytes can
        // reach the panel.
        std::memset(&r, 0, sizeof r);
        r.band = ap.band;
        r.channel = ap.channel;
        r.rssi = ap.rssi;
        PutField(r.bssid, ap.bssid);
        PutField(r.security, ap.security);
        PutField(r.ssid, ap.ssid);
    }
    return records;
}

class WirelessPanelsTest : public PageWindowFixture {
public:
    WirelessPanelsTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        page = new WirelessTestPage;
        // Create returns after OnCreate and OnInitDialog have both run, which is why the panel
        // pointers can be copied right below. If it fails, the assertion leaves SetUp and the
        // copies stay null.
        ASSERT_TRUE(page->Create(IDD_WIRELESS_TEST_PAGE, g_pView));
        // Above the view's own pages.
        page->SetWindowPos(nullptr, 0, 0, 1200, 980, SWP_SHOWWINDOW);
        band = page->band;
        wds = page->wds;
        survey = page->survey;
        auth = page->auth;
        clone = page->clone;
        // Message boxes recorded while the window and the panels started are dropped here, so a
        // test sees just the boxes its own steps cause.
        boxes.clear();
        boxCaptions.clear();
    }
    void TearDown() override {
        // The page is a child of the view, so it is taken down first, while the view and the
        // session that the base fixture set up still exist. The handle test covers a page whose
        // window was not created.
        if (page && page->m_hWnd) page->DestroyWindow();
        PageWindowFixture::TearDown();
    }

    static void ClickCheck(CWnd* panel, int id, bool on) {
        // CheckDlgButton changes the state without a BN_CLICKED, so the notification is sent by
        // hand. The order matters: the panel's handler must find the new state already in the
        // button.
        panel->CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(panel->GetDlgItem(id)->m_hWnd));
    }
    // A click in a list: the row selected (-1: none), then the click
    // notification.
    static void ClickRow(CWnd* panel, CListCtrl& list, int id, int row) {
        // Item -1 addresses the whole list, so the old selection is cleared first. Without this an
        // earlier click's row would stay selected, and a click with row -1 would not test an empty
        // selection.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        if (row >= 0) list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The notification is a bare NMHDR with no item number. The panel's handler therefore has
        // to take the row from the list's selection, which was set just before.
        NMHDR nm = {list.m_hWnd, static_cast<UINT_PTR>(id), static_cast<UINT>(NM_CLICK)};
        panel->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
    }
    void ClearBoxes() {
        boxes.clear();
        boxCaptions.clear();
    }

    // The WDS fields as the operator left them, 1 to 4.
    static const int kPeerIds[4];
    void PutPeers(std::initializer_list<const char*> texts) {
        // At most four texts, since i indexes kPeerIds without a check. Fewer than four leave the
        // remaining fields with the text they had.
        int i = 0;
        for (const char* text : texts) SetText(wds, kPeerIds[i++], text);
    }
    // The texts as shown, with colons. A field emptied by a zero entry reads as "", while a field
    // still in its start state reads as "00:00:00:00:00:00"; the tests tell the two apart.
    std::vector<std::string> Peers() {
        std::vector<std::string> texts;
        for (int id : kPeerIds) texts.push_back(Text(wds, id));
        return texts;
    }
    // The channel list as the page fills it for a mode list entry.
    void FillChannels(const char* mode, const char* channels, const char* wdsChannels = "") {
        CComboBox& modes = List(band, IDC_BASIC_MODE);
        // Modes that the template lacks, such as "AP Repeater" or "Bridge", are added on first
        // use. The selection must be in place before FillChannelList, which chooses between the
        // two channel texts by the selected mode. SetCurSel sends no notification, so no mode rule
        // is recorded.
        if (modes.FindStringExact(-1, mode) < 0) modes.AddString(mode);
        modes.SetCurSel(modes.FindStringExact(-1, mode));
        band->FillChannelList(channels, wdsChannels);
    }
    // A channel pick by the operator.
    void PickChannel(const char* channel) { Pick(band, IDC_BASIC_CHANNEL, channel); }
    CComboBox& Width() { return List(band, IDC_BASIC_WIDTH); }
    // A picture of the frame with some panels stacked below the view's
    // header, the others hidden, for a person to look at.
    void SaveScreenshot(const char* name, std::initializer_list<CConfigPageDlg*> shown) {
        // Hiding comes first because the page's own layout has placed the panels elsewhere, and
        // one left visible could cover the stack built below.
        for (CConfigPageDlg* panel : {static_cast<CConfigPageDlg*>(band), static_cast<CConfigPageDlg*>(wds),
                                      static_cast<CConfigPageDlg*>(survey), static_cast<CConfigPageDlg*>(auth),
                                      static_cast<CConfigPageDlg*>(clone)})
            panel->ShowWindow(SW_HIDE);
        int y = 28;
        for (CConfigPageDlg* panel : shown) {
            CRect rect;
            panel->GetWindowRect(&rect);
            panel->SetWindowPos(nullptr, 4, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
            y += rect.Height();
        }
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        // Lets the waiting paint messages run before the window is captured. The assertions after
        // it end this helper and mark the test as failed, but the calling test goes on with its
        // next statement.
        testing_support::PumpFor(200);
        host::WindowImage image;
        ASSERT_TRUE(host::CaptureWindow(frame->m_hWnd, image));
        ASSERT_TRUE(host::SavePng(image, testing_support::ProgramFolder() + name));
    }

    // Copies of the page's pointers, taken in SetUp so that tests can name a panel directly. They
    // must not be used after the page's window has been destroyed.
    WirelessTestPage* page = nullptr;
    CWirelessBasicDlg* band = nullptr;
    CWdsMacListDlg* wds = nullptr;
    CSiteSurveyDlg* survey = nullptr;
    CWirelessAuthDlg* auth = nullptr;
    CWirelessMacCloneDlg* clone = nullptr;
};

// The order gives the field numbers: a test that expects the focus in field 3 looks up index 2
// here.
const int WirelessPanelsTest::kPeerIds[4] = {IDC_WDS_PEER1, IDC_WDS_PEER2, IDC_WDS_PEER3, IDC_WDS_PEER4};

// ---------------------------------------------------------------------------
// Band panel: the template's lists and the start

TEST_F(WirelessPanelsTest, BandPanelStartsWithTheTemplatesEntries) {
    // The order of these entries is part of the contract, since other code works with the index:
    // "5GHz" is reported to the page as 1 and "Wireless Client" as 3. The channels 1 to 3 are
    // placeholders until FillChannelList replaces them.
    EXPECT_EQ(Joined(List(band, IDC_BASIC_BAND)), "2.4GHz|5GHz");
    EXPECT_EQ(Joined(List(band, IDC_BASIC_MODE)), "Access Point|WDS with AP|WDS|Wireless Client");
    EXPECT_EQ(Joined(List(band, IDC_BASIC_VISIBILITY)), "Enable|Disable");
    EXPECT_EQ(Joined(List(band, IDC_BASIC_AUTO_CHANNEL)), "Enable|Disable");
    EXPECT_EQ(Joined(List(band, IDC_BASIC_CHANNEL)), "1|2|3");
    EXPECT_EQ(Joined(Width()), "20MHz|Auto 20/40MHz");
    EXPECT_EQ(Selected(List(band, IDC_BASIC_BAND)), "2.4GHz");
    EXPECT_EQ(Selected(List(band, IDC_BASIC_MODE)), "Access Point");
    EXPECT_EQ(Text(band, IDC_BASIC_SSID), "Default");
    // The limit applies to typing and pasting. Text set by the program is not cut, which is how
    // the SSID test can put 33 characters into this field and reach the length check.
    EXPECT_EQ(band->GetDlgItem(IDC_BASIC_SSID)->SendMessage(EM_GETLIMITTEXT), 32);
    EXPECT_EQ(Selected(List(band, IDC_BASIC_AUTO_CHANNEL)), "Enable");
    EXPECT_FALSE(Enabled(band, IDC_BASIC_CHANNEL)) << "automatic channel holds the channel list";
}

TEST_F(WirelessPanelsTest, BandAndModePicksGoToThePage) {
    // The list's index is passed on unchanged, one call for each pick. The empty survey vector at
    // the end shows that picking a mode, even a client or WDS mode, does not start a scan.
    Pick(band, IDC_BASIC_BAND, "5GHz");
    Pick(band, IDC_BASIC_BAND, "2.4GHz");
    EXPECT_EQ(page->bandPicks, (std::vector<int>{1, 0}));
    Pick(band, IDC_BASIC_MODE, "Wireless Client");
    Pick(band, IDC_BASIC_MODE, "WDS with AP");
    EXPECT_EQ(page->modeRules, (std::vector<int>{3, 1}));
    EXPECT_TRUE(page->surveys.empty());
}

// ---------------------------------------------------------------------------
// CollectSettings

TEST_F(WirelessPanelsTest, SsidChecksRefuseInTheirOrder) {
    // The checks run in the order of these texts: length, blank, ASCII, edge blanks. Cases with
    // two defects prove the order. One blank, 31 letters and one byte outside ASCII make 33
    // characters and give the length message; " caf\xe9" is short enough, so the ASCII check
    // answers before the edge check.
    const char kTooLong[] = "Enter no more than 32 characters.";
    const char kBlank[] = "The filed can not be blank";
    const char kNotAscii[] = "There are some invalid characters !";
    const char kEdgeBlank[] = "The first character and last character can't be blank.";
    struct Case {
        const char* name;
        std::string ssid;
        const char* message;
    };
    const Case cases[] = {
        {"33 characters", std::string(33, 'a'), kTooLong},
        {"33 characters with an edge blank outside ASCII", " " + std::string(31, 'a') + "\xe9", kTooLong},
        {"empty", "", kBlank},
        {"only blanks", "   ", kBlank},
        {"a character outside ASCII", "caf\xe9", kNotAscii},
        {"outside ASCII with an edge blank", " caf\xe9", kNotAscii},
        {"a blank at the start", " office", kEdgeBlank},
        {"a blank at the end", "office ", kEdgeBlank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoxes();
        SetText(band, IDC_BASIC_SSID, c.ssid.c_str());
        WirelessBandSettings settings;
        // Marker values. A refused collect must leave the structure as it was, so both have to be
        // found again afterwards.
        settings.ssid = "kept";
        settings.channel = 77;
        EXPECT_EQ(band->CollectSettings(&settings), 0);
        EXPECT_EQ(boxes, std::vector<std::string>{c.message});
        EXPECT_EQ(FocusedItem(band), IDC_BASIC_SSID);
        EXPECT_EQ(settings.ssid, "kept");
        EXPECT_EQ(settings.channel, 77);
    }
    // The boundary: 33 characters were refused above and 32 pass. A null target is answered with
    // 0, the same value as a refusal.
    SetText(band, IDC_BASIC_SSID, std::string(32, 'a').c_str());
    WirelessBandSettings settings;
    EXPECT_EQ(band->CollectSettings(&settings), 1) << "32 characters pass";
    EXPECT_EQ(band->CollectSettings(nullptr), 0);
}

TEST_F(WirelessPanelsTest, CollectSettingsGivesEveryField) {
    // The inputs are list indexes and the results are device values, and the two differ. Band
    // index 1 gives band 2; visibility index 1, "Disable", gives broadcast 0; automatic channel
    // index 0, "Enable", gives 1.
    struct Row {
        int bandIndex;
        const char* ssid;
        int visibility;
        int autoChannel;
        const char* channel;
        int width;
        const char* mode;
        WirelessBandSettings expected;
    };
    // The first row traced: band index 1 gives 2, "WDS" gives kApModeWds, visibility 1 gives 0,
    // channel text "44" gives 44, automatic channel 1 gives 0 and width index 1 gives the
    // automatic width code.
    const Row rows[] = {
        {1, "Office AP", 1, 1, "44", 1, "WDS", {2, kApModeWds, "Office AP", 0, 44, 0, kWidthAuto20To40MHz}},
        {0, "Default", 0, 0, "11", 0, "Wireless Client", {1, kApModeClient, "Default", 1, 11, 1, kWidth20MHz}},
        {0, "x", 0, 1, "6", 2, "Access Point", {1, kApModeAccessPoint, "x", 1, 6, 0, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ssid);
        SetEntries(List(band, IDC_BASIC_CHANNEL), {"1", "6", "11", "36", "44"});
        // The third entry makes index 2 selectable. Its text has no meaning for the result: the
        // width code follows the index, so index 2 gives 3 even though the text starts with
        // "20MHz".
        SetEntries(Width(), {kNarrow, kAuto, "20MHz (third)"});
        // SetCurSel notifies nobody, so no handler has run when the settings are collected.
        // CollectSettings has to read the current state of the controls itself.
        List(band, IDC_BASIC_BAND).SetCurSel(r.bandIndex);
        List(band, IDC_BASIC_VISIBILITY).SetCurSel(r.visibility);
        List(band, IDC_BASIC_AUTO_CHANNEL).SetCurSel(r.autoChannel);
        SelectExact(List(band, IDC_BASIC_CHANNEL), r.channel);
        Width().SetCurSel(r.width);
        SelectExact(List(band, IDC_BASIC_MODE), r.mode);
        SetText(band, IDC_BASIC_SSID, r.ssid);
        WirelessBandSettings settings;
        ASSERT_EQ(band->CollectSettings(&settings), 1);
        EXPECT_EQ(settings.band, r.expected.band);
        EXPECT_EQ(settings.apMode, r.expected.apMode);
        EXPECT_EQ(settings.ssid, r.expected.ssid);
        EXPECT_EQ(settings.broadcast, r.expected.broadcast);
        EXPECT_EQ(settings.channel, r.expected.channel);
        EXPECT_EQ(settings.autoChannel, r.expected.autoChannel);
        EXPECT_EQ(settings.widthCode, r.expected.widthCode);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(WirelessPanelsTest, TheModeGoesByItsTrimmedTextAndUnknownsKeepTheOldValue) {
    struct Row {
        const char* text;
        int mode;  // -1: the old value stays
    };
    // Blanks at the ends are ignored, but the rest must match in full and in case. "Repeater" is
    // not taken for "AP Repeater", and "wds" is not taken for "WDS"; both give -1.
    const Row rows[] = {{"Access Point", 0}, {"  WDS with AP ", 1}, {"WDS", 2},  {"Wireless Client", 3},
                        {"AP Repeater", 4},  {" AP Repeater", 4},   {"Repeater", -1}, {"wds", -1}};
    CComboBox& modes = List(band, IDC_BASIC_MODE);
    modes.ResetContent();
    for (const Row& r : rows) modes.AddString(r.text);
    for (int i = 0; i < static_cast<int>(sizeof rows / sizeof rows[0]); ++i) {
        SCOPED_TRACE(rows[i].text);
        // Selected by position, because the list's own text search ignores case and would find
        // "WDS" when asked for "wds". This needs the list to keep the order in which the rows were
        // added.
        modes.SetCurSel(i);
        WirelessBandSettings settings;
        // A value that no known mode has. Finding 9 again means the unknown text left the field
        // alone and was not turned into a default.
        settings.apMode = 9;
        ASSERT_EQ(band->CollectSettings(&settings), 1);
        EXPECT_EQ(settings.apMode, rows[i].mode < 0 ? 9 : rows[i].mode);
        EXPECT_EQ(CWirelessBasicDlg::ApModeOfText(rows[i].text), rows[i].mode);
    }
    // With no mode selected and an empty channel list the collect still succeeds. It leaves both
    // fields at the caller's values, so a caller has to fill the structure with usable values
    // beforehand.
    modes.SetCurSel(-1);
    WirelessBandSettings settings;
    settings.apMode = 9;
    settings.channel = 77;
    List(band, IDC_BASIC_CHANNEL).ResetContent();
    ASSERT_EQ(band->CollectSettings(&settings), 1);
    EXPECT_EQ(settings.apMode, 9) << "no mode selected";
    EXPECT_EQ(settings.channel, 77) << "no channel entry";
}

// ---------------------------------------------------------------------------
// Channel list

TEST_F(WirelessPanelsTest, FillChannelListTakesTheModesListText) {
    struct Row {
        const char* mode;
        const char* channels;
        const char* wdsChannels;
        const char* country;
        int application;
        int bandIndex;
        int channel;
        const char* entries;
        const char* selected;
    };
    // The two WDS modes take the WDS channels if there are some, and the full list if that text is
    // empty. A channel missing from the list falls back to the first entry: WDS with "1 6" and
    // channel 2 selects "1". An unknown mode such as "Bridge" leaves the list empty, even after an
    // earlier fill. The last three rows each break one condition of the "JP" rule: application,
    // band, country.
    const Row rows[] = {
        {"Access Point", "1 2 3 6 11", "1 6", "", -1, 0, 6, "1|2|3|6|11", "6"},
        {"WDS with AP", "1 2 3 6 11", "1 6", "", -1, 0, 6, "1|6", "6"},
        {"WDS", "1 2 3 6 11", "1 6", "", -1, 0, 2, "1|6", "1"},
        {"Wireless Client", "1 2 3 6 11", "1 6", "", -1, 0, 11, "1|2|3|6|11", "11"},
        {"AP Repeater", " 1 2 3 6 11 ", "1 6", "", -1, 0, 3, "1|2|3|6|11", "3"},
        {"WDS", "1 2 3 6 11", "", "", -1, 0, 6, "1|2|3|6|11", "6"},
        {"WDS with AP", "36 40 44", "", "", -1, 1, 44, "36|40|44", "44"},
        {"Bridge", "1 2 3 6 11", "1 6", "", -1, 0, 6, "", ""},
        // The outdoor application of "JP" on 5 GHz: the channel list text's
        // channels above 99, in every mode.
        {"Access Point", "36 40 99 100 104 140", "", "JP", 1, 1, 104, "100|104|140", "104"},
        {"WDS", "36 40 100 104 140", "36 40", "JP", 1, 1, 36, "100|104|140", "100"},
        {"Access Point", "36 40 100", "", "JP", 0, 1, 36, "36|40|100", "36"},
        {"Access Point", "1 6 100", "", "JP", 1, 0, 1, "1|6|100", "1"},
        {"Access Point", "36 40 100", "", "KR", 1, 1, 40, "36|40|100", "40"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.mode) + " " + r.country + " " + r.channels);
        // The panel asks the page for these three answers during the fill and takes the band from
        // its own list, so all of them must be set before FillChannels.
        page->country = r.country;
        page->application = r.application;
        page->channel = r.channel;
        List(band, IDC_BASIC_BAND).SetCurSel(r.bandIndex);
        FillChannels(r.mode, r.channels, r.wdsChannels);
        EXPECT_EQ(Joined(List(band, IDC_BASIC_CHANNEL)), r.entries);
        EXPECT_EQ(Selected(List(band, IDC_BASIC_CHANNEL)), r.selected);
    }
}

TEST_F(WirelessPanelsTest, SelectChannelTakesTheExactEntryOrTheFirst) {
    struct Row {
        int channel;
        int index;
    };
    // "11" stands before "1" on purpose: a search by prefix would answer channel 1 with index 0,
    // while the exact match is at index 1. The channels 5 and 0 are not in the list and give the
    // first entry.
    const Row rows[] = {{1, 1}, {11, 0}, {2, 2}, {5, 0}, {0, 0}};
    SetEntries(List(band, IDC_BASIC_CHANNEL), {"11", "1", "2"});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.channel);
        band->SelectChannel(r.channel);
        EXPECT_EQ(List(band, IDC_BASIC_CHANNEL).GetCurSel(), r.index);
    }
}

TEST_F(WirelessPanelsTest, TheChannelListIsEnabledExactlyWithAutoChannelDisable) {
    SetText(band, IDC_BASIC_SSID, "");  // a list change checks no SSID
    Pick(band, IDC_BASIC_AUTO_CHANNEL, "Disable");
    EXPECT_TRUE(Enabled(band, IDC_BASIC_CHANNEL));
    EXPECT_EQ(band->m_nAutoChannelIndex, 1);
    Pick(band, IDC_BASIC_AUTO_CHANNEL, "Enable");
    EXPECT_FALSE(Enabled(band, IDC_BASIC_CHANNEL));
    EXPECT_TRUE(boxes.empty());
    // ApplyAutoChannel works from the member and not from the list's selection, so the test can
    // give it values that the list cannot. Index 0 disables the channel list; 1, 2 and -1 enable
    // it.
    for (int index : {1, 0, 2, -1}) {
        band->m_nAutoChannelIndex = index;
        band->ApplyAutoChannel();
        EXPECT_EQ(Enabled(band, IDC_BASIC_CHANNEL), index != 0) << index;
    }
}

// ---------------------------------------------------------------------------
// The channel pick's width rule

TEST_F(WirelessPanelsTest, AChannelPickAppliesTheWidthRules) {
    // The security states that the width rule depends on. TKIP and AES are kept apart for both WPA
    // kinds, because TKIP forces the narrow width and AES does not.
    enum Security { kNone, kWepOn, kPersonalTkip, kPersonalAes, kEnterpriseTkip, kEnterpriseAes, k8021x, kShared };
    struct Row {
        const char* name;
        const char* channel;
        const char* country;
        int narrow;
        Security security;
        BOOL legacy;
        int modeIndex;
        int storedWidth;
        const char* width;
        bool enabled;
    };
    // A free channel restores the stored index, and index 2, which the two-entry list lacks, gives
    // the first entry. A restricted channel, the narrow flag, WEP, shared key, TKIP, 802.1x or
    // legacy mode selects "20MHz" and disables the list. Modes 3 and 4 select the automatic width
    // and disable the list. Their stored index 0 shows that the result does not come from storage,
    // and channel 165 does not change it, but legacy mode still forces "20MHz".
    const Row rows[] = {
        {"a free channel", "6", "", 0, kNone, FALSE, 0, 1, kAuto, true},
        {"a free channel, stored index 2", "6", "", 0, kNone, FALSE, 0, 2, kNarrow, true},
        {"channel 12", "12", "", 0, kNone, FALSE, 0, 1, kNarrow, false},
        {"channel 13", "13", "", 0, kNone, FALSE, 0, 1, kNarrow, false},
        {"channel 140", "140", "", 0, kNone, FALSE, 0, 1, kNarrow, false},
        {"channel 165", "165", "", 0, kNone, FALSE, 0, 1, kNarrow, false},
        {"124 in KR", "124", "KR", 0, kNone, FALSE, 0, 1, kNarrow, false},
        {"124 in AU", "124", "AU", 0, kNone, FALSE, 0, 1, kAuto, true},
        {"116 in AU", "116", "AU", 0, kNone, FALSE, 0, 1, kNarrow, false},
        {"56 in TW", "56", "TW", 0, kNone, FALSE, 0, 1, kNarrow, false},
        {"56 elsewhere", "56", "US", 0, kNone, FALSE, 0, 1, kAuto, true},
        {"narrow flag 1", "6", "", 1, kNone, FALSE, 0, 1, kNarrow, false},
        {"WEP on", "6", "", 0, kWepOn, FALSE, 0, 1, kNarrow, false},
        {"Shared key", "6", "", 0, kShared, FALSE, 0, 1, kNarrow, false},
        {"WPA-Personal TKIP", "6", "", 0, kPersonalTkip, FALSE, 0, 1, kNarrow, false},
        {"WPA-Personal AES", "6", "", 0, kPersonalAes, FALSE, 0, 1, kAuto, true},
        {"WPA-Enterprise TKIP", "6", "", 0, kEnterpriseTkip, FALSE, 0, 1, kNarrow, false},
        {"WPA-Enterprise AES", "6", "", 0, kEnterpriseAes, FALSE, 0, 1, kAuto, true},
        {"802.1x", "6", "", 0, k8021x, FALSE, 0, 1, kNarrow, false},
        {"legacy mode", "6", "", 0, kNone, TRUE, 0, 1, kNarrow, false},
        {"Wireless Client", "6", "", 0, kNone, FALSE, 3, 0, kAuto, false},
        {"AP Repeater on channel 165", "165", "", 0, kNone, FALSE, 4, 0, kAuto, false},
        {"Wireless Client in legacy mode", "6", "", 0, kNone, TRUE, 3, 1, kNarrow, false},
    };
    CComboBox& modes = List(band, IDC_BASIC_MODE);
    // The template has four modes, so this entry gets index 4, the index used by the repeater row
    // below.
    modes.AddString("AP Repeater");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        switch (r.security) {
        case kNone:
            Pick(auth, IDC_AUTH_KIND, "Open System");
            // The security panels keep their state from row to row. WEP has to be switched off
            // here explicitly, or the rows after "WEP on" would still be narrow for that reason.
            Choose(auth->m_pWepKey, IDC_WEP_DISABLE, IDC_WEP_ENABLE);
            break;
        case kWepOn:
            Pick(auth, IDC_AUTH_KIND, "Open System");
            Choose(auth->m_pWepKey, IDC_WEP_ENABLE, IDC_WEP_DISABLE);
            break;
        case kShared: Pick(auth, IDC_AUTH_KIND, "Shared key"); break;
        case kPersonalTkip:
        case kPersonalAes:
            Pick(auth, IDC_AUTH_KIND, "WPA-Personal");
            Pick(auth->m_pWpaPersonal->m_pWpa, IDC_WPA_CIPHER, r.security == kPersonalTkip ? "TKIP" : "AES");
            break;
        case kEnterpriseTkip:
        case kEnterpriseAes:
            Pick(auth, IDC_AUTH_KIND, "WPA-Enterprise");
            Pick(auth->m_pWpaEnterprise->m_pWpa, IDC_WPA_CIPHER, r.security == kEnterpriseTkip ? "TKIP" : "AES");
            break;
        case k8021x: Pick(auth, IDC_AUTH_KIND, "802.1x"); break;
        }
        // Set after the security picks and before the channel pick, because the pick's handler
        // works out the width from these values. Each row sets all of them, so nothing carries
        // over from the row before.
        page->country = r.country;
        page->legacy = r.legacy;
        band->m_nNarrowWidth = r.narrow;
        band->m_nWidthIndex = r.storedWidth;
        modes.SetCurSel(r.modeIndex);
        // Refilling clears the selection, so each pick is a new choice even when two rows use the
        // same channel. The list has to contain every channel named in the rows.
        SetEntries(List(band, IDC_BASIC_CHANNEL), {"1", "6", "12", "13", "56", "116", "124", "140", "165"});
        PickChannel(r.channel);
        // Forcing the narrow width selects an entry and disables the list but does not remove the
        // other entry. The next free channel can then go back to the automatic width.
        EXPECT_EQ(Joined(Width()), "20MHz|Auto 20/40MHz");
        EXPECT_EQ(Selected(Width()), r.width);
        EXPECT_EQ(Width().IsWindowEnabled() != FALSE, r.enabled);
    }
    EXPECT_TRUE(page->modeRules.empty()) << "setting the mode list calls no mode rules";
}

// ---------------------------------------------------------------------------
// WDS peers

TEST_F(WirelessPanelsTest, TheWdsPanelShowsFourResetFields) {
    const int allIds[] = {IDC_WDS_PEER1, IDC_WDS_PEER2, IDC_WDS_PEER3, IDC_WDS_PEER4,
                          IDC_WDS_PEER5, IDC_WDS_PEER6, IDC_WDS_PEER7, IDC_WDS_PEER8};
    // All eight fields exist and are reset, but fields 5 to 8 and their labels are hidden. The
    // limit of 17 is twelve digits and five colons. The edit size is checked in pixels and so does
    // not follow the template's units.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        CWnd* edit = wds->GetDlgItem(allIds[i]);
        EXPECT_EQ(Text(wds, allIds[i]), "00:00:00:00:00:00");
        EXPECT_EQ(edit->SendMessage(EM_GETLIMITTEXT), 17);
        CRect rect;
        edit->GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), 110);
        EXPECT_EQ(rect.Height(), 20);
        EXPECT_EQ(Shown(wds, allIds[i]), i < 4);
    }
    for (int id : {IDC_WDS_PEER_LABEL5, IDC_WDS_PEER_LABEL6, IDC_WDS_PEER_LABEL7, IDC_WDS_PEER_LABEL8})
        EXPECT_FALSE(Shown(wds, id)) << id;
    // The template's sizes, 25 pixels shorter.
    CRect panelTemplate(0, 0, 390, 72), groupTemplate(0, 0, 378, 66);
    ::MapDialogRect(wds->m_hWnd, &panelTemplate);
    ::MapDialogRect(wds->m_hWnd, &groupTemplate);
    // The template sizes above are dialog units, and MapDialogRect turns them into pixels for this
    // dialog's font. The 25 is in pixels, so it is subtracted after the conversion.
    CRect panel, group;
    wds->GetWindowRect(&panel);
    wds->GetDlgItem(IDC_WDS_PEER_GROUP)->GetWindowRect(&group);
    EXPECT_EQ(panel.Height(), panelTemplate.Height() - 25);
    EXPECT_EQ(group.Height(), groupTemplate.Height() - 25);
    EXPECT_EQ(panel.Width(), panelTemplate.Width());
    EXPECT_TRUE(wds->m_bValidate);
}

TEST_F(WirelessPanelsTest, ADeviceListIsShownAndCollectedUnchanged) {
    const char kList[] = "AABBCCDDEEFF 000000000000 000000000000 000000000000";
    // A zero entry is shown as an empty field, while m_strEntries keeps the device's digits.
    // Collecting removes the colons and writes an empty field as twelve zeros, so an unchanged
    // list comes back exactly as it was sent.
    wds->FillPeerList(kList);
    EXPECT_EQ(Peers(), (std::vector<std::string>{"AA:BB:CC:DD:EE:FF", "", "", ""}));
    EXPECT_EQ(wds->m_strEntries[0], "AABBCCDDEEFF");
    EXPECT_EQ(wds->m_strEntries[3], kNoPeer);
    CString collected;
    ASSERT_EQ(wds->CollectPeerList(collected), 1);
    EXPECT_EQ(collected, kList);
    EXPECT_TRUE(boxes.empty());

    // Four addresses, trailing blanks and a fifth entry.
    wds->FillPeerList("001122334455 00112233445A 00112233445B 00112233445C 00112233445D   ");
    ASSERT_EQ(wds->CollectPeerList(collected), 1);
    EXPECT_EQ(collected, "001122334455 00112233445A 00112233445B 00112233445C");
}

TEST_F(WirelessPanelsTest, AShorterListKeepsTheOtherFields) {
    wds->FillPeerList("001122334455 00112233445A 00112233445B 00112233445C");
    // The second list has two entries and overwrites two fields. Fields 3 and 4 keep the first
    // list's addresses, and the next collect sends them again, so a caller that wants them cleared
    // has to pass four entries.
    wds->FillPeerList("0A0B0C0D0E0F 000000000000");
    EXPECT_EQ(Peers(), (std::vector<std::string>{"0A:0B:0C:0D:0E:0F", "", "00:11:22:33:44:5B", "00:11:22:33:44:5C"}));
    CString collected;
    ASSERT_EQ(wds->CollectPeerList(collected), 1);
    EXPECT_EQ(collected, "0A0B0C0D0E0F 000000000000 00112233445B 00112233445C");
}

TEST_F(WirelessPanelsTest, CollectPeerListRefusals) {
    struct Case {
        const char* name;
        std::vector<const char*> fields;
        const char* message;
        const char* caption;  // null: the application's
        int focus;            // the field, 0 for none
    };
    // Empty and all-zero fields both count as no address, and a set of four of them is refused.
    // They are not compared as duplicates, or the cases with two empty fields would give that
    // message. 01:00:5E:00:00:01 is refused because the lowest bit of its first byte marks a
    // multicast address.
    const Case cases[] = {
        {"all four empty", {"", "", "", ""}, "Please input Mac Address!", nullptr, 0},
        {"all four zero", {"00:00:00:00:00:00", "", "00:00:00:00:00:00", ""}, "Please input Mac Address!", nullptr, 0},
        {"two equal addresses", {"00:11:22:33:44:55", "", "00:11:22:33:44:55", ""}, kSameMac, "Warning", 0},
        {"a multicast address", {"00:11:22:33:44:55", "", "01:00:5E:00:00:01", ""}, kInvalidMac, nullptr, 3},
        {"a digit that is not hexadecimal", {"00:11:22:33:44:5G", "", "", ""}, kInvalidMac, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoxes();
        // Gives m_strEntries a known content before the fields are changed. Finding the first of
        // these addresses there after the refusal shows that the entries are not updated until a
        // collect succeeds.
        wds->FillPeerList("00AA00AA00AA 00AA00AA00AB 00AA00AA00AC 00AA00AA00AD");
        int i = 0;
        for (const char* text : c.fields) SetText(wds, kPeerIds[i++], text);
        CString collected = "untouched";
        // No case expects the focus in field 4. Putting it there first means that a later focus in
        // field 1 or 3 was moved by the collect.
        wds->GetDlgItem(IDC_WDS_PEER4)->SetFocus();
        EXPECT_EQ(wds->CollectPeerList(collected), 0);
        EXPECT_EQ(collected, "untouched");
        EXPECT_EQ(boxes, std::vector<std::string>{c.message});
        if (c.caption) {
            EXPECT_EQ(boxCaptions.front(), c.caption);
        } else {
            EXPECT_NE(boxCaptions.front(), "Warning");
        }
        if (c.focus) {
            EXPECT_EQ(FocusedItem(wds), kPeerIds[c.focus - 1]);
        }
        EXPECT_EQ(wds->m_strEntries[0], "00AA00AA00AA") << "a refusal keeps the entries";
    }
}

TEST_F(WirelessPanelsTest, WithoutValidationOnlyDuplicatesAreRefused) {
    CString collected;
    // With the flag off, the check for an empty set and the check of each address are skipped, but
    // the comparison for duplicates stays. The survey's click handler depends on this to collect
    // fields the operator has not finished.
    wds->m_bValidate = FALSE;
    PutPeers({"", "", "", ""});
    ASSERT_EQ(wds->CollectPeerList(collected), 1);
    EXPECT_EQ(collected, "000000000000 000000000000 000000000000 000000000000");
    PutPeers({"01:00:5E:00:00:01", "", "", ""});
    ASSERT_EQ(wds->CollectPeerList(collected), 1);
    EXPECT_EQ(collected, "01005E000001 000000000000 000000000000 000000000000");
    EXPECT_TRUE(boxes.empty());
    PutPeers({"00:11:22:33:44:55", "00:11:22:33:44:55", "", ""});
    EXPECT_EQ(wds->CollectPeerList(collected), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{kSameMac});
    EXPECT_EQ(boxCaptions, std::vector<std::string>{"Warning"});
}

// A device entry that is not 12 digits shows as a short text; its digits are
// read only within the text, and the Save refuses it.
TEST_F(WirelessPanelsTest, AShortDeviceEntryIsRefused) {
    struct Digits {
        const char* text;
        const char* digits;
    };
    // Characters are dropped by position, at indexes 2, 5, 8 and so on, and not because they are
    // colons. In "00:11::::" the colons at 2, 5 and 8 go and those at 6 and 7 stay, which gives
    // "0011::".
    const Digits digits[] = {
        {"00:11:22:33:44:55", "001122334455"}, {"00:11::::", "0011::"}, {"00:11", "0011"}, {"0", "0"}, {"", ""},
    };
    for (const Digits& d : digits) EXPECT_EQ(MacTextToHexDigits(d.text), d.digits) << d.text;

    // The display puts five colons between six pairs of digits, and here four pairs are empty,
    // hence "00:11::::". Read back, this is not twelve hexadecimal digits, so the collect refuses
    // it and moves the focus to the field.
    wds->FillPeerList("0011 000000000000 000000000000 000000000000");
    EXPECT_EQ(Text(wds, IDC_WDS_PEER1), "00:11::::");
    CString collected;
    EXPECT_EQ(wds->CollectPeerList(collected), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{kInvalidMac});
    EXPECT_EQ(FocusedItem(wds), IDC_WDS_PEER1);
}

// ---------------------------------------------------------------------------
// Site survey

TEST_F(WirelessPanelsTest, SurveyListHasFiveCentredColumns) {
    CListCtrl& list = survey->m_wndList;
    EXPECT_EQ(ColumnsOf(list), (std::vector<ShownColumn>{{"CH", 60, LVCFMT_CENTER},
                                                         {"RSSI", 60, LVCFMT_CENTER},
                                                         {"BSSID", 120, LVCFMT_CENTER},
                                                         {"Security", 60, LVCFMT_CENTER},
                                                         {"SSID", 60, LVCFMT_CENTER}}));
    // Masked to the two styles of interest, so other extended styles do not affect the result.
    EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_EQ(list.GetHeaderCtrl()->GetStyle() & HDS_BUTTONS, 0u) << "a flat header";
}

TEST_F(WirelessPanelsTest, ScanPicksTheKindByModeAndTheBandFilter) {
    struct Row {
        int mode;
        int kindBefore;
        int kind;
    };
    // WDS modes 1 and 2 scan with kind 0, and modes 3 and 4 with kind 1. Mode 0 has no kind of its
    // own and repeats the one before. KeepApMode just stores the mode; the kind is worked out when
    // the scan button is clicked.
    const Row rows[] = {{1, 1, 0}, {2, 1, 0}, {3, 0, 1}, {4, 0, 1}, {0, 1, 1}, {0, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        page->surveys.clear();
        survey->m_nScanKind = r.kindBefore;
        survey->KeepApMode(r.mode);
        EXPECT_EQ(survey->m_nScanKind, r.kindBefore) << "keeping the mode scans nothing";
        Click(survey, IDC_SURVEY_SCAN);
        EXPECT_EQ(survey->m_nScanKind, r.kind);
        EXPECT_EQ(page->surveys, std::vector<int>{r.kind});
    }
    struct Filter {
        int bandCount;
        int currentBand;
        int filter;
    };
    // With one band the filter is 1 even if the page says that the current band is 2. With two
    // bands the filter is the current band.
    const Filter filters[] = {{1, 2, 1}, {1, 1, 1}, {2, 2, 2}, {2, 1, 1}};
    survey->KeepApMode(1);
    for (const Filter& f : filters) {
        page->bandCount = f.bandCount;
        page->currentBand = f.currentBand;
        Click(survey, IDC_SURVEY_SCAN);
        EXPECT_EQ(survey->m_nBandFilter, f.filter) << f.bandCount << " " << f.currentBand;
    }
}

TEST_F(WirelessPanelsTest, SurveyRecordsOfTheFilterBandAreListed) {
    const std::initializer_list<SurveyAp> aps = {
        {1, 6, -52, "0011223344AA", "WPA2-PSK", "north"},
        {2, 36, 70, "0011223344BB", "None", "south"},
        {1, 11, 0, "0011223344CC", "WEP", "east"},
    };
    // The same access points in both record layouts. The two counts below point into these
    // vectors, which therefore have to live until the last fill.
    auto sites = SurveyRecords<SiteSurveyRecord>(aps);
    auto clients = SurveyRecords<ClientSurveyRecord>(aps);
    const RecordCount siteCount = {3, sites.data()};
    const RecordCount clientCount = {3, clients.data()};
    struct Row {
        int kind;
        int filter;
        const char* rows;
    };
    // Both kinds must give the same rows. The strength is shown as it arrives, whether negative,
    // positive or zero, and records of the other band are left out.
    const Row rows[] = {
        {kSurveySite, 1, "6|-52|0011223344AA|WPA2-PSK|north\n11|0|0011223344CC|WEP|east"},
        {kSurveySite, 2, "36|70|0011223344BB|None|south"},
        {kSurveyClient, 1, "6|-52|0011223344AA|WPA2-PSK|north\n11|0|0011223344CC|WEP|east"},
        {kSurveyClient, 2, "36|70|0011223344BB|None|south"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + " band " + std::to_string(r.filter));
        survey->ClearList();
        // A RecordCount does not say which record type it points to. The panel takes the layout
        // from m_nScanKind, so the kind has to be set to match the records before the fill.
        survey->m_nScanKind = r.kind;
        survey->m_nBandFilter = r.filter;
        survey->FillSurveyList(r.kind == kSurveySite ? siteCount : clientCount);
        EXPECT_EQ(Rows(survey->m_wndList, 5), r.rows);
    }
    // The list appends; a survey without records leaves it as it was.
    survey->FillSurveyList(RecordCount{0, clients.data()});
    // A count of 3 with a null pointer must add nothing, just like a count of 0. The one row still
    // in the list comes from the last table row, band 2.
    survey->FillSurveyList(RecordCount{3, nullptr});
    EXPECT_EQ(survey->m_wndList.GetItemCount(), 1);
    survey->ClearList();
    EXPECT_EQ(survey->m_wndList.GetItemCount(), 0);
}

class SurveyClickTest : public WirelessPanelsTest {
public:
    void SetUp() override {
        WirelessPanelsTest::SetUp();
        // These records are gone when SetUp returns. A later click therefore has to work from the
        // text in the list's rows.
        auto sites = SurveyRecords<SiteSurveyRecord>({
            {1, 1, 40, "0011223344AA", "None", "first"},
            {1, 11, 60, "0011223344BB", "WEP", "eleventh"},
        });
        survey->m_nScanKind = kSurveySite;
        survey->m_nBandFilter = 1;
        survey->FillSurveyList(RecordCount{2, sites.data()});
    }
    // Changes the mode without notifying the panel. The click handler still sees it, because the
    // page reads its mode index from this list when asked.
    void InMode(const char* mode) { SelectExact(List(band, IDC_BASIC_MODE), mode); }
    void ClickSurveyRow(int row) { ClickRow(survey, survey->m_wndList, IDC_SURVEY_LIST, row); }
};

TEST_F(SurveyClickTest, InWdsModeTheBssidTakesTheFirstFreeField) {
    InMode("WDS");
    // Fields 2 and 4 are free. Row 1 goes into field 2, the first of them, and field 4 stays empty
    // for the next steps.
    wds->FillPeerList("00AA00AA00AA 000000000000 00AA00AA00AC 000000000000");
    ClickSurveyRow(1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Peers(), (std::vector<std::string>{"00:AA:00:AA:00:AA", "00:11:22:33:44:BB", "00:AA:00:AA:00:AC", ""}));
    EXPECT_TRUE(wds->m_bValidate) << "the validation flag is set again";

    // Already listed: the duplicate message and no change.
    ClickSurveyRow(1);
    // Field 4 is still free at this point, so the refusal comes from the duplicate and not from a
    // lack of space.
    EXPECT_EQ(boxes, std::vector<std::string>{kSameMac});
    EXPECT_EQ(boxCaptions, std::vector<std::string>{"Warning"});
    EXPECT_EQ(Peers()[3], "");

    // "WDS with AP" too; then four addresses: nothing changes.
    InMode("WDS with AP");
    ClearBoxes();
    ClickSurveyRow(0);
    EXPECT_EQ(Peers()[3], "00:11:22:33:44:AA");
    // With four addresses there is no field to take the BSSID. The click then ends without a
    // message and without replacing an address.
    wds->FillPeerList("00AA00AA00AA 00AA00AA00AB 00AA00AA00AC 00AA00AA00AD");
    ClickSurveyRow(1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Peers(), (std::vector<std::string>{"00:AA:00:AA:00:AA", "00:AA:00:AA:00:AB", "00:AA:00:AA:00:AC",
                                                 "00:AA:00:AA:00:AD"}));
    SaveScreenshot("wireless_panels_wds.png", {band, wds, survey});
}

TEST_F(SurveyClickTest, InWdsModeAnInvalidFieldDoesNotStopTheClick) {
    InMode("WDS");
    // A collect with validation would refuse this multicast address. The click has to go on, put
    // the BSSID in field 2 and leave the flag on for the operator's Save.
    PutPeers({"01:00:5E:00:00:01", "", "", ""});
    ClickSurveyRow(0);
    EXPECT_TRUE(boxes.empty()) << "the survey's collect does not validate";
    EXPECT_EQ(Peers()[1], "00:11:22:33:44:AA");
    EXPECT_TRUE(wds->m_bValidate);
}

TEST_F(SurveyClickTest, InClientModeTheRowsChannelAndSsidGoToTheBandPanel) {
    InMode("Wireless Client");
    SetEntries(List(band, IDC_BASIC_CHANNEL), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
    // The selection starts at "6", so a prefix search that begins after the selected entry would
    // meet "10" before it came round to "1".
    List(band, IDC_BASIC_CHANNEL).SetCurSel(5);
    ClickSurveyRow(0);
    EXPECT_EQ(Selected(List(band, IDC_BASIC_CHANNEL)), "1") << "not 10 or 11";
    EXPECT_EQ(Text(band, IDC_BASIC_SSID), "first");
    ClickSurveyRow(1);
    EXPECT_EQ(Selected(List(band, IDC_BASIC_CHANNEL)), "11");
    EXPECT_EQ(Text(band, IDC_BASIC_SSID), "eleventh");
    EXPECT_TRUE(boxes.empty());
    // These are still the start texts, since nothing has filled the peers in this test. A click in
    // client mode leaves the WDS panel alone.
    EXPECT_EQ(Peers(), (std::vector<std::string>{"00:00:00:00:00:00", "00:00:00:00:00:00", "00:00:00:00:00:00",
                                                 "00:00:00:00:00:00"}));
}

TEST_F(SurveyClickTest, WithoutASelectedRowOrInAccessPointModeAClickDoesNothing) {
    struct Row {
        const char* mode;
        int row;
    };
    const Row rows[] = {{"WDS", -1}, {"Wireless Client", -1}, {"Access Point", 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        InMode(r.mode);
        // Leaves three fields free and one set, so a BSSID written by mistake would show up in the
        // comparison below.
        wds->FillPeerList("00AA00AA00AA 000000000000 000000000000 000000000000");
        List(band, IDC_BASIC_CHANNEL).SetCurSel(0);
        SetText(band, IDC_BASIC_SSID, "mine");
        ClickSurveyRow(r.row);
        EXPECT_EQ(Peers(), (std::vector<std::string>{"00:AA:00:AA:00:AA", "", "", ""}));
        EXPECT_EQ(Text(band, IDC_BASIC_SSID), "mine");
        EXPECT_EQ(List(band, IDC_BASIC_CHANNEL).GetCurSel(), 0);
        EXPECT_TRUE(boxes.empty());
    }
}

// ---------------------------------------------------------------------------
// MAC clone

TEST_F(WirelessPanelsTest, SetMacCloneShowsTheDevicesSettings) {
    // The source numbers 0 and 1 both select "Auto" here, and 2 selects "Manual". The address is
    // shown even when the edit is disabled.
    clone->SetMacClone(1, 0, "001122334455");
    EXPECT_TRUE(Checked(clone, IDC_CLONE_ENABLE));
    EXPECT_EQ(Selected(List(clone, IDC_CLONE_SOURCE)), "Auto");
    EXPECT_EQ(Text(clone, IDC_CLONE_MAC), "001122334455");
    EXPECT_FALSE(Enabled(clone, IDC_CLONE_MAC));
    clone->SetMacClone(1, 2, kNoPeer);
    EXPECT_EQ(Selected(List(clone, IDC_CLONE_SOURCE)), "Manual");
    EXPECT_EQ(Text(clone, IDC_CLONE_MAC), "001122334455") << "the all-zero address keeps the edit's text";
    EXPECT_TRUE(Enabled(clone, IDC_CLONE_MAC));
    clone->SetMacClone(0, 1, "66778899AABB");
    EXPECT_FALSE(Checked(clone, IDC_CLONE_ENABLE));
    EXPECT_EQ(Selected(List(clone, IDC_CLONE_SOURCE)), "Auto");
    EXPECT_EQ(Text(clone, IDC_CLONE_MAC), "66778899AABB");
    // Twelve and not 17: this edit takes the digits without colons, unlike the WDS fields.
    EXPECT_EQ(clone->GetDlgItem(IDC_CLONE_MAC)->SendMessage(EM_GETLIMITTEXT), 12);
}

TEST_F(WirelessPanelsTest, TheEnableRules) {
    struct Row {
        bool enable;
        const char* source;
        bool sourceEnabled;
        bool macAndScanEnabled;
    };
    // The source list follows the check box alone. The address edit and the scan button need both
    // the check box and "Manual".
    const Row rows[] = {
        {true, "Manual", true, true},
        {true, "Auto", true, false},
        {false, "Manual", false, false},
        {false, "Auto", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.enable ? "enabled, " : "clear, ") + r.source);
        // The box is checked first so that the source list is enabled when the source is picked.
        // The row's own state comes last, so the rules run with both values in place.
        ClickCheck(clone, IDC_CLONE_ENABLE, true);
        Pick(clone, IDC_CLONE_SOURCE, r.source);
        ClickCheck(clone, IDC_CLONE_ENABLE, r.enable);
        EXPECT_EQ(Enabled(clone, IDC_CLONE_SOURCE), r.sourceEnabled);
        EXPECT_EQ(Enabled(clone, IDC_CLONE_MAC), r.macAndScanEnabled);
        EXPECT_EQ(Enabled(clone, IDC_CLONE_SCAN), r.macAndScanEnabled);
    }
    // A source pick runs the second half.
    ClickCheck(clone, IDC_CLONE_ENABLE, true);
    Pick(clone, IDC_CLONE_SOURCE, "Manual");
    EXPECT_TRUE(Enabled(clone, IDC_CLONE_SCAN));
    Pick(clone, IDC_CLONE_SOURCE, "Auto");
    EXPECT_FALSE(Enabled(clone, IDC_CLONE_SCAN));
    EXPECT_TRUE(Enabled(clone, IDC_CLONE_SOURCE));
}

TEST_F(WirelessPanelsTest, CollectMacCloneChecksOnlyAManualAddress) {
    struct Case {
        const char* name;
        bool enable;
        const char* source;
        const char* mac;
        bool refused;
    };
    // The address is checked when cloning is on and the source is "Manual". An all-zero address
    // with "Auto", or a multicast address with the box clear, is passed on as it stands.
    const Case cases[] = {
        {"manual, all zeros", true, "Manual", "000000000000", true},
        {"manual, multicast", true, "Manual", "01005E000001", true},
        {"manual, eleven digits", true, "Manual", "00112233445", true},
        {"manual, not hexadecimal", true, "Manual", "00112233445G", true},
        {"manual, unicast", true, "Manual", "0A1B2C3D4E5F", false},
        {"auto, all zeros", true, "Auto", "000000000000", false},
        {"clear, multicast", false, "Manual", "01005E000001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoxes();
        ClickCheck(clone, IDC_CLONE_ENABLE, true);
        Pick(clone, IDC_CLONE_SOURCE, c.source);
        ClickCheck(clone, IDC_CLONE_ENABLE, c.enable);
        SetText(clone, IDC_CLONE_MAC, c.mac);
        MacCloneSettings settings;
        // Fills the structure with a pattern that neither 0 nor 1 can produce. A refusal must
        // leave it in place, and on success the bytes after the address must have been cleared and
        // not just ended with one zero.
        std::memset(static_cast<void*>(&settings), 0x5A, sizeof settings);
        clone->GetDlgItem(IDC_CLONE_ENABLE)->SetFocus();
        EXPECT_EQ(clone->CollectMacClone(&settings), c.refused ? 0 : 1);
        if (c.refused) {
            EXPECT_EQ(boxes, std::vector<std::string>{kInvalidMac});
            EXPECT_EQ(FocusedItem(clone), IDC_CLONE_MAC);
            EXPECT_EQ(settings.enable, 0x5A) << "a refusal writes nothing";
            continue;
        }
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(settings.enable, c.enable ? 1 : 0);
        EXPECT_EQ(settings.source, std::string(c.source) == "Manual" ? kMacCloneManual : kMacCloneAuto);
        EXPECT_STREQ(settings.mac, c.mac);
        // The address field is zero up to its end, not merely after the last digit, so no old
        // bytes go along when the whole structure is sent.
        for (size_t i = std::strlen(c.mac); i < sizeof settings.mac; ++i) EXPECT_EQ(settings.mac[i], 0) << i;
    }
    EXPECT_EQ(clone->CollectMacClone(nullptr), 0);
}

TEST_F(WirelessPanelsTest, TheCloneListShowsTheScanAndAClickTakesAnAddress) {
    CListCtrl& list = clone->m_wndList;
    CRect client;
    list.GetClientRect(&client);
    // The column widths come from the list's client width by integer division, a quarter and a
    // third, so they follow the size of the list and are not fixed numbers.
    EXPECT_EQ(ColumnsOf(list), (std::vector<ShownColumn>{{"Index", client.Width() / 4, LVCFMT_CENTER},
                                                         {"MAC Address", client.Width() / 3, LVCFMT_CENTER}}));
    EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_EQ(list.GetHeaderCtrl()->GetStyle() & HDS_BUTTONS, 0u);

    MacCloneScanRecord records[3] = {};
    records[0].index = 1;
    PutField(records[0].mac, "001122334455");
    records[1].index = 2;
    PutField(records[1].mac, "66778899AABB");
    // The first column shows the record's own index and not the row number, so the third row reads
    // 30.
    records[2].index = 30;
    std::memset(records[2].mac, 'F', sizeof records[2].mac);  // no terminator: read within the field
    clone->FillCloneList(RecordCount{2, records});
    // The second fill gives three rows and not five: the clone list is replaced by each scan,
    // while the survey list appends.
    clone->FillCloneList(RecordCount{3, records});
    EXPECT_EQ(Rows(list, 2), "1|001122334455\n2|66778899AABB\n30|" + std::string(20, 'F'));

    ClickCheck(clone, IDC_CLONE_ENABLE, true);
    Pick(clone, IDC_CLONE_SOURCE, "Manual");
    ClickRow(clone, list, IDC_CLONE_LIST, 1);
    EXPECT_EQ(Text(clone, IDC_CLONE_MAC), "66778899AABB");
    // Without a selected row the click leaves the address taken by the click before.
    ClickRow(clone, list, IDC_CLONE_LIST, -1);
    EXPECT_EQ(Text(clone, IDC_CLONE_MAC), "66778899AABB");

    SaveScreenshot("wireless_panels_clone.png", {band, clone});
    // The scan button can be used here because the box is checked and the source is "Manual". The
    // click asks the page for a survey of the MAC clone kind and does not fill the list itself.
    Click(clone, IDC_CLONE_SCAN);
    EXPECT_EQ(page->surveys, std::vector<int>{kSurveyMacClone});
    // An empty result clears the old rows, even with a null record pointer. The survey list
    // differs here: it keeps its rows until ClearList.
    clone->FillCloneList(RecordCount{0, nullptr});
    EXPECT_EQ(list.GetItemCount(), 0);
}

}  // namespace
