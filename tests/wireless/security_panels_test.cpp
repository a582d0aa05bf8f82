// The wireless security panels in a page of their own inside the
// configuration window, against an emulated device: the checks of every
// kind, the channel width rules, the kinds and lists of each AP mode, and
// the security records saved and read back on both bands and a multi-SSID.
#include "PageWindowFixture.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "AdminSettingsDlg.h"
#include "ComboTexts.h"
#include "RadiusServerDlg.h"
#include "Screenshot.h"
#include "WepKeyDlg.h"
#include "WirelessAuthDlg.h"
#include "WirelessSecurityPage.h"
#include "WpaDlg.h"
#include "WpaEnterpriseDlg.h"
#include "WpaPersonalDlg.h"
#include "security_test_res.h"

namespace {

// The loopback address that stands for the emulated device. The fixture's constructor and the
// direct apEmuSetValue calls both use it, so they must keep naming the same device, or a value set
// by a test would not be the one the page reads.
const char kDevice[] = "127.0.0.65";
// These two texts are both the entries of the page's width list and the expected values of the
// width table. OnInitDialog adds kNarrow first and kAuto second, and SetCurSel(1) relies on that
// order to select kAuto.
const char kNarrow[] = "20MHz";
const char kAuto[] = "Auto 20/40MHz";

// A page of its own holding the authentication panel: it gives the panel
// the page values below and saves and reads one SSID's security as the
// Basic Wireless page does.
class SecurityTestPage : public CTopPageDlg, public IWirelessSecurityPage {
public:
    SecurityTestPage() : CTopPageDlg(IDD_SECURITY_TEST_PAGE, nullptr) {}

    // This getter and the five simple ones below answer from public fields. A test changes what
    // the panel learns about its page by assigning the field first and then causing the panel
    // event that asks for it.
    int GetModeListIndex() override { return modeIndex; }
    int GetChannel() override { return channel; }
    CComboBox* GetChannelWidthList() override { return static_cast<CComboBox*>(GetDlgItem(IDC_SECURITY_TEST_WIDTH)); }
    BOOL IsNarrowWidth() override { return narrow; }
    BOOL IsLegacyMode() override { return legacy; }
    int GetMultiSsidEnabled() override { return multiSsid; }
    int GetWirelessModeCode() override { return modeCode; }
    // Only records the argument and leaves the width list alone. Any change of the width list seen
    // in these tests therefore comes from the authentication panel itself, and widthRules tells
    // how often and with which WEP state the page was asked.
    void ApplyChannelWidthRules(int wepEnabled) override { widthRules.push_back(wepEnabled); }
    // Counts requests instead of moving anything, so a test can compare the count before and after
    // a kind change.
    void AdjustLayout() override { ++layouts; }
    BOOL BeforeSendGetPacket() override { return FALSE; }

    // The Save of one SSID: kind, the area of the kind, the fill, the Set
    // and the commit. False when the fill refused.
    bool Save(int band, int ssid) {
        const int kind = auth->GetSecurityKind();
        // The area is a part of writeBlock, a member, so the bytes stay readable after the call.
        // Tests rely on this when they inspect writeBlock once the save is done.
        record = {0, kind, SecurityAreaForKind(writeBlock, kind)};
        // Returning here comes before the Set call, which is what lets ExpectRefused demand an
        // empty pending list. setResult then still holds the value of the previous save, so it
        // means something only after a true result.
        if (!auth->FillSecurityRecord(&record)) return false;
        setResult = apWirelessSetSecurity(m_hDeviceObj, band, ssid, kind, &record);
        // The Set above only stages the record; this starts the commit, and the caller runs
        // FinishRequests to see it through. The result is true only when the start returned 0.
        return WriteToDevice(TRUE) == 0;
    }
    // The read of one SSID for an AP mode; the EncryptionType.
    int Load(int band, int ssid, int apMode) {
        EXPECT_EQ(ReadFromDevice(FALSE), 0);
        int kind = 0;
        // The first call passes no record and is made for the kind alone; the second call passes
        // the record as well, and its result is the encryption type handed back to the test.
        apWirelessGetSecurity(m_hDeviceObj, band, ssid, &kind, nullptr);
        // Clearing the block first keeps values of an earlier Load from passing for values of this
        // one. The record then points at the whole block, not at one kind's area as in Save.
        std::memset(&readBlock, 0, sizeof readBlock);
        WirelessSecurityRecord read = {0, 0, &readBlock};
        const int type = apWirelessGetSecurity(m_hDeviceObj, band, ssid, &kind, &read);
        // The order matters: the mode is stored, then the kind and cipher lists are built for it,
        // and only then is the record shown. A record selects its entries from the lists as they
        // stand, so TKIP read into a list holding only AES shows AES.
        auth->KeepApMode(apMode);
        auth->ApplyModeToKinds(apMode);
        auth->SetFromSecurityRecord(read);
        return type;
    }

    int modeIndex = 0;
    int channel = 6;
    BOOL narrow = FALSE;
    BOOL legacy = FALSE;
    // With modeIndex 0 and modeCode 6 this default gives the full list of five kinds. Setting it
    // to 1 takes Shared key out of that list.
    int multiSsid = 0;
    int modeCode = 6;
    // One entry for each call of ApplyChannelWidthRules, in order: 1 when WEP was reported on, 0
    // when off. Tests clear it after their setup so that only the step under test is counted.
    std::vector<int> widthRules;
    int layouts = 0;
    // Owned by the page: created in OnCreate, deleted and set to null in OnDestroy. The fixture
    // keeps plain copies of this pointer, which are stale once the page window is gone.
    CWirelessAuthDlg* auth = nullptr;
    SecurityBlock writeBlock = {};
    SecurityBlock readBlock = {};
    WirelessSecurityRecord record = {};
    // Starts at -1 so that a test cannot take a save that never reached the Set call for one that
    // returned 0.
    int setResult = -1;

protected:
    // Runs while the dialog's own controls do not exist yet, as Windows creates them after
    // WM_CREATE. The authentication panel can be made here, but the width list has to wait for
    // OnInitDialog. Returning -1 makes the creation of the page fail, which the fixture's ASSERT
    // then reports.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CTopPageDlg::OnCreate(cs) == -1) return -1;
        m_hDeviceObj = apWirelessOpen(g_hPageSession, 0);
        // The page passes itself twice because it plays two parts for the panel: the window it
        // belongs to and the IWirelessSecurityPage it questions.
        auth = new CWirelessAuthDlg(this, this);
        return auth->Create(IDD_WIRELESS_AUTH, this) ? 0 : -1;
    }
    BOOL OnInitDialog() override {
        CTopPageDlg::OnInitDialog();
        CComboBox* width = GetChannelWidthList();
        width->AddString(kNarrow);
        width->AddString(kAuto);
        // Index 1 is the second text added, kAuto. Each page thus starts with the wide setting, so
        // a rule that forces 20MHz makes a visible change.
        width->SetCurSel(1);
        // Moves the panel 30 pixels down and shows it; the size arguments are ignored because of
        // SWP_NOSIZE, so the panel keeps the size it gave itself.
        auth->SetWindowPos(nullptr, 0, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        return TRUE;
    }
    void OnDestroy() {
        // The window is destroyed before the object is deleted. Left to the CWnd destructor, the
        // window would go when the derived part is already gone, and the panel's own OnDestroy
        // handling would not run. The test on m_hWnd covers a page whose panel was never created.
        if (auth && auth->m_hWnd) auth->DestroyWindow();
        delete auth;
        auth = nullptr;
        CTopPageDlg::OnDestroy();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SecurityTestPage, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class SecurityPanelsTest : public PageWindowFixture {
public:
    SecurityPanelsTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        // The base set-up has to come first, because the page is created as a child of g_pView,
        // which must exist by then.
        PageWindowFixture::SetUp();
        page = new SecurityTestPage;
        ASSERT_TRUE(page->Create(IDD_SECURITY_TEST_PAGE, g_pView));
        // Above the view's own pages.
        page->SetWindowPos(nullptr, 0, 0, 640, 560, SWP_SHOWWINDOW);
        // Shortcuts into the panels of this one page. They own nothing, and a test that makes a
        // new page must fetch all five again, as the failing commit test does.
        auth = page->auth;
        wep = auth->m_pWepKey;
        personal = auth->m_pWpaPersonal;
        enterprise = auth->m_pWpaEnterprise;
        dot1x = auth->m_pKeyUpdateInterval;
        // Creating the window and the page may already have called the device. Clearing the
        // journals last means that what a test finds there comes from its own steps.
        apEmuClearJournals();
    }
    void TearDown() override {
        // The page goes before the window that holds it. A test that has destroyed the page itself
        // sets the pointer to null so that this step is skipped.
        if (page && page->m_hWnd) page->DestroyWindow();
        PageWindowFixture::TearDown();
    }

    // The round-trip table drives the panels from outside the fixture.
    using PageWindowFixture::Choose;
    using PageWindowFixture::Enabled;
    using PageWindowFixture::List;
    using PageWindowFixture::Pick;
    using PageWindowFixture::Shown;
    using PageWindowFixture::Text;
    static CWnd* Item(CWnd* panel, int id) { return panel->GetDlgItem(id); }
    // Sets the text without moving the focus. That matters for key, passphrase and secret edits,
    // which empty themselves when they get the focus, so text put this way stays until something
    // focuses the edit.
    static void Put(CWnd* panel, int id, const std::string& text) { panel->SetDlgItemText(id, text.c_str()); }
    static void PutAddress(CWnd* panel, int id, const char* text) {
        unsigned o[4];
        // An empty text clears the address control, which gives a test the "no address" state;
        // this is not the same as writing 0.0.0.0.
        if (!*text) {
            Item(panel, id)->SendMessage(IPM_CLEARADDRESS);
            return;
        }
        // All four numbers must be read before they are used. When they are not, the ASSERT leaves
        // only this helper, and the test goes on with the failure recorded.
        ASSERT_EQ(std::sscanf(text, "%u.%u.%u.%u", &o[0], &o[1], &o[2], &o[3]), 4);
        Item(panel, id)->SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(o[0], o[1], o[2], o[3]));
    }
    // Chooses the kind as a user would, so the panel's handling of the change runs: it swaps the
    // shown panel, applies the width rules and passes values between the WPA panels.
    void Kind(const char* text) { Pick(auth, IDC_AUTH_KIND, text); }
    CWpaDlg* PersonalWpa() { return personal->m_pWpa; }
    CWpaDlg* EnterpriseWpa() { return enterprise->m_pWpa; }
    CRadiusServerDlg* Radius() { return enterprise->m_pRadius; }
    CComboBox& Width() { return *page->GetChannelWidthList(); }

    // A save whose fill refuses: the message, the focus, nothing staged.
    void ExpectRefused(const std::string& message, CWnd* panel, int focus) {
        // Message boxes and journals are emptied first, so the checks below see this one attempt
        // and nothing from an earlier step of the same test.
        boxes.clear();
        apEmuClearJournals();
        Item(auth, IDC_AUTH_KIND)->SetFocus();  // as a click on the page's Save would take it
        EXPECT_FALSE(page->Save(1, 0));
        // Comparing the whole list proves two things at once: the text is exact and there was
        // exactly one box, so a refused save stops at its first failing check.
        EXPECT_EQ(boxes, std::vector<std::string>{message});
        if (panel) {
            const HWND control = Item(panel, focus)->m_hWnd;
            const HWND focused = ::GetFocus();
            // An IP address control holds its focus in one of its own child edits, so a plain
            // comparison with the control's handle would fail for IDC_RADIUS_SERVER. IsChild
            // accepts that case.
            EXPECT_TRUE(focused == control || ::IsChild(control, focused)) << "the focus is in the failing control";
        }
        // The journal of calls is searched for the Set by name, and the pending count is checked
        // as well, so a refusal can leave neither a call nor a staged value behind.
        EXPECT_EQ(testing_support::Journal(apEmuCallJournal).find("apWirelessSetSecurity"), std::string::npos);
        EXPECT_EQ(apEmuPendingCount(), 0);
    }
    // A save that goes through to the device.
    void ExpectSaved(int band = 1, int ssid = 0) {
        boxes.clear();
        // Save starts the commit; FinishRequests below lets it complete, so that tests may look at
        // the device's values right after this helper returns.
        ASSERT_TRUE(page->Save(band, ssid));
        EXPECT_EQ(page->setResult, 0);
        FinishRequests();
        // The streamed text is evaluated only when the check fails, which means there is at least
        // one box, so front() is never called on an empty list.
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    // Brings the WEP panel to a known state in a fixed order, with the key texts last. A choice in
    // the lists above them may empty or limit the edits, as picking another key index does, so the
    // keys are written once the lists are settled.
    void WepKey(const char* type, const char* size, const std::string& key, const std::string& confirm) {
        Kind("Open System");
        Choose(wep, IDC_WEP_ENABLE, IDC_WEP_DISABLE);
        Pick(wep, IDC_WEP_KEY_TYPE, type);
        Pick(wep, IDC_WEP_KEY_SIZE, size);
        Put(wep, IDC_WEP_KEY, key);
        Put(wep, IDC_WEP_CONFIRM_KEY, confirm);
    }
    void PassPhrase(const std::string& text, const std::string& confirm) {
        Put(personal->m_pPassPhrase, IDC_PASSPHRASE, text);
        Put(personal->m_pPassPhrase, IDC_PASSPHRASE_CONFIRM, confirm);
    }
    // Fills a RADIUS panel with values that pass its checks. A test can then spoil a single field
    // and know that the message it gets is about that field.
    void ValidRadius(CRadiusServerDlg* radius) {
        PutAddress(radius, IDC_RADIUS_SERVER, "10.1.2.3");
        Put(radius, IDC_RADIUS_PORT, "1812");
        Put(radius, IDC_RADIUS_SECRET, "shared words");
    }

    SecurityTestPage* page = nullptr;
    CWirelessAuthDlg* auth = nullptr;
    CWepKeyDlg* wep = nullptr;
    CWpaPersonalDlg* personal = nullptr;
    CWpaEnterpriseDlg* enterprise = nullptr;
    CKeyUpdateIntervalDlg* dot1x = nullptr;
};

// ---------------------------------------------------------------------------
// The panel after its creation

TEST_F(SecurityPanelsTest, StartsWithOpenSystemAndTheWepPanel) {
    EXPECT_EQ(Joined(List(auth, IDC_AUTH_KIND)), "Open System|Shared key|WPA-Personal|WPA-Enterprise|802.1x");
    EXPECT_EQ(auth->GetKindText(), "Open System");
    EXPECT_EQ(Text(auth, IDC_AUTH_GROUP), "Key Settings");
    // Looks at the panel's own WS_VISIBLE bit. IsWindowVisible would also ask every parent window
    // and so answer no for the chosen panel while the frame is hidden.
    EXPECT_TRUE(wep->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(personal->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(enterprise->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(dot1x->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(page->layouts, 0) << "initialising does not ask the page for its layout";
    EXPECT_EQ(wep->IsDlgButtonChecked(IDC_WEP_DISABLE), BST_CHECKED);
    EXPECT_EQ(Selected(List(wep, IDC_WEP_KEY_TYPE)), "HEX");
    EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_MODE)), "AUTO(WPA or WPA2)");
    // The next values are the defaults the panels fill in by themselves, since no Load has run
    // yet: 1800 for the group key interval, 1812 for the RADIUS port, 300 for the 802.1x key
    // update and a rekey interval of 1.
    EXPECT_EQ(Text(PersonalWpa(), IDC_WPA_GROUP_KEY_INTERVAL), "1800");
    EXPECT_EQ(Text(Radius(), IDC_RADIUS_PORT), "1812");
    EXPECT_EQ(Text(dot1x, IDC_KEY_UPDATE_INTERVAL), "300");
    EXPECT_EQ(personal->m_pPeriodical->IsDlgButtonChecked(IDC_REKEY_MANUAL), BST_CHECKED);
    EXPECT_EQ(Text(personal->m_pPeriodical, IDC_REKEY_INTERVAL), "1");
}

TEST_F(SecurityPanelsTest, EachKindShowsItsPanelInsideTheGroupBox) {
    struct Row {
        const char* kind;
        CConfigPageDlg* CWirelessAuthDlg::*panel;
        const char* caption;
        int kindNumber;
    };
    // Starts with Shared key and ends with Open System because the panel opens on Open System.
    // Each row is then a real change of kind, including the one from Shared key to the others that
    // reuse the group box caption.
    const Row rows[] = {
        {"Shared key", nullptr, "Key Settings", kSecuritySharedKey},
        {"WPA-Personal", nullptr, "PassPhrase Settings", kSecurityWpaPersonal},
        {"WPA-Enterprise", nullptr, "Radius Server Settings", kSecurityWpaEnterprise},
        {"802.1x", nullptr, "Radius Server Settings", kSecurity8021x},
        {"Open System", nullptr, "Key Settings", kSecurityOpenSystem},
    };
    // The panel expected for each row, matched by index: Shared key and Open System both use the
    // WEP panel, at positions 0 and 4. A row added above needs its panel added here at the same
    // place.
    CConfigPageDlg* panels[] = {wep, personal, enterprise, dot1x, wep};
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        SCOPED_TRACE(rows[i].kind);
        const int layouts = page->layouts;
        Kind(rows[i].kind);
        EXPECT_EQ(auth->GetSecurityKind(), rows[i].kindNumber);
        EXPECT_EQ(Text(auth, IDC_AUTH_GROUP), rows[i].caption);
        // Goes through the four panels and requires the visible bit on the expected one alone, so
        // a panel left showing under the new one fails the row.
        for (CConfigPageDlg* panel : {static_cast<CConfigPageDlg*>(wep), static_cast<CConfigPageDlg*>(personal),
                                      static_cast<CConfigPageDlg*>(enterprise), static_cast<CConfigPageDlg*>(dot1x)})
            EXPECT_EQ((panel->GetStyle() & WS_VISIBLE) != 0, panel == panels[i]);
        CRect group, shown, self;
        Item(auth, IDC_AUTH_GROUP)->GetWindowRect(&group);
        panels[i]->GetWindowRect(&shown);
        auth->GetWindowRect(&self);
        // The group box is fitted around the shown panel, with 2 pixels left, right and below and
        // 4 above. A panel of 300 by 200 thus gets a box of 304 by 206, and the whole
        // authentication panel ends 40 pixels right of and 20 below the kind's panel.
        EXPECT_EQ(shown.left - group.left, 2);
        EXPECT_EQ(group.right - shown.right, 2);
        EXPECT_EQ(shown.top - group.top, 4);
        EXPECT_EQ(group.bottom - shown.bottom, 2);
        EXPECT_EQ(self.right - shown.right, 40);
        EXPECT_EQ(self.bottom - shown.bottom, 20);
        // Exactly one request for each kind change: none would leave the page laid out for the old
        // panel's size.
        EXPECT_EQ(page->layouts, layouts + 1) << "the page lays itself out again";
    }
}

TEST_F(SecurityPanelsTest, GetSecurityKindKnowsOnlyTheListsKinds) {
    CComboBox& kinds = List(auth, IDC_AUTH_KIND);
    // This text is not among the list's five kinds. The kind is found from the selected text, so
    // an entry that is present and selected but unknown still yields 0, as does no selection at
    // all.
    kinds.AddString("Open System/Shared Key");
    kinds.SetCurSel(kinds.GetCount() - 1);
    EXPECT_EQ(auth->GetSecurityKind(), 0);
    kinds.SetCurSel(-1);
    EXPECT_EQ(auth->GetSecurityKind(), 0);
    // Kinds without an area write nothing and pass.
    std::memset(&page->writeBlock, 0x5A, sizeof page->writeBlock);
    // For these kinds the fill reports success and leaves the buffer alone. The block was set to
    // 0x5A beforehand, and byte 100 serves as the sample that must still hold it.
    for (int kind : {0, 3, 7}) {
        WirelessSecurityRecord record = {0, kind, &page->writeBlock};
        EXPECT_EQ(auth->FillSecurityRecord(&record), 1);
    }
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&page->writeBlock)[100], 0x5A);
}

// ---------------------------------------------------------------------------
// WEP checks

TEST_F(SecurityPanelsTest, WepKeysAreCheckedAndRefusalsStageNothing) {
    struct Case {
        const char* name;
        const char* type;
        const char* size;
        const char* key;
        const char* confirm;
        const char* message;
        int focus;
    };
    // Each key fails one check and passes those before it. "12345678g0" has the 10 characters a
    // 64-bit HEX key needs, so only the letter g is wrong; " 123456789" also has 10, and the blank
    // is reported rather than the illegal character. The last key is valid, so the confirmation
    // decides and takes the focus. Messages are compared whole, down to a trailing blank.
    const Case cases[] = {
        {"nine hex digits", "HEX", "64 Bits", "123456789", "123456789", "The Lenth of key must be 10 hexadecimal number ",
         IDC_WEP_KEY},
        {"twelve ASCII characters", "ASCII", "128 Bits", "abcdefghijkl", "abcdefghijkl",
         "The Lenth of key must be 13 ASCII number ", IDC_WEP_KEY},
        {"a g among hex digits", "HEX", "64 Bits", "12345678g0", "12345678g0",
         "The legal characters are 0~9 , A~F , a~f.", IDC_WEP_KEY},
        {"a blank at the start", "HEX", "64 Bits", " 123456789", " 123456789",
         "The first character and last character can't be blank.", IDC_WEP_KEY},
        {"an empty key", "HEX", "64 Bits", "", "", "The filed can not be blank", IDC_WEP_KEY},
        {"another confirmation", "HEX", "64 Bits", "1234567890", "1234567891",
         "The Network Key and Confirm Key are not matched.", IDC_WEP_CONFIRM_KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WepKey(c.type, c.size, c.key, c.confirm);
        ExpectRefused(c.message, wep, c.focus);
        // The refusal sets the focus to the failing edit, and getting the focus empties it. That
        // is why each turn of the loop writes the key and the confirmation again.
        EXPECT_EQ(Text(wep, c.focus), "") << "focusing a key edit empties it";
    }
    // A valid key after the refusals shows that they left nothing behind that blocks a save. The
    // 13 characters are the ASCII length for 128 bits, and the key lands under wepkey[id=1], the
    // index selected from the start.
    WepKey("ASCII", "128 Bits", "abcdefghijklm", "abcdefghijklm");
    ExpectSaved();
    EXPECT_EQ(Value("wlan/inf[id=1]/wepkey[id=1]"), "abcdefghijklm");
}

TEST_F(SecurityPanelsTest, DisabledWepChecksNothing) {
    Kind("Open System");
    Choose(wep, IDC_WEP_DISABLE, IDC_WEP_ENABLE);
    // With WEP on, " x" would be refused for its length and its leading blank, and the
    // confirmation differs too. The save goes through, so none of these checks runs while WEP is
    // disabled.
    Put(wep, IDC_WEP_KEY, " x");
    Put(wep, IDC_WEP_CONFIRM_KEY, "y");
    EXPECT_FALSE(Enabled(wep, IDC_WEP_KEY));
    ExpectSaved();
    EXPECT_EQ(page->writeBlock.wep.encryption, 0);
    EXPECT_EQ(Value("wlan/inf[id=1]/wpa/wepmode"), "0");
    EXPECT_EQ(page->Load(1, 0, 0), kEncryptionNone);
}

TEST_F(SecurityPanelsTest, SharedKeyForcesEncryptionOn) {
    Kind("Open System");
    // WEP is switched off first so that the checks below can only pass if choosing Shared key
    // turns it on. The recorded rules are cleared afterwards, leaving the single entry 1 to the
    // kind change.
    Choose(wep, IDC_WEP_DISABLE, IDC_WEP_ENABLE);
    page->widthRules.clear();
    Kind("Shared key");
    EXPECT_FALSE(Enabled(wep, IDC_WEP_DISABLE));
    EXPECT_EQ(wep->IsDlgButtonChecked(IDC_WEP_ENABLE), BST_CHECKED);
    EXPECT_EQ(wep->IsDlgButtonChecked(IDC_WEP_DISABLE), BST_UNCHECKED);
    EXPECT_TRUE(Enabled(wep, IDC_WEP_KEY));
    EXPECT_EQ(page->widthRules, std::vector<int>{1}) << "the Enable rule runs the page's width rules";
    Put(wep, IDC_WEP_KEY, "0123456789");
    Put(wep, IDC_WEP_CONFIRM_KEY, "0123456789");
    ExpectSaved();
    EXPECT_EQ(page->writeBlock.wep.encryption, 1);
    Kind("Open System");
    EXPECT_TRUE(Enabled(wep, IDC_WEP_DISABLE)) << "only Shared key holds Disable off";
}

TEST_F(SecurityPanelsTest, KeyTypeAndSizeLimitBothKeyEdits) {
    struct Row {
        int type;
        int size;  // -1: no "Key Size" entry, as a read of a third size leaves it
        int length;
        const char* kind;
    };
    // The type is a list index here: 1 for HEX, 0 for ASCII. A WEP size counts a 24-bit
    // initialisation vector, so 64 bits leave 40 for the key, which is 5 characters or 10 hex
    // digits, and 128 bits leave 104, which is 13 or 26. Without a selected size the limits are 16
    // and 32.
    const Row rows[] = {{1, 0, 10, "hexadecimal"}, {1, 1, 26, "hexadecimal"}, {1, -1, 32, "hexadecimal"},
                        {0, 0, 5, "ASCII"},        {0, 1, 13, "ASCII"},       {0, -1, 16, "ASCII"}};
    Kind("Open System");
    Choose(wep, IDC_WEP_ENABLE, IDC_WEP_DISABLE);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.length);
        List(wep, IDC_WEP_KEY_TYPE).SetCurSel(r.type);
        List(wep, IDC_WEP_KEY_SIZE).SetCurSel(r.size);
        // SetCurSel does not notify the parent, so the test sends the selection message itself.
        // The one message after both selections is enough for the panel to work out the length
        // from type and size together.
        wep->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WEP_KEY_SIZE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(List(wep, IDC_WEP_KEY_SIZE).m_hWnd));
        EXPECT_EQ(wep->m_nKeyLength, r.length);
        EXPECT_EQ(wep->m_strKeyKind, r.kind);
        EXPECT_EQ(Item(wep, IDC_WEP_KEY)->SendMessage(EM_GETLIMITTEXT), static_cast<LRESULT>(r.length));
        EXPECT_EQ(Item(wep, IDC_WEP_CONFIRM_KEY)->SendMessage(EM_GETLIMITTEXT), static_cast<LRESULT>(r.length));
    }
}

TEST_F(SecurityPanelsTest, ReadKeySizesSelectTheirEntry) {
    struct Row {
        int type;
        int size;
        int index;
    };
    // Here the type is the record's number, 2 for HEX and 1 for ASCII, unlike the list index of
    // the test before. The size may be given in bits or as a key length: for HEX, 128 and 26 both
    // select entry 1, and 64 and 10 both select entry 0. Lengths 32 and 16 clear the selection.
    const Row rows[] = {{2, 64, 0}, {2, 128, 1}, {2, 26, 1}, {2, 32, -1}, {2, 10, 0},
                        {1, 64, 0}, {1, 128, 1}, {1, 13, 1}, {1, 16, -1}, {1, 5, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " " + std::to_string(r.size));
        // The 2 after the size is the key index, counted from 1, so the panel must select entry 1
        // of the index list whatever the size does.
        WepKeyBlock area = {0, 1, r.type, r.size, 2, "", {}};
        wep->SetFromWepBlock(area);
        EXPECT_EQ(List(wep, IDC_WEP_KEY_SIZE).GetCurSel(), r.index) << "a third size has no entry";
        EXPECT_EQ(List(wep, IDC_WEP_KEY_INDEX).GetCurSel(), 1);
    }
}

TEST_F(SecurityPanelsTest, ChangingTheKeyIndexOrFocusingEmptiesKeyEdits) {
    WepKey("HEX", "64 Bits", "0123456789", "0123456789");
    // The key index starts at 1, so picking 3 is a real change. Both edits lose their text, which
    // keeps a key typed for one index from being saved under another.
    Pick(wep, IDC_WEP_KEY_INDEX, "3");
    EXPECT_EQ(Text(wep, IDC_WEP_KEY), "");
    EXPECT_EQ(Text(wep, IDC_WEP_CONFIRM_KEY), "");
    struct Edit {
        CWnd* panel;
        int id;
    };
    const Edit edits[] = {{wep, IDC_WEP_KEY},
                          {wep, IDC_WEP_CONFIRM_KEY},
                          {personal->m_pPassPhrase, IDC_PASSPHRASE},
                          {personal->m_pPassPhrase, IDC_PASSPHRASE_CONFIRM},
                          {Radius(), IDC_RADIUS_SECRET},
                          {dot1x->m_pRadius, IDC_RADIUS_SECRET}};
    for (const Edit& e : edits) {
        // The text is put while the edit does not have the focus, and then the focus arrives and
        // must empty it. Each entry names another control, so every SetFocus in the loop is a real
        // change of focus.
        Put(e.panel, e.id, "secret words");
        Item(e.panel, e.id)->SetFocus();
        EXPECT_EQ(Text(e.panel, e.id), "") << e.id;
    }
}

// ---------------------------------------------------------------------------
// Passphrases and the periodical key change

TEST_F(SecurityPanelsTest, PassPhrasesAreChecked) {
    const std::string hex64(64, 'a');
    // Also 64 characters long, so the length is right for a hexadecimal key and only the final x
    // makes it fail.
    const std::string notHex64 = std::string(63, 'a') + "x";
    struct Case {
        const char* name;
        std::string text;
        std::string confirm;
        const char* message;  // null: saved
        int focus;
    };
    // The cases sit on the limits: 7 characters are too few, 63 are accepted, and 64 are accepted
    // only as hex digits. "abcdefgh " has 9 characters, so its length is fine and the trailing
    // blank is what refuses it. A null message marks a passphrase that must be saved unchanged.
    const Case cases[] = {
        {"64 hexadecimal digits", hex64, hex64, nullptr, 0},
        {"64 other characters", notHex64, notHex64, "notice: 8~63 in ASCII or 64 in Hex.", IDC_PASSPHRASE},
        {"seven characters", "abcdefg", "abcdefg", "The length of the passphrase should be 8~63", IDC_PASSPHRASE},
        {"a blank at the end", "abcdefgh ", "abcdefgh ", "The first character and last character can't be blank.",
         IDC_PASSPHRASE},
        {"another confirmation", "abcdefgh", "abcdefgi", "The PassPhrase and Confirm PassPhrase are not matched ",
         IDC_PASSPHRASE_CONFIRM},
        {"63 characters", std::string(63, '#'), std::string(63, '#'), nullptr, 0},
    };
    Kind("WPA-Personal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassPhrase(c.text, c.confirm);
        if (c.message) {
            ExpectRefused(c.message, personal->m_pPassPhrase, c.focus);
        } else {
            ExpectSaved();
            EXPECT_EQ(std::string(page->writeBlock.wpaPersonal.passPhrase), c.text);
        }
    }
}

TEST_F(SecurityPanelsTest, PeriodicalKeyChangeInAccessPointModeShowsTheGeneratedKeyAndChecksNoPassPhrase) {
    // Writes the device's values directly, as if a periodical key change had been set up earlier.
    // The time carries blanks on both sides, and the hour and minute lists must still show 08 and
    // 30.
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=1]/autorekey/ssid/enable", "1"));
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=1]/autorekey/ssid/key", "a148faa8d76b100a"));
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=1]/autorekey/ssid/interval", "24"));
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=1]/autorekey/ssid/time", " 08:30 "));
    page->Load(1, 0, 0);
    EXPECT_EQ(auth->GetKindText(), "WPA-Personal");
    CWnd* pass = personal->m_pPassPhrase;
    EXPECT_EQ(Text(pass, IDC_PASSPHRASE), "a148faa8d76b100a");
    // A password character of 0 means the edit shows its text. The generated key is there to be
    // read by the user, and the edit is disabled so that it cannot be changed.
    EXPECT_EQ(Item(pass, IDC_PASSPHRASE)->SendMessage(EM_GETPASSWORDCHAR), 0) << "plain text";
    EXPECT_FALSE(Enabled(pass, IDC_PASSPHRASE));
    for (int id : {IDC_PASSPHRASE_CONFIRM, IDC_PASSPHRASE_CONFIRM_LABEL, IDC_PASSPHRASE_LENGTH_NOTE})
        EXPECT_FALSE(Shown(pass, id)) << id;
    CWnd* periodical = personal->m_pPeriodical;
    EXPECT_TRUE(Enabled(periodical, IDC_REKEY_DAY));
    EXPECT_EQ(Selected(List(periodical, IDC_REKEY_HOUR)), "08");
    EXPECT_EQ(Selected(List(periodical, IDC_REKEY_MINUTE)), "30");
    EXPECT_EQ(Text(periodical, IDC_REKEY_INTERVAL), "24");

    // Only the day and the minute are changed; the hour 08 and the interval 24 stay as read. The
    // record must therefore hold day 3 for Wed, the time 08:05 with its leading zeros, and 24.
    Pick(periodical, IDC_REKEY_DAY, "Wed");
    Pick(periodical, IDC_REKEY_MINUTE, "05");
    // This save passes although the confirmation edit was never filled, because the passphrase
    // checks are skipped while the key change is periodical.
    ExpectSaved();
    const WpaPersonalBlock& area = page->writeBlock.wpaPersonal;
    EXPECT_EQ(area.keyChange, kKeyChangePeriodical);
    EXPECT_EQ(area.activationDay, 3);
    EXPECT_STREQ(area.activationTime, "08:05");
    EXPECT_EQ(area.timeInterval, 24);
    EXPECT_EQ(area.apMode, 0);
    EXPECT_EQ(Value("wlan/inf[id=1]/autorekey/ssid/time"), "08:05");

    // Going back to Manual undoes each part of the periodical display: hidden characters, a usable
    // edit, the confirmation and a disabled schedule. The generated key is replaced by the
    // passphrase that was read, which is empty, so the save that follows is refused for its
    // length.
    Choose(periodical, IDC_REKEY_MANUAL, IDC_REKEY_PERIODICAL);
    EXPECT_EQ(Item(pass, IDC_PASSPHRASE)->SendMessage(EM_GETPASSWORDCHAR), '*');
    EXPECT_TRUE(Enabled(pass, IDC_PASSPHRASE));
    EXPECT_TRUE(Shown(pass, IDC_PASSPHRASE_CONFIRM));
    EXPECT_FALSE(Enabled(periodical, IDC_REKEY_DAY));
    EXPECT_EQ(Text(pass, IDC_PASSPHRASE), "") << "the passphrase as read";
    ExpectRefused("The length of the passphrase should be 8~63", pass, IDC_PASSPHRASE);
}

TEST_F(SecurityPanelsTest, PeriodicalIntervalIsCheckedAndAnEmptyEditKeepsTheOldValue) {
    Kind("WPA-Personal");
    PassPhrase("abcdefgh", "abcdefgh");
    CWnd* periodical = personal->m_pPeriodical;
    Choose(periodical, IDC_REKEY_PERIODICAL, IDC_REKEY_MANUAL);
    // The values just outside the range of 1 to 168 on either side; 168 itself is saved below.
    for (const char* bad : {"0", "169"}) {
        SCOPED_TRACE(bad);
        Put(periodical, IDC_REKEY_INTERVAL, bad);
        ExpectRefused("Please enter an integer between 1 and 168.", periodical, IDC_REKEY_INTERVAL);
    }
    Put(periodical, IDC_REKEY_INTERVAL, "168");
    ExpectSaved();
    EXPECT_EQ(page->writeBlock.wpaPersonal.timeInterval, 168);
    // An empty edit is not a number, yet no box appears: the value held from the last save, 168,
    // goes into the record again.
    Put(periodical, IDC_REKEY_INTERVAL, "");
    ExpectSaved();
    EXPECT_EQ(page->writeBlock.wpaPersonal.timeInterval, 168) << "no parse message, the old value";

    Choose(periodical, IDC_REKEY_MANUAL, IDC_REKEY_PERIODICAL);
    // The passphrase is entered again because the switch from Periodical to Manual shows the
    // stored one, and in Manual mode it is checked.
    PassPhrase("abcdefgh", "abcdefgh");
    // The same 0 that was refused above passes here, since the interval's range is checked only
    // while the key change is periodical.
    Put(periodical, IDC_REKEY_INTERVAL, "0");
    ExpectSaved();
    EXPECT_EQ(page->writeBlock.wpaPersonal.keyChange, kKeyChangeManual);
    EXPECT_EQ(page->writeBlock.wpaPersonal.timeInterval, 0) << "Manual sends no schedule";
}

// ---------------------------------------------------------------------------
// Intervals, RADIUS and network access protection

TEST_F(SecurityPanelsTest, IntervalsPortsAddressesAndSecretsAreChecked) {
    // One spoiled field and its refusal. The functions take the fixture as an argument, so put and
    // panel work on the panels of the running test: put writes the bad value, and panel names the
    // window whose control must get the focus.
    struct Case {
        const char* name;
        const char* kind;
        std::function<void(SecurityPanelsTest&)> put;
        const char* message;
        std::function<CWnd*(SecurityPanelsTest&)> panel;
        int focus;
    };
    auto personalWpa = [](SecurityPanelsTest& t) -> CWnd* { return t.PersonalWpa(); };
    auto enterpriseWpa = [](SecurityPanelsTest& t) -> CWnd* { return t.EnterpriseWpa(); };
    auto radius = [](SecurityPanelsTest& t) -> CWnd* { return t.Radius(); };
    auto dot1xRadius = [](SecurityPanelsTest& t) -> CWnd* { return t.dot1x->m_pRadius; };
    auto dot1xPanel = [](SecurityPanelsTest& t) -> CWnd* { return t.dot1x; };
    // One character more than the 64 that are accepted; the save after the loop uses exactly 64.
    const std::string longSecret(65, 's');
    const Case cases[] = {
        {"group key 299", "WPA-Personal",
         [](SecurityPanelsTest& t) { Put(t.PersonalWpa(), IDC_WPA_GROUP_KEY_INTERVAL, "299"); },
         "Please enter an integer between 300 and 9999999.", personalWpa, IDC_WPA_GROUP_KEY_INTERVAL},
        {"group key 10000000", "WPA-Enterprise",
         [](SecurityPanelsTest& t) { Put(t.EnterpriseWpa(), IDC_WPA_GROUP_KEY_INTERVAL, "10000000"); },
         "Please enter an integer between 300 and 9999999.", enterpriseWpa, IDC_WPA_GROUP_KEY_INTERVAL},
        {"port 0", "WPA-Enterprise", [](SecurityPanelsTest& t) { Put(t.Radius(), IDC_RADIUS_PORT, "0"); },
         "Please enter an integer between 1 and 65535.", radius, IDC_RADIUS_PORT},
        {"port 65536", "802.1x", [](SecurityPanelsTest& t) { Put(t.dot1x->m_pRadius, IDC_RADIUS_PORT, "65536"); },
         "Please enter an integer between 1 and 65535.", dot1xRadius, IDC_RADIUS_PORT},
        {"multicast address", "WPA-Enterprise",
         [](SecurityPanelsTest& t) { PutAddress(t.Radius(), IDC_RADIUS_SERVER, "224.0.0.9"); }, "Invalid IP Address!",
         radius, IDC_RADIUS_SERVER},
        {"no address", "802.1x", [](SecurityPanelsTest& t) { PutAddress(t.dot1x->m_pRadius, IDC_RADIUS_SERVER, ""); },
         "Invalid IP Address!", dot1xRadius, IDC_RADIUS_SERVER},
        {"empty secret", "WPA-Enterprise", [](SecurityPanelsTest& t) { Put(t.Radius(), IDC_RADIUS_SECRET, ""); },
         "The shared secret of RADIUS server can not be empty", radius, IDC_RADIUS_SECRET},
        {"65-character secret", "802.1x",
         [longSecret](SecurityPanelsTest& t) { Put(t.dot1x->m_pRadius, IDC_RADIUS_SECRET, longSecret); },
         "The length of the password should be 1~64", dot1xRadius, IDC_RADIUS_SECRET},
        {"key update 299", "802.1x", [](SecurityPanelsTest& t) { Put(t.dot1x, IDC_KEY_UPDATE_INTERVAL, "299"); },
         "Please enter an integer between 300 and 9999999.", dot1xPanel, IDC_KEY_UPDATE_INTERVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kind(c.kind);
        // Every field is made valid in both WPA panels and both RADIUS panels before one of them
        // is spoiled. This has to happen on each turn, because a refusal that focuses a secret
        // empties it and the bad number of the last case would otherwise still be there.
        PassPhrase("abcdefgh", "abcdefgh");
        ValidRadius(Radius());
        ValidRadius(dot1x->m_pRadius);
        for (CWpaDlg* wpa : {PersonalWpa(), EnterpriseWpa()}) Put(wpa, IDC_WPA_GROUP_KEY_INTERVAL, "1800");
        Put(dot1x, IDC_KEY_UPDATE_INTERVAL, "300");
        c.put(*this);
        CWnd* panel = c.panel(*this);
        ExpectRefused(c.message, panel, c.focus);
    }
    // The upper limits themselves must pass: a secret of 64 characters and a key update interval
    // of 9999999.
    Kind("802.1x");
    ValidRadius(dot1x->m_pRadius);
    Put(dot1x->m_pRadius, IDC_RADIUS_SECRET, std::string(64, 's'));
    Put(dot1x, IDC_KEY_UPDATE_INTERVAL, "9999999");
    ExpectSaved();
}

TEST_F(SecurityPanelsTest, NapEnableWarnsOncePerClickWhileLimitAdministratorIsOn) {
    const char kWarning[] = "If Network Access Protection enable,Limit Administrator Status will be disabled.";
    Kind("WPA-Enterprise");
    CNapDlg* nap = enterprise->m_pNap;
    // Tells the panel that Limit Administrator is on, without a device read. The warning depends
    // on this state, as the second half of the test shows by setting it to 0.
    enterprise->SetLimitAdminState(1);
    Choose(nap, IDC_NAP_ENABLE, IDC_NAP_DISABLE);
    // The second click finds Enable already chosen and still warns, so the warning belongs to the
    // click and not to the change of the value.
    Choose(nap, IDC_NAP_ENABLE, IDC_NAP_DISABLE);
    EXPECT_EQ(boxes, (std::vector<std::string>{kWarning, kWarning}));
    EXPECT_TRUE(boxTypes[0] & MB_ICONINFORMATION);
    Choose(nap, IDC_NAP_DISABLE, IDC_NAP_ENABLE);
    EXPECT_EQ(boxes.size(), 2u) << "Disable warns of nothing";
    EXPECT_EQ(nap->m_nNap, 0);
    enterprise->SetLimitAdminState(0);
    Choose(nap, IDC_NAP_ENABLE, IDC_NAP_DISABLE);
    // The count stays at 2, so no box was added, while the value itself still changes to 1.
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(nap->m_nNap, 1);
}

TEST_F(SecurityPanelsTest, CaptionsArePaintedOnLightGrey) {
    Kind("WPA-Enterprise");
    // The check reads pixels, so the frame has to be shown and painted. UpdateWindow covers the
    // frame's own pending paint, and pumping messages for 200 milliseconds lets the child panels
    // paint too.
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    testing_support::PumpFor(200);
    host::WindowImage image;
    ASSERT_TRUE(host::CaptureWindow(frame->m_hWnd, image));
    // The picture is kept beside the program for a person to look at; the checks below use the
    // captured image in memory.
    host::SavePng(image, testing_support::ProgramFolder() + "security_enterprise.png");
    CRect window;
    frame->GetWindowRect(&window);
    for (std::pair<CWnd*, int> caption : {std::make_pair(static_cast<CWnd*>(Radius()), IDC_RADIUS_CAPTION),
                                          std::make_pair(static_cast<CWnd*>(enterprise->m_pNap), IDC_NAP_CAPTION)}) {
        CRect rect;
        Item(caption.first, caption.second)->GetWindowRect(&rect);
        // A point of the caption's strip right of its text.
        EXPECT_EQ(image.At(rect.right - 4 - window.left, rect.top + rect.Height() / 2 - window.top), RGB(200, 200, 200))
            << caption.second;
    }
}

// ---------------------------------------------------------------------------
// Channel width rules of the kind change

TEST_F(SecurityPanelsTest, TheKindChangeSetsTheChannelWidth) {
    struct Row {
        const char* kind;
        const char* cipher;  // both WPA panels
        bool wep;
        BOOL narrow;
        BOOL legacy;
        int channel;
        int modeIndex;
        const char* width;
        // Whether the user may still change the width. It is separate from the width, since a row
        // can keep kAuto and yet lock the list.
        bool free;
    };
    // In mode 0, WEP, Shared key, TKIP, 802.1x or a narrow page forces kNarrow and locks the list,
    // while AES or Auto leaves it free. In modes 3 and 4, WEP and TKIP lock the list but leave
    // kAuto selected. Legacy mode and channels 12, 13 and 165 force kNarrow, also in the rows with
    // mode 3 or 4; channel 140 does not.
    const Row rows[] = {
        {"Open System", "Auto", false, FALSE, FALSE, 6, 0, kAuto, true},
        {"Open System", "Auto", true, FALSE, FALSE, 6, 0, kNarrow, false},
        {"Open System", "Auto", false, TRUE, FALSE, 6, 0, kNarrow, false},
        {"Shared key", "Auto", false, FALSE, FALSE, 6, 0, kNarrow, false},
        {"Open System", "Auto", true, FALSE, FALSE, 6, 3, kAuto, false},
        {"Shared key", "Auto", true, FALSE, FALSE, 6, 4, kAuto, false},
        {"WPA-Personal", "AES", false, FALSE, FALSE, 6, 0, kAuto, true},
        {"WPA-Personal", "TKIP", false, FALSE, FALSE, 6, 0, kNarrow, false},
        {"WPA-Personal", "AES", false, TRUE, FALSE, 6, 0, kNarrow, false},
        {"WPA-Personal", "TKIP", false, FALSE, FALSE, 6, 3, kAuto, false},
        {"WPA-Enterprise", "Auto", false, FALSE, FALSE, 6, 0, kAuto, true},
        {"WPA-Enterprise", "TKIP", false, FALSE, FALSE, 6, 0, kNarrow, false},
        {"WPA-Enterprise", "AES", false, TRUE, FALSE, 6, 0, kNarrow, false},
        {"802.1x", "Auto", false, FALSE, FALSE, 6, 0, kNarrow, false},
        {"WPA-Personal", "AES", false, FALSE, TRUE, 6, 0, kNarrow, false},
        {"Open System", "Auto", false, FALSE, FALSE, 12, 0, kNarrow, false},
        {"WPA-Personal", "AES", false, FALSE, FALSE, 13, 0, kNarrow, false},
        {"WPA-Enterprise", "AES", false, FALSE, FALSE, 165, 0, kNarrow, false},
        {"WPA-Personal", "AES", false, FALSE, FALSE, 165, 3, kNarrow, false},
        {"Open System", "Auto", false, FALSE, TRUE, 36, 4, kNarrow, false},
        {"WPA-Personal", "AES", false, FALSE, FALSE, 140, 0, kAuto, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " " + r.cipher + (r.wep ? " WEP" : "") + (r.narrow ? " narrow" : "") +
                     (r.legacy ? " legacy" : "") + " channel " + std::to_string(r.channel) + " mode " +
                     std::to_string(r.modeIndex));
        // Returns to a common start, with the wide setting selected and the list enabled, because
        // the row before may have narrowed and locked it. The kind is set first since that change
        // applies the width rules itself.
        Kind("Open System");
        Width().SetCurSel(1);
        Width().EnableWindow(TRUE);
        page->narrow = r.narrow;
        page->legacy = r.legacy;
        page->channel = r.channel;
        page->modeIndex = r.modeIndex;
        // CheckDlgButton and SelectString send no notification. The states are in place but no
        // rule has run yet, so the result below is due to the kind change alone.
        wep->CheckDlgButton(IDC_WEP_ENABLE, r.wep ? BST_CHECKED : BST_UNCHECKED);
        wep->CheckDlgButton(IDC_WEP_DISABLE, r.wep ? BST_UNCHECKED : BST_CHECKED);
        // Both panels get the cipher because the kind change can copy the values of one WPA panel
        // into the other; a cipher set on one side only could be overwritten.
        for (CWpaDlg* wpa : {PersonalWpa(), EnterpriseWpa()}) List(wpa, IDC_WPA_CIPHER).SelectString(-1, r.cipher);
        // For the Open System rows this picks the kind that is already selected, and the rules
        // must run all the same: the second row expects the width to drop to kNarrow.
        Kind(r.kind);
        EXPECT_EQ(Selected(Width()), r.width);
        EXPECT_EQ(Width().IsWindowEnabled() != FALSE, r.free);
    }
}

TEST_F(SecurityPanelsTest, CipherAndEncryptionChangesRunThePagesWidthRules) {
    Kind("WPA-Personal");
    page->widthRules.clear();
    // Two cipher picks give two entries, both 0 because neither reports WEP. The second pick is on
    // the panel that is not showing, and it is reported just the same. The mode pick adds nothing
    // and only stores index 2, the third entry, "WPA only".
    Pick(PersonalWpa(), IDC_WPA_CIPHER, "TKIP");
    Pick(EnterpriseWpa(), IDC_WPA_CIPHER, "AES");
    Pick(PersonalWpa(), IDC_WPA_MODE, "WPA only");
    EXPECT_EQ(page->widthRules, (std::vector<int>{0, 0})) << "a WPA mode change only stores the index";
    EXPECT_EQ(PersonalWpa()->m_nWpaMode, 2);
    Kind("Open System");
    page->widthRules.clear();
    Choose(wep, IDC_WEP_ENABLE, IDC_WEP_DISABLE);
    Choose(wep, IDC_WEP_DISABLE, IDC_WEP_ENABLE);
    // Enable reports 1 and Disable reports 0, in the order of the clicks. Afterwards the key type
    // list is disabled along with the rest of the key settings.
    EXPECT_EQ(page->widthRules, (std::vector<int>{1, 0}));
    EXPECT_FALSE(Enabled(wep, IDC_WEP_KEY_TYPE));
}

// ---------------------------------------------------------------------------
// The kinds and lists of each AP mode

TEST_F(SecurityPanelsTest, EachApModeOffersItsKindsAndLists) {
    struct Row {
        int mode;
        int code;  // the band's wireless mode code
        int multiSsid;
        const char* kinds;
        const char* wpaModes;
        const char* ciphers;
        const char* enterpriseCiphers;
        const char* wpaMode;  // selected
        const char* cipher;   // selected
        bool listsFree;
        bool intervalFree;
        bool wepEnable;
    };
    // In mode 0, codes 2 and 8 drop Shared key and 802.1x, leave AES as the only cipher and
    // disable WEP; several SSIDs drop Shared key alone. Modes 1 to 4 offer two kinds. Mode 1 has
    // no TKIP, so the old choice falls to Auto, and code 2 changes nothing there. Mode 2 locks
    // WPA2 only and AES. Modes 3 and 4 disable the group key interval. The WPA-Enterprise ciphers
    // shrink only in mode 0.
    const Row rows[] = {
        {0, 6, 0, "Open System|Shared key|WPA-Personal|WPA-Enterprise|802.1x", "AUTO(WPA or WPA2)|WPA2 only|WPA only",
         "Auto|AES|TKIP", "Auto|AES|TKIP", "WPA2 only", "TKIP", true, true, true},
        {0, 6, 1, "Open System|WPA-Personal|WPA-Enterprise|802.1x", "AUTO(WPA or WPA2)|WPA2 only|WPA only",
         "Auto|AES|TKIP", "Auto|AES|TKIP", "WPA2 only", "TKIP", true, true, true},
        {0, 2, 0, "Open System|WPA-Personal|WPA-Enterprise", "AUTO(WPA or WPA2)|WPA2 only|WPA only", "AES", "AES",
         "WPA2 only", "AES", true, true, false},
        {0, 8, 0, "Open System|WPA-Personal|WPA-Enterprise", "AUTO(WPA or WPA2)|WPA2 only|WPA only", "AES", "AES",
         "WPA2 only", "AES", true, true, false},
        {1, 6, 0, "Open System|WPA-Personal", "AUTO(WPA or WPA2)|WPA2 only", "Auto|AES", "Auto|AES|TKIP", "WPA2 only",
         "Auto", true, true, true},
        {1, 2, 0, "Open System|WPA-Personal", "AUTO(WPA or WPA2)|WPA2 only", "Auto|AES", "Auto|AES|TKIP",
         "WPA2 only", "Auto", true, true, true},
        {2, 6, 0, "Open System|WPA-Personal", "AUTO(WPA or WPA2)|WPA2 only|WPA only", "Auto|AES|TKIP",
         "Auto|AES|TKIP", "WPA2 only", "AES", false, true, true},
        {3, 6, 0, "Open System|WPA-Personal", "AUTO(WPA or WPA2)|WPA2 only|WPA only", "Auto|AES|TKIP",
         "Auto|AES|TKIP", "WPA2 only", "TKIP", true, false, true},
        {3, 2, 0, "Open System|WPA-Personal", "AUTO(WPA or WPA2)|WPA2 only|WPA only", "AES", "Auto|AES|TKIP",
         "WPA2 only", "AES", true, false, false},
        {4, 8, 0, "Open System|WPA-Personal", "AUTO(WPA or WPA2)|WPA2 only|WPA only", "AES", "Auto|AES|TKIP",
         "WPA2 only", "AES", true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("mode " + std::to_string(r.mode) + " code " + std::to_string(r.code) + " multi-SSID " +
                     std::to_string(r.multiSsid));
        // From Access Point mode with WPA-Personal, "WPA2 only", "TKIP" and
        // "Periodical Key Change".
        // The kind change copies the WPA-Enterprise values into
        // WPA-Personal outside WDS: both panels start alike.
        page->modeCode = 6;
        page->multiSsid = 0;
        // Rebuilds the full lists before the start values are selected; after a row with code 2 or
        // 8 the cipher list may hold a single entry, and index 2 would not exist.
        auth->ApplyModeToKinds(0);
        Kind("WPA-Personal");
        for (CWpaDlg* wpa : {PersonalWpa(), EnterpriseWpa()}) {
            // In the full lists index 1 is "WPA2 only" and index 2 of the ciphers is "TKIP", the
            // choices that each row then has to keep or replace.
            List(wpa, IDC_WPA_MODE).SetCurSel(1);
            List(wpa, IDC_WPA_CIPHER).SetCurSel(2);
        }
        personal->SetKeyChangeChoice(TRUE);
        // The page's answers are changed before the panel is told of the new mode, because
        // ApplyModeToKinds builds its lists from the mode code and the multi-SSID state of the
        // page.
        page->modeCode = r.code;
        page->multiSsid = r.multiSsid;
        auth->KeepApMode(r.mode);
        auth->ApplyModeToKinds(r.mode);
        EXPECT_EQ(Joined(List(auth, IDC_AUTH_KIND)), r.kinds);
        EXPECT_EQ(auth->GetKindText(), "WPA-Personal") << "the old kind again";
        EXPECT_EQ(Joined(List(PersonalWpa(), IDC_WPA_MODE)), r.wpaModes);
        EXPECT_EQ(Joined(List(PersonalWpa(), IDC_WPA_CIPHER)), r.ciphers);
        EXPECT_EQ(Joined(List(EnterpriseWpa(), IDC_WPA_CIPHER)), r.enterpriseCiphers);
        EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_MODE)), r.wpaMode);
        EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_CIPHER)), r.cipher);
        EXPECT_EQ(Enabled(PersonalWpa(), IDC_WPA_MODE), r.listsFree);
        EXPECT_EQ(Enabled(PersonalWpa(), IDC_WPA_CIPHER), r.listsFree);
        EXPECT_EQ(Enabled(PersonalWpa(), IDC_WPA_GROUP_KEY_INTERVAL), r.intervalFree);
        EXPECT_EQ(Enabled(wep, IDC_WEP_ENABLE), r.wepEnable);
        // The periodical choice set above survives in mode 0 only; every other mode puts the key
        // change back to manual.
        EXPECT_EQ(personal->m_nKeyChange, r.mode == 0 ? kKeyChangePeriodical : kKeyChangeManual);
    }
}

TEST_F(SecurityPanelsTest, AKindTheModeDoesNotOfferFallsBackToOpenSystem) {
    Kind("802.1x");
    // Mode 3 offers Open System and WPA-Personal, so 802.1x has no entry to return to, and the WEP
    // panel must come up with the new kind.
    auth->ApplyModeToKinds(3);
    EXPECT_EQ(auth->GetKindText(), "Open System");
    EXPECT_TRUE(wep->GetStyle() & WS_VISIBLE);
    auth->ApplyModeToKinds(0);
    Kind("Shared key");
    // The same fallback inside mode 0: the mode stays, but code 8 takes Shared key out of the
    // list.
    page->modeCode = 8;
    auth->ApplyModeToKinds(0);
    EXPECT_EQ(auth->GetKindText(), "Open System");
}

TEST_F(SecurityPanelsTest, WdsLocksWpa2OnlyAndAesEvenAfterAnNOnlyList) {
    // Builds the list with the single entry AES first. AES is entry 0 there and entry 1 in the
    // full list, so a selection carried over by position could end on another cipher once mode 2
    // locks it.
    page->modeCode = 2;
    auth->ApplyModeToKinds(0);
    // The mode kept here ends up in the saved record as apMode, and it has to be set along with
    // the lists so that the record and the panel agree.
    auth->KeepApMode(2);
    auth->ApplyModeToKinds(2);
    Kind("WPA-Personal");
    EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_MODE)), "WPA2 only");
    EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_CIPHER)), "AES");
    EXPECT_FALSE(Enabled(PersonalWpa(), IDC_WPA_CIPHER));
    List(EnterpriseWpa(), IDC_WPA_CIPHER).SetCurSel(0);
    // Leaves WPA-Personal and comes back, which in the other modes is the moment when values are
    // copied from the WPA-Enterprise panel. In mode 2 the locked choice has to survive it.
    Kind("Open System");
    Kind("WPA-Personal");
    EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_CIPHER)), "AES") << "WDS copies nothing from WPA-Enterprise";
    PassPhrase("abcdefgh", "abcdefgh");
    ExpectSaved();
    EXPECT_EQ(page->writeBlock.wpaPersonal.wpaMode, kWpaMode2Only);
    EXPECT_EQ(page->writeBlock.wpaPersonal.cipher, kCipherAes);
    EXPECT_EQ(page->writeBlock.wpaPersonal.apMode, 2);
    EXPECT_EQ(page->writeBlock.wpaPersonal.keyChange, kKeyChangeManual);
}

TEST_F(SecurityPanelsTest, CiphersGoByTheirTextIntoAndOutOfTheShorterLists) {
    // An n-only band's single "AES" is sent as AES.
    page->modeCode = 8;
    // With one entry in the list, AES sits at index 0, the place of Auto in the full list. The
    // record and the device's value 3 show that the text decides and not the position.
    auth->ApplyModeToKinds(0);
    Kind("WPA-Personal");
    PassPhrase("abcdefgh", "abcdefgh");
    ExpectSaved();
    EXPECT_EQ(page->writeBlock.wpaPersonal.cipher, kCipherAes);
    EXPECT_EQ(Value("wlan/inf[id=1]/wpa/wepmode"), "3");
    Kind("WPA-Enterprise");
    ValidRadius(Radius());
    ExpectSaved();
    EXPECT_EQ(page->writeBlock.enterprise.cipher, kCipherAes);

    // Device ciphers read into the shorter lists.
    struct Read {
        int mode;
        int code;
        int cipher;
        const char* personal;
        const char* enterprise;
    };
    // WDS with AP leaves the WPA-Enterprise list as Access Point mode built it.
    const Read reads[] = {
        {0, 8, kCipherAes, "AES", "AES"},    {0, 8, kCipherTkip, "AES", "AES"}, {0, 6, kCipherTkip, "TKIP", "TKIP"},
        {1, 6, kCipherAes, "AES", "AES"},    {1, 6, kCipherTkip, "Auto", "TKIP"}, {0, 6, 9, "Auto", "Auto"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.code) + " " + std::to_string(r.cipher));
        page->modeCode = r.code;
        auth->ApplyModeToKinds(r.mode);
        SecurityBlock block = {};
        block.wpaPersonal.cipher = r.cipher;
        block.enterprise.cipher = r.cipher;
        // The record's kind is Open System, yet both WPA areas of the block are shown. With
        // neither WPA kind selected, no panel's values are copied into the other, so the two lists
        // can be checked apart: TKIP in mode 1 gives Auto in one and TKIP in the other.
        WirelessSecurityRecord record = {0, kSecurityOpenSystem, &block};
        auth->SetFromSecurityRecord(record);
        EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_CIPHER)), r.personal);
        EXPECT_EQ(Selected(List(EnterpriseWpa(), IDC_WPA_CIPHER)), r.enterprise);
    }
}

TEST_F(SecurityPanelsTest, TheWpaValuesFollowTheOtherWpaPanel) {
    SecurityBlock block = {};
    // The two areas hold different modes, ciphers and intervals on purpose. After each read below,
    // both panels must show the values of the record's kind, which tells which area was copied.
    block.wpaPersonal = {0, kWpaModeOnly, kCipherTkip, 4000, "abcdefgh", 0, 0, "", 1, "", 0, {}};
    block.enterprise.wpaMode = kWpaModeAuto;
    block.enterprise.cipher = kCipherAes;
    block.enterprise.keyInterval = 5000;
    WirelessSecurityRecord record = {0, kSecurityWpaPersonal, &block};
    auth->SetFromSecurityRecord(record);
    EXPECT_EQ(auth->GetKindText(), "WPA-Personal");
    EXPECT_EQ(Selected(List(EnterpriseWpa(), IDC_WPA_MODE)), "WPA only");
    EXPECT_EQ(Selected(List(EnterpriseWpa(), IDC_WPA_CIPHER)), "TKIP");
    EXPECT_EQ(Text(EnterpriseWpa(), IDC_WPA_GROUP_KEY_INTERVAL), "4000");

    // The block is the same and only the kind changes, so the copy now runs the other way: the
    // interval 5000 replaces the 4000 shown before.
    record.kind = kSecurityWpaEnterprise;
    auth->SetFromSecurityRecord(record);
    EXPECT_EQ(auth->GetKindText(), "WPA-Enterprise");
    EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_MODE)), "AUTO(WPA or WPA2)");
    EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_CIPHER)), "AES");
    EXPECT_EQ(Text(PersonalWpa(), IDC_WPA_GROUP_KEY_INTERVAL), "5000");

    // The same happens with values that were only typed: choosing WPA-Personal takes over TKIP and
    // 6000 without a save or a read.
    Pick(EnterpriseWpa(), IDC_WPA_CIPHER, "TKIP");
    Put(EnterpriseWpa(), IDC_WPA_GROUP_KEY_INTERVAL, "6000");
    Kind("WPA-Personal");
    EXPECT_EQ(Selected(List(PersonalWpa(), IDC_WPA_CIPHER)), "TKIP");
    EXPECT_EQ(Text(PersonalWpa(), IDC_WPA_GROUP_KEY_INTERVAL), "6000");
}

// ---------------------------------------------------------------------------
// Round trips through the device

// The bytes [from, to) of an area are 0.
void ExpectZero(const void* area, size_t from, size_t to) {
    const unsigned char* bytes = static_cast<const unsigned char*>(area);
    // The range includes from and excludes to, so ranges can be joined end to end. The loop stops
    // at the first byte that differs, giving one failure with its position instead of one for each
    // byte.
    for (size_t i = from; i < to; ++i)
        if (bytes[i] != 0) {
            ADD_FAILURE() << "byte " << i << " is " << static_cast<int>(bytes[i]);
            return;
        }
}

// A text field is zero-filled after its text.
template <size_t N>
void ExpectPadded(const char (&field)[N]) {
    // Starts at the terminator, so "23:59" is checked from byte 5 to the end of its field. The
    // size comes from the array type; a pointer would not compile, and the field must hold a
    // terminator.
    ExpectZero(field, std::strlen(field), N);
}

struct Place {
    int band;
    int ssid;
    // Picks between the two spellings of the same setting. For band 1 and SSID 0,
    // Path("authentication", "auth") is wlan/inf[id=1]/authentication; for band 2 and SSID 6 it is
    // wlan/inf[id=2]/multi/index[id=6]/auth.
    std::string Path(const char* primary, const char* multi) const {
        const std::string inf = "wlan/inf[id=" + std::to_string(band) + "]/";
        return ssid == 0 ? inf + primary : inf + "multi/index[id=" + std::to_string(ssid) + "]/" + multi;
    }
    // For values that the band holds once for all its SSIDs. The WEP keys are such values, so they
    // are found here even when a multi-SSID was saved.
    std::string Band(const char* leaf) const { return "wlan/inf[id=" + std::to_string(band) + "]/" + leaf; }
};

// One kind of security taken through a save and a read. The parts that depend on the place or on
// the panels are functions, so one entry serves each band and SSID: fill runs before the save,
// unwritten, tree and the secrets are checked after it, and shown after the read.
struct RoundTrip {
    const char* name;
    int type;  // the EncryptionType read back
    std::function<void(SecurityPanelsTest&)> fill;
    // Device paths and values after the commit.
    std::function<std::vector<std::pair<std::string, std::string>>(const Place&)> tree;
    // The secrets' paths (journalled as changed) and texts (never journalled).
    std::function<std::vector<std::string>(const Place&)> secretPaths;
    std::vector<std::string> secrets;
    // The area's bytes that no fill writes are 0.
    std::function<void(const SecurityBlock&)> unwritten;
    // What the panels show after the read.
    std::function<void(SecurityPanelsTest&)> shown;
};

// The parameter is a pair: the index of an entry of RoundTrips() and the place it is saved to.
class SecurityRoundTripTest : public SecurityPanelsTest,
                              public ::testing::WithParamInterface<std::tuple<int, Place>> {};

// The order of the entries gives their index in the test's parameter. There are seven, and the
// Range(0, 7) further down has to grow with them, or a new entry would never run.
std::vector<RoundTrip> RoundTrips() {
    using Tree = std::vector<std::pair<std::string, std::string>>;
    using Paths = std::vector<std::string>;
    using T = SecurityPanelsTest;
    std::vector<RoundTrip> trips;
    trips.push_back({"Open System with a 128-bit HEX key", kEncryptionOpenSystem,
                     [](T& t) {
                         t.WepKey("HEX", "128 Bits", "0123456789abcdef0123456789", "0123456789abcdef0123456789");
                         T::Pick(t.wep, IDC_WEP_KEY_INDEX, "2");
                         // Picking another key index has just emptied both edits, so the key that
                         // WepKey wrote must be written once more. The 26 digits are the length
                         // for 128 bits in HEX.
                         T::Put(t.wep, IDC_WEP_KEY, "0123456789abcdef0123456789");
                         T::Put(t.wep, IDC_WEP_CONFIRM_KEY, "0123456789abcdef0123456789");
                     },
                     [](const Place& p) {
                         return Tree{{p.Path("authentication", "auth"), "0"}, {p.Path("wpa/wepmode", "cipher"), "1"},
                                     {p.Path("defkey", "wep_key_index"), "2"},
                                     {p.Band("wepkey[id=2]"), "0123456789abcdef0123456789"},
                                     {p.Band("wepkey[id=2]/keyformat"), "2"},
                                     {p.Band("wepkey[id=2]/keylength"), "128"}};
                     },
                     [](const Place& p) { return Paths{p.Band("wepkey[id=2]")}; },
                     {"0123456789abcdef0123456789"},
                     [](const SecurityBlock& b) {
                         // The first four bytes and the end of the area from byte 72 take no value
                         // from the panel. The test fills the block with 0xA5 before saving, so
                         // zeros here prove that the fill cleared the area itself.
                         ExpectZero(&b.wep, 0, 4);
                         ExpectZero(&b.wep, 72, sizeof b.wep);
                         ExpectPadded(b.wep.key);
                     },
                     [](T& t) {
                         EXPECT_EQ(t.auth->GetKindText(), "Open System");
                         EXPECT_EQ(t.wep->IsDlgButtonChecked(IDC_WEP_ENABLE), BST_CHECKED);
                         EXPECT_EQ(Selected(T::List(t.wep, IDC_WEP_KEY_SIZE)), "128 Bits");
                         EXPECT_EQ(Selected(T::List(t.wep, IDC_WEP_KEY_INDEX)), "2");
                         EXPECT_EQ(T::Text(t.wep, IDC_WEP_KEY), "0123456789abcdef0123456789");
                     }});
    trips.push_back({"Open System without encryption", kEncryptionNone,
                     [](T& t) {
                         t.Kind("Open System");
                         T::Choose(t.wep, IDC_WEP_DISABLE, IDC_WEP_ENABLE);
                     },
                     [](const Place& p) {
                         // Authentication is 0 as for Open System with a key; the cipher value 0
                         // instead of 1 is what tells the two apart on the device and in the type
                         // read back.
                         return Tree{{p.Path("authentication", "auth"), "0"}, {p.Path("wpa/wepmode", "cipher"), "0"}};
                     },
                     [](const Place&) { return Paths{}; }, {},
                     [](const SecurityBlock& b) { ExpectZero(&b.wep, 72, sizeof b.wep); },
                     [](T& t) {
                         EXPECT_EQ(t.auth->GetKindText(), "Open System");
                         EXPECT_EQ(t.wep->IsDlgButtonChecked(IDC_WEP_DISABLE), BST_CHECKED);
                         EXPECT_FALSE(T::Enabled(t.wep, IDC_WEP_KEY));
                     }});
    trips.push_back({"Shared key with a 64-bit ASCII key", kEncryptionSharedKey,
                     [](T& t) {
                         // No click on Enable is needed, since Shared key switches encryption on
                         // by itself. The five characters are the ASCII length for 64 bits.
                         t.Kind("Shared key");
                         T::Pick(t.wep, IDC_WEP_KEY_TYPE, "ASCII");
                         T::Pick(t.wep, IDC_WEP_KEY_SIZE, "64 Bits");
                         T::Pick(t.wep, IDC_WEP_KEY_INDEX, "4");
                         T::Put(t.wep, IDC_WEP_KEY, "k3y!x");
                         T::Put(t.wep, IDC_WEP_CONFIRM_KEY, "k3y!x");
                     },
                     [](const Place& p) {
                         return Tree{{p.Path("authentication", "auth"), "1"}, {p.Path("defkey", "wep_key_index"), "4"},
                                     {p.Band("wepkey[id=4]"), "k3y!x"}, {p.Band("wepkey[id=4]/keyformat"), "1"},
                                     {p.Band("wepkey[id=4]/keylength"), "64"}};
                     },
                     [](const Place& p) { return Paths{p.Band("wepkey[id=4]")}; }, {"k3y!x"},
                     [](const SecurityBlock& b) {
                         ExpectZero(&b.wep, 72, sizeof b.wep);
                         ExpectPadded(b.wep.key);
                     },
                     [](T& t) {
                         EXPECT_EQ(t.auth->GetKindText(), "Shared key");
                         EXPECT_FALSE(T::Enabled(t.wep, IDC_WEP_DISABLE));
                         EXPECT_EQ(Selected(T::List(t.wep, IDC_WEP_KEY_TYPE)), "ASCII");
                         EXPECT_EQ(T::Text(t.wep, IDC_WEP_CONFIRM_KEY), "k3y!x");
                     }});
    trips.push_back({"WPA-Personal, manual", kEncryptionWpaPersonal,
                     [](T& t) {
                         t.Kind("WPA-Personal");
                         T::Pick(t.PersonalWpa(), IDC_WPA_MODE, "WPA only");
                         T::Pick(t.PersonalWpa(), IDC_WPA_CIPHER, "TKIP");
                         T::Put(t.PersonalWpa(), IDC_WPA_GROUP_KEY_INTERVAL, "3600");
                         t.PassPhrase("long walk home", "long walk home");
                     },
                     [](const Place& p) {
                         return Tree{{p.Path("authentication", "auth"), "3"}, {p.Path("wpa/wepmode", "cipher"), "2"},
                                     {p.Path("wpa/grp_rekey_interval", "interval"), "3600"},
                                     {p.Path("wpa/wpapsk", "passphrase"), "long walk home"},
                                     {p.Path("autorekey/ssid/enable", "autorekey/enable"), "0"}};
                     },
                     [](const Place& p) { return Paths{p.Path("wpa/wpapsk", "passphrase")}; }, {"long walk home"},
                     [](const SecurityBlock& b) {
                         ExpectZero(&b.wpaPersonal, 0, 4);
                         // With a manual key change the bytes from 148 to 295 stay zero. The
                         // periodical entry below checks only from 168, because there the bytes
                         // before it may carry the schedule.
                         ExpectZero(&b.wpaPersonal, 148, 296);
                         ExpectZero(&b.wpaPersonal, 300, sizeof b.wpaPersonal);
                         ExpectPadded(b.wpaPersonal.passPhrase);
                     },
                     [](T& t) {
                         EXPECT_EQ(t.auth->GetKindText(), "WPA-Personal");
                         EXPECT_EQ(Selected(T::List(t.PersonalWpa(), IDC_WPA_MODE)), "WPA only");
                         EXPECT_EQ(Selected(T::List(t.PersonalWpa(), IDC_WPA_CIPHER)), "TKIP");
                         EXPECT_EQ(T::Text(t.PersonalWpa(), IDC_WPA_GROUP_KEY_INTERVAL), "3600");
                         EXPECT_EQ(T::Text(t.personal->m_pPassPhrase, IDC_PASSPHRASE), "long walk home");
                     }});
    trips.push_back({"WPA2-Personal, periodical key change", kEncryptionWpa2Personal,
                     [](T& t) {
                         t.Kind("WPA-Personal");
                         T::Pick(t.PersonalWpa(), IDC_WPA_MODE, "WPA2 only");
                         T::Pick(t.PersonalWpa(), IDC_WPA_CIPHER, "AES");
                         CWnd* periodical = t.personal->m_pPeriodical;
                         // No passphrase is entered in this entry: in periodical mode it is not
                         // checked, and the key is generated instead.
                         T::Choose(periodical, IDC_REKEY_PERIODICAL, IDC_REKEY_MANUAL);
                         T::Pick(periodical, IDC_REKEY_DAY, "Fri");
                         T::Pick(periodical, IDC_REKEY_HOUR, "23");
                         T::Pick(periodical, IDC_REKEY_MINUTE, "59");
                         T::Put(periodical, IDC_REKEY_INTERVAL, "48");
                     },
                     [](const Place& p) {
                         return Tree{{p.Path("authentication", "auth"), "5"}, {p.Path("wpa/wepmode", "cipher"), "3"},
                                     {p.Path("autorekey/ssid/enable", "autorekey/enable"), "1"},
                                     {p.Path("autorekey/ssid/day", "autorekey/day"), "5"},
                                     {p.Path("autorekey/ssid/time", "autorekey/time"), "23:59"},
                                     {p.Path("autorekey/ssid/interval", "autorekey/interval"), "48"}};
                     },
                     [](const Place& p) { return Paths{p.Path("autorekey/ssid/key", "autorekey/key")}; },
                     {},
                     [](const SecurityBlock& b) {
                         ExpectZero(&b.wpaPersonal, 168, 296);
                         ExpectPadded(b.wpaPersonal.activationTime);
                     },
                     [](T& t) {
                         EXPECT_EQ(t.auth->GetKindText(), "WPA-Personal");
                         CWnd* periodical = t.personal->m_pPeriodical;
                         EXPECT_EQ(periodical->IsDlgButtonChecked(IDC_REKEY_PERIODICAL), BST_CHECKED);
                         EXPECT_EQ(Selected(T::List(periodical, IDC_REKEY_DAY)), "Fri");
                         EXPECT_EQ(Selected(T::List(periodical, IDC_REKEY_HOUR)), "23");
                         EXPECT_EQ(Selected(T::List(periodical, IDC_REKEY_MINUTE)), "59");
                         EXPECT_EQ(T::Text(periodical, IDC_REKEY_INTERVAL), "48");
                         EXPECT_GE(T::Text(t.personal->m_pPassPhrase, IDC_PASSPHRASE).size(), 16u)
                             << "the generated key shows";
                     }});
    trips.push_back({"WPA-Enterprise with NAP", kEncryptionWpa2AutoEnterprise,
                     [](T& t) {
                         t.Kind("WPA-Enterprise");
                         T::Pick(t.EnterpriseWpa(), IDC_WPA_MODE, "AUTO(WPA or WPA2)");
                         T::Pick(t.EnterpriseWpa(), IDC_WPA_CIPHER, "Auto");
                         T::Put(t.EnterpriseWpa(), IDC_WPA_GROUP_KEY_INTERVAL, "7200");
                         T::PutAddress(t.Radius(), IDC_RADIUS_SERVER, "192.168.7.20");
                         T::Put(t.Radius(), IDC_RADIUS_PORT, "1645");
                         T::Put(t.Radius(), IDC_RADIUS_SECRET, "s3cret of radius");
                         T::Choose(t.enterprise->m_pNap, IDC_NAP_ENABLE, IDC_NAP_DISABLE);
                     },
                     [](const Place& p) {
                         // The NAP value has neither band nor SSID in its path, so saving it for
                         // one SSID sets it for the whole device. Everything else here belongs to
                         // the place that was saved.
                         return Tree{{p.Path("authentication", "auth"), "6"}, {p.Path("wpa/wepmode", "cipher"), "4"},
                                     {p.Path("wpa/grp_rekey_interval", "interval"), "7200"},
                                     {p.Path("wpa/radiusserver", "radius_server"), "192.168.7.20"},
                                     {p.Path("wpa/radiusport", "radius_port"), "1645"},
                                     {"limitadmin/function/nap", "1"}};
                     },
                     [](const Place& p) { return Paths{p.Path("wpa/radiussecret", "radius_secret")}; },
                     {"s3cret of radius"},
                     [](const SecurityBlock& b) {
                         ExpectZero(&b.enterprise, 0, 4);
                         ExpectZero(&b.enterprise, 16, 20);
                         ExpectZero(&b.enterprise, 24, 36);
                         ExpectZero(&b.enterprise, 188, sizeof b.enterprise);
                         ExpectPadded(b.enterprise.radiusServer);
                         ExpectPadded(b.enterprise.radiusSecret);
                     },
                     [](T& t) {
                         EXPECT_EQ(t.auth->GetKindText(), "WPA-Enterprise");
                         EXPECT_EQ(Selected(T::List(t.EnterpriseWpa(), IDC_WPA_CIPHER)), "Auto");
                         EXPECT_EQ(T::Text(t.EnterpriseWpa(), IDC_WPA_GROUP_KEY_INTERVAL), "7200");
                         EXPECT_EQ(T::Text(t.Radius(), IDC_RADIUS_PORT), "1645");
                         EXPECT_EQ(T::Text(t.Radius(), IDC_RADIUS_SECRET), "s3cret of radius");
                         EXPECT_EQ(t.enterprise->m_pNap->IsDlgButtonChecked(IDC_NAP_ENABLE), BST_CHECKED);
                     }});
    trips.push_back({"802.1x", kEncryption8021x,
                     [](T& t) {
                         t.Kind("802.1x");
                         T::Put(t.dot1x, IDC_KEY_UPDATE_INTERVAL, "900");
                         T::PutAddress(t.dot1x->m_pRadius, IDC_RADIUS_SERVER, "10.9.8.7");
                         T::Put(t.dot1x->m_pRadius, IDC_RADIUS_PORT, "1812");
                         T::Put(t.dot1x->m_pRadius, IDC_RADIUS_SECRET, "dot1x words");
                     },
                     [](const Place& p) {
                         return Tree{{p.Path("authentication", "auth"), "9"},
                                     {p.Path("d_wep_rekey_interval", "d_wep_rekey_interval"), "900"},
                                     {p.Path("wpa/radiusserver", "radius_server"), "10.9.8.7"},
                                     {p.Path("wpa/radiusport", "radius_port"), "1812"}};
                     },
                     [](const Place& p) { return Paths{p.Path("wpa/radiussecret", "radius_secret")}; },
                     {"dot1x words"},
                     [](const SecurityBlock& b) {
                         // 802.1x uses the same area as WPA-Enterprise but fills less of it: here
                         // bytes 0 to 11 and 16 to 35 must be zero, while the WPA-Enterprise entry
                         // leaves some of those out because it writes them.
                         ExpectZero(&b.enterprise, 0, 12);
                         ExpectZero(&b.enterprise, 16, 36);
                         ExpectZero(&b.enterprise, 188, sizeof b.enterprise);
                     },
                     [](T& t) {
                         EXPECT_EQ(t.auth->GetKindText(), "802.1x");
                         EXPECT_EQ(T::Text(t.dot1x, IDC_KEY_UPDATE_INTERVAL), "900");
                         EXPECT_EQ(T::Text(t.dot1x->m_pRadius, IDC_RADIUS_SECRET), "dot1x words");
                         CRect edit, radius;
                         T::Item(t.dot1x, IDC_KEY_UPDATE_INTERVAL)->GetWindowRect(&edit);
                         t.dot1x->m_pRadius->GetWindowRect(&radius);
                         // The RADIUS panel is placed against the interval edit, with its top 14
                         // pixels below the top of the edit.
                         EXPECT_EQ(radius.top - edit.top, 14);
                     }});
    return trips;
}

TEST_P(SecurityRoundTripTest, SavedSecurityReadsBackFromTheDevice) {
    const RoundTrip trip = RoundTrips()[std::get<0>(GetParam())];
    const Place at = std::get<1>(GetParam());
    SCOPED_TRACE(trip.name);
    trip.fill(*this);
    // Fills the block with a value that is not zero, after the panels are set and before the save.
    // Each zero found by the check of the unwritten bytes was then put there by this save.
    std::memset(&page->writeBlock, 0xA5, sizeof page->writeBlock);
    ExpectSaved(at.band, at.ssid);
    trip.unwritten(page->writeBlock);
    for (const auto& value : trip.tree(at)) EXPECT_EQ(Value(value.first.c_str()), value.second) << value.first;
    const std::string journal = Writes();
    // A secret has to leave a trace without showing itself: its path appears as changed, and its
    // text may appear nowhere in the journal.
    for (const std::string& path : trip.secretPaths(at))
        EXPECT_NE(journal.find(path + "=(changed)"), std::string::npos) << path << "\n" << journal;
    for (const std::string& secret : trip.secrets) EXPECT_EQ(journal.find(secret), std::string::npos) << journal;

    // Other values on the panels, then the read brings the saved ones back.
    auth->ApplyModeToKinds(0);
    // The panels still hold what fill wrote, and without this step the final check would pass even
    // if the read did nothing. Emptying the fields and choosing Open System makes the values
    // depend on Load.
    Kind("Open System");
    Put(wep, IDC_WEP_KEY, "");
    Put(personal->m_pPassPhrase, IDC_PASSPHRASE, "");
    Put(Radius(), IDC_RADIUS_SECRET, "");
    Put(dot1x, IDC_KEY_UPDATE_INTERVAL, "");
    EXPECT_EQ(page->Load(at.band, at.ssid, 0), trip.type);
    trip.shown(*this);
}

// Seven entries at three places make 21 tests: the primary SSID on both bands and SSID 6 of band
// 2, which takes the multi-SSID paths.
INSTANTIATE_TEST_SUITE_P(KindsOnBothBandsAndAMultiSsid, SecurityRoundTripTest,
                         ::testing::Combine(::testing::Range(0, 7),
                                            ::testing::Values(Place{1, 0}, Place{2, 0}, Place{2, 6})));

TEST_F(SecurityPanelsTest, AFailingCommitLeavesTheDevicesSecurityAsItWas) {
    // The commit can fail when it is started or later, when it completes. Both must leave the
    // device unchanged, but the status differs: the start gives "Error 77", the completion gives
    // the device's own text.
    for (BOOL atStart : {TRUE, FALSE}) {
        SCOPED_TRACE(atStart ? "at its start" : "in its completion");
        Kind("WPA-Personal");
        PassPhrase("new words here", "new words here");
        apEmuClearJournals();
        apEmuFailNext(77, "device busy", atStart);
        // The result is not checked, because a failure at the start can make Save return false
        // while one in the completion comes only after Save has returned.
        page->Save(1, 0);
        FinishRequests();
        EXPECT_EQ(Writes(), "");
        // The values the device held before: authentication 5 and an empty passphrase. Checking
        // them beside the empty journal shows that not even a part of the record was written.
        EXPECT_EQ(Value("wlan/inf[id=1]/authentication"), "5");
        EXPECT_EQ(Value("wlan/inf[id=1]/wpa/wpapsk"), "");
        EXPECT_EQ(StatusText(), atStart ? "Error 77" : "device busy");
        // The next showing of the page reads the device afresh.
        page->DestroyWindow();
        page = new SecurityTestPage;
        ASSERT_TRUE(page->Create(IDD_SECURITY_TEST_PAGE, g_pView));
        // Destroying the page deleted the old authentication panel and its four kind panels, so
        // all five pointers must be fetched again before the next turn of the loop uses Kind and
        // PassPhrase.
        auth = page->auth;
        wep = auth->m_pWepKey;
        personal = auth->m_pWpaPersonal;
        enterprise = auth->m_pWpaEnterprise;
        dot1x = auth->m_pKeyUpdateInterval;
    }
}

TEST_F(SecurityPanelsTest, NapSavedOnOneBandShowsOnTheOtherAndOnTheAdministrationPage) {
    Kind("WPA-Enterprise");
    ValidRadius(Radius());
    Choose(enterprise->m_pNap, IDC_NAP_ENABLE, IDC_NAP_DISABLE);
    ExpectSaved(1, 0);
    // Puts the panel on Disable without saving. The Enable seen after the read of band 2 can then
    // only come from the device, where band 1's save left it.
    Choose(enterprise->m_pNap, IDC_NAP_DISABLE, IDC_NAP_ENABLE);
    page->Load(2, 0, 0);
    EXPECT_EQ(enterprise->m_pNap->IsDlgButtonChecked(IDC_NAP_ENABLE), BST_CHECKED);
    EXPECT_EQ(page->readBlock.enterprise.accessProtection, 1);

    auto* admin = static_cast<CAdminSettingsDlg*>(ViewPage(&CZRX4410View::m_pAdministrationPage));
    // Shows the administration page anew so that it picks up the value saved from the security
    // panel.
    Reshow(admin);
    EXPECT_EQ(admin->m_nAccessProtectionState, 1);
}

// ---------------------------------------------------------------------------
// Reads, switches and the panels' life

TEST_F(SecurityPanelsTest, AReadOfKindThreeShowsOpenSystem) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=2]/authentication", "8"));
    ASSERT_TRUE(apEmuSetValue(kDevice, "wlan/inf[id=2]/wpa/wepmode", "1"));
    // Starts from another kind so that the return to Open System is a visible change. The kind
    // read has no entry of its own in the list, yet the WEP panel shows it with encryption on.
    Kind("WPA-Personal");
    EXPECT_EQ(page->Load(2, 0, 0), kEncryptionOpenAndShared);
    EXPECT_EQ(auth->GetKindText(), "Open System");
    EXPECT_TRUE(wep->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(wep->IsDlgButtonChecked(IDC_WEP_ENABLE), BST_CHECKED);
}

TEST_F(SecurityPanelsTest, SwitchingKindsAndBackShowsTheLastValues) {
    // Nothing is saved in this test: the values live in the controls of the hidden panels, and
    // switching the kind neither clears nor reloads them.
    WepKey("HEX", "64 Bits", "abcdef0123", "abcdef0123");
    Kind("WPA-Enterprise");
    Put(Radius(), IDC_RADIUS_PORT, "1700");
    Kind("802.1x");
    Put(dot1x, IDC_KEY_UPDATE_INTERVAL, "800");
    Kind("Open System");
    EXPECT_EQ(Text(wep, IDC_WEP_KEY), "abcdef0123");
    EXPECT_EQ(wep->IsDlgButtonChecked(IDC_WEP_ENABLE), BST_CHECKED);
    Kind("WPA-Enterprise");
    EXPECT_EQ(Text(Radius(), IDC_RADIUS_PORT), "1700");
    Kind("802.1x");
    EXPECT_EQ(Text(dot1x, IDC_KEY_UPDATE_INTERVAL), "800");
}

TEST_F(SecurityPanelsTest, EnablingAPanelEnablesItsControls) {
    Kind("Open System");
    Choose(wep, IDC_WEP_DISABLE, IDC_WEP_ENABLE);
    wep->EnableWindow(FALSE);
    // Cleared between disabling and enabling, so the single entry 1 belongs to the enabling. WEP
    // was off before, and the key edit is usable afterwards: enabling the panel applies the rule
    // for WEP on.
    page->widthRules.clear();
    wep->EnableWindow(TRUE);
    EXPECT_TRUE(Enabled(wep, IDC_WEP_KEY));
    EXPECT_TRUE(Enabled(wep, IDC_WEP_DISABLE));
    EXPECT_EQ(page->widthRules, std::vector<int>{1});

    // Disables the three controls one by one as well as the panel. Enabling a window does not by
    // itself enable its children, so they come back only because the panel does it.
    for (int id : {IDC_RADIUS_PORT, IDC_RADIUS_SECRET, IDC_RADIUS_SERVER}) Item(Radius(), id)->EnableWindow(FALSE);
    Radius()->EnableWindow(FALSE);
    Radius()->EnableWindow(TRUE);
    for (int id : {IDC_RADIUS_PORT, IDC_RADIUS_SECRET, IDC_RADIUS_SERVER}) EXPECT_TRUE(Enabled(Radius(), id)) << id;

    // Here the panel passes its state on to panels nested inside it, in both directions: the WPA
    // and passphrase panels go off with it, and the periodical panel comes back with it.
    personal->EnableWindow(FALSE);
    EXPECT_FALSE(PersonalWpa()->IsWindowEnabled());
    EXPECT_FALSE(personal->m_pPassPhrase->IsWindowEnabled());
    personal->EnableWindow(TRUE);
    EXPECT_TRUE(personal->m_pPeriodical->IsWindowEnabled());
    dot1x->EnableWindow(FALSE);
    EXPECT_FALSE(dot1x->m_pRadius->IsWindowEnabled());
    EXPECT_FALSE(Enabled(dot1x, IDC_KEY_UPDATE_INTERVAL));
}

// Kind panels that count their deletions.
template <class Panel>
int& Deletions() {
    // A static variable in a function template exists once for each type, so every panel class has
    // its own count. It is returned by reference so that Replace can set it to 0.
    static int count = 0;
    return count;
}

// Behaves as the panel it derives from, with the inherited constructors, and adds one to its
// class's count when destroyed. The override on the destructor compiles only if the base
// destructor is virtual, which is also what makes a delete through the plain panel pointer reach
// it.
template <class Panel>
class CountedPanel : public Panel {
public:
    using Panel::Panel;
    ~CountedPanel() override { ++Deletions<Panel>(); }
};

template <class Panel>
void Replace(CWirelessAuthDlg* auth, Panel*& member, UINT dialog) {
    // The member is taken by reference, so the authentication panel itself ends up holding, and
    // later deleting, the counting panel. The old window is destroyed before its object is
    // deleted, and the count is set to 0 last, so only later deletions are seen.
    member->DestroyWindow();
    delete member;
    member = new CountedPanel<Panel>(auth);
    ASSERT_TRUE(member->Create(dialog, auth));
    Deletions<Panel>() = 0;
}

TEST_F(SecurityPanelsTest, DestroyingThePanelDeletesItsFourKindPanelsOnce) {
    Replace(auth, auth->m_pWepKey, IDD_WEP_KEY);
    Replace(auth, auth->m_pWpaPersonal, IDD_WPA_PERSONAL);
    Replace(auth, auth->m_pWpaEnterprise, IDD_WPA_ENTERPRISE);
    Replace(auth, auth->m_pKeyUpdateInterval, IDD_KEY_UPDATE_INTERVAL);
    // The handles are copied while the panels exist, since the objects that hold them are gone
    // after the next step. The fixture's own shortcuts are not used here, as Replace has already
    // deleted what they pointed to.
    HWND windows[] = {auth->m_pWepKey->m_hWnd, auth->m_pWpaPersonal->m_hWnd, auth->m_pWpaEnterprise->m_hWnd,
                      auth->m_pKeyUpdateInterval->m_hWnd};
    page->DestroyWindow();
    // Keeps TearDown from destroying the page a second time.
    page = nullptr;
    // A count of 0 would mean a panel that was never deleted, and 2 one deleted twice. The handle
    // check at the end adds that no window outlives its object.
    EXPECT_EQ(Deletions<CWepKeyDlg>(), 1);
    EXPECT_EQ(Deletions<CWpaPersonalDlg>(), 1);
    EXPECT_EQ(Deletions<CWpaEnterpriseDlg>(), 1);
    EXPECT_EQ(Deletions<CKeyUpdateIntervalDlg>(), 1);
    for (HWND window : windows) EXPECT_FALSE(::IsWindow(window));
}

}  // namespace
