// The AP Array page inside the configuration window, against an emulated
// device: the read with the synchronised parameters and the bands' modes,
// the enable rules, Save and its refusals, the scan, "Save And Active" and
// the device's failures.
#include "PageWindowFixture.h"

#include <sstream>

#include "ApArrayDlg.h"
#include "PageScroller.h"
#include "SystemDlg.h"
#include "WaitPumping.h"

namespace {

// The key of the emulated device: the fixture opens the window on it and Set writes to its tree.
const char kDevice[] = "127.0.0.81";
// Compared as whole strings, so the spacing and punctuation of these messages have to match the
// page's text exactly.
const char kLimitAdminWarning[] = "If Ap Array Status enable,Limit Administrator Status will be disable!";
const char kEdgeBlank[] = "The first character and last character can't be blank.";
const char kNameBlank[] = "The Array Name can not be blank";
const char kInvalidCharacters[] = "There are some invalid characters !";

using Values = std::vector<int>;

// 33 values with a one at the indexes given.
Values OnesAt(std::initializer_list<int> indexes) {
    // The indexes must lie between 0 and 32; they are not checked.
    Values values(33, 0);
    for (int i : indexes) values[i] = 1;
    return values;
}

// Joins the values with commas and no trailing one: 1, 0, 1 becomes "1,0,1", the form the device
// keeps in aparray/syncparams.
std::string ValuesText(const Values& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

// The reverse of ValuesText. An empty text gives no values and a part that is no number gives 0;
// since vectors compare by length too, a list that is too short or too long fails the tests.
Values ValuesOfText(const std::string& text) {
    Values values;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) values.push_back(std::atoi(part.c_str()));
    return values;
}

// The model's "Administration Settings" rows: text and the index each edits.
struct AdminRow {
    // The row's position in the group, counted from 0.
    int row;
    const char* text;
    // The position among the 33 values, not within the group.
    int index;
};
// The rows do not follow the order of the values: the group starts at index 27, yet row 0 edits 31
// and row 1 edits 28. A plain 27 + row would therefore reach the wrong value.
const AdminRow kAdminRows[] = {
    {0, "SNMP Settings", 31}, {1, "System Name Settings", 28}, {2, "Login Settings", 29}, {3, "Console Settings", 30},
};

// The tests put values into the emulated device's tree, let the page read them by showing it, work
// its controls as an operator would, and then check the controls or the device's tree. Requests
// run asynchronously, so Show, Save and Scan each wait for theirs to end before the test looks at
// the result.
class ApArrayPageTest : public PageWindowFixture {
protected:
    ApArrayPageTest() : PageWindowFixture(kDevice) {}
    // A fatal failure in here keeps the test body from running, so the tests use page and panel
    // without checking them.
    void SetUp() override {
        PageWindowFixture::SetUp();
        // The cast gives null if the view's row creates some other class, which the next line
        // reports.
        page = dynamic_cast<CModelApArrayDlg*>(ViewPage(&CZRX4410View::m_pApArrayPage));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        panel = page->m_pSyncParams;
        ASSERT_NE(panel, nullptr);
        // A name and a version for every test to start from; the page picks them up at its next
        // read.
        Set("aparray/name", "office");
        Set("aparray/version", "2.1.0");
    }
    // A failed assertion leaves only this helper: the test is marked as failed but goes on.
    void Set(const char* path, const std::string& value) {
        ASSERT_TRUE(apEmuSetValue(kDevice, path, value.c_str())) << path;
    }
    void SetParams(const Values& values) { Set("aparray/syncparams", ValuesText(values)); }
    // Reads the device's tree and not the page, so it shows what a Save really wrote.
    Values DeviceParams() const { return ValuesOfText(Value("aparray/syncparams")); }
    // Shows the page and waits for its read; the boxes of the read stay.
    void Show() {
        // Hidden first, because showing a window that is already visible sends no show message and
        // would start no read. The journals and boxes are emptied in between, so what they hold
        // afterwards comes from this read and later steps.
        page->ShowWindow(SW_HIDE);
        apEmuClearJournals();
        boxes.clear();
        boxCaptions.clear();
        page->ShowWindow(SW_SHOW);
        // The read ends through messages, so they have to be pumped; without the wait the controls
        // would still show the values from before.
        ASSERT_TRUE(testing_support::PumpUntil([&] { return page->m_bReadPending == 0; }));
    }
    void Save() {
        Click(page, IDC_APARRAY_SAVE);
        FinishRequests();
    }
    // The box gets its state before the click is reported, so the page's handler finds the state
    // asked for.
    void ClickEnable(bool on) {
        SetCheck(page, IDC_APARRAY_ENABLE, on);
        Click(page, IDC_APARRAY_ENABLE);
    }
    void Scan() {
        Click(page, IDC_APARRAY_SCAN);
        FinishRequests();
    }
    CApArrayParamGroupDlg* Group(int index) const { return panel->Group(index); }
    // Tells the control's own state: a control in a disabled parent still counts as enabled. That
    // is why the tests check the panel and the controls inside it separately.
    static bool Enabled(CWnd* window, int id) { return window->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Reads the window's own style bit. IsWindowVisible would also say no when only a parent is
    // hidden.
    static bool Shown(HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }
    // Whether the row's check box is visible now. The group's IsRowShown differs: it tells whether
    // the group offers the row at all, and stays true while the group is collapsed.
    static bool RowShown(CApArrayParamGroupDlg* group, int row) {
        return Shown(group->GetDlgItem(IDC_APARRAY_ROW_CHECK + row)->m_hWnd);
    }
    // BM_SETCHECK changes the box without sending a click to the parent, so the new state is only
    // seen when the boxes are read, as at Save.
    void ToggleRow(CApArrayParamGroupDlg* group, int row) {
        CWnd* check = group->GetDlgItem(IDC_APARRAY_ROW_CHECK + row);
        check->SendMessage(BM_SETCHECK, group->IsRowChecked(row) ? BST_UNCHECKED : BST_CHECKED);
    }
    // Here the click is needed as well, because the group lays out its rows in answer to it.
    void Expand(CApArrayParamGroupDlg* group) {
        SetCheck(group, IDC_APARRAY_GROUP_EXPAND, true);
        Click(group, IDC_APARRAY_GROUP_EXPAND);
    }
    // The values the panel's check boxes show, by the index each row edits.
    Values ShownValues() const {
        // An index that keeps -1 has no shown row, which sets it apart from a row that is shown
        // but not checked.
        Values values(33, -1);
        for (int g = 0; g < CApArraySyncParamsDlg::kGroupCount; ++g) {
            CApArrayParamGroupDlg* group = Group(g);
            // The index is the group's first one plus the row's parameter: row 0 of the
            // administration group gives 27 + 4 = 31.
            for (int row = 0; row < group->m_nCount; ++row)
                if (group->IsRowShown(row))
                    values[ApArrayParamNames[g].firstIndex + group->ParamOfRow(row)] = group->IsRowChecked(row);
        }
        return values;
    }
    // Reads as many cells as the header has columns, so an extra or missing column fails the
    // comparison as well.
    std::vector<std::string> ListRow(CListCtrl& list, int row) const {
        std::vector<std::string> texts;
        const int columns = list.GetHeaderCtrl()->GetItemCount();
        for (int column = 0; column < columns; ++column) texts.emplace_back(list.GetItemText(row, column).GetString());
        return texts;
    }
    // Each inner list gives the fields in the order of the leaves, at most 7 for an array and 4
    // for a member; the device counts its entries from 1. An empty outer list writes nothing, so
    // entries from an earlier call stay in the tree.
    void SetScan(const std::vector<std::vector<std::string>>& arrays, const std::vector<std::vector<std::string>>& members) {
        const char* const arrayLeaves[] = {"name", "masterip", "mac", "masters", "backups", "slaves", "total"};
        const char* const memberLeaves[] = {"role", "ip", "mac", "location"};
        for (size_t i = 0; i < arrays.size(); ++i)
            for (size_t f = 0; f < arrays[i].size(); ++f)
                Set(("monitor/aparray[index=" + std::to_string(i + 1) + "]/" + arrayLeaves[f]).c_str(), arrays[i][f]);
        for (size_t i = 0; i < members.size(); ++i)
            for (size_t f = 0; f < members[i].size(); ++f)
                Set(("monitor/apmember[index=" + std::to_string(i + 1) + "]/" + memberLeaves[f]).c_str(),
                    members[i][f]);
    }

    // Both pointers are borrowed: the view keeps the page, and the panel is reached through the
    // page.
    CModelApArrayDlg* page = nullptr;
    CApArraySyncParamsDlg* panel = nullptr;
};

TEST_F(ApArrayPageTest, ThePageAndItsLists) {
    EXPECT_EQ(page->GetDlgCtrlID(), 0x30009);
    EXPECT_EQ(page->m_strPagePath, "Advanced \\AP Array");
    // Heading, width and alignment of each column, in order.
    EXPECT_EQ(ColumnsOf(page->m_wndArrayList), (std::vector<ShownColumn>{{"Array Name", 80, LVCFMT_LEFT},
                                                                        {"Master IP", 80, LVCFMT_CENTER},
                                                                        {"MAC", 100, LVCFMT_CENTER},
                                                                        {"Master", 50, LVCFMT_CENTER},
                                                                        {"Backup Master", 50, LVCFMT_LEFT},
                                                                        {"Slave", 50, LVCFMT_LEFT},
                                                                        {"Total", 50, LVCFMT_LEFT}}));
    EXPECT_EQ(ColumnsOf(page->m_wndMemberList), (std::vector<ShownColumn>{{"Index", 50, LVCFMT_LEFT},
                                                                         {"Role", 80, LVCFMT_CENTER},
                                                                         {"IP Address", 100, LVCFMT_CENTER},
                                                                         {"MAC Address", 110, LVCFMT_CENTER},
                                                                         {"Location", 120, LVCFMT_LEFT}}));
    EXPECT_TRUE(page->m_wndArrayList.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    // The name and the password take 32 characters; the password is masked.
    EXPECT_EQ(page->SendDlgItemMessage(IDC_APARRAY_NAME, EM_GETLIMITTEXT), 32);
    EXPECT_EQ(page->SendDlgItemMessage(IDC_APARRAY_PASSWORD, EM_GETLIMITTEXT), 32);
    EXPECT_NE(page->SendDlgItemMessage(IDC_APARRAY_PASSWORD, EM_GETPASSWORDCHAR), 0);
    // No read has run yet, so this is the text the page starts with.
    EXPECT_EQ(Text(page, IDC_APARRAY_STATUS), "Disconnect");
    // The groups: counts, titles and texts of the table.
    for (int g = 0; g < CApArraySyncParamsDlg::kGroupCount; ++g) {
        // The title stands in the names array right after the row texts, at the position count.
        const ApArrayParamGroup& group = ApArrayParamNames[g];
        EXPECT_EQ(Group(g)->m_nCount, group.count);
        EXPECT_EQ(Group(g)->Title(), group.names[group.count]);
        // The administration group is left out because its rows show their texts in an order of
        // their own, which kAdminRows lists.
        if (g != CApArrayDlg::kAdministrationGroup)
            for (int row = 0; row < group.count; ++row) EXPECT_EQ(Group(g)->RowText(row), group.names[row]);
    }
    EXPECT_EQ(Group(1)->Title(), "Wireless Advanced Setting");
    // The space at the end belongs to the text.
    EXPECT_EQ(Group(1)->RowText(5), "Ack Time Out ");
}

TEST_F(ApArrayPageTest, ReadShowsTheFunctionAndTheSynchronisedParameters) {
    // Role is 0, 1 or 2 for the three known texts and -1 for any other, such as "N/A", which
    // leaves all three radio buttons clear.
    const struct {
        const char* state;
        const char* roleText;
        const char* name;
        bool enabled;
        int role;
        Values values;
    } cases[] = {
        {"Enable", "Master", "office", true, 0, OnesAt({0, 2, 4, 6, 16, 17, 22, 26, 28, 31})},
        {"Enable", "Backup Master", "lab", true, 1, OnesAt({1, 3, 5, 27, 29, 30, 32})},
        {"Disable", "Slave", "", false, 2, Values(33, 1)},
        {"Disable", "N/A", "x", false, -1, Values(33, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roleText);
        Set("aparray/state", c.state);
        Set("aparray/role", c.roleText);
        Set("aparray/name", c.name);
        SetParams(c.values);
        // Opened before the read, so that finding it collapsed afterwards proves that the read
        // closed it.
        Expand(Group(2));
        Show();
        EXPECT_EQ(Checked(page, IDC_APARRAY_ENABLE), c.enabled);
        EXPECT_EQ(page->m_nRole, c.role);
        // In the order of the role numbers, so button i must be checked exactly when i is the
        // role.
        const int radios[] = {IDC_APARRAY_MASTER, IDC_APARRAY_BACKUP_MASTER, IDC_APARRAY_SLAVE};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Checked(page, radios[i]), i == c.role) << i;
        EXPECT_EQ(Text(page, IDC_APARRAY_NAME), c.name);
        EXPECT_EQ(Text(page, IDC_APARRAY_VERSION), "2.1.0");
        // The page holds all 33 values as read, including those that no row shows.
        EXPECT_EQ(Values(page->m_nParamBits, page->m_nParamBits + 33), c.values);
        // Every row shown edits its own index: the Band row, "Limit
        // Administrator" and "Ping Control Setting" have none.
        Values shown = c.values;
        // These three stay at -1 in ShownValues whatever the device holds.
        for (int unshown : {5, 27, 32}) shown[unshown] = -1;
        EXPECT_EQ(ShownValues(), shown);
        for (const AdminRow& r : kAdminRows) {
            EXPECT_EQ(Group(4)->RowText(r.row), r.text);
            // For row 0 the group names parameter 4, and 4 + 27 = 31.
            EXPECT_EQ(Group(4)->ParamOfRow(r.row) + 27, r.index);
            EXPECT_EQ(Group(4)->IsRowChecked(r.row) != FALSE, c.values[r.index] == 1) << r.text;
        }
        // The administration group covers the six indexes 27 to 32 but offers only four rows; its
        // last two stay out of use, as does row 5 of the first group.
        EXPECT_FALSE(Group(4)->IsRowShown(4));
        EXPECT_FALSE(Group(4)->IsRowShown(5));
        EXPECT_FALSE(Group(0)->IsRowShown(5));
        // Every group collapsed to its header, its rows out of sight.
        for (int g = 0; g < CApArraySyncParamsDlg::kGroupCount; ++g) {
            EXPECT_FALSE(Group(g)->IsExpanded()) << g;
            // The header alone: 30 x 0 lines + 30.
            EXPECT_EQ(Group(g)->Height(), 30) << g;
            for (int row = 0; row < Group(g)->m_nCount; ++row) EXPECT_FALSE(RowShown(Group(g), row));
        }
    }
}

TEST_F(ApArrayPageTest, GroupsExpandTwoRowsALineAndStack) {
    Show();
    // Taken in the panel's coordinates, to compare with the top of the first group below.
    const CRect clearAll = [&] {
        CRect rect;
        panel->GetDlgItem(IDC_APARRAY_CLEAR_ALL)->GetWindowRect(&rect);
        panel->ScreenToClient(&rect);
        return rect;
    }();
    // Two shown rows share a line. The first group shows 5 rows, so 3 lines and 30 x 3 + 30 = 120;
    // the last shows 4 rows, so 2 lines and 90.
    const struct {
        int group;
        int height;  // 30 x lines + 30
    } cases[] = {{0, 120}, {1, 210}, {2, 120}, {3, 120}, {4, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        CApArrayParamGroupDlg* group = Group(c.group);
        Expand(group);
        EXPECT_EQ(group->Height(), c.height);
        // Counts only the rows shown, so a row that is not offered leaves no gap and the next one
        // takes its place.
        int placed = 0;
        for (int row = 0; row < group->m_nCount; ++row) {
            if (!group->IsRowShown(row)) continue;
            EXPECT_TRUE(RowShown(group, row));
            CRect text, check;
            group->GetDlgItem(IDC_APARRAY_ROW_TEXT + row)->GetWindowRect(&text);
            group->GetDlgItem(IDC_APARRAY_ROW_CHECK + row)->GetWindowRect(&check);
            group->ScreenToClient(&text);
            group->ScreenToClient(&check);
            const int top = 40 + 30 * (placed / 2);
            EXPECT_EQ(text, CRect(placed % 2 ? 245 : 25, top, (placed % 2 ? 245 : 25) + 150, top + 20)) << row;
            EXPECT_EQ(check, CRect(placed % 2 ? 445 : 200, top, (placed % 2 ? 445 : 200) + 20, top + 20)) << row;
            ++placed;
        }
    }
    // Stacked below "Clear All", the panel as high as the groups and the
    // space above them, Save below the panel.
    int top = 20;
    // Each group has to start where the one before ended. With all of them open, top ends at 20 +
    // 120 + 210 + 120 + 120 + 90 = 680, which must also be the panel's height.
    for (int g = 0; g < CApArraySyncParamsDlg::kGroupCount; ++g) {
        CRect rect;
        Group(g)->GetWindowRect(&rect);
        panel->ScreenToClient(&rect);
        EXPECT_EQ(rect.top, top) << g;
        top += rect.Height();
    }
    // "Clear All" has to end within the 20 pixels above the first group.
    EXPECT_GE(20, clearAll.bottom);
    CRect panelRect, members, save;
    panel->GetWindowRect(&panelRect);
    page->ScreenToClient(&panelRect);
    page->GetDlgItem(IDC_APARRAY_MEMBERS_GROUP)->GetWindowRect(&members);
    page->ScreenToClient(&members);
    page->GetDlgItem(IDC_APARRAY_SAVE)->GetWindowRect(&save);
    page->ScreenToClient(&save);
    EXPECT_EQ(panelRect.Height(), top);
    EXPECT_EQ(panelRect.top, members.bottom + 5);
    EXPECT_EQ(save.left, members.right - 100);
    EXPECT_EQ(save.top, panelRect.bottom + 10);
    // Client coordinates move with the scrolling, so the scroll position is added to get the
    // button's place in the content; 10 pixels of margin follow it.
    EXPECT_EQ(page->m_pScroller->ContentHeight(), save.bottom + page->m_pScroller->ScrollY() + 10);
    // A read collapses them again.
    Show();
    for (int g = 0; g < CApArraySyncParamsDlg::kGroupCount; ++g) EXPECT_EQ(Group(g)->Height(), 30);
    CRect after;
    page->GetDlgItem(IDC_APARRAY_SAVE)->GetWindowRect(&after);
    page->ScreenToClient(&after);
    // With the groups closed the panel is lower, and Save has moved up with its bottom edge.
    EXPECT_LT(after.top, save.top);
}

TEST_F(ApArrayPageTest, AModeAboveOneKeepsTheFunctionOffWhateverTheDeviceReports) {
    // The form is open only if the mode of every band the device has is 0 or 1.
    const struct {
        const char* bands;
        const char* mode1;
        const char* mode2;
        bool open;
    } cases[] = {
        {"2", "0", "0", true}, {"2", "1", "1", true}, {"2", "2", "0", false}, {"2", "0", "3", false},
        {"2", "4", "1", false},
        // A single-band device's missing band counts as mode 0.
        {"1", "1", "3", true},
    };
    // The device reports the function as on in every case, so a clear box can only come from the
    // modes.
    Set("aparray/state", "Enable");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode1) + "/" + c.mode2 + " bands " + c.bands);
        Set("sys/bands", c.bands);
        Set("wlan/inf[id=1]/ap_mode", c.mode1);
        Set("wlan/inf[id=2]/ap_mode", c.mode2);
        Show();
        EXPECT_EQ(Enabled(page, IDC_APARRAY_ENABLE), c.open);
        // The box is not just greyed: it is also cleared, against the state the device reports.
        EXPECT_EQ(Checked(page, IDC_APARRAY_ENABLE), c.open);
        EXPECT_EQ(Enabled(page, IDC_APARRAY_NAME), c.open);
    }
    // Save then sends the function off.
    Set("sys/bands", "2");
    Set("wlan/inf[id=1]/ap_mode", "2");
    Show();
    Save();
    // The tree still held "Enable" before this Save, so the value was really written.
    EXPECT_EQ(Value("aparray/state"), "Disable");
    EXPECT_EQ(StatusText(), "Success");
}

TEST_F(ApArrayPageTest, TheEnableBoxOpensAndClosesTheForm) {
    const int form[] = {IDC_APARRAY_MASTER, IDC_APARRAY_BACKUP_MASTER, IDC_APARRAY_SLAVE, IDC_APARRAY_NAME,
                        IDC_APARRAY_PASSWORD};
    // The scan needs both: the form open and the device allowing it. The other controls follow the
    // enable box alone.
    const struct {
        const char* state;
        const char* scanAllowed;
        bool click;  // then the enable box clicked on
        bool open;
        bool scan;
    } cases[] = {
        {"Disable", "1", false, false, false},
        {"Enable", "1", false, true, true},
        {"Enable", "0", false, true, false},
        {"Disable", "1", true, true, true},
        {"Disable", "0", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " scan " + c.scanAllowed + (c.click ? " clicked" : ""));
        Set("aparray/state", c.state);
        Set("aparray/scanallowed", c.scanAllowed);
        Show();
        // The device stays at "Disable" here; the click alone opens the form, before any Save.
        if (c.click) ClickEnable(true);
        for (int id : form) EXPECT_EQ(Enabled(page, id), c.open) << id;
        EXPECT_EQ(Enabled(page, IDC_APARRAY_SCAN), c.scan);
        EXPECT_EQ(panel->IsWindowEnabled() != FALSE, c.open);
        EXPECT_EQ(Enabled(panel, IDC_APARRAY_CLEAR_ALL), c.open);
        for (int g = 0; g < CApArraySyncParamsDlg::kGroupCount; ++g) {
            EXPECT_EQ(Enabled(Group(g), IDC_APARRAY_GROUP_EXPAND), c.open);
            // The first row's check box stands for the rows of its group.
            EXPECT_EQ(Enabled(Group(g), IDC_APARRAY_ROW_CHECK), c.open);
        }
        EXPECT_TRUE(boxes.empty());
    }
    // The last case left the form open through a click; clearing the box closes it again at once,
    // without a Save or a read.
    ClickEnable(false);
    for (int id : form) EXPECT_FALSE(Enabled(page, id));
    EXPECT_FALSE(Enabled(page, IDC_APARRAY_SCAN));
    EXPECT_FALSE(panel->IsWindowEnabled());
}

TEST_F(ApArrayPageTest, TheLimitAdministratorWarning) {
    // The warning comes when the function is on, or is being switched on, while the relation is
    // anything but "disable". The two flags tell whether it appears during the read and when the
    // box is clicked on.
    const struct {
        const char* relation;
        const char* state;
        bool atRead;
        bool onEnabling;
    } cases[] = {
        {"disable", "Disable", false, false}, {"vlanID", "Disable", false, true}, {"ipaddress", "Disable", false, true},
        {"both", "Enable", true, true},       {"disable", "Enable", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.relation) + " " + c.state);
        Set("limitadmin/relation", c.relation);
        Set("aparray/state", c.state);
        Show();
        EXPECT_EQ(boxes, c.atRead ? std::vector<std::string>{kLimitAdminWarning} : std::vector<std::string>{});
        // Show empties the boxes first, so a count of 1 means that the second read warned again.
        Show();
        EXPECT_EQ(boxes.size(), c.atRead ? 1u : 0u) << "at every read";
        boxes.clear();
        // Switched off first, so that switching on is a real change also where the device already
        // has the function on.
        ClickEnable(false);
        ClickEnable(true);
        EXPECT_EQ(boxes, c.onEnabling ? std::vector<std::string>{kLimitAdminWarning} : std::vector<std::string>{});
    }
    // Saving the function on switches both limits off.
    Set("limitadmin/relation", "both");
    Set("aparray/state", "Disable");
    Show();
    ClickEnable(true);
    SetCheck(page, IDC_APARRAY_MASTER, true);
    Save();
    // Only the enable box and the role were touched, so the page itself sent this change along.
    EXPECT_EQ(Value("limitadmin/relation"), "disable");
    boxes.clear();
    Show();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ApArrayPageTest, SaveWritesTheFunctionAndTheParameters) {
    // The function starts off and all parameters at 0, so each value found after the Save comes
    // from a step below.
    Set("aparray/state", "Disable");
    Set("aparray/password", "old-secret");
    SetParams(Values(33, 0));
    Show();
    ClickEnable(true);
    SetCheck(page, IDC_APARRAY_BACKUP_MASTER, true);
    SetText(page, IDC_APARRAY_NAME, "lab-array");
    SetText(page, IDC_APARRAY_PASSWORD, "n3w_secret");
    // Every box starts clear, so each toggle sets one value.
    for (int row : {0, 3}) ToggleRow(Group(0), row);
    ToggleRow(Group(1), 10);
    ToggleRow(Group(3), 4);
    for (const AdminRow& r : kAdminRows) ToggleRow(Group(4), r.row);
    Save();
    EXPECT_EQ(StatusText(), "Success");
    EXPECT_EQ(Value("aparray/state"), "Enable");
    EXPECT_EQ(Value("aparray/role"), "Backup Master");
    EXPECT_EQ(Value("aparray/name"), "lab-array");
    EXPECT_EQ(Value("aparray/password"), "n3w_secret");
    // Rows 0 and 3 of the first group are indexes 0 and 3, row 10 of the second is 16, row 4 of
    // the fourth is 26, and the administration rows give 28 to 31.
    EXPECT_EQ(DeviceParams(), OnesAt({0, 3, 16, 26, 28, 29, 30, 31}));
    const std::string writes = Writes();
    // The journal notes that the password changed but does not carry its text.
    EXPECT_NE(writes.find("aparray/password=(changed)"), std::string::npos) << writes;
    EXPECT_EQ(writes.find("n3w_secret"), std::string::npos) << "no secret in the journal";
    EXPECT_EQ(page->m_bReadPending, 0) << "no read after the write";
    // An empty password is taken.
    SetText(page, IDC_APARRAY_PASSWORD, "");
    Save();
    EXPECT_EQ(Value("aparray/password"), "");
}

// Each shown row writes back the index it was read from; those without a
// shown row go back as read.
TEST_F(ApArrayPageTest, AnUnchangedSaveSendsBackTheValuesRead) {
    // In the first list 26 and 31 are set and 30 is clear, so those moves would turn 31 off and 30
    // on. In the second, 30 is set while 26 and 31 are clear, so they would do the opposite.
    // Indexes 5, 27 and 32 have no row and must come back as read.
    const Values cases[] = {
        OnesAt({26, 31}),          // the moves 31 := 30, 30 := 26 would change 30 and 31
        OnesAt({5, 27, 30, 32}),   // and here 30 and 31 again
        OnesAt({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27}),
    };
    for (const Values& values : cases) {
        SCOPED_TRACE(ValuesText(values));
        SetParams(values);
        Show();
        Save();
        EXPECT_EQ(DeviceParams(), values);
    }
}

TEST_F(ApArrayPageTest, ClearAllThenSaveSendsThirtyThreeZeros) {
    // Starts from all ones, so that the indexes without a shown row also have something to clear.
    SetParams(Values(33, 1));
    Show();
    Click(panel, IDC_APARRAY_CLEAR_ALL);
    // Goes over every row, including those the group does not offer.
    for (int g = 0; g < CApArraySyncParamsDlg::kGroupCount; ++g)
        for (int row = 0; row < Group(g)->m_nCount; ++row) EXPECT_FALSE(Group(g)->IsRowChecked(row));
    Save();
    // Clearing reaches 5, 27 and 32 too, which a plain Save would send back as read.
    EXPECT_EQ(DeviceParams(), Values(33, 0)) << "the rows not shown too";
}

TEST_F(ApArrayPageTest, ARowOfTheAdministrationGroupChangesItsOwnIndexOnly) {
    // Of the four indexes edited here only 29 is set, so one toggle clears a value and three set
    // one. The ones at 26, 27 and 32 would show a change that spilled over to a neighbour.
    const Values read = OnesAt({26, 27, 29, 32});
    for (const AdminRow& r : kAdminRows) {
        SCOPED_TRACE(r.text);
        SetParams(read);
        Show();
        ToggleRow(Group(4), r.row);
        Save();
        Values expected = read;
        // Turns 0 into 1 and 1 into 0.
        expected[r.index] = 1 - expected[r.index];
        EXPECT_EQ(DeviceParams(), expected);
    }
}

TEST_F(ApArrayPageTest, TheArrayNameIsCheckedOnlyWhileTheFunctionIsOn) {
    // A name of blanks only gets the message for an empty name, not the one about its ends. A
    // blank inside the name counts as an invalid character, while "-", "_", "." and "@" are taken.
    // With the function off any of these names is written.
    const struct {
        const char* name;
        bool on;
        const char* refusal;  // null: written
    } cases[] = {
        {" net", true, kEdgeBlank},   {"net ", true, kEdgeBlank}, {"", true, kNameBlank},
        {"   ", true, kNameBlank},    {"net#1", true, kInvalidCharacters}, {"a b", true, kInvalidCharacters},
        {"net-1_a.b@c", true, nullptr},
        {" net", false, nullptr},     {"", false, nullptr},        {"net#1", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"" + (c.on ? " on" : " off"));
        Set("aparray/name", "before");
        Set("aparray/state", c.on ? "Enable" : "Disable");
        Show();
        // Typed after the read, which would otherwise replace it.
        SetText(page, IDC_APARRAY_NAME, c.name);
        Save();
        if (c.refusal) {
            EXPECT_EQ(boxes, std::vector<std::string>{c.refusal});
            // Show emptied the journal, so this covers everything since the read: the refusal
            // stops the whole Save, not just the name.
            EXPECT_EQ(Writes(), "") << "nothing written";
            EXPECT_EQ(Value("aparray/name"), "before");
            // The cursor is put into the name, ready for correction.
            EXPECT_EQ(::GetFocus(), page->GetDlgItem(IDC_APARRAY_NAME)->m_hWnd);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(Value("aparray/name"), c.name);
        }
    }
}

TEST_F(ApArrayPageTest, ScanShowsTheArraysAndTheMembersFound) {
    Show();
    // Nothing found: the lists and the status stay as they were.
    page->m_wndArrayList.InsertItem(0, "earlier");
    // Set by hand to the text that an empty result would not give, so that a status left alone can
    // be told from one written again.
    page->SetDlgItemText(IDC_APARRAY_STATUS, "Connect");
    Scan();
    EXPECT_EQ(page->m_wndArrayList.GetItemCount(), 1);
    EXPECT_EQ(Text(page, IDC_APARRAY_STATUS), "Connect");

    // Arrays without members: "Disconnect".
    SetScan({{"office", "192.168.0.2", "00A0C5000002", "1", "1", "3", "5"},
             {"lab", "192.168.0.9", "00A0C5000009", "1", "0", "0", "1"}},
            {});
    Scan();
    EXPECT_EQ(Text(page, IDC_APARRAY_STATUS), "Disconnect");
    // Two rows and not three: a scan that finds arrays replaces the earlier row.
    ASSERT_EQ(page->m_wndArrayList.GetItemCount(), 2);
    EXPECT_EQ(ListRow(page->m_wndArrayList, 0),
              (std::vector<std::string>{"office", "192.168.0.2", "00A0C5000002", "1", "1", "3", "5"}));
    EXPECT_EQ(ListRow(page->m_wndArrayList, 1),
              (std::vector<std::string>{"lab", "192.168.0.9", "00A0C5000009", "1", "0", "0", "1"}));
    EXPECT_EQ(page->m_wndMemberList.GetItemCount(), 0);

    // Members: "Connect", both lists filled.
    SetScan({}, {{"1", "192.168.0.2", "00A0C5000002", "Lobby"},
                 {"2", "192.168.0.3", "00A0C5000003", "Hall"},
                 {"3", "192.168.0.4", "00A0C5000004", "Store"},
                 {"7", "192.168.0.5", "00A0C5000005", ""}});
    // The two arrays of the scan before are still in the device's tree, so this one finds arrays
    // and members.
    Scan();
    EXPECT_EQ(Text(page, IDC_APARRAY_STATUS), "Connect");
    EXPECT_EQ(page->m_wndArrayList.GetItemCount(), 2);
    ASSERT_EQ(page->m_wndMemberList.GetItemCount(), 4);
    EXPECT_EQ(ListRow(page->m_wndMemberList, 0),
              (std::vector<std::string>{"1", "Master", "192.168.0.2", "00A0C5000002", "Lobby"}));
    // The device gives the role as a number and the list shows its name: 1 is "Master", 2 "Backup
    // Master" and 3 "Slave".
    EXPECT_EQ(ListRow(page->m_wndMemberList, 1)[1], "Backup Master");
    EXPECT_EQ(ListRow(page->m_wndMemberList, 2)[1], "Slave");
    // The first column is the row's own number, 4, and not the role 7 that the device sent; a role
    // of 7 is shown as "Slave".
    EXPECT_EQ(ListRow(page->m_wndMemberList, 3), (std::vector<std::string>{"4", "Slave", "192.168.0.5", "00A0C5000005", ""}));

    // A click on an array row takes its name.
    page->m_wndArrayList.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // A bare header carries no row number, so the page has to take the row from the list's
    // selection, which is set just before.
    NMHDR click = {page->m_wndArrayList.m_hWnd, IDC_APARRAY_LIST, static_cast<UINT>(NM_CLICK)};
    page->SendMessage(WM_NOTIFY, IDC_APARRAY_LIST, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Text(page, IDC_APARRAY_NAME), "lab");
    EXPECT_EQ(Value("aparray/name"), "office") << "taken into the edit only";
}

TEST_F(ApArrayPageTest, DeviceFailuresShowTheLibrarysMessage) {
    Set("aparray/state", "Enable");
    Show();
    // A failing write.
    SetText(page, IDC_APARRAY_NAME, "changed");
    // The failure is armed after the read, so that the Save meets it. With FALSE the request
    // starts and then fails with this text.
    apEmuFailNext(77, "device busy", FALSE);
    Save();
    EXPECT_EQ(StatusText(), "device busy");
    // The failed write left the device's name unchanged.
    EXPECT_EQ(Value("aparray/name"), "office");

    // A failing read.
    apEmuFailNext(78, "no answer", FALSE);
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    FinishRequests();
    EXPECT_EQ(StatusText(), "no answer");

    // A failing scan, and one that cannot start: lists and status as they were.
    SetScan({{"office", "192.168.0.2", "00A0C5000002", "1", "0", "0", "1"}}, {});
    // Again a status that only a completed scan would change.
    page->SetDlgItemText(IDC_APARRAY_STATUS, "Connect");
    apEmuFailNext(79, "scan failed", FALSE);
    Scan();
    EXPECT_EQ(StatusText(), "scan failed");
    // TRUE makes the request fail at its start. No text is given, so the status must show the
    // library's own message for the code.
    apEmuFailNext(1234, nullptr, TRUE);
    Scan();
    char text[256] = {0};
    apSnmpGetErrorMsg(1234, text);
    EXPECT_EQ(StatusText(), text);
    // The device has an array to find, but neither scan got as far as filling the list.
    EXPECT_EQ(page->m_wndArrayList.GetItemCount(), 0);
    EXPECT_EQ(Text(page, IDC_APARRAY_STATUS), "Connect");
    // An armed failure is used up by one request, so this scan succeeds.
    Scan();
    EXPECT_EQ(page->m_wndArrayList.GetItemCount(), 1);
}

// "Save And Active" from the menu: the System page's activation, then the
// shown AP Array page read again.
class SaveAndActiveTest : public ApArrayPageTest {
protected:
    void SetUp() override {
        ApArrayPageTest::SetUp();
        // Fetching the page creates it, so its members can be watched before the menu command
        // runs.
        system = static_cast<CSystemDlg*>(ViewPage(&CZRX4410View::m_pSystemPage));
        ASSERT_NE(system, nullptr);
        // Each reading of the wait clock moves it 100 ms on; at 20 s the
        // System page's activation timer is due.
        SetWaitPumpingClock([this] {
            // No real time passes: the 200th reading brings the clock to 20000, and the steps of
            // 100 meet that value exactly once. The timer message is posted, not sent, so it is
            // handled when the waiting code next pumps messages.
            now += 100;
            if (system->m_bActivating && page->m_bReadPending) readDuringActivation = true;
            if (now == 20000) system->PostMessage(WM_TIMER, CSystemDlg::kWaitTimer);
            return now;
        });
    }
    void TearDown() override {
        // The clock function holds a pointer to this test, so it is taken away before anything
        // else is torn down.
        SetWaitPumpingClock(nullptr);
        ApArrayPageTest::TearDown();
    }
    // SendMessage returns only when the command has been handled, so any wait for the activation
    // is over by then.
    void SaveAndActive() { frame->SendMessage(WM_COMMAND, ID_CONFIG_SAVE_ACTIVE); }

    CSystemDlg* system = nullptr;
    // Stays 0 as long as nobody reads the clock, which is how the tests tell that there was no
    // wait.
    DWORD now = 0;
    bool readDuringActivation = false;
};

TEST_F(SaveAndActiveTest, TheShownPageIsReadAfterTheActivation) {
    Show();
    // Changed on the device after the page's read, so only a new read can bring it into the edit.
    Set("aparray/name", "activated");
    SaveAndActive();
    EXPECT_GE(now, 20000u) << "waited for the activation";
    EXPECT_FALSE(readDuringActivation);
    EXPECT_EQ(system->m_bActivating, 0);
    // The new read has been started but not finished when the command returns.
    EXPECT_EQ(page->m_bReadPending, 1);
    FinishRequests();
    EXPECT_EQ(Text(page, IDC_APARRAY_NAME), "activated");
}

TEST_F(SaveAndActiveTest, CancelledTheShownPageIsReadAtOnceAndAHiddenOneNever) {
    Show();
    Set("aparray/name", "read at once");
    // Answers the question the command asks; without a reply queued, as further down, the
    // activation goes ahead.
    replies.push_back(IDCANCEL);
    SaveAndActive();
    EXPECT_EQ(now, 0u) << "no wait";
    EXPECT_EQ(page->m_bReadPending, 1);
    FinishRequests();
    EXPECT_EQ(Text(page, IDC_APARRAY_NAME), "read at once");

    page->ShowWindow(SW_HIDE);
    // Drops the calls of the reads above, so that the search at the end covers only what follows.
    apEmuClearJournals();
    SaveAndActive();
    EXPECT_EQ(now, 0u);
    EXPECT_EQ(page->m_bReadPending, 0);
    EXPECT_EQ(system->m_bActivating, 1) << "the activation runs on its own timer";
    // With no wait the test clock is never read and posts nothing, so the end of the activation is
    // sent by hand.
    system->SendMessage(WM_TIMER, CSystemDlg::kWaitTimer);
    FinishRequests();
    // Even after the activation has ended, the hidden page has not asked the device for anything.
    EXPECT_EQ(testing_support::Journal(&apEmuCallJournal).find("apAdvAPArrayGet"), std::string::npos);
}

}  // namespace
