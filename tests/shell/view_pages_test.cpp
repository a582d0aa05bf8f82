// Every page that the view creates, in the real frame at its own size and
// against an emulated device: each shown control lies within the page, or
// within the part that the page's scroll bars reach.
#include "PageWindowFixture.h"

#include <string>
#include <vector>

#include "AdminSettingsDlg.h"
#include "PageScroller.h"
#include "ScrollBarPicture.h"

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

// A window's non-client area as the screen shows it: the window's pixels with
// its client area blanked.
std::vector<DWORD> NonClientPixels(HWND window) {
    CRect outer, client;
    ::GetWindowRect(window, &outer);
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    client.OffsetRect(-outer.left, -outer.top);
    return testing_support::PixelsDrawnBy(outer.Width(), outer.Height(), [&](HDC memory) {
        HDC screen = ::GetWindowDC(window);
        ::BitBlt(memory, 0, 0, outer.Width(), outer.Height(), screen, 0, 0, SRCCOPY);
        ::ReleaseDC(window, screen);
        ::PatBlt(memory, client.left, client.top, client.Width(), client.Height(), BLACKNESS);
    });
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

// A page's disabled scroll bars are painted by the system once and then from
// their kept picture: whatever comes, the screen shows the bars as the
// system paints them for the page's present size and state.
TEST_F(ViewPagesTest, KeptScrollBarPicturesShowWhatTheSystemPaints) {
    ::SetCursorPos(0, 0);
    CTopPageDlg* page = ViewPage(&CZRX4410View::m_pAdministrationPage);
    ASSERT_NE(page, nullptr);
    ShowOnly(page);
    CScrollBarPicture& picture = *page->m_pScrollBarPicture;
    auto paint = [&] {
        page->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        return NonClientPixels(page->m_hWnd);
    };
    // The system's own painting of the present look.
    auto painted = [&] {
        picture.Drop();
        return paint();
    };
    const DWORD style = page->GetStyle();
    ASSERT_TRUE((style & WS_VSCROLL) && (style & WS_HSCROLL)) << "the page shows both bars, disabled";

    const std::vector<DWORD> disabled = painted();
    EXPECT_EQ(picture.KeptCount(), 1u) << "the disabled bars are kept";
    EXPECT_TRUE(paint() == disabled) << "painted again from the kept picture";
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    FinishRequests();
    EXPECT_TRUE(paint() == disabled) << "shown again";

    CRect place;
    page->GetWindowRect(&place);
    page->SetWindowPos(nullptr, 0, 0, place.Width() - 120, place.Height() - 90, SWP_NOMOVE | SWP_NOZORDER);
    const std::vector<DWORD> smaller = paint();
    EXPECT_FALSE(smaller == disabled) << "a smaller page";
    EXPECT_TRUE(smaller == painted()) << "a smaller page";

    page->SetScrollSize(3000, 3000);
    page->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    const std::vector<DWORD> enabled = paint();
    EXPECT_FALSE(enabled == smaller);
    EXPECT_TRUE(enabled == painted()) << "enabled bars, scrolled";
    EXPECT_TRUE(paint() == enabled) << "enabled bars from their kept picture";

    // The mouse on a bar: the system draws it, and nothing is kept.
    SCROLLBARINFO vertical = {sizeof vertical};
    ASSERT_TRUE(::GetScrollBarInfo(page->m_hWnd, OBJID_VSCROLL, &vertical));
    ::SetCursorPos((vertical.rcScrollBar.left + vertical.rcScrollBar.right) / 2,
                   (vertical.rcScrollBar.top + vertical.rcScrollBar.bottom) / 2);
    testing_support::PumpFor(20);
    painted();
    EXPECT_EQ(picture.KeptCount(), 0u) << "a bar under the mouse is drawn each time";
    ::SetCursorPos(0, 0);
    testing_support::PumpFor(20);
    EXPECT_TRUE(paint() == painted()) << "the mouse gone again";

    picture.Drop();
    page->SetWindowPos(nullptr, 0, 0, place.Width(), place.Height(), SWP_NOMOVE | SWP_NOZORDER);
    page->SetScrollSize(10, 10);
    paint();
    const std::vector<DWORD> again = paint();
    EXPECT_EQ(picture.KeptCount(), 1u);
    EXPECT_TRUE(again == painted()) << "disabled again at the first size";
}

// The pages share their kept pictures: a page shown for the first time with
// the size and bar state of a page painted before shows that page's picture,
// and it is what the system paints for it.
TEST_F(ViewPagesTest, APageShownFirstShowsTheKeptPictureOfItsLook) {
    ::SetCursorPos(0, 0);
    auto repaint = [](CWnd* page) { page->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); };
    CTopPageDlg* admin = ViewPage(&CZRX4410View::m_pAdministrationPage);
    ASSERT_NE(admin, nullptr);
    ShowOnly(admin);
    CScrollBarPicture& picture = *admin->m_pScrollBarPicture;
    picture.Drop();
    repaint(admin);
    const std::vector<DWORD> adminBars = NonClientPixels(admin->m_hWnd);
    ASSERT_EQ(picture.KeptCount(), 1u);

    CTopPageDlg* client = ViewPage(&CZRX4410View::m_pClientInfoPage);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->m_pScrollBarPicture, &picture) << "one store for the pages";
    ShowOnly(client);
    repaint(client);
    const std::vector<DWORD> shown = NonClientPixels(client->m_hWnd);
    EXPECT_EQ(picture.KeptCount(), 1u) << "painted from the administration page's picture";
    EXPECT_TRUE(shown == adminBars);
    picture.Drop();
    repaint(client);
    EXPECT_TRUE(NonClientPixels(client->m_hWnd) == shown) << "the system paints the same";
    EXPECT_EQ(picture.KeptCount(), 1u);
}

}  // namespace
