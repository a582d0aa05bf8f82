// The Multi-SSID page inside the configuration window, against an emulated
// dual-band device: the list of the SSIDs switched on, the Access Point
// warning and the AP mode sent, the primary SSID, deleting, the priority
// switch, the new-key message, the SSID checks, the security choices of
// each AP mode, the security kept or staged, the WEP key shared by SSIDs,
// the current band and the writes with what the host's summary shows.
#include "PageWindowFixture.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "ComboTexts.h"
#include "MultiSsidDlg.h"
#include "MultiSsidSecurityDlg.h"
#include "PageScroller.h"
#include "RequestBlocks.h"
#include "Screenshot.h"
#include "WepKeyDlg.h"
#include "WpaDlg.h"
#include "WpaEnterpriseDlg.h"
#include "WpaPersonalDlg.h"

namespace {

// Each store and the summary call below name the device by this address, which the fixture is also
// built with.
const char kDevice[] = "127.0.0.118";
const char kApWarning[] = "If you enable Multi-SSID, AP Mode will be set to \"Access Point\"!";
const char kDeleteQuestion[] = "Do you want to delete this ssid ?";
const char kNewKey[] = "Please check the Log or E-mail for new security key.";
// Told during Add but not a question: the changed key is written all the same.
const char kKeyShared[] = "Key value is used by SSID!\r\nTo Change Key value affects other SSID settings.";

using Lines = std::vector<std::string>;

// Band 1 gives "wlan/inf[id=1]/", the 2.4GHz radio; band 2 gives the 5GHz one.
std::string Inf(int band) { return "wlan/inf[id=" + std::to_string(band) + "]/"; }
// A leaf of an SSID's element: the primary's own leaf or the multi-SSID's.
std::string SsidPath(int band, int index, const char* primary, const char* multi) {
    // The primary's leaves stand directly under the band, and several have other names than a
    // multi-SSID's, hence the two names. SsidPath(1, 0, "authentication", "auth") is
    // "wlan/inf[id=1]/authentication"; with index 2 it is "wlan/inf[id=1]/multi/index[id=2]/auth".
    if (index == 0) return Inf(band) + primary;
    return Inf(band) + "multi/index[id=" + std::to_string(index) + "]/" + multi;
}

// An SSID as the device's configuration holds it.
struct DeviceSsid {
    int band;
    int index;
    const char* state;  // "1" on (the primary is always on)
    const char* name;
    // The tests below pin these: "0" open, "1" shared, "8" both, "3" WPA-Personal, "4"
    // WPA2-Enterprise, "7" WPA2-Auto-Personal, "9" 802.1x.
    const char* auth;    // the configuration's authentication number
    // "1" is WEP on and "4" no encryption; with authentication "0", "1" or "8" a "4" makes the
    // list say "None".
    const char* cipher;  // the configuration's cipher number
};

// A row of the list: "Index", "SSID", "Band", "Encryption".
struct Row {
    std::string index, ssid, band, encryption;
    bool operator==(const Row& o) const {
        return index == o.index && ssid == o.ssid && band == o.band && encryption == o.encryption;
    }
};
// Must stay in Row's namespace, where googletest finds it by argument lookup and so prints a
// mismatch in readable form.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.index << ", " << r.ssid << ", " << r.band << ", " << r.encryption << "}";
}
using Rows = std::vector<Row>;

// The host's multi-SSID summary of one band: "SSID state" of each entry.
Lines* g_summary = nullptr;
int g_summaryBand = 0;
// A plain function that captures nothing: results travel through g_summary and g_summaryBand,
// which Summary sets before its call. A null g_summary means that nobody waits, and the answer is
// dropped.
void OnSummary(PlugResult* result, int32_t, void* records, void*) {
    if (!g_summary) return;
    // Pushed before anything else, so the list is not empty after an answer, which is what Summary
    // waits for, even when no records came.
    g_summary->push_back(result->status == 0 ? "answered" : "failed");
    if (!records) return;
    const auto* data = static_cast<const MultiSsidData*>(records);
    // The arrays count from 0 while bands count from 1: band 2 reads count[1] and entries[1].
    const int band = g_summaryBand - 1;
    for (int i = 0; i < data->count[band]; ++i)
        g_summary->push_back(std::string(data->entries[band][i]->ssid) + " " + data->entries[band][i]->stateText);
}

// A test prepares the device with Put, PutSsid or PutBand, calls Show to have the page read it,
// then picks and clicks, and at last compares list, journals and device. Values stored after Show
// stay unseen by the page until its next read.
class MultiSsidPageTest : public PageWindowFixture {
protected:
    MultiSsidPageTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        page = static_cast<CModelMultiSsidDlg*>(ViewPage(&CZRX4410View::m_pMultiSsidPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        // The editor, the security dialog and the list are taken from the page and usable while it
        // lives; the fixture must not delete them.
        editor = page->m_pEditor;
        security = page->m_pSecurity;
        list = &page->m_wndList;
    }

    void Put(const std::string& path, const char* value) { ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), value)); }
    void PutSsid(const DeviceSsid& s) {
        // The primary is on at all times, so its state field is ignored here and no leaf is
        // written for it.
        if (s.index > 0) Put(SsidPath(s.band, s.index, "", "state"), s.state);
        Put(SsidPath(s.band, s.index, "ssid", "ssid"), s.name);
        Put(SsidPath(s.band, s.index, "authentication", "auth"), s.auth);
        Put(SsidPath(s.band, s.index, "wpa/wepmode", "cipher"), s.cipher);
    }
    // The band's Multi-SSID switch and AP mode, and the device's current band.
    void PutBand(int band, const char* multi, const char* apMode, const char* modeCode = nullptr) {
        Put(Inf(band) + "multi/state", multi);
        Put(Inf(band) + "ap_mode", apMode);
        if (modeCode) Put(Inf(band) + "wlmode", modeCode);
    }

    // Shows the page: its read, then the end of the read's busy state. The
    // message boxes of the read stay; the journals are cleared.
    void Show() {
        // Cleared before the showing, not after, so a warning raised by the read itself remains
        // for the test to compare.
        boxes.clear();
        timers.Clear();
        // Hiding first matters: ShowWindow on a window that is already visible sends no
        // WM_SHOWWINDOW, so it would not count as a new showing.
        page->ShowWindow(SW_HIDE);
        page->ShowWindow(SW_SHOW);
        ASSERT_TRUE(testing_support::PumpUntil([&] { return page->m_bReadPending == 0; }));
        // 0x39C7 is 14791 in decimal, the number looked for near the end of a journal line.
        EXPECT_NE(testing_support::Journal(apEmuStyleJournal).find(" 14791 0\n"), std::string::npos)
            << "the read selects the groups 0x39C7";
        // Timer 1 with 1400 ms must be the one timer the page has set; the main frame stays
        // disabled until its message is handled.
        EXPECT_EQ(timers.Of(page), (std::vector<testing_support::TimerSet>{{1, 1400}})) << "the read's busy state";
        EXPECT_FALSE(frame->IsWindowEnabled());
        // Delivers the timer message at once instead of waiting 1.4 seconds. Without it the frame
        // would still be disabled when the test goes on.
        page->SendMessage(WM_TIMER, 1);
        EXPECT_TRUE(frame->IsWindowEnabled());
        // Forgets the calls and writes of the read, so that the journals hold just what the test
        // does next.
        apEmuClearJournals();
    }

    // The operator's pick of an SSID in the editor's "Index" list.
    void PickSsid(int index) {
        // Must spell the entries of the editor's list exactly: index 0 is "Primary SSID", index 3
        // is "SSID 3". The rows of the page's list say "Multi-SSID 3" instead.
        const std::string text = index == 0 ? "Primary SSID" : "SSID " + std::to_string(index);
        Pick(editor, IDC_MSSID_INDEX, text.c_str());
    }
    // The operator's click on a check box.
    void Toggle(int id) { page->GetDlgItem(id)->SendMessage(BM_CLICK); }
    void Add() {
        Click(page, IDC_MSSID_ADD);
        FinishRequests();
    }
    void SaveSwitches() {
        Click(page, IDC_MSSID_SAVE);
        FinishRequests();
    }
    void IconClick(int column, int row) {
        // Sends the page the message for a click on an icon cell, column in wParam and row in
        // lParam. RowOf gives -1 for a row it cannot find, and that would go through unchanged, so
        // name a row that is listed.
        page->SendMessage(WM_LIST_ICON_CLICKED, static_cast<WPARAM>(column), static_cast<LPARAM>(row));
        FinishRequests();
    }
    int RowOf(const std::string& indexText) {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (std::string(list->GetItemText(row, 0)) == indexText) return row;
        return -1;
    }
    Rows Listed() {
        Rows rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.push_back({std::string(list->GetItemText(row, 0)), std::string(list->GetItemText(row, 1)),
                            std::string(list->GetItemText(row, 2)), std::string(list->GetItemText(row, 3))});
        return rows;
    }
    int ImageOf(int row, int column) { return PageWindowFixture::ImageOf(*list, row, column); }
    std::string Calls() const { return testing_support::Journal(apEmuCallJournal); }
    // The appended line feed ties the match to the end of a line, so apWirelessSet does not match
    // apWirelessSetSecurity.
    bool Called(const char* function) const { return Calls().find(std::string(function) + "\n") != std::string::npos; }
    Lines Summary(int band) {
        Lines lines;
        g_summary = &lines;
        g_summaryBand = band;
        // This call starts the query; the answer comes through OnSummary while PumpUntil runs.
        EXPECT_EQ(PlugGetMULTISSIDInfor(kDevice, OnSummary, "t", nullptr), 0);
        EXPECT_TRUE(testing_support::PumpUntil([&] { return !lines.empty(); }));
        // Detached before the return, because a late callback would otherwise write into a vector
        // whose life has ended.
        g_summary = nullptr;
        return lines;
    }

    CModelMultiSsidDlg* page = nullptr;
    CMultiSsidEditDlg* editor = nullptr;
    CMultiSsidSecurityDlg* security = nullptr;
    CGridListCtrl* list = nullptr;
};

// ---------------------------------------------------------------------------
// The page, its read and its list

TEST_F(MultiSsidPageTest, IsTheAdvancedPageOfItsNavigationItem) {
    EXPECT_EQ(page->GetDlgCtrlID(), 0x30004);
    EXPECT_EQ(page->m_strPagePath, "Andvanced \\ Multi-SSID");
    // Eight entries, the primary and seven more, so the position in this list equals the SSID
    // index.
    EXPECT_EQ(Joined(List(editor, IDC_MSSID_INDEX)),
              "Primary SSID|SSID 1|SSID 2|SSID 3|SSID 4|SSID 5|SSID 6|SSID 7");
    EXPECT_EQ(Joined(List(editor, IDC_MSSID_BAND)), "2.4GHz|5GHz");
    int cx = 0, cy = 0;
    EXPECT_EQ(page->m_imageList.GetImageCount(), 2) << "the edit and delete bitmaps";
    EXPECT_TRUE(page->m_imageList.GetIconSize(cx, cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(list->IsClickColumn(column) != FALSE, column == 4 || column == 5) << column;
    EXPECT_EQ(ColumnsOf(*list), (std::vector<ShownColumn>{{"Index", 90, LVCFMT_LEFT},
                                                          {"SSID", 80, LVCFMT_LEFT},
                                                          {"Band", 60, LVCFMT_LEFT},
                                                          {"Encryption", 140, LVCFMT_LEFT},
                                                          {"Edit", 50, LVCFMT_LEFT},
                                                          {"Delete", 50, LVCFMT_LEFT}}));
    // The checks above need no read. Which band is selected is settled by the read, so the page is
    // shown first.
    Show();
    EXPECT_FALSE(Enabled(editor, IDC_MSSID_BAND)) << "the model shows the device's current band only";
    EXPECT_EQ(List(editor, IDC_MSSID_BAND).GetCurSel(), 0);
}

// The device is not reset between the cases, so their order matters: the third one sets no primary
// and expects the "main" with "Open System" left by the second.
TEST_F(MultiSsidPageTest, ListsEachSsidSwitchedOnInIndexOrder) {
    const struct {
        const char* what;
        std::vector<DeviceSsid> device;
        Rows rows;
    } cases[] = {
        {"the default device",
         {},
         {{"Primary SSID", "zrx-2.4", "2.4GHz", "WPA2-Personal"}, {"Multi-SSID 1", "zrx-guest", "2.4GHz", "None"}}},
        {"every encryption the list spells",
         {{1, 0, "1", "main", "0", "1"},
          {1, 1, "1", "wep-open", "0", "1"},
          {1, 2, "1", "wep-shared", "1", "1"},
          {1, 3, "1", "shared-off", "1", "4"},
          {1, 4, "0", "switched-off", "3", "3"},
          {1, 5, "1", "wpa2-ent", "4", "3"},
          {1, 6, "1", "dot1x", "9", "1"},
          {1, 7, "1", "auto-psk", "7", "4"}},
         {{"Primary SSID", "main", "2.4GHz", "Open System"},
          {"Multi-SSID 1", "wep-open", "2.4GHz", "Open System"},
          {"Multi-SSID 2", "wep-shared", "2.4GHz", "Shared Key"},
          {"Multi-SSID 3", "shared-off", "2.4GHz", "None"},
          {"Multi-SSID 5", "wpa2-ent", "2.4GHz", "WPA2-Enterprise"},
          {"Multi-SSID 6", "dot1x", "2.4GHz", "802.1x"},
          {"Multi-SSID 7", "auto-psk", "2.4GHz", "WPA2-Auto-Personal"}}},
        {"the WEP kinds without encryption",
         {{1, 1, "1", "open-off", "0", "4"},
          {1, 2, "1", "shared-off", "1", "4"},
          {1, 3, "1", "both-off", "8", "4"},
          {1, 4, "1", "both-on", "8", "1"},
          {1, 5, "0", "e", "0", "4"},
          {1, 6, "0", "f", "0", "4"},
          {1, 7, "0", "g", "0", "4"}},
         {{"Primary SSID", "main", "2.4GHz", "Open System"},
          {"Multi-SSID 1", "open-off", "2.4GHz", "None"},
          {"Multi-SSID 2", "shared-off", "2.4GHz", "None"},
          {"Multi-SSID 3", "both-off", "2.4GHz", "None"},
          {"Multi-SSID 4", "both-on", "2.4GHz", "Open System and Shared Key"}}},
        {"only the primary",
         {{1, 0, "1", "solo", "0", "4"},
          {1, 1, "0", "a", "0", "4"},
          {1, 2, "0", "b", "0", "4"},
          {1, 3, "0", "c", "0", "4"},
          {1, 4, "0", "d", "0", "4"},
          {1, 5, "0", "e", "0", "4"},
          {1, 6, "0", "f", "0", "4"},
          {1, 7, "0", "g", "0", "4"}},
         {{"Primary SSID", "solo", "2.4GHz", "None"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const DeviceSsid& s : c.device) PutSsid(s);
        Show();
        // SSIDs that are off leave no gap, so row and SSID index can differ: with SSID 4 off in
        // the second case, SSID 5 stands in row 4.
        EXPECT_EQ(Listed(), c.rows);
        // ASSERT keeps the image checks below from addressing a row that does not exist.
        ASSERT_GE(list->GetItemCount(), 1);
        EXPECT_LT(ImageOf(0, CMultiSsidDlg::kEditColumn), 0) << "the primary row has no images";
        EXPECT_LT(ImageOf(0, CMultiSsidDlg::kDeleteColumn), 0);
        for (int row = 1; row < list->GetItemCount(); ++row) {
            EXPECT_EQ(ImageOf(row, CMultiSsidDlg::kEditColumn), CMultiSsidDlg::kEditImage);
            EXPECT_EQ(ImageOf(row, CMultiSsidDlg::kDeleteColumn), CMultiSsidDlg::kDeleteImage);
        }
    }
}

TEST_F(MultiSsidPageTest, TheEditorShowsTheSsidPicked) {
    PutSsid({1, 2, "1", "office", "3", "3"});
    Put(SsidPath(1, 2, "", "ssid_hidden"), "1");
    Put(SsidPath(1, 2, "", "wmm/enable"), "0");
    Put(SsidPath(1, 2, "", "priority"), "5");
    Put(Inf(1) + "multi/priority", "1");
    Show();
    EXPECT_TRUE(Checked(page, IDC_MSSID_ENABLE));
    EXPECT_TRUE(Checked(page, IDC_MSSID_PRIORITY_ENABLE));
    EXPECT_EQ(Text(editor, IDC_MSSID_SSID), "zrx-2.4") << "the primary first";
    IconClick(CMultiSsidDlg::kEditColumn, RowOf("Multi-SSID 2"));
    EXPECT_EQ(List(editor, IDC_MSSID_INDEX).GetCurSel(), 2);
    EXPECT_EQ(Text(editor, IDC_MSSID_SSID), "office");
    // The visibility list runs opposite to the leaf: ssid_hidden "1" selects entry 0.
    EXPECT_EQ(List(editor, IDC_MSSID_VISIBILITY).GetCurSel(), 0) << "hidden";
    EXPECT_EQ(Selected(List(editor, IDC_MSSID_SECURITY)), "WPA-Personal");
    // Priority and WMM select the entry with the number of their leaf: "5" gives entry 5, "0"
    // gives entry 0.
    EXPECT_EQ(List(editor, IDC_MSSID_PRIORITY).GetCurSel(), 5);
    EXPECT_EQ(List(editor, IDC_MSSID_WMM).GetCurSel(), 0);
    EXPECT_EQ(security->GetKindText(), "WPA-Personal");
    // WS_VISIBLE is tested on each window itself, since IsWindowVisible would also depend on its
    // parents being visible.
    EXPECT_TRUE(security->m_pWpaPersonal->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(security->m_pWepKey->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(security->GetDlgItem(IDC_AUTH_KIND)->GetStyle() & WS_VISIBLE) << "its own list stays hidden";
    EXPECT_FALSE(security->m_pWpaEnterprise->m_pNap->GetStyle() & WS_VISIBLE) << "no network access protection";
}

// Where the page's parts stand: the editor, the security dialog, "Add", the
// list and "Save" in the page, and the content size of its scroll bars.
struct Placement {
    std::vector<RECT> parts;
    int contentWidth, contentHeight;
    bool operator==(const Placement& o) const {
        // The count is compared first, because the loop below indexes both vectors by the size of
        // this one.
        if (contentWidth != o.contentWidth || contentHeight != o.contentHeight || parts.size() != o.parts.size())
            return false;
        for (size_t i = 0; i < parts.size(); ++i)
            if (!EqualRect(&parts[i], &o.parts[i])) return false;
        return true;
    }
};
std::ostream& operator<<(std::ostream& out, const Placement& p) {
    for (const RECT& r : p.parts) out << "(" << r.left << "," << r.top << " " << r.right << "," << r.bottom << ") ";
    return out << "content " << p.contentWidth << "x" << p.contentHeight;
}

Placement PlacementOf(CMultiSsidDlg& page) {
    Placement placement = {{}, page.m_pScroller->ContentWidth(), page.m_pScroller->ContentHeight()};
    CWnd* const parts[] = {page.m_pEditor, page.m_pSecurity, page.GetDlgItem(IDC_MSSID_ADD), &page.m_wndList,
                           page.GetDlgItem(IDC_MSSID_SAVE)};
    for (CWnd* part : parts) {
        CRect rect;
        part->GetWindowRect(&rect);
        // Going from screen to client coordinates takes out the position of the frame, so a moved
        // window does not count as a changed layout.
        page.ScreenToClient(&rect);
        placement.parts.push_back(rect);
    }
    return placement;
}

// A read lays the page out once, after its last change: the parts stand
// where a layout of the page as the read left it places them.
TEST_F(MultiSsidPageTest, AReadLeavesThePageLaidOutForWhatItShows) {
    // The cases switch Multi-SSID off, on, off and on again, so that the reads have to show and
    // hide parts and move the rest.
    const struct {
        const char* what;
        const char* multi;
        const char* mode;
        const char* primaryAuth;  // the primary SSID's authentication number
    } cases[] = {
        {"Multi-SSID off", "0", "0", "0"},
        {"Multi-SSID on: the security dialog above the list", "1", "0", "0"},
        {"Multi-SSID on, WPA-Personal", "1", "0", "3"},
        {"Multi-SSID off again", "0", "0", "3"},
        {"Multi-SSID on with a WDS mode: the warning", "1", "2", "0"},
    };
    Placement before = PlacementOf(*page);
    bool moved = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutBand(1, c.multi, c.mode);
        Put(Inf(1) + "authentication", c.primaryAuth);
        Show();
        // Taken before AdjustLayout: had the read changed something after its own layout, the
        // explicit call would move parts and the two placements would differ.
        const Placement read = PlacementOf(*page);
        moved = moved || !(read == before);
        page->AdjustLayout();
        EXPECT_EQ(read, PlacementOf(*page));
        before = read;
    }
    // Guards the test itself: if no read moved a part, the comparisons above would prove little.
    EXPECT_TRUE(moved) << "the reads change what the page shows";
}

// ---------------------------------------------------------------------------
// The Access Point warning and the AP mode sent

TEST_F(MultiSsidPageTest, AWdsDeviceWarnsOncePerReadAndTheNextAddSendsAccessPoint) {
    // With the switch on at the read, the warning comes with the read; otherwise it comes with the
    // tick. Neither picking an SSID nor ticking again repeats it.
    const struct {
        const char* what;
        const char* multiAtRead;
        bool tickFirst;  // "Enable Multi-SSID" ticked before the SSID is picked
        bool tickAfter;  // ticked after the SSID is picked
        bool retick;     // cleared and ticked again after picking the SSID
    } cases[] = {
        {"on at the read, then the SSID picked", "1", false, false, false},
        {"ticked, then the SSID picked", "0", true, false, false},
        {"the SSID picked, then ticked", "0", false, true, false},
        {"on at the read, the SSID picked, then cleared and ticked", "1", false, false, true},
        {"ticked, the SSID picked, then cleared and ticked", "0", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored anew for each case, because the Add of the case before has set the AP mode to
        // "0".
        PutBand(1, c.multiAtRead, "2");
        Show();
        EXPECT_EQ(boxes, *c.multiAtRead == '1' ? Lines{kApWarning} : Lines{}) << "the read's showing";
        if (c.tickFirst) Toggle(IDC_MSSID_ENABLE);
        PickSsid(1);
        if (c.tickAfter) Toggle(IDC_MSSID_ENABLE);
        if (c.retick) {
            Toggle(IDC_MSSID_ENABLE);
            Toggle(IDC_MSSID_ENABLE);
        }
        EXPECT_EQ(boxes, Lines{kApWarning}) << "once per read";
        EXPECT_TRUE(Checked(page, IDC_MSSID_ENABLE));
        Add();
        // The mode "2" found by the read has been replaced by "0", Access Point, as the warning
        // announces.
        EXPECT_EQ(Value("wlan/inf[id=1]/ap_mode"), "0");
        EXPECT_EQ(Value("wlan/inf[id=1]/multi/state"), "1");
        EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=1]/state"), "1");
    }
    PutBand(1, "1", "2");
    Show();
    EXPECT_EQ(boxes, Lines{kApWarning}) << "the next read warns again";
}

// The counterpart of the test above: modes "0" and "1" go together with Multi-SSID as they are, so
// no warning appears and Add leaves the mode.
TEST_F(MultiSsidPageTest, AnAccessPointOrWdsWithApDeviceKeepsItsMode) {
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        PutBand(1, "1", mode);
        Show();
        PickSsid(1);
        Add();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Value("wlan/inf[id=1]/ap_mode"), mode);
    }
}

// ---------------------------------------------------------------------------
// The primary SSID, deleting, the priority switch

TEST_F(MultiSsidPageTest, ThePrimarySsidIsNeitherDeletedNorRenamed) {
    // The priority switch is on, so the priority list found disabled below is due to the primary
    // SSID and not to the switch.
    Put(Inf(1) + "multi/priority", "1");
    Show();
    IconClick(CMultiSsidDlg::kDeleteColumn, 0);
    EXPECT_TRUE(boxes.empty());
    // The common beginning of the setters' names finds any one of them, so the click on the
    // primary row must not have staged a thing.
    EXPECT_EQ(Calls().find("apWirelessSet"), std::string::npos);

    // Goes to SSID 1 and back, so that the disabled state must be applied by the pick and not just
    // be left from the read.
    IconClick(CMultiSsidDlg::kEditColumn, RowOf("Multi-SSID 1"));
    IconClick(CMultiSsidDlg::kEditColumn, 0);
    EXPECT_EQ(List(editor, IDC_MSSID_INDEX).GetCurSel(), 0);
    for (int id : {IDC_MSSID_SSID, IDC_MSSID_VISIBILITY, IDC_MSSID_SECURITY, IDC_MSSID_PRIORITY, IDC_MSSID_WMM}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(editor, id));
    }
    EXPECT_TRUE(Enabled(editor, IDC_MSSID_INDEX));
    EXPECT_FALSE(security->m_pWpaPersonal->IsWindowEnabled()) << "the security dialog too";
    EXPECT_FALSE(Enabled(security->m_pWpaPersonal->m_pWpa, IDC_WPA_MODE));

    apEmuClearJournals();
    Add();
    const std::string calls = Calls();
    // With the primary picked, Add sends the multi-SSID parameters but calls none of the setters
    // for name, security, state or AP mode.
    EXPECT_NE(calls.find("apWirelessSetMultiParamiter"), std::string::npos);
    for (const char* staged : {"apWirelessSetSSID", "apWirelessSetSecurity", "apWirelessSetMssIndividualState",
                               "apWirelessSetApMode"})
        EXPECT_EQ(calls.find(staged), std::string::npos) << staged;
    const std::string writes = Writes();
    // The primary's WMM and priority leaves are written with the parameters, while its name is
    // absent from the write.
    EXPECT_NE(writes.find("wlan/inf[id=1]/wmm/enable=1\n"), std::string::npos) << writes;
    EXPECT_NE(writes.find("wlan/inf[id=1]/priority=0\n"), std::string::npos) << writes;
    EXPECT_EQ(writes.find("wlan/inf[id=1]/ssid="), std::string::npos) << writes;

    IconClick(CMultiSsidDlg::kEditColumn, RowOf("Multi-SSID 1"));
    EXPECT_TRUE(security->m_pWepKey->IsWindowEnabled()) << "enabled again for SSID 1";
    EXPECT_TRUE(Enabled(security->m_pWepKey, IDC_WEP_DISABLE));
    // Enabling the dialog again must not enable the key edits blindly: SSID 1 has no encryption,
    // so they stay off behind "Disable".
    EXPECT_FALSE(Enabled(security->m_pWepKey, IDC_WEP_KEY)) << "key fields follow \"Disable\"";
}

TEST_F(MultiSsidPageTest, DeletingAnSsidAsksFirst) {
    PutSsid({1, 7, "1", "last", "0", "4"});
    // Cancel comes first: OK removes the row that the other pass needs to click.
    for (int reply : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(reply);
        Show();
        // The answer is queued before the click, since the question comes up while the click is
        // handled.
        replies.push_back(reply);
        IconClick(CMultiSsidDlg::kDeleteColumn, RowOf("Multi-SSID 7"));
        EXPECT_EQ(boxes, Lines{kDeleteQuestion});
        EXPECT_EQ(boxTypes.back() & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
        const bool deleted = reply == IDOK;
        EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=7]/state"), deleted ? "0" : "1");
        EXPECT_EQ(RowOf("Multi-SSID 7") < 0, deleted);
        EXPECT_EQ(Called("apSnmpSendSetRequest"), deleted);
        EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=1]/state"), "1");
    }
}

TEST_F(MultiSsidPageTest, PriorityFollowsEnablePriorityForSsidsOneToSeven) {
    PutSsid({1, 3, "1", "third", "0", "4"});
    Show();
    ASSERT_FALSE(Checked(page, IDC_MSSID_PRIORITY_ENABLE));
    for (int pass = 0; pass < 2; ++pass) {
        const bool on = pass == 1;
        SCOPED_TRACE(on ? "Enable Priority ticked" : "Enable Priority clear");
        for (int index = 0; index < CMultiSsidDlg::kSsidCount; ++index) {
            SCOPED_TRACE(index);
            PickSsid(index);
            // The list is on when the switch is on and the index is not 0, so the first pass
            // expects it off for each SSID.
            EXPECT_EQ(Enabled(editor, IDC_MSSID_PRIORITY), on && index != 0);
        }
        if (!on) Toggle(IDC_MSSID_PRIORITY_ENABLE);
    }
    // Multi-SSID is on in the default device, so this click clears it, and what depends on it has
    // to go off with it.
    Toggle(IDC_MSSID_ENABLE);
    EXPECT_FALSE(Checked(page, IDC_MSSID_PRIORITY_ENABLE)) << "cleared with Multi-SSID";
    EXPECT_FALSE(Enabled(page, IDC_MSSID_PRIORITY_ENABLE));
    EXPECT_FALSE(Enabled(editor, IDC_MSSID_PRIORITY));
    EXPECT_FALSE(Enabled(editor, IDC_MSSID_INDEX));
    EXPECT_FALSE(Enabled(page, IDC_MSSID_ADD));
    EXPECT_FALSE(Enabled(page, IDC_MSSID_LIST));
    EXPECT_FALSE(security->GetStyle() & WS_VISIBLE);
    SaveSwitches();
    EXPECT_EQ(Value("wlan/inf[id=1]/multi/state"), "0");
    // The tick cleared along with Multi-SSID, not the one set above, is what reaches the device.
    EXPECT_EQ(Value("wlan/inf[id=1]/multi/priority"), "0");
}

// ---------------------------------------------------------------------------
// Writes: the new-key message, the checks, failures

TEST_F(MultiSsidPageTest, APeriodicalKeyChangeSsidTellsOfTheNewKeyAfterAWrite) {
    const struct {
        const char* what;
        int index;
        const char* rekey;
        bool told;
    } cases[] = {
        {"SSID 2 with Periodical Key Change", 2, "1", true},
        {"SSID 2 with Manual", 2, "0", false},
        {"the primary with Periodical Key Change", 0, "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutSsid({1, 2, "1", "office", "3", "3"});
        Put(SsidPath(1, c.index, "autorekey/ssid/enable", "autorekey/enable"), c.rekey);
        Show();
        // No SSID is picked before the save: being switched on with the key change enabled is
        // enough for SSID 2 to bring the message.
        SaveSwitches();
        EXPECT_EQ(boxes, c.told ? Lines{kNewKey} : Lines{});
        // Put back so that a key change switched on here does not carry over into a later case
        // that expects no message.
        Put(SsidPath(1, c.index, "autorekey/ssid/enable", "autorekey/enable"), "0");
    }
    PutSsid({1, 2, "1", "office", "3", "3"});
    Put(SsidPath(1, 2, "", "autorekey/enable"), "1");
    Show();
    // Set after Show; set before, it would hit the read instead of the write.
    apEmuFailNext(AP_ERR_TIMEOUT, "No answer", FALSE);
    SaveSwitches();
    EXPECT_TRUE(boxes.empty()) << "not after a failed write";
}

TEST_F(MultiSsidPageTest, TheSsidChecksRefuseAndStageNothing) {
    // The last three rows each break two rules and show which one is reported. 26 letters, 6
    // digits and \xe9 make 33 characters: the length wins over the invalid character. In "
    // caf\xe9" the invalid character wins over the leading blank.
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"", "The filed can not be blank"},
        {" guest", "The first character and last character can't be blank."},
        {"guest ", "The first character and last character can't be blank."},
        {"abcdefghijklmnopqrstuvwxyz0123456", "Enter no more than 32 characters."},
        {"caf\xe9", "There are some invalid characters !"},
        // The checks' order: length, characters, blank, edge blanks.
        {"abcdefghijklmnopqrstuvwxyz012345\xe9", "Enter no more than 32 characters."},
        {" abcdefghijklmnopqrstuvwxyz012345", "Enter no more than 32 characters."},
        {" caf\xe9", "There are some invalid characters !"},
    };
    Show();
    PickSsid(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No Show runs between the cases, so boxes and journals are cleared here.
        boxes.clear();
        apEmuClearJournals();
        SetText(editor, IDC_MSSID_SSID, c.name);
        // Click instead of Add: Add would finish pending requests, and the check that none is
        // pending would then tell nothing.
        Click(page, IDC_MSSID_ADD);
        EXPECT_EQ(boxes, Lines{c.message});
        EXPECT_EQ(Calls().find("apWirelessSet"), std::string::npos);
        EXPECT_EQ(apEmuPendingCount(), 0);
        EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=1]/ssid"), "zrx-guest");
    }
    // 26 letters and 6 digits: exactly the limit of 32.
    SetText(editor, IDC_MSSID_SSID, "abcdefghijklmnopqrstuvwxyz012345");
    boxes.clear();
    Add();
    EXPECT_TRUE(boxes.empty()) << "32 characters pass";
    EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=1]/ssid"), "abcdefghijklmnopqrstuvwxyz012345");
}

TEST_F(MultiSsidPageTest, AFailedWriteLeavesTheListAndShowsTheLibrarysMessage) {
    Show();
    PickSsid(1);
    SetText(editor, IDC_MSSID_SSID, "renamed");
    apEmuFailNext(AP_ERR_TIMEOUT, "The device did not answer", FALSE);
    Add();
    EXPECT_EQ(std::string(StatusText()), "The device did not answer");
    // Row 1 still has the old name: a staged name must not enter the list unless its write
    // succeeds.
    EXPECT_EQ(Listed()[1], (Row{"Multi-SSID 1", "zrx-guest", "2.4GHz", "None"}));
    EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=1]/ssid"), "zrx-guest");
}

// ---------------------------------------------------------------------------
// Security

TEST_F(MultiSsidPageTest, TheSecurityChoicesFollowTheApModeAndTheBand) {
    const struct {
        int band;
        const char* mode;
        const char* modeCode;
        const char* multi;
        // The editor's list can be shorter than the security dialog's own: Access Point mode on
        // band 1 with code 2 lacks 802.1x in the first but keeps it in the second.
        const char* editorKinds;
        const char* ownKinds;
        // The WPA lists that the mode rebuilds (null: left as they were).
        const char* wpaModes;
        const char* personalCiphers;
        const char* enterpriseCiphers;
    } cases[] = {
        {1, "0", "6", "0", "Open System|WPA-Personal|WPA-Enterprise|802.1x",
         "Open System|WPA-Personal|WPA-Enterprise|802.1x", "AUTO(WPA or WPA2)|WPA2 only|WPA only", "Auto|AES|TKIP",
         "Auto|AES|TKIP"},
        {1, "0", "2", "0", "Open System|WPA-Personal|WPA-Enterprise", "Open System|WPA-Personal|WPA-Enterprise|802.1x",
         "AUTO(WPA or WPA2)|WPA2 only|WPA only", "AES", "AES"},
        {1, "1", "6", "0", "Open System|WPA-Personal", "Open System|WPA-Personal", "AUTO(WPA or WPA2)|WPA2 only",
         "Auto|AES", nullptr},
        {1, "1", "2", "0", "Open System|WPA-Personal", "Open System|WPA-Personal", "AUTO(WPA or WPA2)|WPA2 only",
         "Auto|AES", nullptr},
        {1, "2", "6", "0", "Open System|WPA-Personal|WPA-Enterprise|802.1x",
         "Open System|WPA-Personal|WPA-Enterprise|802.1x", nullptr, nullptr, nullptr},
        {1, "2", "2", "0", "Open System|WPA-Personal", "Open System|WPA-Personal|WPA-Enterprise|802.1x", nullptr, nullptr,
         nullptr},
        {1, "3", "6", "0", "Open System|WPA-Personal|WPA-Enterprise|802.1x",
         "Open System|WPA-Personal|WPA-Enterprise|802.1x", nullptr, nullptr, nullptr},
        {1, "3", "2", "0", "Open System|WPA-Personal", "Open System|WPA-Personal|WPA-Enterprise|802.1x", nullptr, nullptr,
         nullptr},
        {1, "4", "6", "0", "Open System|WPA-Personal|WPA-Enterprise|802.1x",
         "Open System|WPA-Personal|WPA-Enterprise|802.1x", nullptr, nullptr, nullptr},
        {1, "4", "2", "0", "Open System|WPA-Personal", "Open System|WPA-Personal|WPA-Enterprise|802.1x", nullptr, nullptr,
         nullptr},
        // Multi-SSID on with a bridge mode: the choices of Access Point mode.
        {1, "2", "2", "1", "Open System|WPA-Personal|WPA-Enterprise", "Open System|WPA-Personal|WPA-Enterprise|802.1x",
         "AUTO(WPA or WPA2)|WPA2 only|WPA only", "AES", "AES"},
        // The 5 GHz band: "802.11n Only" is code 8.
        {2, "0", "8", "0", "Open System|WPA-Personal|WPA-Enterprise", "Open System|WPA-Personal|WPA-Enterprise|802.1x",
         "AUTO(WPA or WPA2)|WPA2 only|WPA only", "AES", "AES"},
        {2, "3", "8", "0", "Open System|WPA-Personal", "Open System|WPA-Personal|WPA-Enterprise|802.1x", nullptr,
         nullptr, nullptr},
        {2, "0", "9", "0", "Open System|WPA-Personal|WPA-Enterprise|802.1x",
         "Open System|WPA-Personal|WPA-Enterprise|802.1x", "AUTO(WPA or WPA2)|WPA2 only|WPA only", "Auto|AES|TKIP",
         "Auto|AES|TKIP"},
        {1, "4", "6", "1", "Open System|WPA-Personal|WPA-Enterprise|802.1x",
         "Open System|WPA-Personal|WPA-Enterprise|802.1x", "AUTO(WPA or WPA2)|WPA2 only|WPA only", "Auto|AES|TKIP",
         "Auto|AES|TKIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("band ") + std::to_string(c.band) + " mode " + c.mode + " code " + c.modeCode +
                     " multi " + c.multi);
        // The page shows the device's current band, so the band is switched before the read.
        Put("wlan/curband", std::to_string(c.band).c_str());
        PutBand(c.band, c.multi, c.mode, c.modeCode);
        Show();
        for (int index : {0, 1}) {
            PickSsid(index);
            EXPECT_EQ(Joined(List(editor, IDC_MSSID_SECURITY)), c.editorKinds);
            EXPECT_EQ(Joined(List(security, IDC_AUTH_KIND)), c.ownKinds);
            CWpaDlg* personal = security->m_pWpaPersonal->m_pWpa;
            // Without a rebuild these lists hold what an earlier mode left, which depends on the
            // order of the cases, so null skips the comparison.
            if (c.wpaModes) {
                EXPECT_EQ(Joined(List(personal, IDC_WPA_MODE)), c.wpaModes);
            }
            if (c.personalCiphers) {
                EXPECT_EQ(Joined(List(personal, IDC_WPA_CIPHER)), c.personalCiphers);
            }
            if (c.enterpriseCiphers) {
                EXPECT_EQ(Joined(List(security->m_pWpaEnterprise->m_pWpa, IDC_WPA_CIPHER)), c.enterpriseCiphers);
            }
        }
    }
}

TEST_F(MultiSsidPageTest, AnEnterpriseSsidKeepsItsSecurityWhenTheEditorOffersItNot) {
    const struct {
        // AP mode "1" offers Open System and WPA-Personal alone, so authentication "2" has no
        // entry to select; mode "0" offers WPA-Enterprise.
        const char* mode;
        bool staged;
    } cases[] = {{"1", false}, {"0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("AP mode ") + c.mode);
        PutBand(1, "1", c.mode);
        PutSsid({1, 1, "1", "staff", "2", "3"});
        Put(SsidPath(1, 1, "", "radius_server"), "10.0.0.2");
        Put(SsidPath(1, 1, "", "radius_port"), "1812");
        Put(SsidPath(1, 1, "", "radius_secret"), "s3cret");
        Show();
        PickSsid(1);
        // GetCurSel returns -1 when nothing is selected.
        EXPECT_EQ(List(editor, IDC_MSSID_SECURITY).GetCurSel() >= 0, c.staged);
        SetText(editor, IDC_MSSID_SSID, "staff-new");
        Add();
        EXPECT_TRUE(boxes.empty());
        // With no selection the security must not be sent, or a mere rename could replace the
        // enterprise settings by something the editor is able to show.
        EXPECT_EQ(Called("apWirelessSetSecurity"), c.staged);
        EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=1]/ssid"), "staff-new");
        // The name changes in both modes, authentication and server in neither: in the first
        // because they are not sent, in the second because they are sent as read.
        EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=1]/auth"), "2");
        EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=1]/radius_server"), "10.0.0.2");
    }
}

TEST_F(MultiSsidPageTest, ChangingAWepKeyThatAnotherSsidUsesWarnsOnce) {
    const struct {
        const char* what;
        // The key slots belong to the band, and an SSID holds just the number of the slot it uses.
        // A key changed for one SSID therefore changes for the others on that slot.
        const char* otherKeyIndex;  // of SSID 1
        const char* cipher;         // of SSID 2: "1" WEP on
        const char* key;            // typed for SSID 2, key slot 1
        bool primaryWep;            // the primary on WEP in slot 1 too
        bool warned;
    } cases[] = {
        {"another key in a slot SSID 1 uses", "1", "1", "abcdef1234", false, true},
        {"another key in a slot SSID 1 and the primary use", "1", "1", "abcdef1234", true, true},
        {"the same key", "1", "1", "1234567890", false, false},
        {"a slot no other SSID uses", "2", "1", "abcdef1234", false, false},
        {"encryption off", "1", "4", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without primaryWep the primary gets cipher "3" instead of "1", so it does not count as a
        // user of slot 1 although defkey names it.
        PutSsid(c.primaryWep ? DeviceSsid{1, 0, "1", "zrx-2.4", "0", "1"} : DeviceSsid{1, 0, "1", "zrx-2.4", "5", "3"});
        Put(Inf(1) + "defkey", "1");
        Put(Inf(1) + "wepkey[id=1]", "1234567890");
        Put(Inf(1) + "wepkey[id=1]/keyformat", "2");
        Put(Inf(1) + "wepkey[id=1]/keylength", "64");
        PutSsid({1, 1, "1", "zrx-guest", "0", "1"});
        Put(SsidPath(1, 1, "", "wep_key_index"), c.otherKeyIndex);
        PutSsid({1, 2, "1", "zrx-office", "0", c.cipher});
        Put(SsidPath(1, 2, "", "wep_key_index"), "1");
        Show();
        PickSsid(2);
        ASSERT_EQ(security->GetKindText(), "Open System");
        if (*c.key) {
            SetText(security->m_pWepKey, IDC_WEP_KEY, c.key);
            SetText(security->m_pWepKey, IDC_WEP_CONFIRM_KEY, c.key);
        }
        Add();
        // One box is expected even when two other SSIDs use the slot.
        EXPECT_EQ(boxes, c.warned ? Lines{kKeyShared} : Lines{});
        if (*c.key) {
            EXPECT_EQ(Value("wlan/inf[id=1]/wepkey[id=1]"), c.key);
        }
    }
}

// ---------------------------------------------------------------------------
// The current band and what a write leaves

TEST_F(MultiSsidPageTest, AddAndDeleteActOnTheCurrentBand) {
    Put("wlan/curband", "2");
    PutBand(2, "1", "0");
    Show();
    EXPECT_EQ(List(editor, IDC_MSSID_BAND).GetCurSel(), 1);
    EXPECT_EQ(Listed(), (Rows{{"Primary SSID", "zrx-5", "5GHz", "None"},
                              {"Multi-SSID 1", "zrx-guest-5", "5GHz", "None"}}));

    PickSsid(3);
    SetText(editor, IDC_MSSID_SSID, "lab-5");
    Add();
    EXPECT_FALSE(Called("apSnmpSendGetRequest")) << "the list comes from what was sent";
    EXPECT_EQ(Value("wlan/inf[id=2]/multi/index[id=3]/ssid"), "lab-5");
    EXPECT_EQ(Value("wlan/inf[id=2]/multi/index[id=3]/state"), "1");
    // Empty because band 1 has no such value; an Add that went to the wrong band would leave "1"
    // here.
    EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=3]/state"), "") << "band 1 untouched";
    EXPECT_EQ(Listed(), (Rows{{"Primary SSID", "zrx-5", "5GHz", "None"},
                              {"Multi-SSID 1", "zrx-guest-5", "5GHz", "None"},
                              {"Multi-SSID 3", "lab-5", "5GHz", "None"}}));
    // The summary begins with the status and leaves out the primary.
    EXPECT_EQ(Summary(2), (Lines{"answered", "zrx-guest-5 enable", "lab-5 enable"}));

    replies.push_back(IDOK);
    IconClick(CMultiSsidDlg::kDeleteColumn, RowOf("Multi-SSID 1"));
    EXPECT_EQ(Value("wlan/inf[id=2]/multi/index[id=1]/state"), "0");
    EXPECT_EQ(Value("wlan/inf[id=1]/multi/index[id=1]/state"), "1") << "band 1 untouched";
    EXPECT_EQ(Listed(), (Rows{{"Primary SSID", "zrx-5", "5GHz", "None"},
                              {"Multi-SSID 3", "lab-5", "5GHz", "None"}}));
    // A deleted SSID leaves the page's list but stays in the host's summary as "disable".
    EXPECT_EQ(Summary(2), (Lines{"answered", "zrx-guest-5 disable", "lab-5 enable"}));
}

// ---------------------------------------------------------------------------
// A picture

TEST_F(MultiSsidPageTest, ScreenshotShowsTheListAndAnSsidInTheEditor) {
    PutSsid({1, 1, "1", "guest", "0", "1"});
    PutSsid({1, 2, "1", "office", "5", "3"});
    PutSsid({1, 5, "1", "lab", "0", "4"});
    frame->ShowWindow(SW_SHOW);
    // The page is reached by the navigation command in a visible frame, as a user would reach it.
    // Show is not used, so the read and its busy timer are completed by hand below.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ADVANCE_MULTI_SSID, 0));
    ASSERT_TRUE(page->IsWindowVisible());
    ASSERT_TRUE(testing_support::PumpUntil([&] { return page->m_bReadPending == 0; }));
    page->SendMessage(WM_TIMER, 1);
    IconClick(CMultiSsidDlg::kEditColumn, RowOf("Multi-SSID 5"));
    // A line down: the editor from its SSID row, the list below.
    page->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    // Paints what is outstanding, and the pumping after it gives the child windows time to draw
    // before the capture.
    frame->UpdateWindow();
    testing_support::PumpFor(200);
    host::WindowImage image;
    ASSERT_TRUE(host::CaptureWindow(frame->m_hWnd, image));
    EXPECT_TRUE(host::SaveImage(image, testing_support::ProgramFolder() + "shot-multi-ssid.png"));
    // The delete image of a row: its red cross.
    CRect cell, outer;
    // Row 1 is the first with images, as the primary has none.
    list->GetSubItemRect(1, CMultiSsidDlg::kDeleteColumn, LVIR_BOUNDS, cell);
    list->ClientToScreen(&cell);
    frame->GetWindowRect(&outer);
    // The image starts at the frame's outer corner, so screen coordinates lose its position: a
    // cell at 500,300 in a frame at 100,50 is found at 400,250.
    cell.OffsetRect(-outer.left, -outer.top);
    int red = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.left + 16; ++x) {
            const COLORREF colour = image.At(x, y);
            // A pixel counts as red when its red part is above 180 and the other two are below 80:
            // 200,40,40 counts, 200,100,40 does not.
            red += GetRValue(colour) > 180 && GetGValue(colour) < 80 && GetBValue(colour) < 80;
        }
    EXPECT_GT(red, 10) << "the delete bitmap is drawn";
}

}  // namespace
