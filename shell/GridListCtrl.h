// A report list that draws its own cells with grid lines, highlights a whole
// record (a first row with its continuation rows) and turns clicks on the
// icons of two click columns into WM_LIST_ICON_CLICKED to its parent.
#pragma once

#include <functional>

#include "FixedHeaderCtrl.h"
#include "afxcmn.h"

class CGridListCtrl : public CListCtrl {
public:
    // The line count of a row's first-column text: its line breaks plus one.
    static int LineCount(LPCTSTR text);
    // Highlighting and bottom grid line of a row, given each row's line count.
    typedef std::function<int(int row)> LineCountOf;
    static BOOL IsRowHighlighted(int row, int selected, int rowCount, const LineCountOf& lineCount);
    static BOOL HasBottomLine(int row, int rowCount, const LineCountOf& lineCount);

    // The columns whose cell icon sends WM_LIST_ICON_CLICKED; -1 for none.
    void SetClickColumns(int columnA, int columnB);
    BOOL IsClickColumn(int column) const;
    // The new row's index (its line count set from the text), -1 on failure.
    int InsertRecord(int row, LPCTSTR text);
    int InsertRecordWithImage(int row, LPCTSTR text, int image);
    // Raises the row's line count to the text's (never lowers it), then sets the cell.
    BOOL SetMultiLineItemText(int row, int column, LPCTSTR text);

    CFixedHeaderCtrl m_wndFixedHeader;

    static const COLORREF kGridColour = RGB(233, 233, 200);

protected:
    void PreSubclassWindow() override;
    virtual void TakeOverHeader();
    int LineCountOfRow(int row) const { return static_cast<int>(GetItemData(row)); }
    // A cell's bounds; column 0 ends at its own width.
    CRect CellBounds(int row, int column) const;
    // The cell under the cursor at the time of the current message.
    BOOL CellAtMessagePos(int& row, int& column, CPoint& point) const;
    void SendIconClicked(int column, int row);
    static void DrawGridLine(CDC* dc, int x1, int y1, int x2, int y2);
    // The text with its own line breaks, vertically centred in the rectangle.
    static void DrawCentredText(CDC* dc, const CString& text, const CRect& rect);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCustomDraw(NMHDR* nm, LRESULT* result);
    afx_msg void OnClick(NMHDR* nm, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    LRESULT DrawCell(NMLVCUSTOMDRAW* cd);
    void ClearRowImage(int row);

    int m_nSelectedRow = -1;
    int m_nClickColumnA = -1;
    int m_nClickColumnB = -1;
    BOOL m_bHeaderTakenOver = FALSE;
};
