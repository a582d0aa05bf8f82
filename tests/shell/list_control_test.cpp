// The shared list and edit controls on a dialog of their own: real list
// views and an edit, drawn into bitmaps, clicked and typed into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "FlatHeaderListCtrl.h"
#include "GridListCtrl.h"
#include "IconButtonListCtrl.h"
#include "ListColumns.h"
#include "MacAddressEdit.h"
#include "ModuleMessages.h"
#include "TestSupport.h"
#include "list_test_res.h"
#include "resource.h"

namespace {

// Wide enough that a point 20 or 30 pixels into a cell is beyond a 16-pixel icon and still inside
// the column.
const int kColumnWidth = 60;
// The colours expected at the centre of the two cell icons. They have to follow the icon resources
// if those are redrawn.
const COLORREF kIconAColour = RGB(200, 30, 30);
const COLORREF kIconBColour = RGB(30, 30, 200);

// The parent of the controls under test. It receives the icon message the lists send and records
// it, so a test can compare what was reported with where it clicked.
class ListTestDlg : public CDialog {
public:
    ListTestDlg() : CDialog(IDD_TEST_LISTS) {}

    CGridListCtrl grid;
    CIconButtonListCtrl icons;
    CFlatHeaderListCtrl flat;
    CMacAddressEdit mac;
    std::vector<std::pair<int, int>> clicks;  // (column, row)

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The template creates ordinary controls. Subclassing routes their messages through these
        // objects from here on, and the lists take over their headers at the same time.
        grid.SubclassDlgItem(IDC_TEST_GRID_LIST, this);
        icons.SubclassDlgItem(IDC_TEST_ICON_LIST, this);
        flat.SubclassDlgItem(IDC_TEST_FLAT_LIST, this);
        mac.SubclassDlgItem(IDC_TEST_MAC_EDIT, this);
        return TRUE;
    }
    // The column travels in wParam and the row in lParam. The pairs keep that order, while the
    // tables below name the row first.
    LRESULT OnIconClicked(WPARAM column, LPARAM row) {
        clicks.emplace_back(static_cast<int>(column), static_cast<int>(row));
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListTestDlg, CDialog)
    ON_MESSAGE(WM_LIST_ICON_CLICKED, OnIconClicked)
END_MESSAGE_MAP()

// The list's client area as its own painting draws it, in a 32-bit bitmap.
class ClientCapture {
public:
    // Asks the window to paint into a memory bitmap, so the result doesn't depend on the dialog
    // being visible or uncovered on the screen.
    explicit ClientCapture(CWnd& wnd) {
        CRect client;
        wnd.GetClientRect(client);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = client.Width();
        // A negative height makes the bitmap top-down, so its first row is the top of the client
        // area.
        info.bmiHeader.biHeight = -client.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_dc = ::CreateCompatibleDC(nullptr);
        // A DIB section has 32 bits per pixel whatever the display uses, which lets the tests
        // compare colours exactly.
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
        ::PatBlt(m_dc, 0, 0, client.Width(), client.Height(), BLACKNESS);
        // The background is requested as well; without it, areas the list leaves to erasing would
        // stay black from the fill above.
        wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), PRF_CLIENT | PRF_ERASEBKGND);
    }
    ~ClientCapture() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // A point outside the bitmap gives CLR_INVALID, which equals none of the expected colours but
    // would satisfy an EXPECT_NE.
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }

private:
    // The object owns these handles and frees them once, so it must not be copied. The bitmap that
    // came with the device context is kept in m_old, because a bitmap can't be deleted while it is
    // selected.
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

void AddColumns(CListCtrl& list, int count) {
    for (int column = 0; column < count; ++column) list.InsertColumn(column, "Head", LVCFMT_LEFT, kColumnWidth);
}

class ListControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create(IDD_TEST_LISTS, nullptr));
        // Moves the dialog to the screen's corner, so its cells lie on the screen and SetCursorPos
        // doesn't clip the point a click needs.
        dlg.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        testing_support::PumpFor(50);
    }
    void TearDown() override {
        // The window may be missing if creation failed, because TearDown runs after a failed SetUp
        // too.
        if (dlg.m_hWnd) dlg.DestroyWindow();
    }

    // A click notification whose message position is the client point.
    void ClickAt(CListCtrl& list, CPoint point) {
        CPoint screen = point;
        list.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // GetMessagePos tells where the cursor was when the last message was retrieved. Posting a
        // message and pumping it after the cursor move makes the new position current, and the
        // notification sent below doesn't change it.
        list.PostMessage(WM_NULL);
        testing_support::PumpFor(20);
        DWORD pos = ::GetMessagePos();
        // The coordinates are packed as signed 16-bit words; the cast keeps negative ones right on
        // a desktop with several monitors. A cursor moved by something else ends the helper here.
        ASSERT_EQ(static_cast<short>(LOWORD(pos)), screen.x);
        ASSERT_EQ(static_cast<short>(HIWORD(pos)), screen.y);
        NMITEMACTIVATE nm = {};
        nm.hdr.hwndFrom = list.m_hWnd;
        nm.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
        nm.hdr.code = NM_CLICK;
        // The same point as the message position, so the outcome doesn't depend on which of the
        // two the list reads.
        nm.ptAction = point;
        EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)), 0);
    }
    CRect Cell(CListCtrl& list, int row, int column) {
        CRect cell;
        list.GetSubItemRect(row, column, LVIR_BOUNDS, cell);
        // For column 0 the list view returns the bounds of the whole row, so the right edge is cut
        // back to the column's width.
        if (column == 0) cell.right = cell.left + list.GetColumnWidth(0);
        return cell;
    }
    // Uses the plain insert, which leaves the item data at zero, so these rows carry no line
    // count. Rows already present move down.
    void FillRows(CListCtrl& list, int rows, int columns) {
        for (int row = 0; row < rows; ++row) {
            ASSERT_EQ(list.InsertItem(row, "r"), row);
            for (int column = 1; column < columns; ++column) list.SetItemText(row, column, "c");
        }
    }
    void Select(CListCtrl& list, int row) { list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED); }

    ListTestDlg dlg;
};

// ---------------------------------------------------------------------------
// Records and highlighting

TEST(GridListRules, LineCountIsLineBreaksPlusOne) {
    // An empty text still takes one line, and line breaks at the end count, so "\n\n" needs three.
    const struct {
        const char* text;
        int count;
    } cases[] = {{"", 1}, {"one", 1}, {"a\nb", 2}, {"a\nb\nc", 3}, {"\n\n", 3}};
    for (const auto& c : cases) EXPECT_EQ(CGridListCtrl::LineCount(c.text), c.count) << c.text;
}

// Rows: a single row, a record of three (first row 3, continuation rows
// pointing back to it), a single row.
TEST(GridListRules, RecordRowsAreHighlightedTogether) {
    // A positive number is a line count and a negative one the distance back to the record's first
    // row. Row 3 holds -2 and so belongs to row 1, just like row 2 with -1.
    const std::vector<int> counts = {1, 3, -1, -2, 1};
    // Answers 0 outside the table, so a rule that looks past the last row doesn't read beyond the
    // vector.
    auto lineCount = [&](int row) { return row >= 0 && row < 5 ? counts[row] : 0; };
    const struct {
        int selected;
        std::vector<int> highlighted;
    } cases[] = {{-1, {}}, {0, {0}}, {1, {1, 2, 3}}, {2, {1, 2, 3}}, {3, {1, 2, 3}}, {4, {4}}};
    for (const auto& c : cases) {
        std::vector<int> seen;
        for (int row = 0; row < 5; ++row)
            if (CGridListCtrl::IsRowHighlighted(row, c.selected, 5, lineCount)) seen.push_back(row);
        EXPECT_EQ(seen, c.highlighted) << "selected " << c.selected;
    }
    // The line goes under the last row of a record: row 3 has it, rows 1 and 2 don't.
    std::vector<int> lined;
    for (int row = 0; row < 5; ++row)
        if (CGridListCtrl::HasBottomLine(row, 5, lineCount)) lined.push_back(row);
    EXPECT_EQ(lined, (std::vector<int>{0, 3, 4}));
}

TEST(GridListRules, FirstRowOfCountTwoAtTheEndIsNotARecord) {
    // The last row claims two lines but has no row after it, so it is drawn as a single row with
    // its own line. The selected index 2 lies past the end and must not light it.
    const std::vector<int> counts = {1, 2};
    auto lineCount = [&](int row) { return row >= 0 && row < 2 ? counts[row] : 0; };
    EXPECT_FALSE(CGridListCtrl::IsRowHighlighted(1, 2, 2, lineCount));
    EXPECT_TRUE(CGridListCtrl::HasBottomLine(1, 2, lineCount));
}

// The line count is kept in the item data: "a\nb" stores 2. A later text can raise it, here to 3,
// but the shorter "single" doesn't lower it, since another column may still need the height.
TEST_F(ListControlTest, InsertRecordSetsAndMultiLineTextRaisesTheLineCount) {
    AddColumns(dlg.grid, 3);
    EXPECT_EQ(dlg.grid.InsertRecord(0, "a\nb"), 0);
    EXPECT_EQ(dlg.grid.InsertRecordWithImage(1, "c", 0), 1);
    EXPECT_EQ(static_cast<int>(dlg.grid.GetItemData(0)), 2);
    EXPECT_EQ(static_cast<int>(dlg.grid.GetItemData(1)), 1);
    EXPECT_TRUE(dlg.grid.SetMultiLineItemText(1, 2, "x\ny\nz"));
    EXPECT_EQ(static_cast<int>(dlg.grid.GetItemData(1)), 3);
    EXPECT_TRUE(dlg.grid.SetMultiLineItemText(1, 1, "single"));
    EXPECT_EQ(static_cast<int>(dlg.grid.GetItemData(1)), 3);
    EXPECT_EQ(dlg.grid.GetItemText(1, 1), "single");
    // The insertion at 0 pushes the other rows down, and the new row starts with a count of its
    // own.
    EXPECT_EQ(dlg.grid.InsertRecord(0, "forced"), 0);
    EXPECT_EQ(static_cast<int>(dlg.grid.GetItemData(0)), 1);
}

TEST_F(ListControlTest, SingleRowsHighlightOnlyTheSelectedRowWithALineUnderEach) {
    AddColumns(dlg.grid, 3);
    for (int row = 0; row < 3; ++row) ASSERT_EQ(dlg.grid.InsertRecord(row, "r"), row);
    Select(dlg.grid, 1);
    ClientCapture capture(dlg.grid);
    // The colour in which the list draws its grid lines; it has to match the painting code.
    const COLORREF grid = RGB(233, 233, 200);
    for (int row = 0; row < 3; ++row) {
        CRect cell = Cell(dlg.grid, row, 1);
        COLORREF fill = ::GetSysColor(row == 1 ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        // A spot near the right edge and just below the top, where no text is drawn, so the fill
        // colour shows. The next two points lie on the bottom line and on the line at the column's
        // left.
        EXPECT_EQ(capture.At(cell.right - 4, cell.top + 2), fill) << "row " << row;
        EXPECT_EQ(capture.At(cell.left + 30, cell.bottom - 1), grid) << "row " << row;
        EXPECT_EQ(capture.At(cell.left, cell.top + 2), grid) << "row " << row;
        CRect first = Cell(dlg.grid, row, 0);
        EXPECT_EQ(capture.At(first.right - 4, first.top + 2), fill) << "row " << row;
        // The first column has no line at its left.
        EXPECT_NE(capture.At(first.left, first.top + 2), grid) << "row " << row;
    }
}

TEST_F(ListControlTest, ARecordIsHighlightedAsAWholeWithOneLineUnderIt) {
    AddColumns(dlg.grid, 2);
    ASSERT_EQ(dlg.grid.InsertRecord(0, "first\nsecond"), 0);
    ASSERT_EQ(dlg.grid.InsertRecord(1, ""), 1);
    // InsertRecord stored a count of 1. The -1 turns this row into the continuation of row 0,
    // whose two lines it completes.
    dlg.grid.SetItemData(1, static_cast<DWORD_PTR>(-1));
    ASSERT_EQ(dlg.grid.InsertRecord(2, "alone"), 2);
    const COLORREF grid = RGB(233, 233, 200);
    const struct {
        int selected;
        bool lit[3];
    } cases[] = {{0, {true, true, false}}, {1, {true, true, false}}, {2, {false, false, true}}};
    for (const auto& c : cases) {
        // Index -1 addresses all items. Without this the selection of the previous case could
        // remain in a list that allows several.
        dlg.grid.SetItemState(-1, 0, LVIS_SELECTED);
        Select(dlg.grid, c.selected);
        ClientCapture capture(dlg.grid);
        for (int row = 0; row < 3; ++row) {
            CRect cell = Cell(dlg.grid, row, 1);
            COLORREF fill = ::GetSysColor(c.lit[row] ? COLOR_HIGHLIGHT : COLOR_WINDOW);
            EXPECT_EQ(capture.At(cell.right - 4, cell.top + 2), fill) << c.selected << " row " << row;
        }
        CRect first = Cell(dlg.grid, 0, 1);
        // No line may run between the two rows of the record; it belongs under the second.
        EXPECT_NE(capture.At(first.left + 30, first.bottom - 1), grid);
        CRect second = Cell(dlg.grid, 1, 1);
        EXPECT_EQ(capture.At(second.left + 30, second.bottom - 1), grid);
    }
}

// ---------------------------------------------------------------------------
// Icon clicks

TEST_F(ListControlTest, OnlyTheIconSquareOfAClickColumnSendsTheMessage) {
    AddColumns(dlg.grid, 5);
    FillRows(dlg.grid, 3, 5);
    // -1 leaves the first of the two places unused, so column 3 is the one click column.
    dlg.grid.SetClickColumns(-1, 3);
    // The square starts at the cell's top left corner, so offset 15 is its last pixel across and
    // 20 is outside. Column 4 has the right offset but isn't a click column.
    const struct {
        int row, column, dx, dy;
        bool sent;
    } cases[] = {
        {1, 3, 4, 4, true},    // inside the 16 x 16 square
        {2, 3, 15, 2, true},
        {1, 3, 20, 4, false},  // the cell, outside the square
        {1, 1, 4, 4, false},   // not a click column
        {1, 0, 4, 4, false},
        {1, 4, 4, 4, false},
    };
    for (const auto& c : cases) {
        dlg.clicks.clear();
        CRect cell = Cell(dlg.grid, c.row, c.column);
        ClickAt(dlg.grid, CPoint(cell.left + c.dx, cell.top + c.dy));
        // An empty vector for the refused clicks, so an extra message fails the comparison as well
        // as a missing one.
        std::vector<std::pair<int, int>> expected;
        if (c.sent) expected.emplace_back(c.column, c.row);
        EXPECT_EQ(dlg.clicks, expected) << "row " << c.row << " column " << c.column << " +" << c.dx;
    }
}

TEST_F(ListControlTest, IconButtonCellsAreClickedInTheirCentredSquare) {
    // No image of this list is used. A list view makes its rows as tall as its small images, and
    // the 32-pixel rows leave space around the centred icon.
    CImageList rowHeight;
    ASSERT_TRUE(rowHeight.Create(32, 32, ILC_COLOR32, 1, 1));
    dlg.icons.SetImageList(&rowHeight, LVSIL_SMALL);
    AddColumns(dlg.icons, 3);
    FillRows(dlg.icons, 2, 3);
    dlg.icons.SetIconColumns(1, 2);
    const struct {
        int column;
        bool centre;
        bool sent;
    } cases[] = {{1, true, true}, {2, true, true}, {1, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        dlg.clicks.clear();
        CRect cell = Cell(dlg.icons, 1, c.column);
        // Two pixels from the corner is inside the cell but outside the centred square. Column 0
        // is clicked in its centre and must stay silent, since it isn't an icon column.
        CPoint point = c.centre ? cell.CenterPoint() : CPoint(cell.left + 2, cell.top + 2);
        ClickAt(dlg.icons, point);
        std::vector<std::pair<int, int>> expected;
        if (c.sent) expected.emplace_back(c.column, 1);
        EXPECT_EQ(dlg.clicks, expected) << "column " << c.column;
    }
    // The image list is a local object. It is detached here, before its destruction would leave
    // the control with a dead handle.
    dlg.icons.SetImageList(nullptr, LVSIL_SMALL);
}

TEST_F(ListControlTest, IconButtonCellsShowTheirColumnsIcons) {
    CImageList rowHeight;
    ASSERT_TRUE(rowHeight.Create(32, 32, ILC_COLOR32, 1, 1));
    dlg.icons.SetImageList(&rowHeight, LVSIL_SMALL);
    AddColumns(dlg.icons, 3);
    FillRows(dlg.icons, 2, 3);
    dlg.icons.SetIconColumns(1, 2);
    // Row 0 is selected and the icons are read from row 1, so the highlight can't affect their
    // colours.
    Select(dlg.icons, 0);
    ClientCapture capture(dlg.icons);
    CPoint a = Cell(dlg.icons, 1, 1).CenterPoint();
    CPoint b = Cell(dlg.icons, 1, 2).CenterPoint();
    EXPECT_EQ(capture.At(a.x, a.y), kIconAColour);
    EXPECT_EQ(capture.At(b.x, b.y), kIconBColour);
    CRect text0 = Cell(dlg.icons, 0, 0);
    CRect text1 = Cell(dlg.icons, 1, 0);
    EXPECT_EQ(capture.At(text0.right - 4, text0.top + 2), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(capture.At(text1.right - 4, text1.top + 2), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(capture.At(text1.right - 4, text1.bottom - 1), RGB(233, 233, 200));
    dlg.icons.SetImageList(nullptr, LVSIL_SMALL);
}

TEST_F(ListControlTest, IconButtonTextCellsKeepTheirLineBreaks) {
    CImageList rowHeight;
    // Rows of 70 pixels have room for three lines of text.
    ASSERT_TRUE(rowHeight.Create(16, 70, ILC_COLOR32 | ILC_MASK, 1, 1));
    dlg.icons.SetImageList(&rowHeight, LVSIL_SMALL);
    AddColumns(dlg.icons, 3);
    FillRows(dlg.icons, 2, 3);
    dlg.icons.SetIconColumns(1, 2);
    ASSERT_TRUE(dlg.icons.SetMultiLineItemText(0, 0, "WWW,\r\nWWW, \r\nWWW"));
    // A single line of the same letters, used as the measure for the cell with three.
    ASSERT_TRUE(dlg.icons.SetItemText(1, 0, "WWW"));
    ClientCapture capture(dlg.icons);
    // Rows of the cell with ink, relative to its centre.
    auto inkRows = [&](int row) {
        const CRect cell = Cell(dlg.icons, row, 0);
        const int centre = cell.CenterPoint().y;
        // Start values beyond any real offset, so the first pixel with ink replaces both. A cell
        // without ink keeps 1000 and -1000 and fails the ASSERT_LT below.
        int first = 1000, last = -1000;
        // The outermost pixels are left out, so that grid lines don't count as text.
        for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
            for (int x = cell.left + 1; x < cell.right - 1; ++x)
                if (capture.At(x, y) == ::GetSysColor(COLOR_WINDOWTEXT)) {
                    first = std::min(first, y - centre);
                    last = std::max(last, y - centre);
                }
        return std::make_pair(first, last);
    };
    const auto one = inkRows(1);
    const auto three = inkRows(0);
    ASSERT_LT(one.first, one.second) << "a line drawn";
    const int lineHeight = one.second - one.first;
    // If the single line ran from -5 to 5, its height would be 10, and the three lines would have
    // to start above -15 and end below 15.
    EXPECT_LT(three.first, one.first - lineHeight) << "a line above the middle one";
    EXPECT_GT(three.second, one.second + lineHeight) << "a line below it";
    // Offsets from the centre cancel out when the block is centred; 4 pixels are allowed for
    // rounding and for the shape of the letters.
    EXPECT_LE(std::abs(three.first + three.second), 4) << "centred";
    dlg.icons.SetImageList(nullptr, LVSIL_SMALL);
}

// Puts an image into a cell, which a list view shows in columns after the first only with
// LVS_EX_SUBITEMIMAGES. It returns nothing because ASSERT_TRUE needs a void function.
void SetCellImage(CListCtrl& list, int row, int column, int image) {
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    item.iImage = image;
    ASSERT_TRUE(list.SetItem(&item));
}

TEST_F(ListControlTest, ClickColumnsKeepTheListsIconsAndCursor) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 1));
    ASSERT_EQ(images.Add(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_LIST_CELL_A))), 0);
    dlg.grid.SetImageList(&images, LVSIL_SMALL);
    dlg.grid.SetExtendedStyle(LVS_EX_SUBITEMIMAGES);
    AddColumns(dlg.grid, 4);
    FillRows(dlg.grid, 2, 4);
    for (int column : {1, 2}) SetCellImage(dlg.grid, 0, column, 0);
    // Columns 1 and 2 hold the same image but only column 2 is a click column, which isolates the
    // effect of that setting.
    dlg.grid.SetClickColumns(2, 3);
    ClientCapture capture(dlg.grid);
    const COLORREF grid = RGB(233, 233, 200);
    // The ordinary column shows the grid line at its left edge. The click column doesn't, because
    // its cell is drawn with the list's own icon.
    EXPECT_EQ(capture.At(Cell(dlg.grid, 0, 1).left, Cell(dlg.grid, 0, 1).top + 2), grid);
    EXPECT_NE(capture.At(Cell(dlg.grid, 0, 2).left, Cell(dlg.grid, 0, 2).top + 2), grid);

    // LoadCursorA returns the same shared handle for a resource that is already loaded, so the
    // handles can be compared directly.
    HCURSOR cellCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_LIST_CELL_CURSOR));
    HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    const struct {
        int column;
        bool cellCursor;
    } cases[] = {{2, true}, {1, false}};
    // The cursor goes back to the arrow for each case; otherwise the cell cursor set by the first
    // could remain for the second.
    for (const auto& c : cases) {
        ::SetCursor(arrow);
        CRect cell = Cell(dlg.grid, 0, c.column);
        // Eight pixels in from the corner is the middle of the 16-pixel square.
        dlg.grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 8, cell.top + 8));
        EXPECT_EQ(::GetCursor() == cellCursor, c.cellCursor) << "column " << c.column;
    }
    dlg.grid.SetImageList(nullptr, LVSIL_SMALL);
}

TEST_F(ListControlTest, CheckBoxRowsLoseTheirImageWhenDrawn) {
    dlg.grid.SetExtendedStyle(LVS_EX_CHECKBOXES);
    AddColumns(dlg.grid, 2);
    ASSERT_EQ(dlg.grid.InsertRecordWithImage(0, "x", 0), 0);
    // Taken for its side effect: painting is what removes the image from the item. The zeroed
    // structure below then asks for row 0, column 0.
    ClientCapture capture(dlg.grid);
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    ASSERT_TRUE(dlg.grid.GetItem(&item));
    EXPECT_EQ(item.iImage, I_IMAGENONE);
}

// ---------------------------------------------------------------------------
// The fixed header

TEST_F(ListControlTest, EachListTakesOverItsHeaderFlat) {
    // The same three checks hold for the three list classes, which share the header type.
    const struct {
        CListCtrl* list;
        CFixedHeaderCtrl* header;
    } cases[] = {{&dlg.grid, &dlg.grid.m_wndFixedHeader},
                 {&dlg.icons, &dlg.icons.m_wndFixedHeader},
                 {&dlg.flat, &dlg.flat.m_wndFixedHeader}};
    for (const auto& c : cases) {
        HWND header = reinterpret_cast<HWND>(c.list->SendMessage(LVM_GETHEADER));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(c.header->m_hWnd, header);
        // The permanent map returns the member itself. FromHandle could make up a temporary object
        // and hide a header that was never attached.
        EXPECT_EQ(CWnd::FromHandlePermanent(header), c.header);
        // Without the button style the header is flat and doesn't react like a row of buttons.
        EXPECT_EQ(::GetWindowLongA(header, GWL_STYLE) & HDS_BUTTONS, 0);
    }
}

// Covers the other way a list comes into being: Create makes the window itself, without the
// subclassing that the dialog's lists go through.
TEST_F(ListControlTest, ACreatedListTakesOverItsHeader) {
    CGridListCtrl created;
    ASSERT_TRUE(created.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &dlg, 4000));
    HWND header = reinterpret_cast<HWND>(created.SendMessage(LVM_GETHEADER));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(created.m_wndFixedHeader.m_hWnd, header);
    EXPECT_EQ(::GetWindowLongA(header, GWL_STYLE) & HDS_BUTTONS, 0);
    // Destroyed while the object still exists, as its messages go through it until the end.
    created.DestroyWindow();
}

// Imitates the header's notice that a divider drag begins. It goes to the list, because a header
// notifies its parent; the answer tells whether the drag is refused.
LRESULT SendBeginTrack(CListCtrl& list, UINT code, int column) {
    NMHEADERA nm = {};
    nm.hdr.hwndFrom = reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER));
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(nm.hdr.hwndFrom));
    nm.hdr.code = code;
    nm.iItem = column;
    return list.SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// A nonzero answer stops the drag. Both the ANSI and the Unicode code are tried, since a header
// may send either. Clearing the fixed columns must make column 1 movable again.
TEST_F(ListControlTest, TheHeaderRefusesDraggingItsFixedColumns) {
    AddColumns(dlg.flat, 3);
    dlg.flat.m_wndFixedHeader.AddFixedColumn(1);
    const struct {
        UINT code;
        int column;
        LRESULT answer;
    } cases[] = {{HDN_BEGINTRACKA, 1, 1}, {HDN_BEGINTRACKW, 1, 1}, {HDN_BEGINTRACKA, 0, 0}, {HDN_BEGINTRACKW, 2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SendBeginTrack(dlg.flat, c.code, c.column), c.answer) << c.code << " column " << c.column;
    dlg.flat.m_wndFixedHeader.ClearFixedColumns();
    EXPECT_EQ(SendBeginTrack(dlg.flat, HDN_BEGINTRACKA, 1), 0);
    EXPECT_EQ(SendBeginTrack(dlg.flat, HDN_BEGINTRACKW, 1), 0);
}

// ---------------------------------------------------------------------------
// The MAC address entry

// ---------------------------------------------------------------------------
// Rows replaced with the list's drawing held

bool HasUpdate(CWnd& wnd) { return ::GetUpdateRect(wnd.m_hWnd, nullptr, FALSE) != FALSE; }

TEST_F(ListControlTest, AHeldListDrawsNothingUntilTheHoldEndsAndThenItsRowsAgain) {
    // A hidden window collects no update region, so the dialog has to be shown for the checks to
    // mean something.
    dlg.ShowWindow(SW_SHOW);
    AddColumns(dlg.grid, 2);
    FillRows(dlg.grid, 2, 2);
    testing_support::PumpFor(20);
    ::ValidateRect(dlg.grid.m_hWnd, nullptr);
    {
        // The braces end the hold: its destructor lets the list draw again. Validating the list
        // just before makes sure that an update region seen later comes from the rows replaced
        // here.
        CListDrawHold hold(dlg.grid);
        dlg.grid.DeleteAllItems();
        FillRows(dlg.grid, 5, 2);
        EXPECT_FALSE(HasUpdate(dlg.grid)) << "nothing drawn while held";
        // The hold must not work by hiding the list, which has to count as visible throughout.
        EXPECT_TRUE(dlg.grid.IsWindowVisible());
    }
    EXPECT_TRUE(HasUpdate(dlg.grid)) << "the list draws itself once the hold ends";
    EXPECT_EQ(dlg.grid.GetItemCount(), 5);
    EXPECT_EQ(dlg.grid.GetItemText(4, 1), "c");
    ::ValidateRect(dlg.grid.m_hWnd, nullptr);
    // The region was validated again above, so the new row alone must mark the list, which shows
    // that drawing is fully back.
    FillRows(dlg.grid, 1, 2);
    EXPECT_TRUE(HasUpdate(dlg.grid)) << "a row added after the hold is drawn";
}

TEST_F(ListControlTest, AHoldEndedEarlyOrOnAHiddenListLeavesItsVisibility) {
    dlg.ShowWindow(SW_SHOW);
    AddColumns(dlg.flat, 1);
    dlg.flat.ShowWindow(SW_HIDE);
    { CListDrawHold hold(dlg.flat); }
    // Reads the window's own style bit, which doesn't depend on the parent. Turning drawing back
    // on with WM_SETREDRAW can set that bit, so a hidden list is the case to watch.
    EXPECT_FALSE(dlg.flat.GetStyle() & WS_VISIBLE) << "a hidden list stays hidden";
    dlg.flat.ShowWindow(SW_SHOW);
    testing_support::PumpFor(20);
    ::ValidateRect(dlg.flat.m_hWnd, nullptr);
    CListDrawHold hold(dlg.flat);
    // Ends the hold ahead of its destructor. The second End further down and the destructor itself
    // must then change nothing.
    hold.End();
    FillRows(dlg.flat, 1, 1);
    EXPECT_TRUE(HasUpdate(dlg.flat)) << "drawn again from the early end";
    hold.End();
    EXPECT_TRUE(dlg.flat.GetStyle() & WS_VISIBLE);
}

// Twelve digits get their colons and a text that has them stays as it is. The zero address is
// shown as an empty field, whereas an empty text becomes the zero address, so the two swap places.
TEST(MacAddressRules, TextsAreShownByTheRules) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"001122AABBCC", "00:11:22:AA:BB:CC"},
        {"000000000000", ""},
        {"", "00:00:00:00:00:00"},
        {"00:11:22:33:44:55", "00:11:22:33:44:55"},
        {"0011", "00:11::::"},  // positions beyond the end append
    };
    for (const auto& c : cases) EXPECT_EQ(CMacAddressEdit::FormatMacText(c.text), c.shown) << c.text;
}

TEST_F(ListControlTest, MacEntryIsUpperCaseAndResetsWhenClickedEmpty) {
    EXPECT_NE(dlg.mac.GetStyle() & ES_UPPERCASE, 0u);
    // Given in small letters and read back in capitals.
    dlg.mac.SetMacText("001122aabbcc");
    EXPECT_EQ(dlg.mac.GetWindowTextString(), "00:11:22:AA:BB:CC");
    // A click into a filled field must leave its text alone; the same click after the field is
    // emptied puts in the zero address.
    dlg.mac.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    dlg.mac.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(dlg.mac.GetWindowTextString(), "00:11:22:AA:BB:CC");
    CRect before;
    dlg.mac.GetWindowRect(before);
    dlg.mac.SetWindowText("");
    dlg.mac.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    dlg.mac.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(dlg.mac.GetWindowTextString(), "00:00:00:00:00:00");
    CRect after;
    dlg.mac.GetWindowRect(after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    // The reset also gives the field a fixed size without moving it. The limit of 17 below is
    // twelve digits and five colons.
    EXPECT_EQ(after.Size(), CSize(110, 20));
    EXPECT_EQ(dlg.mac.SendMessage(EM_GETLIMITTEXT), 17);
}

struct EditCase {
    const char* text;
    // Equal values mean a caret without a selection.
    int start, end;
    // A virtual key for WM_KEYDOWN or a character for WM_CHAR, depending on the message ExpectEdit
    // is given.
    UINT input;
    const char* result;
    int caret;
};

void ExpectEdit(CMacAddressEdit& mac, UINT message, const EditCase& c) {
    mac.SetWindowText(c.text);
    mac.SetSel(c.start, c.end);
    // Sent straight to the control, with a repeat count of 1. No TranslateMessage runs, so a key
    // press doesn't also produce a character and the two paths are tested apart.
    mac.SendMessage(message, c.input, 1);
    int start = -1, end = -1;
    mac.GetSel(start, end);
    EXPECT_EQ(mac.GetWindowTextString(), c.result) << c.text << " [" << c.start << "," << c.end << "] " << c.input;
    EXPECT_EQ(start, c.caret) << c.text << " [" << c.start << "," << c.end << "] " << c.input;
    // The end equals the start, so no selection remains after the edit.
    EXPECT_EQ(end, c.caret);
}

// The text keeps its 17 places: a deleted digit becomes 0 and a colon is stepped over. Backspace
// at 1 clears the digit before it and moves to 0; at 3 it meets a colon and just moves to 2. A
// selection from 1 to 5 covers "2:34", which becomes "0:00". An empty field is reset to zeros
// before the key takes effect.
TEST_F(ListControlTest, DeleteAndBackspaceWriteZerosAndKeepColons) {
    const char* mac = "12:34:56:78:9A:BC";
    const EditCase cases[] = {
        {mac, 1, 1, VK_BACK, "02:34:56:78:9A:BC", 0},
        {mac, 0, 0, VK_BACK, mac, 0},
        {mac, 3, 3, VK_BACK, mac, 2},
        {mac, 2, 2, VK_DELETE, mac, 3},
        {mac, 4, 4, VK_DELETE, "12:30:56:78:9A:BC", 5},
        {mac, 17, 17, VK_DELETE, mac, 17},
        {mac, 0, 17, VK_DELETE, "00:00:00:00:00:00", 0},
        {mac, 1, 5, VK_BACK, "10:00:56:78:9A:BC", 1},
        {"", 0, 0, VK_DELETE, "00:00:00:00:00:00", 1},
    };
    for (const auto& c : cases) ExpectEdit(dlg.mac, WM_KEYDOWN, c);
}

// A digit replaces the one at the caret, in capitals. After the second digit of a pair the caret
// skips the colon, from 1 to 3. Typing on the colon at 2 writes to place 3, and at 17 there is
// nothing left to overwrite. The '\b' character is dropped because backspace is handled as a key
// press.
TEST_F(ListControlTest, TypedHexDigitsOverwriteAndOthersAreDropped) {
    const char* zeros = "00:00:00:00:00:00";
    const EditCase cases[] = {
        {zeros, 0, 0, 'a', "A0:00:00:00:00:00", 1},
        {zeros, 1, 1, 'F', "0F:00:00:00:00:00", 3},
        {zeros, 2, 2, '7', "00:70:00:00:00:00", 3},
        {zeros, 16, 16, 'c', "00:00:00:00:00:0C", 17},
        {zeros, 17, 17, '1', zeros, 17},
        {zeros, 0, 0, 'g', zeros, 0},
        {zeros, 0, 0, ':', zeros, 0},
        {zeros, 0, 0, '\b', zeros, 0},
        {"", 0, 0, '5', "50:00:00:00:00:00", 1},  // an empty field is reset first
        {"", 0, 0, 'x', "00:00:00:00:00:00", 0},
    };
    for (const auto& c : cases) ExpectEdit(dlg.mac, WM_CHAR, c);
}

}  // namespace
