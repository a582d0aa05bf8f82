// Every page that the view creates, in the real frame at its own size and
// against an emulated device: each shown control lies within the page, or
// within the part that the page's scroll bars reach.
#include "PageWindowFixture.h"

#include <string>
#include <vector>

#include "AdminSettingsDlg.h"
#include "PageScroller.h"

namespace {

const char kDevice[] = "127.0.0.44";

// A control's rectangle in the page's client coordinates.
CRect RectIn(CWnd& page, HWND control) {
    CRect rect;
    ::GetWindowRect(control, &rect);
    page.ScreenToClient(&rect);
    return rect;
}

// The shown controls of a window and of its shown children, depth first.
void CollectShown(HWND parent, std::vector<HWND>& controls) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!(::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
        controls.push_back(child);
        CollectShown(child, controls);
    }
}

// A group box's frame is drawing, not a control to reach: only its caption
// at the top left is checked.
bool IsGroupBox(HWND control) {
    char kind[16] = {0};
    ::GetClassNameA(control, kind, sizeof kind);
    return !lstrcmpiA(kind, "Button") && (::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

std::string Describe(HWND control) {
    char text[128] = {0}, kind[64] = {0};
    ::GetWindowTextA(control, text, sizeof text);
    ::GetClassNameA(control, kind, sizeof kind);
    return std::string(kind) + " " + std::to_string(::GetDlgCtrlID(control)) + " \"" + text + "\"";
}

class ViewPagesTest : public PageWindowFixture {
protected:
    ViewPagesTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        frame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    void ShowOnly(CTopPageDlg* page) {
        for (const CZRX4410View::PageRow* row = CZRX4410View::GetPageTable(); row->pfnNewPage; ++row) {
            CTopPageDlg* other = g_pView->*row->pPage;
            if (other && other != page && other->m_hWnd) other->ShowWindow(SW_HIDE);
        }
        Reshow(page);
        FinishRequests();
        for (int i = 0; i < 40; ++i) {
            page->SendMessage(WM_VSCROLL, SB_LINEUP);
            page->SendMessage(WM_HSCROLL, SB_LINEUP);
        }
    }
    // Every shown control within the extent that the page or its scroll
    // bars show.
    void ExpectReachable(CTopPageDlg* page) {
        CRect client;
        page->GetClientRect(&client);
        const CPageScroller& scroller = *page->m_pScroller;
        const int width = scroller.PageWidth() > 0 ? scroller.ContentWidth() : client.Width();
        const int height = scroller.PageHeight() > 0 ? scroller.ContentHeight() : client.Height();
        std::vector<HWND> controls;
        CollectShown(page->m_hWnd, controls);
        ASSERT_FALSE(controls.empty());
        for (HWND control : controls) {
            const CRect rect = RectIn(*page, control);
            EXPECT_GE(rect.left, 0) << Describe(control);
            EXPECT_GE(rect.top, 0) << Describe(control);
            if (IsGroupBox(control)) continue;
            EXPECT_LE(rect.right, width) << Describe(control);
            EXPECT_LE(rect.bottom, height) << Describe(control);
        }
    }
};

TEST_F(ViewPagesTest, EveryControlOfEveryPageCanBeReached) {
    int pages = 0;
    for (const CZRX4410View::PageRow* row = CZRX4410View::GetPageTable(); row->pfnNewPage; ++row) {
        CTopPageDlg* page = ViewPage(row->pPage);
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE(testing::Message() << "page 0x" << std::hex << row->nControlId);
        ShowOnly(page);
        ExpectReachable(page);
        ++pages;
    }
    EXPECT_GE(pages, 8);
}

TEST_F(ViewPagesTest, TheAdministrationPageReachesItsSaveButtonWithEveryPanelOpen) {
    auto* page = static_cast<CModelAdminSettingsDlg*>(ViewPage(&CZRX4410View::m_pAdministrationPage));
    ShowOnly(page);
    for (int index = 1; index <= CModelAdminSettingsDlg::kShownPanels; ++index) page->OnPanelToggled(index, TRUE);
    ExpectReachable(page);
    CRect client;
    page->GetClientRect(&client);
    EXPECT_LE(RectIn(*page, page->m_btnSave.m_hWnd).right, client.right) << "no sideways scrolling needed";
}

}  // namespace
