// When the view's pages come to exist, in the real frame against an emulated
// device: the window opens with the first page shown only; a page's first
// selection, or a frame command that reaches it, creates it once, hidden and
// in its place, as a view that created every page at once had it.
#include "PageWindowFixture.h"

#include <string>
#include <vector>

#include "PageSelection.h"
#include "SystemDlg.h"

namespace {

const char kDevice[] = "127.0.0.46";
const UINT kHomePageId = 0x10001;

using Lines = std::vector<std::string>;

// The menu command of a page: its folder's first command plus its item.
UINT CommandOf(UINT pageId) {
    const UINT folderCommands[] = {ID_HOME_INFORMATION,  ID_BASIC_WIRELESS,     ID_ADVANCE_PERFORMANCE,
                                   ID_MAINTENANCE_ADMIN, ID_STATUS_DEVICE_INFO, ID_SYSTEM_SYSTEM};
    return folderCommands[(pageId >> 16) - 1] + (pageId & 0xFFFF) - 1;
}

class ViewPageCreationTest : public PageWindowFixture {
protected:
    ViewPageCreationTest() : PageWindowFixture(kDevice) {}
    void SetUp() override {
        PageWindowFixture::SetUp();
        // Shown as the host shows it: the menu's selections go to the
        // active view.
        PlugShow();
        testing_support::PumpFor(30);
        ASSERT_EQ(frame->GetActiveView(), g_pView);
        home = g_pView->m_pHomeInfoPage;
        FinishRequests();
        apEmuClearJournals();
    }
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The view's child windows with the control id.
    static int ChildrenWithId(UINT id) {
        int count = 0;
        for (HWND child = ::GetWindow(g_pView->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (static_cast<UINT>(::GetDlgCtrlID(child)) == id) ++count;
        return count;
    }
    // Where every page lies: below the caption strip, over the rest of the view.
    static void ExpectInPagePlace(CWnd* page) {
        CRect view, place;
        g_pView->GetClientRect(&view);
        page->GetWindowRect(&place);
        g_pView->ScreenToClient(&place);
        EXPECT_EQ(place, CRect(0, 20, view.right, view.bottom));
    }
    static bool Visible(CWnd* page) { return (page->GetStyle() & WS_VISIBLE) != 0; }
    // A configuration command run from the menu before the System page was
    // ever shown: the page is created hidden for it, and it runs as the
    // page's own button does.
    void ExpectCommandRunsThroughANewSystemPage(UINT command, const char* confirm, const char* sent) {
        ASSERT_EQ(g_pView->m_pSystemPage, nullptr);
        replies.push_back(IDCANCEL);
        Command(command);
        auto* system = static_cast<CSystemDlg*>(g_pView->m_pSystemPage);
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->m_hWnd, nullptr);
        EXPECT_EQ(system->GetDlgCtrlID(), 0x60001);
        EXPECT_FALSE(Visible(system));
        ExpectInPagePlace(system);
        EXPECT_EQ(g_pView->m_pCurrentPage, home) << "the page shown stays";
        EXPECT_EQ(boxes, Lines{confirm});
        EXPECT_TRUE(Commands().empty()) << "cancelled";

        boxes.clear();
        Command(command);
        FinishRequests();
        EXPECT_EQ(boxes, Lines{confirm});
        EXPECT_EQ(Commands(), Lines{sent});
        EXPECT_EQ(g_pView->m_pSystemPage, system) << "created once";
        EXPECT_EQ(ChildrenWithId(0x60001), 1);
        EXPECT_FALSE(Visible(system));
    }

    CTopPageDlg* home = nullptr;
};

TEST_F(ViewPageCreationTest, TheWindowOpensWithTheFirstPageShownOnly) {
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(g_pView->m_pCurrentPage, home);
    EXPECT_TRUE(Visible(home));
    ExpectInPagePlace(home);
    int rows = 0;
    for (const CZRX4410View::PageRow* row = CZRX4410View::GetPageTable(); row->pfnNewPage; ++row, ++rows) {
        SCOPED_TRACE(testing::Message() << "page 0x" << std::hex << row->nControlId);
        const bool first = row->nControlId == kHomePageId;
        EXPECT_EQ(g_pView->*row->pPage != nullptr, first);
        EXPECT_EQ(ChildrenWithId(row->nControlId), first ? 1 : 0);
    }
    EXPECT_GT(rows, 1);
}

TEST_F(ViewPageCreationTest, AFirstSelectionCreatesThePageOnceAndEveryShowReadsIt) {
    for (const CZRX4410View::PageRow* row = CZRX4410View::GetPageTable(); row->pfnNewPage; ++row) {
        if (row->nControlId == kHomePageId) continue;
        SCOPED_TRACE(testing::Message() << "page 0x" << std::hex << row->nControlId);
        Command(CommandOf(row->nControlId));
        CTopPageDlg* page = g_pView->*row->pPage;
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        EXPECT_EQ(static_cast<UINT>(page->GetDlgCtrlID()), row->nControlId);
        EXPECT_EQ(g_pView->m_pCurrentPage, page);
        EXPECT_TRUE(Visible(page));
        EXPECT_FALSE(Visible(home));
        ExpectInPagePlace(page);
        EXPECT_GT(apEmuPendingCount(), 0) << "the first show reads the device";
        FinishRequests();

        const HWND window = page->m_hWnd;
        Command(ID_HOME_INFORMATION);
        EXPECT_FALSE(Visible(page)) << "hidden, kept";
        FinishRequests();
        Command(CommandOf(row->nControlId));
        EXPECT_EQ(g_pView->*row->pPage, page) << "the same page again";
        EXPECT_EQ(page->m_hWnd, window);
        EXPECT_EQ(ChildrenWithId(row->nControlId), 1);
        EXPECT_TRUE(Visible(page));
        EXPECT_GT(apEmuPendingCount(), 0) << "a later show reads it again";
        FinishRequests();
        Command(ID_HOME_INFORMATION);
        FinishRequests();
    }
}

// A page created on its first selection goes through the view's sizes as a
// page created with the window did, so it ends with the same scroll bars: a
// bar once shown stays, disabled, when the content fits. The bars are those
// the pages showed when the view created every page with the window.
TEST_F(ViewPageCreationTest, APageCreatedLaterShowsTheScrollBarsOfAPageCreatedWithTheWindow) {
    const struct {
        UINT pageId;
        bool horizontal;
        bool vertical;
    } cases[] = {
        {0x40004, true, true},    // Time and Date: content beyond the view's first size only
        {0x30007, false, true},   // QoS: its content is set when it is shown
        {0x40001, true, true},    // Administration
        {0x20002, false, false},  // LAN: no scrolled content
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page 0x" << std::hex << c.pageId);
        Command(CommandOf(c.pageId));
        FinishRequests();
        HWND page = ::GetDlgItem(g_pView->m_hWnd, static_cast<int>(c.pageId));
        ASSERT_NE(page, nullptr);
        const LONG style = ::GetWindowLongA(page, GWL_STYLE);
        EXPECT_EQ((style & WS_HSCROLL) != 0, c.horizontal);
        EXPECT_EQ((style & WS_VSCROLL) != 0, c.vertical);
    }
}

TEST_F(ViewPageCreationTest, APageTakenBeforeItsSelectionIsTheOneTheSelectionShows) {
    CTopPageDlg* lan = g_pView->GetPage(&CZRX4410View::m_pLanPage);
    ASSERT_NE(lan, nullptr);
    ASSERT_NE(lan->m_hWnd, nullptr);
    EXPECT_EQ(lan->GetDlgCtrlID(), 0x20002);
    EXPECT_FALSE(Visible(lan));
    ExpectInPagePlace(lan);
    EXPECT_EQ(g_pView->m_pCurrentPage, home);
    EXPECT_EQ(g_pView->m_wndCaption.GetWindowTextString(), "System Information");
    EXPECT_EQ(apEmuPendingCount(), 0) << "a hidden page reads nothing";
    EXPECT_EQ(g_pView->GetPage(&CZRX4410View::m_pLanPage), lan);

    PageSelection selection(1, 1, "LAN");
    g_pView->OnUpdate(nullptr, kHintSelectPage, &selection);
    EXPECT_EQ(g_pView->m_pCurrentPage, lan);
    EXPECT_TRUE(Visible(lan));
    EXPECT_EQ(ChildrenWithId(0x20002), 1);
    EXPECT_EQ(g_pView->m_wndCaption.GetWindowTextString(), "LAN");
}

TEST_F(ViewPageCreationTest, SaveAndActiveRunsThroughTheSystemPageBeforeItIsShown) {
    ExpectCommandRunsThroughANewSystemPage(ID_CONFIG_SAVE_ACTIVE, "Device will Save and active, continue?",
                                           "save and activate");
    auto* system = static_cast<CSystemDlg*>(g_pView->m_pSystemPage);
    EXPECT_EQ(system->m_bActivating, 1);
    system->SendMessage(WM_TIMER, CSystemDlg::kWaitTimer);
    EXPECT_EQ(system->m_bActivating, 0);
}

TEST_F(ViewPageCreationTest, DiscardChangesRunsThroughTheSystemPageBeforeItIsShown) {
    ExpectCommandRunsThroughANewSystemPage(ID_CONFIG_DISCARD,
                                           "All of your changes will be discarded and device will reboot continue?",
                                           "discard changes");
    auto* system = static_cast<CSystemDlg*>(g_pView->m_pSystemPage);
    system->SendMessage(WM_TIMER, CSystemDlg::kRestartTimer);
    FinishRequests();
    EXPECT_EQ(Commands(), (Lines{"discard changes", "restart"}));
    system->SendMessage(WM_TIMER, CSystemDlg::kWaitTimer);
}

TEST_F(ViewPageCreationTest, SaveAndActiveLeavesAnAPArrayPageNeverShownUncreated) {
    replies.push_back(IDOK);
    Command(ID_CONFIG_SAVE_ACTIVE);
    FinishRequests();
    EXPECT_EQ(g_pView->m_pApArrayPage, nullptr) << "not shown, so not refreshed";
    EXPECT_EQ(apEmuPendingCount(), 0);
    static_cast<CSystemDlg*>(g_pView->m_pSystemPage)->SendMessage(WM_TIMER, CSystemDlg::kWaitTimer);
}

TEST_F(ViewPageCreationTest, ClosingDestroysTheCreatedPages) {
    Command(CommandOf(0x20002));
    FinishRequests();
    ASSERT_NE(g_pView->m_pLanPage, nullptr);
    const HWND lan = g_pView->m_pLanPage->m_hWnd;
    const HWND first = home->m_hWnd;
    Command(ID_HOME_CLOSE);
    frame = nullptr;  // gone with its window
    EXPECT_FALSE(::IsWindow(lan));
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(g_pView, nullptr);
}

}  // namespace
