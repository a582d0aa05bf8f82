// The Intrusion page inside the configuration window, against an emulated
// device: the read by band and filter, the checks, the marks and Save with
// their busy periods, Detect and the device's failures, and the layout.
#include "ListPageFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <set>

#include "IntrusionDlg.h"

namespace {

// Fixture and emulator calls must name the same device, otherwise what a test queues would never
// reach the page it looks at.
const char kDevice[] = "127.0.0.72";
// Compared with the message box text character by character, including the blank before the
// exclamation mark.
const char kNoEntry[] = "No entry click !";

using Indexes = std::set<int>;

// One neighbour the device hears; the other fields follow from the index.
struct Neighbour {
    // Must be unique within one list: TypeOnDevice and TypeListed look a neighbour up by this
    // number alone.
    int index;
    int band;
    // Sent to the device exactly as written, so a test can pass "new" or "ROGUE" to try the letter
    // case.
    std::string type;
};

std::string Ssid(int index) { return "ap-" + std::to_string(index); }
// Eight fixed characters plus the index padded to four digits, so 7 gives "0050F2B00007". Indexes
// up to 9999 keep the usual twelve characters and fit the buffer with its terminator.
std::string Bssid(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "0050F2B0%04d", index);
    return text;
}
// Stays within 1 to 11 for indexes from 0 up: 10 gives 11, and 11 wraps round to 1.
std::string Channel(int index) { return std::to_string(index % 11 + 1); }
// Index 75 becomes "2016/05/30 10:01:15". Times repeat after 3600 indexes, far beyond the 300 used
// here.
std::string LastSeen(int index) {
    char text[32];
    std::snprintf(text, sizeof text, "2016/05/30 10:%02d:%02d", index / 60 % 60, index % 60);
    return text;
}
// Every band other than 1 reads as 5GHz, so only 1 and 2 make sense in a test.
const char* BandText(int band) { return band == 1 ? "2.4GHz" : "5GHz"; }

// The fields go into the XML without escaping, so a type must not contain markup characters such
// as < or &.
std::string NeighbourXml(const Neighbour& n) {
    const std::string i = std::to_string(n.index);
    return "<neighbor index=\"" + i + "\"><band>" + std::to_string(n.band) + "</band><channel>" + Channel(n.index) +
           "</channel><bssid>" + Bssid(n.index) + "</bssid><bandtext>" + BandText(n.band) + "</bandtext><ssid>" +
           Ssid(n.index) + "</ssid><lastseen>" + LastSeen(n.index) + "</lastseen><type>" + n.type +
           "</type><status>up</status></neighbor>";
}

// Neighbours first..last of one band and type.
std::vector<Neighbour> Range(int first, int last, int band, const std::string& type) {
    // Both ends are included, so 50 to 52 gives three neighbours. A first above last gives an
    // empty list.
    std::vector<Neighbour> out;
    for (int i = first; i <= last; ++i) out.push_back({i, band, type});
    return out;
}

// The first list is taken by value and extended, so the caller's own vector stays unchanged. Its
// neighbours come before those of the second.
std::vector<Neighbour> Join(std::vector<Neighbour> a, const std::vector<Neighbour>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Neighbours of every type on both bands, with letter cases the device may use.
const std::vector<Neighbour> kMixed = {
    {1, 1, "New"},   {2, 2, "Neighborhood"}, {3, 1, "Valid"}, {4, 1, "Neighborhood"}, {5, 1, "Rogue"},
    {6, 1, "new"},   {7, 1, "ROGUE"},        {8, 2, "Valid"}, {9, 2, "New"},          {10, 1, "VALID"},
};

class IntrusionPageTest : public ListPageFixture {
protected:
    IntrusionPageTest() : ListPageFixture(kDevice, &CZRX4410View::m_pIntrusionPage, 0x30005) {}
    // The base set-up must run first, because the lines after it use the page. The list pointer
    // refers to a member of the page and is only borrowed. Every test then starts with the device
    // hearing kMixed.
    void SetUp() override {
        ListPageFixture::SetUp();
        intrusion = static_cast<CIntrusionDlg*>(page);
        list = &intrusion->m_wndList;
        Hears(kMixed);
    }
    // The device's neighbour list becomes exactly these.
    void Hears(const std::vector<Neighbour>& neighbours) {
        std::string xml;
        for (const Neighbour& n : neighbours) xml += NeighbourXml(n);
        // Queues the scan result first, then runs a synchronous refresh, so the device holds the
        // new list when this helper returns. The page is not shown again here, so a test calls
        // Show before it looks at the rows. A failing ASSERT leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(apEmuQueueScan(kDevice, xml.c_str()));
        ASSERT_EQ(apSysMonitorRefresh(page->m_hMonitorObj, 1, nullptr, 0, AP_MODE_SYNC), 0);
    }
    // Shows the page (it reads the device), then ends the read's busy state.
    void Show() { ListPageFixture::Show(2000); }
    CWnd* Item(int id) const { return page->GetDlgItem(id); }
    bool Checked(int id) const { return page->IsDlgButtonChecked(id) == BST_CHECKED; }
    bool Enabled(int id) const { return ListPageFixture::Enabled(page, id); }
    void Select(int comboId, int index) { ListPageFixture::Select(page, comboId, index); }
    int Selection(int comboId) const { return ListPageFixture::Selection(page, comboId); }
    // The operator clicks a check box or radio button.
    void Toggle(int id) { ListPageFixture::Toggle(page, id); }
    std::string Cell(int row, int column) const { return list->GetItemText(row, column).GetString(); }
    // The index ties a row to its neighbour whatever the row order. The column has width 0 on
    // screen, but its text can still be read. A cell without a number would make stoi throw.
    int RowIndex(int row) const { return std::stoi(Cell(row, CIntrusionDlg::kIndexColumn)); }
    // The "Index" column of every row, in order.
    std::vector<int> ListedIndexes() const {
        std::vector<int> out;
        for (int row = 0; row < list->GetItemCount(); ++row) out.push_back(RowIndex(row));
        return out;
    }
    // Returns a set, so comparisons do not depend on the order of the rows.
    Indexes CheckedIndexes() const {
        Indexes out;
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetCheck(row)) out.insert(RowIndex(row));
        return out;
    }
    // Sets the whole state rather than adding to it: rows not named are unchecked, and an index
    // that is not listed is ignored. An empty set therefore clears every check.
    void CheckIndexes(const Indexes& indexes) {
        for (int row = 0; row < list->GetItemCount(); ++row) list->SetCheck(row, indexes.count(RowIndex(row)) != 0);
    }
    // Asks for the device's own value, for example at "monitor/neighbor[index=5]/type", so a test
    // can tell a real write from a change that only shows in the list.
    std::string TypeOnDevice(int index) const {
        return Value(("monitor/neighbor[index=" + std::to_string(index) + "]/type").c_str());
    }
    // Gives a readable marker instead of failing when the neighbour is absent, so the mismatch
    // shows up in the caller's comparison.
    std::string TypeListed(int index) const {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (RowIndex(row) == index) return Cell(row, CIntrusionDlg::kTypeColumn);
        return "(not listed)";
    }

    // The same object as the fixture's page, typed so that tests can reach its own members. Null
    // until SetUp has run.
    CIntrusionDlg* intrusion = nullptr;
    CFlatHeaderListCtrl* list = nullptr;
};

TEST_F(IntrusionPageTest, IsTheViewsRowNineWithItsControls) {
    ExpectViewRow(166);
    EXPECT_EQ(intrusion->m_strPagePath, "Advanced \\ Intrusion");

    const Lines bands = {"2.4GHz", "5GHz"};
    const Lines filters = {"All", "Valid", "Neighborhood", "Rogue", "New"};
    // Pairs each combo box with its expected texts. The order counts, since tests select entries
    // by position.
    const struct {
        int id;
        const Lines* texts;
    } combos[] = {{IDC_INTRUSION_BAND, &bands}, {IDC_INTRUSION_FILTER, &filters}};
    for (const auto& c : combos) {
        auto* combo = static_cast<CComboBox*>(Item(c.id));
        ASSERT_EQ(combo->GetCount(), static_cast<int>(c.texts->size()));
        for (int i = 0; i < combo->GetCount(); ++i) EXPECT_EQ(std::string(combo->GetLBTextString(i)), (*c.texts)[i]);
    }
    const Lines headings = {"Type", "Band", "CH", "SSID", "BSSID", "LastSeen", "Status", "Index"};
    for (int i = 0; i < static_cast<int>(headings.size()); ++i) {
        char text[32] = {0};
        LVCOLUMNA column = {};
        // The list view copies the heading into the caller's buffer, so the mask, the pointer and
        // the size must all be set before the call.
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        ASSERT_TRUE(list->GetColumn(i, &column));
        EXPECT_EQ(std::string(text), headings[i]);
    }
    EXPECT_NE(list->GetExtendedStyle() & LVS_EX_CHECKBOXES, 0u);
    // Only the last two columns, Status and Index, are fixed. Comparing with FALSE turns the BOOL
    // into a plain bool, so any nonzero value counts as true.
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(list->m_wndFixedHeader.IsFixedColumn(column) != FALSE, column >= 6) << column;
    EXPECT_TRUE(Checked(IDC_INTRUSION_MARK_VALID));
    EXPECT_FALSE(Checked(IDC_INTRUSION_MARK_ROGUE));
}

TEST_F(IntrusionPageTest, TheModelHidesTheBandListAndMovesDetect) {
    CWnd* band = Item(IDC_INTRUSION_BAND);
    EXPECT_FALSE(band->IsWindowVisible());
    EXPECT_FALSE(band->IsWindowEnabled());
    EXPECT_FALSE(Item(IDC_INTRUSION_BAND_LABEL)->IsWindowVisible());
    // Both rectangles are in screen coordinates, so their difference holds wherever the window
    // stands. A hidden band list still has a rectangle to measure from.
    CRect bandPlace, detectPlace;
    band->GetWindowRect(&bandPlace);
    Item(IDC_INTRUSION_DETECT)->GetWindowRect(&detectPlace);
    EXPECT_EQ(detectPlace.left, bandPlace.left - 90);
}

TEST_F(IntrusionPageTest, ControlsAndColumnsFollowEveryResize) {
    // Two sizes, so a layout computed once and never updated would fail on the second.
    for (const CSize size : {CSize(700, 480), CSize(820, 600)}) {
        SCOPED_TRACE(size.cx);
        // The expected places are based on the client area that results, not on the window size
        // asked for, since borders and caption take their share.
        const CSize client = Resize(size);
        const int cx = client.cx, cy = client.cy;
        const struct {
            int id;
            int x, y, w, h;  // w, h: 0 where the size is the template's
        } places[] = {
            {IDC_INTRUSION_LIST, 13, 86, cx - 20, cy - 210},
            {IDC_INTRUSION_GROUP, 7, 40, cx - 6, cy - 160},
            {IDC_INTRUSION_SAVE, cx - 100, cy - 40, 0, 0},
            {IDC_INTRUSION_SET_VALID, 13, cy - 110, 0, 0},
            {IDC_INTRUSION_SET_NEIGHBORHOOD, 110, cy - 110, 0, 0},
            {IDC_INTRUSION_SET_ROGUE, 260, cy - 110, 0, 0},
            {IDC_INTRUSION_SET_NEW, 360, cy - 110, 0, 0},
            {IDC_INTRUSION_MARK_VALID, 13, cy - 80, 0, 0},
            {IDC_INTRUSION_MARK_ROGUE, 13, cy - 60, 0, 0},
            {IDC_INTRUSION_FILTER, 13, 60, 0, 0},
        };
        for (const auto& p : places) {
            const CRect r = PlaceOf(Item(p.id));
            EXPECT_EQ(r.left, p.x) << p.id;
            EXPECT_EQ(r.top, p.y) << p.id;
            // A zero marks a size that this table does not fix, so only the position is compared
            // for that control.
            if (p.w) {
                EXPECT_EQ(r.Width(), p.w) << p.id;
            }
            if (p.h) {
                EXPECT_EQ(r.Height(), p.h) << p.id;
            }
        }
        // Integer division, as in whole pixels. With a client width of 690 the widths are 92, 46,
        // 46, 138, 92, 138 and 69, together 621 or nine tenths of the width. The Index column gets
        // 0 and so stays out of sight.
        const int widths[] = {cx * 2 / 15, cx / 15, cx / 15, cx / 5, cx * 2 / 15, cx / 5, cx / 10, 0};
        for (int column = 0; column < 8; ++column) EXPECT_EQ(list->GetColumnWidth(column), widths[column]) << column;
    }
}

TEST_F(IntrusionPageTest, ReadListsTheReportedBandsNeighbours) {
    // Set-up has already made calls, so the journals and timers are emptied to leave only what
    // this showing causes.
    apEmuClearJournals();
    timers.Clear();
    Reshow(page);
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{2000});
    ExpectBusy();
    EndBusy();
    ExpectIdle();

    // The order matters. The unset case must come first because nothing here removes a reported
    // band once it is set, and the last case returns to band 1 for the checks after the loop.
    const struct {
        const char* reportedBand;  // null: the device does not tell
        int bandSelection;
        std::vector<int> listed;
    } cases[] = {
        {nullptr, 0, {1, 3, 4, 5, 6, 7, 10}},
        {"2", 1, {2, 8, 9}},
        // No band: no selection, which lists band 2.
        {"0", -1, {2, 8, 9}},
        {"1", 0, {1, 3, 4, 5, 6, 7, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reportedBand ? c.reportedBand : "unset");
        if (c.reportedBand) {
            ASSERT_TRUE(apEmuSetValue(kDevice, "monitor/intrusionband", c.reportedBand));
        }
        Show();
        // The selection is the reported band minus one: 2 selects entry 1, and 0 gives -1, which
        // means no selection.
        EXPECT_EQ(Selection(IDC_INTRUSION_BAND), c.bandSelection);
        // When the device reports nothing the page is expected to assume band 1, whereas a
        // reported "0" is kept as 0.
        EXPECT_EQ(intrusion->m_nReportedBand, c.reportedBand ? std::atoi(c.reportedBand) : 1);
        EXPECT_EQ(ListedIndexes(), c.listed);
    }

    Show();
    // Stops the test here if the count is wrong, since the loop below reads row 6, the last of the
    // seven.
    ASSERT_EQ(list->GetItemCount(), 7);
    const Lines first = {"New", "2.4GHz", Channel(1), Ssid(1), Bssid(1), LastSeen(1), "up", "1"};
    const Lines last = {"VALID", "2.4GHz", Channel(10), Ssid(10), Bssid(10), LastSeen(10), "up", "10"};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(Cell(0, column), first[column]) << column;
        EXPECT_EQ(Cell(6, column), last[column]) << column;
    }

    // The base page's band list: the band changes, the filter returns to "All".
    Select(IDC_INTRUSION_FILTER, CIntrusionDlg::kFilterRogue);
    // None of neighbours 2, 8 and 9 is a rogue, so a filter left at Rogue would list nothing here.
    Select(IDC_INTRUSION_BAND, 1);
    EXPECT_EQ(Selection(IDC_INTRUSION_FILTER), CIntrusionDlg::kFilterAll);
    EXPECT_EQ(ListedIndexes(), (std::vector<int>{2, 8, 9}));
}

TEST_F(IntrusionPageTest, TheFilterListsItsTypeInAnyLetterCase) {
    Show();
    const struct {
        int filter;
        std::vector<int> listed;
        bool choiceOpen;
    } cases[] = {
        {CIntrusionDlg::kFilterValid, {3, 10}, false},
        {CIntrusionDlg::kFilterNeighborhood, {4}, false},
        {CIntrusionDlg::kFilterRogue, {5, 7}, false},
        {CIntrusionDlg::kFilterNew, {1, 6}, true},
        {CIntrusionDlg::kFilterAll, {1, 3, 4, 5, 6, 7, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // Each case starts from the state the filter may have to undo: Rogue chosen and "select
        // all" checked. Both are set directly, without a click, so the page's click handling does
        // not run.
        page->CheckRadioButton(IDC_INTRUSION_MARK_VALID, IDC_INTRUSION_MARK_ROGUE, IDC_INTRUSION_MARK_ROGUE);
        page->CheckDlgButton(IDC_INTRUSION_SELECT_ALL, BST_CHECKED);
        Select(IDC_INTRUSION_FILTER, c.filter);
        EXPECT_EQ(ListedIndexes(), c.listed);
        EXPECT_FALSE(Checked(IDC_INTRUSION_SELECT_ALL));
        EXPECT_TRUE(CheckedIndexes().empty());
        EXPECT_EQ(Enabled(IDC_INTRUSION_MARK_VALID), c.choiceOpen);
        EXPECT_EQ(Enabled(IDC_INTRUSION_MARK_ROGUE), c.choiceOpen);
        // A closed choice falls back to Valid; an open one is left as it was.
        EXPECT_EQ(Checked(IDC_INTRUSION_MARK_VALID), !c.choiceOpen);
        EXPECT_EQ(Checked(IDC_INTRUSION_MARK_ROGUE), c.choiceOpen);
    }
}

TEST_F(IntrusionPageTest, ChecksBySelectAllByTheChoicesAndClearedByEveryRead) {
    Show();
    Toggle(IDC_INTRUSION_SELECT_ALL);
    EXPECT_TRUE(Checked(IDC_INTRUSION_SELECT_ALL));
    EXPECT_EQ(CheckedIndexes(), (Indexes{1, 3, 4, 5, 6, 7, 10}));
    Toggle(IDC_INTRUSION_SELECT_ALL);
    EXPECT_TRUE(CheckedIndexes().empty());

    // Rogue comes first because Valid is already chosen after a read; in this order both clicks
    // change the choice.
    for (int choice : {IDC_INTRUSION_MARK_ROGUE, IDC_INTRUSION_MARK_VALID}) {
        SCOPED_TRACE(choice);
        // Rows 3 and 5 are Valid and Rogue, so the click has to clear them as well as check 1 and
        // 6, whose types are "New" and "new".
        CheckIndexes({3, 5});
        Toggle(choice);
        EXPECT_TRUE(Checked(choice));
        EXPECT_EQ(CheckedIndexes(), (Indexes{1, 6})) << "exactly the new rows";
    }

    // Moves every state away from its default, so the checks after Show prove that the read resets
    // the filter, "select all", the row checks and the choice.
    Toggle(IDC_INTRUSION_SELECT_ALL);
    Toggle(IDC_INTRUSION_MARK_ROGUE);
    Select(IDC_INTRUSION_FILTER, CIntrusionDlg::kFilterNew);
    CheckIndexes({1});
    Show();
    EXPECT_EQ(Selection(IDC_INTRUSION_FILTER), CIntrusionDlg::kFilterAll);
    EXPECT_FALSE(Checked(IDC_INTRUSION_SELECT_ALL));
    EXPECT_TRUE(CheckedIndexes().empty());
    EXPECT_TRUE(Checked(IDC_INTRUSION_MARK_VALID));
    EXPECT_FALSE(Checked(IDC_INTRUSION_MARK_ROGUE));
}

// The four "Set As" buttons: their type, code and masks.
struct ButtonCase {
    int id;
    const char* type;
    // The type the rows have before the click. It must differ from the button's type, or there
    // would be nothing to change.
    const char* otherType;
    const char* smallMask;
    // Expected from 49 changed rows on. It is the small mask plus the same bit four places higher:
    // 4 + 64 = 68 and 16 + 256 = 272.
    const char* largeMask;
};
const ButtonCase kButtons[] = {
    {IDC_INTRUSION_SET_VALID, "Valid", "New", "4", "68"},
    {IDC_INTRUSION_SET_NEIGHBORHOOD, "Neighborhood", "Rogue", "8", "136"},
    {IDC_INTRUSION_SET_ROGUE, "Rogue", "New", "16", "272"},
    {IDC_INTRUSION_SET_NEW, "New", "Valid", "32", "544"},
};

// Gives 1 to count, matching the indexes Range hands out from 1. A count of 0 gives an empty set.
Indexes FirstIndexes(int count) {
    Indexes out;
    for (int i = 1; i <= count; ++i) out.insert(i);
    return out;
}

TEST_F(IntrusionPageTest, MarksSendOnlyWhatChangesWithTheMaskAndPeriodOfTheirSize) {
    const struct {
        const char* what;
        Indexes checked;
        bool sent;
        bool large;
    } sizes[] = {
        {"only rows of the button's type", {50, 51, 52}, false, false},
        {"48 rows", FirstIndexes(48), true, false},
        {"49 rows", FirstIndexes(49), true, true},
        {"48 rows and one of the type", [] {
             Indexes i = FirstIndexes(47);
             i.insert(50);
             return i;
         }(), true, false},
    };
    for (const ButtonCase& b : kButtons) {
        for (const auto& s : sizes) {
            SCOPED_TRACE(std::string(b.type) + ", " + s.what);
            // Loaded anew for each case, as the previous one changed the types. Rows 1 to 49 can
            // change, enough to cross the limit between 48 and 49, while 50 to 52 already have the
            // button's type.
            Hears(Join(Range(1, 49, 1, b.otherType), Range(50, 52, 1, b.type)));
            Show();
            CheckIndexes(s.checked);
            Click(page, b.id);
            EXPECT_TRUE(boxes.empty());
            if (!s.sent) {
                // Lets anything still pending run before the counts are taken, so a late request
                // would be noticed. No box is expected either, because rows were checked.
                FinishRequests();
                EXPECT_EQ(CallCount("apAdvInstrusionInfoAdd"), 0);
                EXPECT_EQ(CallCount("apSnmpSendSetRequest"), 0);
                EXPECT_TRUE(PagePeriods().empty());
                EXPECT_TRUE(Styles().empty());
                ExpectIdle();
                EXPECT_EQ(Writes(), "");
                continue;
            }
            EXPECT_EQ(std::string(StatusText()), "Setting...");
            EXPECT_EQ(PagePeriods(), std::vector<UINT>{s.large ? 10000u : 5000u});
            EXPECT_EQ(Styles(), Lines{std::string(s.large ? b.largeMask : b.smallMask) + " 1"});
            ExpectBusy();
            FinishRequests();
            EXPECT_EQ(CallCount("apAdvInstrusionInfoAdd"), 1);
            EXPECT_EQ(CallCount("apSnmpSendSetRequest"), 1);
            EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 1) << "read again after the write";
            // The last entry belongs to the read that follows the write.
            EXPECT_EQ(Styles().back(), "1 0");
            // Finished requests do not end the busy state; only the period's timer does. Sending
            // WM_TIMER by hand spares the test the wait of 5 or 10 seconds.
            ExpectBusy();
            page->SendMessage(WM_TIMER, 1);
            ExpectIdle();
            for (int index = 1; index <= 52; ++index) {
                // The || binds before the ?:, so checked rows and rows 50 to 52 are expected to
                // have the button's type, and all others their old one.
                const std::string expected = s.checked.count(index) || index >= 50 ? b.type : b.otherType;
                EXPECT_EQ(TypeOnDevice(index), expected) << index;
                EXPECT_EQ(TypeListed(index), expected) << index;
            }
        }
    }
}

TEST_F(IntrusionPageTest, SetAsWithoutCheckedRowsSaysSoAndSendsNothing) {
    for (const ButtonCase& b : kButtons) {
        for (bool emptyList : {true, false}) {
            SCOPED_TRACE(std::string(b.type) + (emptyList ? ", empty list" : ", nothing checked"));
            // An empty list: the device hears only 5 GHz neighbours.
            Hears(emptyList ? Range(1, 3, 2, "New") : kMixed);
            Show();
            EXPECT_EQ(list->GetItemCount() == 0, emptyList);
            Click(page, b.id);
            FinishRequests();
            EXPECT_EQ(boxes, Lines{kNoEntry});
            EXPECT_EQ(CallCount("apAdvInstrusionInfoAdd"), 0);
            EXPECT_EQ(CallCount("apSnmpSendSetRequest"), 0);
            EXPECT_TRUE(PagePeriods().empty());
            ExpectIdle();
        }
    }
}

TEST_F(IntrusionPageTest, SaveMarksTheCheckedRowsByTheChoice) {
    const struct {
        int choice;
        const char* type;
        const char* mask;
    } cases[] = {{IDC_INTRUSION_MARK_VALID, "Valid", "4 1"}, {IDC_INTRUSION_MARK_ROGUE, "Rogue", "16 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Hears(kMixed);
        Show();
        Toggle(c.choice);  // checks the new rows 1 and 6
        // Row 4 is a Neighborhood entry, so this also shows that Save marks whatever is checked
        // and not just new neighbours.
        CheckIndexes({1, 6, 4});
        Click(page, IDC_INTRUSION_SAVE);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Styles(), Lines{c.mask});
        EXPECT_EQ(PagePeriods(), std::vector<UINT>{5000});
        FinishRequests();
        // The call that marks all new neighbours belongs to a Save with nothing checked.
        EXPECT_EQ(CallCount("apAdvInstrusionInfoMarlAll"), 0);
        for (int index : {1, 4, 6}) EXPECT_EQ(TypeOnDevice(index), c.type) << index;
        EXPECT_EQ(TypeOnDevice(9), "New") << "5 GHz";
        EXPECT_EQ(TypeOnDevice(3), "Valid");
        EXPECT_EQ(TypeOnDevice(5), "Rogue");
        // Ends the period so that the next case starts from an idle page.
        EndBusy();
    }
}

TEST_F(IntrusionPageTest, SaveWithoutCheckedRowsMarksAllNewValidThenSaysSo) {
    // Both choices share one set of expectations: with nothing checked, new neighbours become
    // Valid even when Rogue is chosen.
    for (int choice : {IDC_INTRUSION_MARK_VALID, IDC_INTRUSION_MARK_ROGUE}) {
        SCOPED_TRACE(choice);
        Hears(kMixed);
        Show();
        Toggle(choice);
        // The click on the choice has just checked rows 1 and 6, so they must be cleared to reach
        // the case without checked rows.
        CheckIndexes({});
        Lines callsAtBox;
        // Replaces the message box for this test and copies the call journal at the moment the box
        // would open. That copy is what proves the write came before the message; a journal read
        // after the click could not show the order.
        AfxSetMessageBoxSeam([&](const CString& text, const CString&, UINT, UINT) {
            boxes.emplace_back(text.GetString());
            callsAtBox = Calls();
            return IDOK;
        });
        Click(page, IDC_INTRUSION_SAVE);
        EXPECT_EQ(boxes, Lines{kNoEntry});
        EXPECT_NE(std::find(callsAtBox.begin(), callsAtBox.end(), "apAdvInstrusionInfoMarlAll"), callsAtBox.end());
        EXPECT_NE(std::find(callsAtBox.begin(), callsAtBox.end(), "apSnmpSendSetRequest"), callsAtBox.end())
            << "written before the box";
        EXPECT_EQ(Styles(), Lines{"2 1"});
        EXPECT_EQ(PagePeriods(), std::vector<UINT>{5000});
        FinishRequests();
        EXPECT_EQ(CallCount("apAdvInstrusionInfoAdd"), 0);
        // The new neighbours of the page's band, whatever their letter case.
        const char* const expected[] = {"Valid", "Neighborhood", "Valid", "Neighborhood", "Rogue",
                                        "Valid", "ROGUE",        "Valid", "New",          "VALID"};
        // The table starts at 0 and the indexes at 1. Neighbours 1 and 6 turn Valid, 7 keeps its
        // "ROGUE", and 9 stays New because it is on the other band.
        for (int index = 1; index <= 10; ++index) EXPECT_EQ(TypeOnDevice(index), expected[index - 1]) << index;
        EXPECT_EQ(TypeListed(1), "Valid") << "read again";
        EndBusy();
    }
}

TEST_F(IntrusionPageTest, ThreeHundredCheckedRowsGoInOneMark) {
    Hears(Range(1, 300, 1, "New"));
    Show();
    ASSERT_EQ(list->GetItemCount(), 300);
    Toggle(IDC_INTRUSION_SELECT_ALL);
    ASSERT_EQ(CheckedIndexes().size(), 300u);
    Click(page, IDC_INTRUSION_SET_ROGUE);
    EXPECT_EQ(Styles(), Lines{"272 1"});
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{10000});
    FinishRequests();
    EXPECT_EQ(CallCount("apAdvInstrusionInfoAdd"), 1);
    int rogue = 0;
    // Each match adds 1, so a failure reports one total instead of up to 300 separate lines.
    for (int index = 1; index <= 300; ++index) rogue += TypeOnDevice(index) == "Rogue";
    EXPECT_EQ(rogue, 300);
    ASSERT_EQ(list->GetItemCount(), 300);
    EXPECT_EQ(TypeListed(1), "Rogue");
    EXPECT_EQ(TypeListed(300), "Rogue");
}

TEST_F(IntrusionPageTest, DetectScansForTwelveSecondsAndListsWhatTheScanFound) {
    Show();
    // Only queued, unlike in Hears, so that the scan started by Detect is the one to deliver it.
    // Neighbour 23 is on band 2 and must not appear in the list.
    ASSERT_TRUE(apEmuQueueScan(kDevice, (NeighbourXml({21, 1, "New"}) + NeighbourXml({22, 1, "Rogue"}) +
                                         NeighbourXml({23, 2, "New"}))
                                            .c_str()));
    Click(page, IDC_INTRUSION_DETECT);
    EXPECT_EQ(list->GetItemCount(), 0) << "emptied at once";
    EXPECT_EQ(std::string(StatusText()), "Detect... ...");
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{12000});
    ExpectBusy();
    EXPECT_EQ(CallCount("apSysMonitorRefresh"), 1);
    FinishRequests();
    // Detect adds no entry of its own here; the single one comes from the read after the scan.
    EXPECT_EQ(Styles(), Lines{"3 0"});
    EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 1);
    EXPECT_EQ(ListedIndexes(), (std::vector<int>{21, 22}));
    ExpectBusy();
    page->SendMessage(WM_TIMER, 1);
    ExpectIdle();

    // A scan that completes with an error still reads again.
    timers.Clear();
    // Emptied so that the counts below cover the second Detect alone.
    apEmuClearJournals();
    // With FALSE the request starts and then completes with the error, so the completion that
    // triggers the read still arrives.
    apEmuFailNext(AP_ERR_TIMEOUT, "no scan", FALSE);
    Click(page, IDC_INTRUSION_DETECT);
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{12000});
    FinishRequests();
    EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 1);
    // The failed scan brought nothing new, so the device still reports the neighbours of the scan
    // before.
    EXPECT_EQ(ListedIndexes(), (std::vector<int>{21, 22}));
    page->SendMessage(WM_TIMER, 1);
    ExpectIdle();
}

TEST_F(IntrusionPageTest, ADetectThatCannotStartEndsTheBusyStateAtOnce) {
    Show();
    // With TRUE the request fails at the start and no completion follows. The page must therefore
    // end its busy state itself, as no later event would do it.
    apEmuFailNext(AP_ERR_BAD_HANDLE, "", TRUE);
    Click(page, IDC_INTRUSION_DETECT);
    EXPECT_EQ(std::string(StatusText()), LibraryMessage(AP_ERR_BAD_HANDLE));
    EXPECT_TRUE(PagePeriods().empty());
    ExpectIdle();
    FinishRequests();
    EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 0) << "no completion, no read";
    // Checked a second time to show that nothing pending has replaced the message.
    EXPECT_EQ(std::string(StatusText()), LibraryMessage(AP_ERR_BAD_HANDLE));
}

TEST_F(IntrusionPageTest, AFailedMarkLeavesDeviceAndListAsTheyWere) {
    Show();
    // Neither row is a rogue, so both would change if the write went through.
    CheckIndexes({1, 3});
    apEmuFailNext(AP_ERR_BAD_VALUE, "mark refused", FALSE);
    Click(page, IDC_INTRUSION_SET_ROGUE);
    FinishRequests();
    EXPECT_EQ(CallCount("apSnmpSendGetRequest"), 0) << "no read after a failed write";
    EXPECT_EQ(TypeOnDevice(1), "New");
    EXPECT_EQ(TypeOnDevice(3), "Valid");
    EXPECT_EQ(TypeListed(1), "New");
    EXPECT_EQ(CheckedIndexes(), (Indexes{1, 3}));
    // A failed write keeps the busy state until its period ends, just as a successful one does.
    ExpectBusy();
    EXPECT_EQ(PagePeriods(), std::vector<UINT>{5000});
    page->SendMessage(WM_TIMER, 1);
    ExpectIdle();
    EXPECT_EQ(std::string(StatusText()), "mark refused");
}

TEST_F(IntrusionPageTest, AFailedReadShowsTheMessageAndKeepsTheList) {
    Show();
    Toggle(IDC_INTRUSION_SELECT_ALL);
    // The device now differs from the rows on screen, so a list that had been refilled would show
    // just 1 and 2.
    Hears(Range(1, 2, 1, "Rogue"));
    apEmuFailNext(AP_ERR_TIMEOUT, "read refused", FALSE);
    // Showing the page again is what starts the read, and the failure queued just before is meant
    // for that request.
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    FinishRequests();
    EXPECT_EQ(std::string(StatusText()), "read refused");
    EXPECT_EQ(ListedIndexes(), (std::vector<int>{1, 3, 4, 5, 6, 7, 10})) << "no OnReadComplete";
    EXPECT_EQ(CheckedIndexes().size(), 7u);
    EXPECT_TRUE(Checked(IDC_INTRUSION_SELECT_ALL));
    // The page must not fetch the neighbours after a failed read, which is why rows and checks
    // survive.
    EXPECT_EQ(CallCount("apAdvInstrusionInfoGet"), 0);
}

}  // namespace
