// A page with a rule list and a switch, in the real frame against one
// emulated device: its busy timers, its style calls, the call journal, and
// the operator's clicks.
#pragma once

#include "PageWindowFixture.h"

#include <algorithm>
#include <functional>

#include "GridListCtrl.h"
#include "WindowPlacement.h"

using Lines = std::vector<std::string>;

class ListPageFixture : public PageWindowFixture {
protected:
    // The page the view keeps at the member, its control id and its list.
    ListPageFixture(const char* device, CTopPageDlg* CZRX4410View::*member, UINT controlId)
        : PageWindowFixture(device), m_member(member), m_controlId(controlId) {}

    void SetUp() override {
        PageWindowFixture::SetUp();
        page = ViewPage(m_member);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(page->GetDlgCtrlID(), static_cast<int>(m_controlId));
    }

    // The page is the view's row with its dialog, in the table's order (by
    // control id).
    void ExpectViewRow(UINT dialogId) const {
        const CZRX4410View::PageRow* row = CZRX4410View::GetPageTable();
        while (row->pfnNewPage && row->nControlId != m_controlId) ++row;
        ASSERT_NE(row->pfnNewPage, nullptr);
        EXPECT_EQ(row->nDialogId, dialogId);
        EXPECT_EQ(row->pPage, m_member);
        for (const CZRX4410View::PageRow* r = CZRX4410View::GetPageTable(); r->pfnNewPage; ++r) {
            if (r < row) EXPECT_LT(r->nControlId, m_controlId) << "rows in the table's order";
            if (r > row) EXPECT_GT(r->nControlId, m_controlId) << "rows in the table's order";
        }
    }
    // The page at the size; its client size.
    CSize Resize(CSize size) const {
        page->MoveWindow(0, 20, size.cx, size.cy);
        CRect client;
        page->GetClientRect(&client);
        return client.Size();
    }
    // A control's place in the page's client area.
    CRect PlaceOf(CWnd* control) const { return ChildRectIn(*page, *control); }
    // A value of the device's tree.
    void Set(const std::string& path, const std::string& value) {
        ASSERT_TRUE(apEmuSetValue(m_device, path.c_str(), value.c_str())) << path;
    }

    // Shows the page (it reads the device), with the read's busy period;
    // then ends the busy state.
    void Show(UINT readPeriodMs) {
        timers.Clear();
        Reshow(page);
        ASSERT_EQ(PagePeriods(), std::vector<UINT>{readPeriodMs}) << "the read's busy state";
        EndBusy();
    }
    void EndBusy() {
        page->SendMessage(WM_TIMER, 1);
        timers.Clear();
    }
    // Periods of timer 1 set on the page since the last clear.
    std::vector<UINT> PagePeriods() const {
        std::vector<UINT> periods;
        for (const testing_support::TimerSet& t : timers.Of(page))
            if (t.first == 1) periods.push_back(t.second);
        return periods;
    }
    // "MASK MODE" of the page's style calls.
    Lines Styles() const {
        const std::string object = std::to_string(reinterpret_cast<UINT_PTR>(page->m_hDeviceObj)) + " ";
        Lines out;
        for (const std::string& line : testing_support::JournalLines(apEmuStyleJournal))
            if (line.rfind(object, 0) == 0) out.push_back(line.substr(object.size()));
        return out;
    }
    Lines Calls() const { return testing_support::JournalLines(apEmuCallJournal); }
    int CallCount(const char* name) const {
        const Lines calls = Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    void ExpectIdle() const {
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_EQ(frame->m_bBusy, 0);
    }
    void ExpectBusy() const {
        EXPECT_FALSE(frame->IsWindowEnabled());
        EXPECT_EQ(frame->m_bBusy, 1);
    }
    // The caption of a box that names none.
    static std::string DefaultCaption() {
        CWinApp* app = AfxGetApp();
        return app && app->m_pszAppName ? app->m_pszAppName : "ZRX4410";
    }
    static std::string LibraryMessage(int code) {
        char text[256] = {0};
        apSnmpGetErrorMsg(code, text);
        return text;
    }

    // Controls of a dialog: the page or one of its panels.
    static bool Enabled(CWnd* dialog, int id) { return dialog->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The operator picks an entry of a drop-down list.
    static void Select(CWnd* dialog, int comboId, int index) {
        CWnd* combo = dialog->GetDlgItem(comboId);
        combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->m_hWnd));
    }
    static int Selection(CWnd* dialog, int comboId) {
        return static_cast<int>(dialog->GetDlgItem(comboId)->SendMessage(CB_GETCURSEL));
    }
    static Lines ComboTexts(CWnd* dialog, int comboId) {
        auto* combo = static_cast<CComboBox*>(dialog->GetDlgItem(comboId));
        Lines texts;
        for (int i = 0; i < combo->GetCount(); ++i) texts.emplace_back(combo->GetLBTextString(i).GetString());
        return texts;
    }
    // The operator clicks a check box or radio button.
    static void Toggle(CWnd* dialog, int id) { dialog->GetDlgItem(id)->SendMessage(BM_CLICK); }
    static int FocusId() {
        HWND focus = ::GetFocus();
        return focus ? ::GetDlgCtrlID(focus) : 0;
    }

    static Lines Headings(CListCtrl& list) {
        Lines headings;
        for (int i = 0;; ++i) {
            char text[64] = {0};
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            if (!list.GetColumn(i, &column)) break;
            headings.emplace_back(text);
        }
        return headings;
    }
    static Lines Row(CListCtrl& list, int row, int columns) {
        Lines cells;
        for (int column = 0; column < columns; ++column) cells.emplace_back(list.GetItemText(row, column).GetString());
        return cells;
    }
    static std::vector<bool> Checks(CListCtrl& list) {
        std::vector<bool> checks;
        for (int row = 0; row < list.GetItemCount(); ++row) checks.push_back(list.GetCheck(row) != FALSE);
        return checks;
    }
    // A click on a cell icon of the list, as the list reports it to the page.
    void ClickIcon(int column, int row) { page->SendMessage(WM_LIST_ICON_CLICKED, column, row); }
    // A click on a row's Delete icon, the question answered with the reply.
    void AnswerDelete(int column, int row, int reply) {
        boxes.clear();
        boxTypes.clear();
        replies = {reply};
        ClickIcon(column, row);
        ASSERT_EQ(boxes, Lines{"Are you sure that you want to delete this entry ?"});
        EXPECT_EQ(boxTypes[0], static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
    }

    CTopPageDlg* page = nullptr;

private:
    CTopPageDlg* CZRX4410View::*m_member;
    UINT m_controlId;
};
