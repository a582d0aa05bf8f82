// The VLAN page inside the configuration window, against an emulated device:
// the read of status, mode, VLANs, ports and PVIDs; VLAN changes and the
// Save checks of the Add/Edit VLAN panel; the status with the Limit
// Administrator relation and the AP-mode warning; the PVID Setting panel;
// and the device's failures.
#include "ListPageFixture.h"

#include <commctrl.h>

#include <algorithm>

#include "AdminSettingsDlg.h"
#include "PvidSettingDlg.h"
#include "VlanDlg.h"
#include "VlanEditDlg.h"
#include "VlanGroups.h"
#include "VlanPorts.h"

namespace {

// The same address goes to the fixture's constructor and to the VLAN group helpers, so the page
// and the direct checks of stored groups work on one emulated device.
const char kDevice[] = "127.0.0.73";
const char kWarning[] = "Warning";
const char kLimitAdminWarning[] = "If VLAN Status enable, Limit Administrator Status will be disable!";
const char kApModeWarning[] = "If you enable VLAN, AP Mode will be set to 'Access Point'!";
// The two range texts differ only in VID and PVID. They are compared whole, so a panel that shows
// the other panel's text fails its test.
const char kVidRange[] = "The VID value range is 1~4094.";
const char kPvidRange[] = "The PVID value range is 1~4094.";

// The path has no trailing slash. Callers append a leaf such as "/group_vid", or compare the bare
// path when a whole group was deleted.
std::string Group(int id) { return testing_support::VlanGroupPath(id); }

// Every port untagged, tagged or no member: 18 letters u, t or -.
const char kAllUntagged[] = "uuuuuuuuuuuuuuuuuu";

// With six names to a line, seven names break after the sixth. A line that holds the last name
// gets no comma, so twelve names end in "L" while thirteen turn the second line's end into "L, "
// before the break.
TEST(VlanPortTexts, LinesOfSixPorts) {
    const struct {
        const char* text;
        const char* lines;
    } cases[] = {
        {"", ""},
        {"Mgmt", "Mgmt"},
        {"A, B, C, D, E, F", "A, B, C, D, E, F"},
        {"A, B, C, D, E, F, G", "A, B, C, D, E, F,\r\nG"},
        {"A, B, C, D, E, F, G, H, I, J, K, L", "A, B, C, D, E, F,\r\nG, H, I, J, K, L"},
        // The first line ends with its comma, later full lines with the comma and its blank.
        {"A, B, C, D, E, F, G, H, I, J, K, L, M", "A, B, C, D, E, F,\r\nG, H, I, J, K, L, \r\nM"},
    };
    // The result is turned into a std::string so that the text is compared and not a pointer. The
    // input is added to the failure message because the cases share this one line.
    for (const auto& c : cases) EXPECT_EQ(std::string(FormatPortLines(c.text, 6)), c.lines) << c.text;
}

TEST(VlanPortTexts, MembershipsFromAndToTheTexts) {
    // The array index is the port: 0 Mgmt, 1 LAN, 2 Primary, 3 to 9 S-1 to S-7, 10 to 17 W-1 to
    // W-8. The egress strings used further down have the same order.
    int values[kVlanPortCount];
    // Two empty texts must still write the whole array. A port named in neither text becomes a
    // non-member and does not keep what the array held before.
    ParseVlanPortTexts("", "", values, kVlanPortCount);
    EXPECT_EQ(std::count(values, values + kVlanPortCount, kVlanNotMember), kVlanPortCount);
    // The untagged text contains a line break, as the formatted list cells do, so the parser has
    // to accept both separators. W-8 stands in both texts and comes out at index 17 as 0,
    // untagged.
    ParseVlanPortTexts("Mgmt, S-5,\r\nW-8", "LAN, W-8, S-1", values, kVlanPortCount);
    const int expected[kVlanPortCount] = {0, 1, 2, 1, 2, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0};
    EXPECT_TRUE(std::equal(values, values + kVlanPortCount, expected)) << "untagged wins";
    CString untagged, tagged;
    // The way back writes names in port order, not in the order they were typed: "LAN, W-8, S-1"
    // returns as "LAN, S-1", with W-8 now in the untagged text.
    BuildPortTexts(expected, kVlanPortCount, untagged, tagged);
    EXPECT_EQ(std::string(untagged), "Mgmt, S-5, W-8");
    EXPECT_EQ(std::string(tagged), "LAN, S-1");
    // Reading stops at the first character that is no digit, so "12a" gives 12 and "a12" gives 0.
    // The fourteen-digit input gives 100000, which still lies above the range limit of 4094 and
    // cannot wrap round into a valid VID.
    EXPECT_EQ(LeadingDigitsNumber("12a"), 12);
    EXPECT_EQ(LeadingDigitsNumber("a12"), 0);
    EXPECT_EQ(LeadingDigitsNumber("99999999999999"), 100000) << "held below the cap";
}

// Puts the same starting state on the device for each test: status on, VLAN 1 with all ports
// untagged, and VLAN 10 with LAN, W-1 and W-2 tagged. SetUp does not show the page, so a test
// changes the device first and then calls Show to have it read. Requests are completed by
// FinishRequests, which lets a test look at the busy state between sending and completion.
class VlanPageTest : public ListPageFixture {
protected:
    VlanPageTest() : ListPageFixture(kDevice, &CZRX4410View::m_pVlanPage, 0x30006) {}
    void SetUp() override {
        // The base must run first, because the page pointer used on the next line comes from it.
        ListPageFixture::SetUp();
        vlan = static_cast<CModelVlanDlg*>(page);
        edit = vlan->m_pEditDlg;
        pvid = vlan->m_pPvidDlg;
        list = &vlan->m_wndVlanList;
        Set("sys/vlan_state", "1");
        SetGroup(1, "1", "default", kAllUntagged);
        // The letters at index 1, 10 and 11 are t, which makes LAN, W-1 and W-2 tagged members.
        // The other fifteen ports are no members.
        SetGroup(2, "10", "office", "-t--------tt------");
    }
    std::string Get(const std::string& path) const { return Value(path.c_str()); }
    void SetGroup(int id, const char* vid, const char* name, const char* egress) {
        // A fatal assertion in a helper leaves only the helper. The test that called it is marked
        // as failed but runs on.
        ASSERT_TRUE(testing_support::SetVlanGroup(kDevice, id, vid, name, egress));
    }
    std::string Egress(int id) const { return testing_support::VlanGroupEgress(kDevice, id); }
    // This hides the base's Show, so tests call it without an argument. The value 1000 is also the
    // period that the failed-read test expects for the page's timer.
    void Show() { ListPageFixture::Show(1000); }
    std::string Cell(int row, int column) const { return list->GetItemText(row, column).GetString(); }
    // Joins the first two columns, VID and name, so a row reads "10 office". Comparing the whole
    // vector checks the number of rows and their order as well.
    Lines Rows() const {
        Lines rows;
        for (int row = 0; row < list->GetItemCount(); ++row) rows.push_back(Cell(row, 0) + " " + Cell(row, 1));
        return rows;
    }
    int Tab() const { return vlan->m_wndTab.GetCurSel(); }
    // A new VLAN typed into the Add/Edit VLAN panel and saved.
    void SaveNew(const char* vid, const char* name) {
        // The helper stops after the click and completes nothing. The caller can first check the
        // pending state, such as the disabled Save button, and then call FinishRequests.
        vlan->SelectTab(CVlanDlg::kEditTab);
        SetText(edit, IDC_VLAN_VID, vid);
        SetText(edit, IDC_VLAN_NAME, name);
        Click(edit, IDC_VLAN_SAVE);
    }
    // Row 0 holds Mgmt and LAN, row 1 the SSID ports and row 2 the WDS ports of the first band
    // panel. Other values are not allowed, and the second band's panel has to be addressed
    // directly.
    CWnd* PvidRow(int row) const {
        CWnd* const rows[] = {pvid->m_pPortRow, pvid->m_pBandPanel->m_pSsidRow, pvid->m_pBandPanel->m_pWdsRow};
        return rows[row];
    }
    // The shown PVID edits: Mgmt and LAN, then the four SSID and four WDS ports.
    Lines PvidTexts() const {
        // The result has ten entries: 0 Mgmt, 1 LAN, 2 to 5 Primary and S-1 to S-3, 6 to 9 W-1 to
        // W-4. Tests rely on these places, for example index 9 for W-4.
        Lines texts;
        for (int id : {IDC_PVID_PORT1, IDC_PVID_PORT2}) texts.push_back(Text(PvidRow(0), id));
        for (int row : {1, 2})
            for (int id : {IDC_PVID_PORT1, IDC_PVID_PORT2, IDC_PVID_PORT3, IDC_PVID_PORT4})
                texts.push_back(Text(PvidRow(row), id));
        return texts;
    }
    // Takes the order that PvidTexts returns and needs ten entries, since it reads one for each
    // shown edit without looking at the size.
    void PutPvidTexts(const Lines& texts) {
        size_t at = 0;
        for (int id : {IDC_PVID_PORT1, IDC_PVID_PORT2}) SetText(PvidRow(0), id, texts[at++].c_str());
        for (int row : {1, 2})
            for (int id : {IDC_PVID_PORT1, IDC_PVID_PORT2, IDC_PVID_PORT3, IDC_PVID_PORT4})
                SetText(PvidRow(row), id, texts[at++].c_str());
    }

    // These pointers are filled in SetUp and only borrowed. The last one points at a list that is
    // a member of the page itself, so none of them may be used after the page is gone.
    CModelVlanDlg* vlan = nullptr;
    CVlanEditDlg* edit = nullptr;
    CPvidSettingDlg* pvid = nullptr;
    CIconButtonListCtrl* list = nullptr;
};

TEST_F(VlanPageTest, IsTheViewsRowTenWithItsTabsListsAndPanels) {
    ExpectViewRow(165);
    EXPECT_EQ(vlan->m_strPagePath, "Advanced \\ VLAN");

    const Lines tabs = {"VLAN List", "PORT List", "Add/Edit VLAN", "PVID Setting"};
    // Same order as the tab titles. Each tab item carries its window in lParam, and the layout
    // test reads the windows back through that value, so title and window must agree here.
    CWnd* const windows[] = {&vlan->m_wndVlanList, &vlan->m_wndPortList, edit, pvid};
    ASSERT_EQ(vlan->m_wndTab.GetItemCount(), 4);
    for (int tab = 0; tab < 4; ++tab) {
        // The control copies the title into the caller's buffer, so pszText and cchTextMax have to
        // be set before each call.
        char text[32] = {0};
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ASSERT_TRUE(vlan->m_wndTab.GetItem(tab, &item));
        EXPECT_EQ(std::string(text), tabs[tab]);
        EXPECT_EQ(reinterpret_cast<CWnd*>(item.lParam), windows[tab]);
    }
    const struct {
        CListCtrl* list;
        Lines headings;
        std::vector<int> widths;
    } lists[] = {
        {&vlan->m_wndVlanList,
         {"VID", "VLAN Name", "Untag VLAN Ports", "Tag VLAN Ports", "Edit", "Delete"},
         {40, 70, 280, 280, 65, 65}},
        {&vlan->m_wndPortList, {"Port Name", "Tag VID", "Untag VID", "PVID"}, {80, 80, 140, 120}},
    };
    for (const auto& l : lists) {
        for (int i = 0; i < static_cast<int>(l.headings.size()); ++i) {
            char text[32] = {0};
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            ASSERT_TRUE(l.list->GetColumn(i, &column));
            EXPECT_EQ(std::string(text), l.headings[i]);
            EXPECT_EQ(l.list->GetColumnWidth(i), l.widths[i]);
        }
    }
    // Only columns 4 and 5, Edit and Delete, hold icons. Clicks in them start an action, while the
    // text columns stay plain.
    for (int column = 0; column < 6; ++column) EXPECT_EQ(list->IsIconColumn(column) != FALSE, column >= 4) << column;
    EXPECT_NE(list->GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u);
    // A report list draws images only in its first column unless this style is set. Without it the
    // Edit and Delete icons would not appear.
    EXPECT_NE(list->GetExtendedStyle() & LVS_EX_SUBITEMIMAGES, 0u);
    // The rectangle of row 0 exists only once the list has been filled, so the page is shown
    // before the height is measured.
    Show();
    CRect rowRect;
    ASSERT_TRUE(list->GetItemRect(0, &rowRect, LVIR_BOUNDS));
    // The list view adds its grid's pixel to the image's height.
    EXPECT_GE(rowRect.Height(), 70);
    EXPECT_LE(rowRect.Height(), 71);

    // The model's layout: 18 ports in one set, one PVID band without its group box.
    EXPECT_EQ(edit->m_nPortCount, 18);
    // The checks look at the window's own visible flag. The panels sit on tabs that are not
    // selected here, so IsWindowVisible, which also asks the parents, would say no for shown and
    // hidden controls alike.
    EXPECT_FALSE(edit->m_pBandPanel5G->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pvid->m_nBandLayout, 1);
    EXPECT_FALSE(pvid->m_pBandPanel5G->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pvid->m_pBandPanel->GetDlgItem(IDC_VLAN_ROW_TITLE)->GetStyle() & WS_VISIBLE);
    // Rows show four columns; the port rows two.
    const struct {
        CWnd* row;
        int shown;
    } rows[] = {{edit->m_pPortRow, 2}, {edit->m_pBandPanel->m_pSsidRow, 4}, {edit->m_pBandPanel->m_pWdsRow, 4}};
    const int labels[] = {IDC_VLAN_PORT1_LABEL, IDC_VLAN_PORT2_LABEL, IDC_VLAN_PORT3_LABEL, IDC_VLAN_PORT4_LABEL,
                          IDC_VLAN_PORT5_LABEL, IDC_VLAN_PORT6_LABEL, IDC_VLAN_PORT7_LABEL, IDC_VLAN_PORT8_LABEL};
    // Each row dialog has eight columns. The test walks through all of them, so a column that is
    // shown too many fails just as one that is missing: the port row must show columns 0 and 1 and
    // hide 2 to 7.
    for (const auto& r : rows)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ((r.row->GetDlgItem(labels[column])->GetStyle() & WS_VISIBLE) != 0, column < r.shown) << column;
    EXPECT_EQ(Text(edit->m_pBandPanel->m_pWdsRow, IDC_VLAN_PORT1_LABEL), "W-1");
    EXPECT_EQ(Text(edit->m_pPortRow, IDC_VLAN_PORT2_LABEL), "LAN");
    EXPECT_EQ(Text(edit->m_pPortRow, IDC_VLAN_ROW_TITLE), "Port");
    EXPECT_EQ(Text(PvidRow(0), IDC_PVID_PORT1_LABEL), "Mgmt");
    EXPECT_FALSE(PvidRow(0)->GetDlgItem(IDC_PVID_PORT3)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(PvidRow(1)->GetDlgItem(IDC_PVID_PORT4)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(PvidRow(1)->GetDlgItem(IDC_PVID_PORT5)->GetStyle() & WS_VISIBLE);
    // A hidden column keeps its label: the fifth WDS column is W-5 although only four are shown.
    EXPECT_EQ(Text(PvidRow(2), IDC_PVID_PORT5_LABEL), "W-5");
}

// The strip lies 10 pixels inside the page and the tab windows 4 pixels further in, with 22 pixels
// left above them for the tabs. With a client width of 760 the strip runs from 10 to 750 and the
// windows from 14 to 746.
TEST_F(VlanPageTest, TabWindowsShareTheRectangleUnderTheStrip) {
    vlan->MoveWindow(0, 20, 760, 520);
    CRect client;
    vlan->GetClientRect(&client);
    CRect mode, tab;
    vlan->GetDlgItem(IDC_VLAN_MODE_TEXT)->GetWindowRect(&mode);
    // GetWindowRect gives screen coordinates. They are converted to the page's client area,
    // because the expected rectangles are counted from there.
    vlan->ScreenToClient(&mode);
    vlan->m_wndTab.GetWindowRect(&tab);
    vlan->ScreenToClient(&tab);
    EXPECT_EQ(tab, CRect(10, mode.bottom + 10, client.right - 10, client.bottom - 10));
    // The casts bring the lists and the dialogs to one pointer type, which the braced list needs.
    for (CWnd* window : {static_cast<CWnd*>(&vlan->m_wndVlanList), static_cast<CWnd*>(&vlan->m_wndPortList),
                         static_cast<CWnd*>(edit), static_cast<CWnd*>(pvid)}) {
        CRect r;
        window->GetWindowRect(&r);
        vlan->ScreenToClient(&r);
        EXPECT_EQ(r, CRect(14, mode.bottom + 32, client.right - 14, client.bottom - 14));
    }
    Show();
    // The page opens on the VLAN List tab, so the walk starts with another one and returns to it
    // last. That way each step is a real change of tab.
    for (int tab : {CVlanDlg::kPvidTab, CVlanDlg::kEditTab, CVlanDlg::kVlanListTab}) {
        vlan->SelectTab(tab);
        // Requests a tab change may have started are completed first, so the windows are checked
        // at rest and the next change does not meet a busy page.
        FinishRequests();
        EndBusy();
        // Exactly one of the four windows may be visible. Checking the others as well shows that
        // the previous window was hidden and not merely covered.
        for (int other = 0; other < CVlanDlg::kTabCount; ++other) {
            CWnd* window = reinterpret_cast<CWnd*>(vlan->m_wndTab.GetItemData(other));
            EXPECT_EQ((window->GetStyle() & WS_VISIBLE) != 0, other == tab) << tab << " " << other;
        }
        EXPECT_EQ(vlan->m_pCurrentTabWnd, reinterpret_cast<CWnd*>(vlan->m_wndTab.GetItemData(tab)));
    }
}

TEST_F(VlanPageTest, ReadShowsStatusModeAndThePanelsFollowTheModeText) {
    const struct {
        const char* status;
        const char* mode;
        const char* modeText;  // shown afterwards
        bool editing;          // the VID edit and the PVID radios enabled
    } cases[] = {
        {"1", "0", "Static", true},
        {"1", "1", "Dynamic", false},
        {"1", "7", "Dynamic", false},  // unknown: the previous text stays
        {"1", "2", "Dynamic(2.4G),Static(5G)", false},
        {"1", "3", "Dynamic(2.4G),Dynamic(5G)", false},
        {"1", "0", "Static", true},
        {"1", "-1", "Static", true},
        {"0", "0", "Static", false},
    };
    // The cases run in order on one page and depend on each other: mode 7 shows "Dynamic" because
    // mode 1 came before it. Editing needs both the status on and the text "Static"; the last case
    // has the text but status 0, so it stays closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " mode " + c.mode);
        Set("sys/vlan_state", c.status);
        Set("sys/vlan_mode", c.mode);
        Show();
        EXPECT_EQ(vlan->m_nVlanStatus, std::atoi(c.status));
        EXPECT_EQ(Checked(vlan, IDC_VLAN_STATUS_ENABLE), *c.status == '1');
        EXPECT_EQ(Checked(vlan, IDC_VLAN_STATUS_DISABLE), *c.status == '0');
        EXPECT_EQ(Text(vlan, IDC_VLAN_MODE_TEXT), c.modeText);
        EXPECT_EQ(Enabled(edit, IDC_VLAN_VID), c.editing);
        EXPECT_EQ(Enabled(edit, IDC_VLAN_NAME), c.editing);
        EXPECT_EQ(edit->m_pPortRow->IsWindowEnabled() != FALSE, c.editing);
        EXPECT_EQ(Enabled(edit->m_pBandPanel->m_pWdsRow, IDC_VLAN_PORT1_TAG), c.editing);
        // Save stays open even when the fields are closed, because it still has the VLAN status to
        // send.
        EXPECT_TRUE(Enabled(edit, IDC_VLAN_SAVE));
        EXPECT_EQ(Enabled(pvid, IDC_PVID_AUTO_DISABLE), c.editing);
        EXPECT_EQ(Enabled(pvid, IDC_PVID_AUTO_ENABLE), c.editing);
        EXPECT_EQ(Enabled(PvidRow(0), IDC_PVID_PORT1), c.editing);
        EXPECT_EQ(Enabled(PvidRow(2), IDC_PVID_PORT4), c.editing);
        EXPECT_TRUE(Enabled(pvid, IDC_VLAN_SAVE));
        // SSID ports are never tagged.
        EXPECT_FALSE(Enabled(edit->m_pBandPanel->m_pSsidRow, IDC_VLAN_PORT1_TAG));
        EXPECT_FALSE(Enabled(edit->m_pBandPanel->m_pSsidRow, IDC_VLAN_ALL_TAG));
        EXPECT_EQ(Enabled(edit->m_pBandPanel->m_pSsidRow, IDC_VLAN_PORT1_UNTAG), c.editing);
        EXPECT_EQ(Tab(), CVlanDlg::kVlanListTab);
    }
    EXPECT_EQ(Styles(), Lines{}) << "journals cleared by the reshow";
    // A plain hide and show is used here, since Show clears the journals and would take the
    // expected entry with it.
    apEmuClearJournals();
    vlan->ShowWindow(SW_HIDE);
    vlan->ShowWindow(SW_SHOW);
    EXPECT_EQ(Styles(), Lines{"63 0"});
    FinishRequests();
    EndBusy();
}

TEST_F(VlanPageTest, VlanRowsShowTheirPortsInLinesOfSix) {
    // 13 untagged ports, 3 tagged, with hidden ports among them.
    SetGroup(3, "30", "lab", "uuuuuuuuuuuuu--ttt");
    Show();
    // The rows follow the group ids, and the new group 3 comes last, at row 2.
    EXPECT_EQ(Rows(), (Lines{"1 default", "10 office", "30 lab"}));
    // Thirteen names give lines of six, six and one. The string runs from index 0, Mgmt, to index
    // 12, W-3. Ports without a column in the panels, such as S-4 to S-7, are listed all the same.
    EXPECT_EQ(Cell(2, CVlanDlg::kUntaggedColumn),
              "Mgmt, LAN, Primary, S-1, S-2, S-3,\r\nS-4, S-5, S-6, S-7, W-1, W-2, \r\nW-3");
    EXPECT_EQ(Cell(2, CVlanDlg::kTaggedColumn), "W-6, W-7, W-8");
    EXPECT_EQ(Cell(1, CVlanDlg::kUntaggedColumn), "");
    EXPECT_EQ(Cell(1, CVlanDlg::kTaggedColumn), "LAN, W-1, W-2");
    EXPECT_EQ(Cell(0, CVlanDlg::kUntaggedColumn),
              "Mgmt, LAN, Primary, S-1, S-2, S-3,\r\nS-4, S-5, S-6, S-7, W-1, W-2, \r\nW-3, W-4, W-5, W-6, W-7, W-8");
    // Thirteen names at six to a line round up to 3. VLAN 10 has no untagged names, so its cell is
    // an empty text.
    EXPECT_EQ(list->GetItemData(2), 3u) << "the row's line count";
    for (int column : {CVlanDlg::kEditColumn, CVlanDlg::kDeleteColumn}) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = 2;
        // The image belongs to the subitem, so the column has to be named in the query: index 0 is
        // the Edit icon and index 1 the Delete icon.
        item.iSubItem = column;
        ASSERT_TRUE(list->GetItem(&item));
        EXPECT_EQ(item.iImage, column == CVlanDlg::kEditColumn ? 0 : 1);
    }
}

TEST_F(VlanPageTest, PortListTabListsTheShownPortsWithTheirVlansAndPvids) {
    Set("lan/ethernet/vlan_id", "10");
    Set("wlan/inf[id=1]/wds/index[id=1]/vlan_id", "10");
    Show();
    // Clearing after Show leaves only the calls made by the tab change, so the refresh count of 1
    // belongs to that change.
    apEmuClearJournals();
    vlan->SelectTab(CVlanDlg::kPortListTab);
    // Text, timer and busy state are checked before FinishRequests: they have to be set when the
    // refresh starts, not when its answer arrives.
    EXPECT_EQ(std::string(StatusText()), "Reading Config from... ...");
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{1200});
    ExpectBusy();
    EXPECT_EQ(CallCount("apSysMonitorRefresh"), 1);
    FinishRequests();
    CListCtrl& ports = vlan->m_wndPortList;
    Lines rows;
    for (int r = 0; r < ports.GetItemCount(); ++r) {
        std::string line;
        for (int column = 0; column < 4; ++column)
            line += std::string(column ? "|" : "") + ports.GetItemText(r, column).GetString();
        rows.push_back(line);
    }
    // The VIDs come from the VLAN groups and the PVID from the port's own setting. W-1 is tagged
    // in VLAN 10 and has PVID 10; W-2 is tagged there too but keeps PVID 1, because only W-1's
    // setting was changed. Ports without a column in the panels are left out, which gives ten
    // rows.
    EXPECT_EQ(rows, (Lines{"Mgmt||1|1", "LAN|10|1|10", "Primary||1|1", "S-1||1|1", "S-2||1|1", "S-3||1|1",
                           "W-1|10|1|10", "W-2|10|1|1", "W-3||1|1", "W-4||1|1"}));
    EndBusy();
    ExpectIdle();
    // Another tab and back: the list is read again.
    vlan->SelectTab(CVlanDlg::kVlanListTab);
    vlan->SelectTab(CVlanDlg::kPortListTab);
    // The old rows go before the new answer arrives, so outdated ports are not shown while the
    // refresh runs.
    EXPECT_EQ(ports.GetItemCount(), 0) << "emptied at once";
    FinishRequests();
    EXPECT_EQ(ports.GetItemCount(), 10);
    EndBusy();
}

TEST_F(VlanPageTest, PvidPanelShowsBothBandsAndTheFlagOfTheRead) {
    // Each setting gets its own value, so a mixed-up path shows up as a wrong number at a known
    // place. The first two belong to Mgmt and LAN, the next three to Primary, S-3 and W-4 of band
    // 1, and the last two to Primary and W-2 of band 2.
    Set("sys/vlan_id", "5");
    Set("lan/ethernet/vlan_id", "6");
    Set("wlan/inf[id=1]/vlan_id", "7");
    Set("wlan/inf[id=1]/multi/index[id=3]/vlan_id", "8");
    Set("wlan/inf[id=1]/wds/index[id=4]/vlan_id", "9");
    Set("wlan/inf[id=2]/vlan_id", "70");
    Set("wlan/inf[id=2]/wds/index[id=2]/vlan_id", "90");
    Show();
    // The value 8 for multi index 3 appears at place 5, after Primary, S-1 and S-2. The value 9
    // for WDS index 4 appears at place 9. Ports that were not set read as 1.
    EXPECT_EQ(PvidTexts(), (Lines{"5", "6", "7", "1", "1", "8", "1", "1", "1", "9"}));
    EXPECT_EQ(Text(pvid->m_pBandPanel5G->m_pSsidRow, IDC_PVID_PORT1), "70") << "band 2 in the hidden panel";
    EXPECT_EQ(Text(pvid->m_pBandPanel5G->m_pWdsRow, IDC_PVID_PORT2), "90");
    EXPECT_EQ(Text(pvid->m_pBandPanel, IDC_VLAN_ROW_TITLE), "2.4GHZ");
    EXPECT_EQ(pvid->m_nAutoAssign, 0);
    EXPECT_TRUE(Checked(pvid, IDC_PVID_AUTO_DISABLE));
    EXPECT_FALSE(Checked(pvid, IDC_PVID_AUTO_ENABLE));
    Set("sys/auto_set_pvid", "1");
    Show();
    EXPECT_EQ(pvid->m_nAutoAssign, 1);
    EXPECT_TRUE(Checked(pvid, IDC_PVID_AUTO_ENABLE));
    EXPECT_FALSE(Enabled(PvidRow(0), IDC_PVID_PORT1)) << "rows disabled while the device assigns";
    // The radio buttons stay open while the rows are closed, since they are the way back to manual
    // PVIDs.
    EXPECT_TRUE(Enabled(pvid, IDC_PVID_AUTO_DISABLE));
    // The rows follow the radio buttons at once. Nothing is saved or read between these steps.
    Toggle(pvid, IDC_PVID_AUTO_DISABLE);
    EXPECT_TRUE(Enabled(PvidRow(1), IDC_PVID_PORT2));
    Toggle(pvid, IDC_PVID_AUTO_ENABLE);
    EXPECT_FALSE(Enabled(PvidRow(1), IDC_PVID_PORT2));
}

TEST_F(VlanPageTest, ANewVlanWithUntouchedRowsHasEveryPortUntaggedAndIsListedAtOnce) {
    // The page has to be filled first, because the checks in Save compare the new VID with the
    // listed rows.
    Show();
    SaveNew("40", "lab");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(std::string(StatusText()), "Setting...");
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{500});
    ExpectBusy();
    // While the write is pending Save is closed, so a second click cannot add the same VLAN twice.
    // It opens again once the write has completed.
    EXPECT_FALSE(Enabled(edit, IDC_VLAN_SAVE)) << "until the write completes";
    FinishRequests();
    // Groups 1 and 2 are taken by SetUp, so the new VLAN lands in group 3.
    EXPECT_EQ(Get(Group(3) + "/group_vid"), "40");
    EXPECT_EQ(Get(Group(3) + "/group_name"), "lab");
    EXPECT_EQ(Egress(3), kAllUntagged) << "hidden ports included";
    EXPECT_EQ(Rows(), (Lines{"1 default", "10 office", "40 lab"}));
    // A successful add fills the list from data the page already holds, without a read. A delete,
    // by contrast, is followed by one read.
    EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 0) << "filled from the object";
    EXPECT_TRUE(Enabled(edit, IDC_VLAN_SAVE));
    EXPECT_EQ(Tab(), CVlanDlg::kVlanListTab);
    // Back at the new-entry value, the next save adds another VLAN and does not change the row
    // that was edited last.
    EXPECT_EQ(edit->m_nEditIndex, CVlanEditDlg::kNewEntry);
    EndBusy();
    ExpectIdle();
    EXPECT_EQ(Get("sys/vlan_state"), "1") << "the status goes with every change";
}

TEST_F(VlanPageTest, EditKeepsTheVidAndTheHiddenPortsAndChangesTheShownOnes) {
    // Untagged S-5 and tagged W-6 are hidden on the page.
    SetGroup(2, "10", "office", "ut-----u--tt---t--");
    Show();
    ClickIcon(CVlanDlg::kEditColumn, 1);
    EXPECT_EQ(Tab(), CVlanDlg::kEditTab);
    EXPECT_TRUE(edit->GetStyle() & WS_VISIBLE);
    // The edit index is the list row, counted from 0, and not the group id: row 1 is group 2.
    EXPECT_EQ(edit->m_nEditIndex, 1);
    EXPECT_EQ(Text(edit, IDC_VLAN_VID), "10");
    // An existing VLAN keeps its VID, and only its name and ports can change. The check for
    // duplicate VIDs therefore must not refuse the VLAN's own number.
    EXPECT_FALSE(Enabled(edit, IDC_VLAN_VID));
    EXPECT_TRUE(Enabled(edit, IDC_VLAN_NAME));
    EXPECT_EQ(Text(edit, IDC_VLAN_NAME), "office");
    EXPECT_TRUE(Checked(edit->m_pPortRow, IDC_VLAN_PORT1_UNTAG));
    EXPECT_TRUE(Checked(edit->m_pPortRow, IDC_VLAN_PORT2_TAG));
    EXPECT_TRUE(Checked(edit->m_pBandPanel->m_pWdsRow, IDC_VLAN_PORT2_TAG));
    EXPECT_TRUE(Checked(edit->m_pBandPanel->m_pSsidRow, IDC_VLAN_PORT1_NOT_MEMBER));

    // These four changes touch index 0, 3, 10 and 12 of the egress string: Mgmt to no member, S-1
    // and W-1 to untagged, W-3 to tagged. In the SSID row the second column is S-1, because the
    // first is Primary.
    Toggle(edit->m_pPortRow, IDC_VLAN_PORT1_NOT_MEMBER);
    Toggle(edit->m_pBandPanel->m_pSsidRow, IDC_VLAN_PORT2_UNTAG);
    Toggle(edit->m_pBandPanel->m_pWdsRow, IDC_VLAN_PORT1_UNTAG);
    Toggle(edit->m_pBandPanel->m_pWdsRow, IDC_VLAN_PORT3_TAG);
    SetText(edit, IDC_VLAN_NAME, "office-2");
    Click(edit, IDC_VLAN_SAVE);
    EXPECT_TRUE(boxes.empty());
    FinishRequests();
    EXPECT_EQ(Get(Group(2) + "/group_vid"), "10");
    EXPECT_EQ(Get(Group(2) + "/group_name"), "office-2");
    // Shown: Mgmt none, S-1 and W-1 untagged, W-3 tagged; hidden S-5 and W-6 kept.
    EXPECT_EQ(Egress(2), "-t-u---u--utt--t--");

    // "ALL" sets every column of its row, hidden ones included.
    ClickIcon(CVlanDlg::kEditColumn, 1);
    // Only the WDS row is cleared. W-6 at index 15 loses its tag although its column is hidden,
    // while the hidden S-5 at index 7 stays untagged because it belongs to the SSID row.
    Toggle(edit->m_pBandPanel->m_pWdsRow, IDC_VLAN_ALL_NOT_MEMBER);
    Click(edit, IDC_VLAN_SAVE);
    FinishRequests();
    EXPECT_EQ(Egress(2), "-t-u---u----------");
    EXPECT_EQ(Rows(), (Lines{"1 default", "10 office-2"}));
    EXPECT_EQ(Get(Group(3) + "/group_vid"), "") << "no new VLAN";
    EndBusy();
}

TEST_F(VlanPageTest, DeleteAsksWithTheVlansNameAndDeletesOnOk) {
    Show();
    // One Cancel is queued for the first question. The second question below finds no queued reply
    // and goes the way of OK, as the deletion shows.
    replies.push_back(IDCANCEL);
    ClickIcon(CVlanDlg::kDeleteColumn, 1);
    EXPECT_EQ(boxes, Lines{"Are you sure that you want to delete office ?"});
    EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OKCANCEL));
    FinishRequests();
    // Cancel has to stop before any request is sent, so both the request count and the list of
    // writes stay empty.
    EXPECT_EQ(CallCount("apSnmpSendSetRequest"), 0);
    EXPECT_EQ(Writes(), "");

    boxes.clear();
    ClickIcon(CVlanDlg::kDeleteColumn, 1);
    EXPECT_EQ(boxes, Lines{"Are you sure that you want to delete office ?"});
    FinishRequests();
    EXPECT_EQ(Writes(), Group(2) + "=(deleted)\n") << "no status with a delete";
    EXPECT_EQ(Styles(), (Lines{"2 0"}));
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{500});
    // After a delete the list is read from the device again, with one request, and then holds only
    // VLAN 1.
    EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 1);
    EXPECT_EQ(Rows(), Lines{"1 default"});
    EndBusy();

    // Icons outside the list, and other columns, do nothing.
    boxes.clear();
    // Only row 0 is left after the deletion, so row 1, which was valid a moment ago, now lies
    // outside the list just as -1 and 5 do.
    for (int r : {-1, 1, 5}) ClickIcon(CVlanDlg::kDeleteColumn, r);
    ClickIcon(CVlanDlg::kNameColumn, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Tab(), CVlanDlg::kVlanListTab);
}

TEST_F(VlanPageTest, WithTheStatusDisableDeleteDoesNothingAndPanelSavesSendOnlyTheStatus) {
    Show();
    // The radio button is changed but not saved. Delete goes by what the page shows, not by the
    // status the device still holds.
    Toggle(vlan, IDC_VLAN_STATUS_DISABLE);
    ClickIcon(CVlanDlg::kDeleteColumn, 0);
    EXPECT_TRUE(boxes.empty());
    FinishRequests();
    EXPECT_EQ(CallCount("apAdvVlanDelVlan"), 0);
    const struct {
        CWnd* panel;
        int tab;
    } panels[] = {{edit, CVlanDlg::kEditTab}, {pvid, CVlanDlg::kPvidTab}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.tab);
        Show();
        // Confirms that the device starts each round with the status on, so the single write below
        // can only come from this save.
        EXPECT_EQ(Get("sys/vlan_state"), "1");
        Toggle(vlan, IDC_VLAN_STATUS_DISABLE);
        EXPECT_FALSE(Enabled(edit, IDC_VLAN_NAME));
        EXPECT_FALSE(Enabled(pvid, IDC_PVID_AUTO_ENABLE));
        vlan->SelectTab(p.tab);
        // The fields are closed, but their text can still be set by the test. VID 50 would pass
        // the range and duplicate checks, so the missing add call shows that the panel's values
        // are left out.
        SetText(edit, IDC_VLAN_VID, "50");
        SetText(edit, IDC_VLAN_NAME, "x");
        Click(p.panel, IDC_VLAN_SAVE);
        FinishRequests();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Writes(), "sys/vlan_state=0\n");
        EXPECT_EQ(CallCount("apAdvVlanAddVlan") + CallCount("apAdvVlanSetPVID"), 0);
        EXPECT_TRUE(Checked(vlan, IDC_VLAN_STATUS_DISABLE)) << "filled from the object";
        // The save stored 0. The status is put back so that the second panel starts from the same
        // state as the first.
        Set("sys/vlan_state", "1");
    }
}

// With VLAN on, the administrator limit by VLAN has to go, and the limit by address stays. So
// "both" becomes "ipaddress" and "vlanID" becomes "disable", while the other two relations need
// neither a warning nor a write.
TEST_F(VlanPageTest, SavingEnableRewritesTheRelationAndTheAdministrationPageShowsIt) {
    auto* admin = static_cast<CAdminSettingsDlg*>(ViewPage(&CZRX4410View::m_pAdministrationPage));
    const struct {
        const char* relation;
        bool warns;
        const char* staged;  // null: none
        bool vlanLimit;
        bool ipLimit;
    } cases[] = {
        {"both", true, "ipaddress", false, true},
        {"vlanID", true, "disable", false, false},
        {"ipaddress", false, nullptr, false, true},
        {"disable", false, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        Set("limitadmin/relation", c.relation);
        // Starting with the status off keeps the fill silent. The warning can then be tied to
        // choosing Enable.
        Set("sys/vlan_state", "0");
        Show();
        EXPECT_TRUE(boxes.empty());
        Toggle(vlan, IDC_VLAN_STATUS_ENABLE);
        EXPECT_EQ(boxes, c.warns ? Lines{kLimitAdminWarning} : Lines{});
        Click(vlan, IDC_VLAN_SAVE);
        FinishRequests();
        // The status is written first and the relation second, and the relation only when it
        // changes. The comparison covers the order as well as the content.
        EXPECT_EQ(Writes(), std::string("sys/vlan_state=1\n") +
                                (c.staged ? std::string("limitadmin/relation=") + c.staged + "\n" : ""));
        // The page's own copy follows the save without a read. If it kept "both", the next Enable
        // would warn about a limit that is already gone.
        EXPECT_EQ(vlan->m_strLimitAdminRelation, c.staged ? c.staged : c.relation);
        EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 0);
        EXPECT_TRUE(PagePeriods().empty()) << "no busy state";

        // The administration page has to be shown again to pick up the new relation and the VLAN
        // status.
        Reshow(admin);
        EXPECT_EQ(Checked(admin->m_pLimitAdmin, IDC_ADMIN_VLAN_LIMIT), c.vlanLimit);
        EXPECT_EQ(Checked(admin->m_pLimitAdmin, IDC_ADMIN_IP_LIMIT), c.ipLimit);
        EXPECT_EQ(admin->m_nVlanState, 1);
        admin->ShowWindow(SW_HIDE);
    }
    // The warning shows after every fill with the status Enable.
    Set("limitadmin/relation", "both");
    Set("sys/vlan_state", "1");
    // The rounds save nothing, so the device still holds "both" and the second read has to warn
    // like the first.
    for (int read = 0; read < 2; ++read) {
        Show();
        vlan->ShowWindow(SW_HIDE);
        vlan->ShowWindow(SW_SHOW);
        FinishRequests();
        EXPECT_EQ(boxes, Lines{kLimitAdminWarning});
        EndBusy();
    }
}

// Only band 1's mode decides. Band 2 is set to 3 throughout, yet the cases with modes 1 and 0 do
// not warn, and the save leaves band 2 as it is.
TEST_F(VlanPageTest, TheApModeWarningShowsOncePerReadForClientModes) {
    const struct {
        const char* apMode;
        bool warns;
    } cases[] = {{"3", true}, {"2", true}, {"1", false}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apMode);
        Set("wlan/inf[id=1]/ap_mode", c.apMode);
        Set("wlan/inf[id=2]/ap_mode", "3");
        Set("sys/vlan_state", "1");
        vlan->ShowWindow(SW_HIDE);
        // The boxes are emptied between hiding and showing, so exactly the messages of this one
        // read are compared.
        boxes.clear();
        vlan->ShowWindow(SW_SHOW);
        FinishRequests();
        EndBusy();
        EXPECT_EQ(boxes, c.warns ? Lines{kApModeWarning} : Lines{});
        // Choosing Enable or editing a row again warns no more within the read.
        boxes.clear();
        Toggle(vlan, IDC_VLAN_STATUS_ENABLE);
        ClickIcon(CVlanDlg::kEditColumn, 0);
        EXPECT_TRUE(boxes.empty());
        vlan->SelectTab(CVlanDlg::kVlanListTab);
        apEmuClearJournals();
        Click(vlan, IDC_VLAN_SAVE);
        FinishRequests();
        // Where the warning came, the save sets the mode to 0. Modes 1 and 0 stay unchanged, so a
        // mode that gave no warning is not overwritten silently.
        EXPECT_EQ(Get("wlan/inf[id=1]/ap_mode"), c.warns ? "0" : c.apMode) << "VLAN on: Access Point";
        EXPECT_EQ(Get("wlan/inf[id=2]/ap_mode"), "3");
    }
}

TEST_F(VlanPageTest, EditPanelSaveChecksRefuseWithTheirTextCaptionAndFocus) {
    const struct {
        const char* vid;
        const char* name;
        const char* message;
        const char* caption;  // null: the framework's
        int focus;            // 0: not moved
    } cases[] = {
        {"", "lab", kVidRange, kWarning, IDC_VLAN_VID},
        {"0", "lab", kVidRange, kWarning, IDC_VLAN_VID},
        {"4095", "lab", kVidRange, kWarning, IDC_VLAN_VID},
        {"1a", "lab", kVidRange, kWarning, IDC_VLAN_VID},
        {"-5", "lab", kVidRange, kWarning, IDC_VLAN_VID},
        {"10", "lab", "There is an existent entry with the same VID.\nPlease change the VID.", kWarning, 0},
        {"010", "lab", "There is an existent entry with the same VID.\nPlease change the VID.", kWarning, 0},
        {"20", "", "The VLAN Name field can't be blank!", kWarning, IDC_VLAN_NAME},
        {"20", " lab", "The first character can't be blank!", kWarning, IDC_VLAN_NAME},
        {"20", "caf\xE9", "There are some invalid characters !", nullptr, 0},
        // The VID is checked first.
        {"0", "", kVidRange, kWarning, IDC_VLAN_VID},
    };
    // The order of the checks shows in the cases: the range comes before the name, so VID 0 with
    // an empty name reports only the range. "1a" is refused whole, unlike in the PVID panel, and
    // "010" counts as the number 10 and meets the listed VLAN.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vid) + " / " + c.name);
        Show();
        boxCaptions.clear();
        vlan->SelectTab(CVlanDlg::kEditTab);
        // The focus is first put on the tab strip. If it is found on a field afterwards, the
        // refusal moved it there and it was not left over from typing.
        vlan->m_wndTab.SetFocus();
        SaveNew(c.vid, c.name);
        FinishRequests();
        EXPECT_EQ(boxes, Lines{c.message});
        ASSERT_EQ(boxCaptions.size(), 1u);
        EXPECT_EQ(boxCaptions[0], c.caption ? std::string(c.caption) : DefaultCaption());
        // Where the case names no field, the focus is not checked at all.
        if (c.focus) {
            EXPECT_EQ(::GetFocus(), edit->GetDlgItem(c.focus)->m_hWnd);
        }
        EXPECT_EQ(Writes(), "");
        EXPECT_EQ(CallCount("apSnmpSendSetRequest") + CallCount("apAdvVlanAddVlan"), 0);
        // A refused save starts no write, so no completion would come to open the button again. It
        // must not have been closed in the first place.
        EXPECT_TRUE(Enabled(edit, IDC_VLAN_SAVE));
    }
    // The range's edges pass it: VID 1 meets the listed VLAN 1, 4094 is added.
    const struct {
        const char* vid;
        Lines boxes;
    } edges[] = {{"1", {"There is an existent entry with the same VID.\nPlease change the VID."}}, {"4094", {}}};
    // VID 1 is refused as a duplicate and not for its range, which shows that the lower edge
    // passes the range check. VID 4094 passes both checks and is added.
    for (const auto& e : edges) {
        SCOPED_TRACE(e.vid);
        Show();
        SaveNew(e.vid, "edge");
        FinishRequests();
        EXPECT_EQ(boxes, e.boxes);
        EndBusy();
    }
    EXPECT_EQ(Rows(), (Lines{"1 default", "10 office", "4094 edge"}));
}

TEST_F(VlanPageTest, TheFifteenthVlanIsAddedTheSixteenthRefusedAndEditsStillAllowed) {
    // SetUp has stored two VLANs and the loop adds twelve, with VIDs 103 to 114, so the list
    // starts at 14.
    for (int id = 3; id <= 14; ++id) SetGroup(id, std::to_string(100 + id).c_str(), "v", kAllUntagged);
    Show();
    ASSERT_EQ(list->GetItemCount(), 14);
    SaveNew("200", "fifteenth");
    FinishRequests();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(list->GetItemCount(), 15);
    EndBusy();

    // The list is read again before the next attempt, so the limit is tested on what the device
    // holds and not only on rows the page added itself.
    Show();
    SaveNew("201", "sixteenth");
    FinishRequests();
    EXPECT_EQ(boxes, Lines{"Maximum Number of VLAN list is 15!"});
    EXPECT_EQ(Writes(), "");
    EXPECT_EQ(list->GetItemCount(), 15);

    boxes.clear();
    // Row 14 is the fifteenth VLAN. The limit counts only for new entries, and changing a row in a
    // full list must still work.
    ClickIcon(CVlanDlg::kEditColumn, 14);
    SetText(edit, IDC_VLAN_NAME, "renamed");
    Click(edit, IDC_VLAN_SAVE);
    FinishRequests();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Cell(14, CVlanDlg::kNameColumn), "renamed");
    EndBusy();
}

TEST_F(VlanPageTest, AutomaticAssignmentSavesTheStatusAndTheBandZeroBlock) {
    Show();
    vlan->SelectTab(CVlanDlg::kPvidTab);
    Toggle(pvid, IDC_PVID_AUTO_ENABLE);
    EXPECT_FALSE(Enabled(PvidRow(0), IDC_PVID_PORT1));
    EXPECT_FALSE(Enabled(PvidRow(2), IDC_PVID_PORT3));
    // The value 0 would be refused in a manual save. Here it passes, because the rows are neither
    // checked nor sent while the device assigns the PVIDs.
    PutPvidTexts(Lines(10, "0"));  // whatever the rows hold
    Click(pvid, IDC_VLAN_SAVE);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(std::string(StatusText()), "Setting...");
    // Automatic assignment uses a longer busy period, 2500 against 500 for a manual save, and is
    // followed by a read.
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{2500});
    ExpectBusy();
    FinishRequests();
    EXPECT_EQ(Writes(), "sys/vlan_state=1\nsys/auto_set_pvid=1\n");
    EXPECT_EQ(Styles(), Lines{"16 0"});
    // The page cannot know the PVIDs the device assigns, so it reads them back. The rows then show
    // 1 in place of the typed 0.
    EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 1) << "read again";
    EXPECT_EQ(CallCount("apAdvVlanGetVlanList"), 0) << "the PVIDs only";
    EXPECT_TRUE(Checked(pvid, IDC_PVID_AUTO_ENABLE));
    EXPECT_EQ(PvidTexts(), Lines(10, "1"));
    EndBusy();
    ExpectIdle();

    // Switched off again: a manual save, and "Disable" after the re-read.
    Show();
    // The flag survives the read, so the change to Disable below starts from a stored automatic
    // setting.
    EXPECT_TRUE(Checked(pvid, IDC_PVID_AUTO_ENABLE));
    Toggle(pvid, IDC_PVID_AUTO_DISABLE);
    Click(pvid, IDC_VLAN_SAVE);
    FinishRequests();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Get("sys/auto_set_pvid"), "0");
    EXPECT_TRUE(Checked(pvid, IDC_PVID_AUTO_DISABLE));
    EXPECT_EQ(pvid->m_nAutoAssign, 0);
    // The first check shows the page after the save, this one the state read from the device. A
    // flag that was only changed on the page would fail here.
    Show();
    EXPECT_TRUE(Checked(pvid, IDC_PVID_AUTO_DISABLE));
}

TEST_F(VlanPageTest, ManualPvidsAreCheckedAndSentForBandOne) {
    const struct {
        const char* text;
        const char* sent;  // null: refused
    } cases[] = {{"0", nullptr}, {"4095", nullptr}, {"", nullptr}, {"x7", nullptr},
                 {"1", "1"},     {"4094", "4094"},  {"12a", "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The first and the last shown place are tried, so a check that stops early or skips a row
        // is noticed. The other nine places hold a valid 33.
        for (int place : {0, 9}) {  // Mgmt, and the last shown WDS port
            Show();
            vlan->SelectTab(CVlanDlg::kPvidTab);
            Lines texts(10, "33");
            texts[place] = c.text;
            PutPvidTexts(texts);
            Click(pvid, IDC_VLAN_SAVE);
            FinishRequests();
            const char* path = place == 0 ? "sys/vlan_id" : "wlan/inf[id=1]/wds/index[id=4]/vlan_id";
            // Empty text and "x7" have no leading digits and count as 0, so they fall below the
            // range like a typed "0". "12a" counts as 12 and is accepted.
            if (!c.sent) {
                EXPECT_EQ(boxes, Lines{kPvidRange});
                EXPECT_EQ(boxCaptions.back(), kWarning);
                EXPECT_EQ(boxTypes.back(), static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
                EXPECT_EQ(Writes(), "");
                // A refused save has written nothing and started no busy state, so the rest of the
                // round does not apply.
                continue;
            }
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(Get(path), c.sent);
            // S-1 was not the port under test, so its 33 shows that the remaining rows are sent
            // along with it.
            EXPECT_EQ(Get("wlan/inf[id=1]/multi/index[id=1]/vlan_id"), "33");
            EXPECT_EQ(Writes().find("inf[id=2]"), std::string::npos) << "band 2 is not sent";
            EXPECT_EQ(PagePeriods(), std::vector<UINT>{500});
            // The edit shows what was sent: "12a" is replaced by "12" after the save.
            EXPECT_EQ(PvidTexts()[place], c.sent) << "filled from the object";
            EndBusy();
        }
    }
}

TEST_F(VlanPageTest, TheHiddenSecondBandIsNeitherCheckedNorSent) {
    // Both values lie outside 1 to 4094. If the second band were checked, the save would be
    // refused; if it were sent, the closing comparison would change.
    Set("wlan/inf[id=2]/vlan_id", "0");
    Set("wlan/inf[id=2]/wds/index[id=3]/vlan_id", "5000");
    Show();
    EXPECT_EQ(Text(pvid->m_pBandPanel5G->m_pSsidRow, IDC_PVID_PORT1), "0");
    PutPvidTexts(Lines(10, "44"));
    Click(pvid, IDC_VLAN_SAVE);
    FinishRequests();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Get("sys/vlan_id"), "44");
    EXPECT_EQ(Get("wlan/inf[id=2]/vlan_id"), "0");
    EndBusy();
}

TEST_F(VlanPageTest, InDynamicModeThePvidPanelIsClosedAndSaveSendsWhatWasRead) {
    Set("sys/vlan_mode", "1");
    Set("sys/vlan_id", "5");
    Set("wlan/inf[id=1]/wds/index[id=2]/vlan_id", "9");
    Show();
    EXPECT_FALSE(Enabled(pvid, IDC_PVID_AUTO_DISABLE));
    EXPECT_FALSE(Enabled(pvid, IDC_PVID_AUTO_ENABLE));
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(Enabled(PvidRow(row), IDC_PVID_PORT1)) << row;
    vlan->SelectTab(CVlanDlg::kPvidTab);
    // The fields are closed but the save still goes through and sends the manual flag and the
    // PVIDs. With the status off, the same button sends only the status.
    Click(pvid, IDC_VLAN_SAVE);
    FinishRequests();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CallCount("apAdvVlanSetPVID"), 1);
    // The status, the manual flag and band 1's PVIDs as read; no band 2.
    EXPECT_EQ(Writes(),
              "sys/vlan_state=1\nsys/auto_set_pvid=0\nsys/vlan_id=5\nlan/ethernet/vlan_id=1\n"
              "wlan/inf[id=1]/vlan_id=1\nwlan/inf[id=1]/multi/index[id=1]/vlan_id=1\n"
              "wlan/inf[id=1]/multi/index[id=2]/vlan_id=1\nwlan/inf[id=1]/multi/index[id=3]/vlan_id=1\n"
              "wlan/inf[id=1]/wds/index[id=1]/vlan_id=1\nwlan/inf[id=1]/wds/index[id=2]/vlan_id=9\n"
              "wlan/inf[id=1]/wds/index[id=3]/vlan_id=1\nwlan/inf[id=1]/wds/index[id=4]/vlan_id=1\n");
    // The values 5 and 9 come back at places 0 and 7, so a save in this mode leaves the stored
    // PVIDs unchanged.
    EXPECT_EQ(PvidTexts(), (Lines{"5", "1", "1", "1", "1", "1", "1", "9", "1", "1"}));
    EndBusy();
}

TEST_F(VlanPageTest, AFailedWriteThenAReshowLeavesTheEditSaveUsable) {
    Show();
    // The failure is armed after Show, because it hits the next request and would otherwise be
    // used up by the read.
    apEmuFailNext(AP_ERR_BAD_VALUE, "add refused", FALSE);
    SaveNew("60", "lab");
    FinishRequests();
    EXPECT_EQ(std::string(StatusText()), "add refused");
    // The button opens again only on completion, and a failed write has none. Showing the page
    // again is what makes it usable.
    EXPECT_FALSE(Enabled(edit, IDC_VLAN_SAVE)) << "no OnWriteComplete";
    ExpectBusy();
    // The timer message is sent by hand, so the test need not wait. It ends the busy state but
    // must leave the failure text standing.
    vlan->SendMessage(WM_TIMER, 1);
    ExpectIdle();
    EXPECT_EQ(std::string(StatusText()), "add refused");
    EXPECT_EQ(Rows(), (Lines{"1 default", "10 office"}));
    Show();
    EXPECT_TRUE(Enabled(edit, IDC_VLAN_SAVE));
}

TEST_F(VlanPageTest, AFailedReadShowsTheMessageAndTheBusyStateEndsOnTheTimer) {
    Show();
    // The third VLAN exists only on the device. If the list still shows two rows afterwards, the
    // failed read has not changed it.
    SetGroup(3, "30", "new", kAllUntagged);
    apEmuFailNext(AP_ERR_TIMEOUT, "read refused", FALSE);
    // Show has already left timer entries. Clearing them makes the single period of 1000 belong to
    // the failed read.
    timers.Clear();
    vlan->ShowWindow(SW_HIDE);
    vlan->ShowWindow(SW_SHOW);
    FinishRequests();
    EXPECT_EQ(std::string(StatusText()), "read refused");
    EXPECT_EQ(Rows(), (Lines{"1 default", "10 office"})) << "no fill";
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{1000});
    ExpectBusy();
    vlan->SendMessage(WM_TIMER, 1);
    ExpectIdle();
    EXPECT_EQ(std::string(StatusText()), "read refused");
}

TEST_F(VlanPageTest, APortRefreshThatFailsShowsTheLibrarysMessage) {
    Show();
    // With TRUE the refresh fails as it starts, so the message is there without FinishRequests.
    // The empty text makes the page use the library's own message for the code.
    apEmuFailNext(AP_ERR_BAD_HANDLE, "", TRUE);
    vlan->SelectTab(CVlanDlg::kPortListTab);
    EXPECT_EQ(std::string(StatusText()), LibraryMessage(AP_ERR_BAD_HANDLE));
    EXPECT_TRUE(PagePeriods().empty()) << "no busy state waits for a refresh that did not start";
    ExpectIdle();
    EXPECT_EQ(vlan->m_wndPortList.GetItemCount(), 0);

    // The refresh starts on a change of tab, so the page first leaves the port list to be able to
    // select it again.
    vlan->SelectTab(CVlanDlg::kVlanListTab);
    // With FALSE the refresh starts and fails only when it completes. The busy state has begun by
    // then and needs the timer to end, unlike in the first half.
    apEmuFailNext(AP_ERR_TIMEOUT, "port monitor down", FALSE);
    vlan->SelectTab(CVlanDlg::kPortListTab);
    FinishRequests();
    EXPECT_EQ(std::string(StatusText()), "port monitor down");
    EXPECT_EQ(vlan->m_wndPortList.GetItemCount(), 0);
    vlan->SendMessage(WM_TIMER, 1);
    ExpectIdle();
    EXPECT_EQ(std::string(StatusText()), "port monitor down");
}

}  // namespace
