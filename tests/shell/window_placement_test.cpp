// The placing helpers of the pages' layouts: a child window is moved, sized
// and shown as asked, and one that already stands so gets no move at all.
#include <gtest/gtest.h>

#include <functional>

#include "WindowPlacement.h"

namespace {

int g_moves = 0;  // WM_WINDOWPOSCHANGING of the child
WNDPROC g_staticProc = nullptr;

// Counts the message, then passes it on to the control's own procedure, so the child still moves
// and paints as usual. The counter and the saved procedure are globals because Windows calls this
// with no fixture pointer.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGING) ++g_moves;
    return CallWindowProcA(g_staticProc, hwnd, message, wParam, lParam);
}

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_parent, nullptr);
        HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 30, 40, 50, m_parent, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(child, nullptr);
        // The call returns the procedure it replaces, which CountingProc needs for every message
        // it forwards.
        g_staticProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
        m_child.Attach(child);
        g_moves = 0;
    }
    // Also runs when an ASSERT in SetUp failed, hence the handle checks. The child goes first,
    // because destroying the parent would destroy it too, and Detach takes the handle out of
    // m_child beforehand.
    void TearDown() override {
        if (m_child.m_hWnd) DestroyWindow(m_child.Detach());
        if (m_parent) DestroyWindow(m_parent);
    }
    // The parent is a borderless popup at (10, 10), so a child at (20, 30) sized 40 by 50 has the
    // screen rectangle (30, 40, 70, 90), which maps back to (20, 30, 60, 80).
    CRect ChildRect() const {
        CRect rect;
        ::GetWindowRect(m_child.m_hWnd, &rect);
        ::MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Reads the child's own style bit; IsWindowVisible would also depend on the parent being
    // shown.
    bool ChildVisible() const { return (::GetWindowLongA(m_child.m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }

    HWND m_parent = nullptr;
    CWnd m_child;
};

struct PlacementCase {
    const char* name;
    std::function<void(CWnd&)> place;
    CRect expected;  // in the parent
    bool moved;      // a move was sent
};

TEST_F(WindowPlacementTest, ChildIsPlacedAsAskedAndLeftAloneWhereItStands) {
    const PlacementCase cases[] = {
        {"move elsewhere", [](CWnd& w) { MoveWindowTo(w, 5, 6); }, CRect(5, 6, 45, 56), true},
        {"move to its place", [](CWnd& w) { MoveWindowTo(w, 20, 30); }, CRect(20, 30, 60, 80), false},
        {"size to another size", [](CWnd& w) { SizeWindowTo(w, 70, 10); }, CRect(20, 30, 90, 40), true},
        {"size to its size", [](CWnd& w) { SizeWindowTo(w, 40, 50); }, CRect(20, 30, 60, 80), false},
        {"place with another size only", [](CWnd& w) { PlaceWindow(w, 20, 30, 41, 50); }, CRect(20, 30, 61, 80), true},
        {"place elsewhere only", [](CWnd& w) { PlaceWindow(w, 21, 30, 40, 50); }, CRect(21, 30, 61, 80), true},
        {"place at its rectangle", [](CWnd& w) { PlaceWindow(w, 20, 30, 40, 50); }, CRect(20, 30, 60, 80), false},
        {"show elsewhere", [](CWnd& w) { ShowWindowAt(w, 0, 0); }, CRect(0, 0, 40, 50), true},
        {"show where it stands shown", [](CWnd& w) { ShowWindowAt(w, 20, 30); }, CRect(20, 30, 60, 80), false},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same rectangle. This call itself sends WM_WINDOWPOSCHANGING,
        // so the counter is zeroed only after it.
        ASSERT_TRUE(::SetWindowPos(m_child.m_hWnd, nullptr, 20, 30, 40, 50, SWP_NOZORDER | SWP_NOACTIVATE));
        g_moves = 0;
        c.place(m_child);
        EXPECT_EQ(ChildRect(), c.expected);
        // Only whether a move was sent matters, not how many messages it took.
        EXPECT_EQ(g_moves > 0, c.moved);
        EXPECT_TRUE(ChildVisible());
    }
}

// A hidden child at the place asked is still shown.
TEST_F(WindowPlacementTest, HiddenChildWhereItStandsIsShown) {
    m_child.ShowWindow(SW_HIDE);
    ASSERT_FALSE(ChildVisible());
    ShowWindowAt(m_child, 20, 30);
    EXPECT_TRUE(ChildVisible());
    EXPECT_EQ(ChildRect(), CRect(20, 30, 60, 80));
}

// Placing keeps a hidden child hidden.
TEST_F(WindowPlacementTest, MovesAndSizesKeepAHiddenChildHidden) {
    m_child.ShowWindow(SW_HIDE);
    MoveWindowTo(m_child, 1, 2);
    SizeWindowTo(m_child, 3, 4);
    EXPECT_FALSE(ChildVisible());
    // Moved to (1, 2), then sized 3 by 4: right is 1 + 3, bottom 2 + 4.
    EXPECT_EQ(ChildRect(), CRect(1, 2, 4, 6));
}

// A window that is no child takes screen places: it is always moved.
TEST_F(WindowPlacementTest, WindowThatIsNoChildIsAlwaysMoved) {
    CWnd parent;
    parent.Attach(m_parent);
    // The popup does stand at (10, 10) on the screen, so only its not being a child can make this
    // false.
    EXPECT_FALSE(IsChildAt(parent, 10, 10));
    MoveWindowTo(parent, 12, 14);
    CRect rect;
    ::GetWindowRect(m_parent, &rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(12, 14));
    // Releases the handle before the local wrapper is destroyed, since TearDown still has to
    // destroy the window through m_parent.
    parent.Detach();
}

}  // namespace
