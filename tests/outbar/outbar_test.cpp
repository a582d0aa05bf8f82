// The outlook-bar kit: folders and items, the owner's say in folder changes,
// item clicks, scrolling, the icon views, in-place renaming and painting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "XTEditItem.h"
#include "XTOutBarCtrl.h"

namespace {

// One notification, copied field by field out of the XT_OUTBAR_INFO, so tests can compare it
// without depending on how long the bar keeps that structure. The text is built from lpszText,
// which must therefore not be null.
struct Notice {
    UINT code;
    int folder;
    int index;
    std::string text;
    // Tested only against zero, so any nonzero value counts as a folder notice.
    int isFolder;
};

// The owner: records every notification and answers as the test says.
class Owner : public CWnd {
public:
    std::vector<Notice> notices;
    // Starts as consent. A test sets 0 to refuse, and the value then applies to each later notice
    // until it is set again.
    LRESULT answer = 1;
    // The message carries the notice code in wParam and a pointer in lParam that is cast
    // unchecked. Tests read notices right after an action without pumping messages, so the
    // notification must arrive before that action returns.
    LRESULT OnBarNotify(WPARAM code, LPARAM lParam) {
        auto* info = reinterpret_cast<XT_OUTBAR_INFO*>(lParam);
        notices.push_back({static_cast<UINT>(code), info->nFolder, info->nIndex, info->lpszText, info->bFolder});
        return answer;
    }
    DECLARE_MESSAGE_MAP()
};

// Routes the bar's message to OnBarNotify. Without this entry the notices list would stay empty.
BEGIN_MESSAGE_MAP(Owner, CWnd)
    ON_MESSAGE(XTWM_OUTBAR_NOTIFY, OnBarNotify)
END_MESSAGE_MAP()

const COLORREF kBack = RGB(58, 110, 165);

// Each test starts with Home selected and three folders holding 1, 3 and 10 items.
class OutBarTest : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp at once and gtest then skips the test body, so no test
    // runs against a bar without a window.
    void SetUp() override {
        // The owner is visible because the painting test reads update regions, and Windows keeps
        // none for a child whose parent is hidden.
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 20, 20, 160, 420, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 400), &owner, 100, 0xFC));
        images.Create(32, 32, ILC_COLOR16 | ILC_MASK, 2, 1);
        // A stock system icon, so the test needs no resource of its own. It becomes image 0, the
        // one the fixture's items use.
        images.Add(::LoadIconA(nullptr, IDI_APPLICATION));
        bar.SetImageList(&images, OBS_XT_LARGEICON);
        bar.SetBackColor(kBack);
        bar.SetOwner(&owner);
        // The data is the folder count before the addition, so Home gets 0, Basic 1 and Advanced
        // 2.
        for (const char* name : {"Home", "Basic", "Advanced"}) bar.AddFolder(name, static_cast<DWORD>(bar.GetFolderCount()));
        // Position -1 appends, which keeps the items in the order they are listed.
        bar.InsertItem(0, -1, "Information", 0, 0);
        for (const char* name : {"Wireless", "LAN", "IPv6"}) bar.InsertItem(1, -1, name, 0, 0);
        // More large items than the 400-pixel bar can show; the scrolling test depends on that.
        for (int i = 0; i < 10; ++i) bar.InsertItem(2, -1, ("Item " + std::to_string(i)).c_str(), 0, 0);
    }
    void TearDown() override {
        bar.DestroyWindow();
        owner.DestroyWindow();
    }
    // The point is in the bar's client coordinates. SendMessage runs both handlers before it
    // returns, so the result can be checked straight away.
    void Click(CPoint at) {
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    // A failed ASSERT leaves only this helper and the calling test goes on, so callers check the
    // resulting selection or notices themselves.
    void ClickFolder(int folder) {
        CRect r;
        ASSERT_TRUE(bar.GetFolderRect(folder, r));
        Click(r.CenterPoint());
    }
    // The index counts within the selected folder. If the bar gives no icon rectangle for the
    // item, the test fails and no click is sent.
    void ClickItem(int item) {
        CRect r;
        ASSERT_TRUE(bar.GetIconRect(item, r));
        Click(r.CenterPoint());
    }
    Owner owner;
    CXTOutBarCtrl bar;
    // The bar hands back this very address, so the list has to outlive the bar's window. TearDown
    // destroys that window before the members go.
    CImageList images;
};

TEST_F(OutBarTest, FoldersAndItemsInTheirOrder) {
    ASSERT_EQ(bar.GetFolderCount(), 3);
    EXPECT_EQ(bar.GetFolderText(2), "Advanced");
    EXPECT_EQ(bar.GetFolderData(1), 1u);
    EXPECT_EQ(bar.GetItemCount(1), 3);
    EXPECT_EQ(bar.GetItemText(2, 1), "IPv6");
    EXPECT_EQ(bar.GetItemImage(2, 1), 0);
    // Inserting at 1 returns the new item's index and moves LAN from 1 to 2.
    EXPECT_EQ(bar.InsertItem(1, 1, "Inserted"), 1);
    EXPECT_EQ(bar.GetItemText(1, 1), "Inserted");
    EXPECT_EQ(bar.GetItemText(2, 1), "LAN");
    // Folder 7 does not exist, so nothing is inserted and the result is -1.
    EXPECT_EQ(bar.InsertItem(7, 0, "nowhere"), -1);
    EXPECT_EQ(bar.GetSelFolder(), 0);
    EXPECT_EQ(bar.GetItemText(0), "Information") << "-1: the selected folder";
    EXPECT_EQ(bar.GetFlag(), 0xFCu);
    EXPECT_EQ(bar.GetBackColor(), kBack);
    EXPECT_EQ(bar.GetImageList(OBS_XT_LARGEICON), &images);
    EXPECT_EQ(bar.GetImageList(OBS_XT_SMALLICON), nullptr);
}

TEST_F(OutBarTest, TheOwnerDecidesAFolderChange) {
    owner.answer = 0;
    EXPECT_FALSE(bar.SetSelFolder(1));
    EXPECT_EQ(bar.GetSelFolder(), 0) << "refused";
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_EQ(owner.notices[0].code, static_cast<UINT>(OBN_XT_FOLDERCHANGE));
    // The owner is asked before anything changes, so the notice names the folder wanted, 1, while
    // 0 is still selected.
    EXPECT_EQ(owner.notices[0].folder, 1);
    EXPECT_EQ(owner.notices[0].text, "Basic");
    EXPECT_NE(owner.notices[0].isFolder, 0);

    owner.answer = 1;
    EXPECT_TRUE(bar.SetSelFolder(1));
    EXPECT_EQ(bar.GetSelFolder(), 1);
    EXPECT_FALSE(bar.SetSelFolder(9));
    EXPECT_EQ(owner.notices.size(), 2u) << "no notice for a folder that does not exist";
}

TEST_F(OutBarTest, FolderButtonsAndItemsAreClickable) {
    ClickFolder(1);
    EXPECT_EQ(bar.GetSelFolder(), 1);
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_EQ(owner.notices[0].code, static_cast<UINT>(OBN_XT_FOLDERCHANGE));

    // The folders below the selected one sit at the bottom.
    CRect basic, advanced, client;
    bar.GetClientRect(&client);
    bar.GetFolderRect(1, basic);
    bar.GetFolderRect(2, advanced);
    EXPECT_EQ(advanced.bottom, client.bottom);
    // The margin of 100 pixels shows that the item area lies between the two buttons; buttons
    // stacked directly under each other would fail this.
    EXPECT_GT(advanced.top, basic.bottom + 100);

    // Drops the folder change notice, so the count below covers the item click alone.
    owner.notices.clear();
    ClickItem(2);
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_EQ(owner.notices[0].code, static_cast<UINT>(OBN_XT_ITEMCLICK));
    EXPECT_EQ(owner.notices[0].folder, 1);
    EXPECT_EQ(owner.notices[0].index, 2);
    EXPECT_EQ(owner.notices[0].text, "IPv6");
    EXPECT_EQ(owner.notices[0].isFolder, 0);
    EXPECT_EQ(bar.GetSelItem(), 2);

    // Pressed on one item, released on another: no click.
    owner.notices.clear();
    CRect first, second;
    bar.GetIconRect(0, first);
    bar.GetIconRect(1, second);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y));
    // MK_LBUTTON tells the bar that the button is still held during the move, as in a real drag.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
    EXPECT_TRUE(owner.notices.empty());

    // The empty space below the items is no item.
    CRect last;
    bar.GetItemRect(2, last);
    Click(CPoint(last.CenterPoint().x, last.bottom + 20));
    EXPECT_TRUE(owner.notices.empty());
}

TEST_F(OutBarTest, ItemsThatDoNotFitScroll) {
    ClickFolder(2);
    ASSERT_EQ(bar.GetSelFolder(), 2);
    EXPECT_FALSE(bar.CanScrollUp());
    ASSERT_TRUE(bar.CanScrollDown()) << "ten large items do not fit";
    CRect down, up;
    ASSERT_TRUE(bar.GetScrollButtonRect(FALSE, down));
    // TRUE asks for the upper button. At the first item there is nothing above, so no rectangle is
    // given.
    EXPECT_FALSE(bar.GetScrollButtonRect(TRUE, up));
    CRect last;
    // An item outside the view has no rectangle, so callers must test the result before they use
    // the rectangle.
    EXPECT_FALSE(bar.GetItemRect(9, last));

    int index = -1;
    EXPECT_EQ(bar.HitTestEx(down.CenterPoint(), index), CXTOutBarCtrl::htDownScroll);
    // One click moves the list by one item, so the first visible index goes from 0 to 1.
    Click(down.CenterPoint());
    EXPECT_EQ(bar.GetFirstVisibleItem(), 1);
    EXPECT_TRUE(bar.GetScrollButtonRect(TRUE, up));
    EXPECT_FALSE(bar.GetItemRect(0, last)) << "scrolled away";

    bar.EnsureVisible(9);
    EXPECT_TRUE(bar.GetItemRect(9, last));
    CRect inside;
    bar.GetInsideRect(inside);
    // Checks the bottom edge, so an item that is only partly in view would not pass.
    EXPECT_LE(last.bottom, inside.bottom);
    EXPECT_FALSE(bar.CanScrollDown());

    // A positive delta means the wheel was turned away from the user, which scrolls up and leaves
    // items below the view again.
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_TRUE(bar.CanScrollDown());
    bar.EnsureVisible(0);
    EXPECT_EQ(bar.GetFirstVisibleItem(), 0);

    ClickFolder(0);
    EXPECT_EQ(bar.GetFirstVisibleItem(), 0) << "a new folder starts at its first item";
}

TEST_F(OutBarTest, SmallIconsMakeShorterItems) {
    ClickFolder(1);
    CRect large, small;
    bar.GetItemRect(0, large);
    bar.SetSmallIconView(TRUE);
    EXPECT_TRUE(bar.IsSmallIconView());
    bar.GetItemRect(0, small);
    EXPECT_LT(small.Height(), large.Height());
    CRect icon;
    bar.GetIconRect(0, icon);
    // The fixture sets no small image list, so the 16 pixels cannot come from one.
    EXPECT_EQ(icon.Width(), 16);
    bar.SetSmallIconView(FALSE);
    bar.GetIconRect(0, icon);
    EXPECT_EQ(icon.Width(), 32);
}

TEST_F(OutBarTest, RenamingAnItemAsksTheOwner) {
    ClickFolder(1);
    owner.notices.clear();
    // EditItem takes only an item index and works on the selected folder, which is why Basic is
    // clicked first.
    bar.EditItem(1);
    CXTEditItem* edit = bar.GetEditControl();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetWindowTextString(), "LAN");
    edit->SetWindowText("Local Network");
    // Return commits the text. The bar holds no edit control afterwards, so the edit pointer is
    // not used again.
    edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(bar.GetEditControl(), nullptr);
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_EQ(owner.notices[0].code, static_cast<UINT>(OBN_XT_ONLABELENDEDIT));
    EXPECT_EQ(owner.notices[0].folder, 1);
    EXPECT_EQ(owner.notices[0].index, 1);
    // The notice carries the proposed caption, which lets the owner judge it before the item takes
    // it.
    EXPECT_EQ(owner.notices[0].text, "Local Network");
    EXPECT_EQ(bar.GetItemText(1, 1), "Local Network");

    // Refused by the owner, or ended with Esc: the caption stays.
    owner.answer = 0;
    bar.EditItem(1);
    // The control is fetched anew because the earlier one ended with its edit.
    bar.GetEditControl()->SetWindowText("Other");
    bar.GetEditControl()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(bar.GetItemText(1, 1), "Local Network");
    // The owner would now agree, so an unchanged caption can only come from Esc, which does not
    // ask the owner at all.
    owner.answer = 1;
    owner.notices.clear();
    bar.EditItem(1);
    bar.GetEditControl()->SetWindowText("Other");
    bar.GetEditControl()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(owner.notices.empty());
    EXPECT_EQ(bar.GetItemText(1, 1), "Local Network");
}

TEST_F(OutBarTest, RenamingAFolder) {
    // The folder is named by index and need not be selected; Home still is.
    bar.EditFolder(2);
    ASSERT_NE(bar.GetEditControl(), nullptr);
    EXPECT_TRUE(bar.GetEditControl()->IsFolder());
    bar.GetEditControl()->SetWindowText("More");
    // Commits by a direct call instead of the Return key. The notice code differs from the one for
    // items.
    bar.GetEditControl()->EndEdit(TRUE);
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_EQ(owner.notices[0].code, static_cast<UINT>(OBN_XT_ONGROUPENDEDIT));
    EXPECT_EQ(owner.notices[0].folder, 2);
    EXPECT_EQ(bar.GetFolderText(2), "More");
}

// Draws into a bitmap through WM_PRINTCLIENT, so the pixels do not depend on what covers the
// window on the screen.
TEST_F(OutBarTest, PaintsFoldersAndItemsInTheirColours) {
    CRect client;
    bar.GetClientRect(&client);
    CClientDC screen(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // Made compatible with the screen, not with the memory DC: a new memory DC holds a monochrome
    // bitmap, and the colours would be lost.
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    // The previous bitmap goes back in before the DC and the bitmap are destroyed, since GDI does
    // not delete a bitmap that is still selected.
    HGDIOBJ old = memory.SelectObject(&bitmap);
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.m_hDC), PRF_CLIENT);
    CRect inside, folder, icon;
    bar.GetInsideRect(inside);
    bar.GetFolderRect(1, folder);
    bar.GetIconRect(0, icon);
    // Home has a single item at the top, so the lower left corner shows bare background.
    EXPECT_EQ(::GetPixel(memory, inside.left + 3, inside.bottom - 3), kBack) << "the background";
    EXPECT_EQ(::GetPixel(memory, folder.left + 5, folder.top + 3), ::GetSysColor(COLOR_3DFACE)) << "a folder button";
    // Counts pixels that differ from the background instead of comparing an exact picture, because
    // the stock icon looks different between Windows versions. A 32 by 32 icon has 1024 pixels, of
    // which over 50 must differ.
    int drawn = 0;
    for (int y = icon.top; y < icon.bottom; ++y)
        for (int x = icon.left; x < icon.right; ++x) drawn += ::GetPixel(memory, x, y) != kBack;
    EXPECT_GT(drawn, 50) << "the item's image";
    memory.SelectObject(old);

    // Hovering frames the icon.
    CPoint at = icon.CenterPoint();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    old = memory.SelectObject(&bitmap);
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.m_hDC), PRF_CLIENT);
    // Two pixels left of the icon lies outside its image, so the changed colour must come from the
    // frame.
    EXPECT_NE(::GetPixel(memory, icon.left - 2, icon.top + 5), kBack);
    memory.SelectObject(old);
}

// The part of the bar waiting to be painted (empty when none).
CRect WaitingToBePainted(const CWnd& wnd) {
    CRect update;
    // FALSE keeps the query from erasing the background, so asking does not disturb what is
    // waiting.
    if (!::GetUpdateRect(wnd.m_hWnd, &update, FALSE)) update.SetRectEmpty();
    return update;
}

TEST_F(OutBarTest, ChangesWaitToBePaintedWholeWhenShownOrAtOnce) {
    CRect client;
    bar.GetClientRect(&client);
    // Clears what SetUp left to be painted; otherwise the later checks could pass without any
    // change having asked for it.
    bar.UpdateWindow();
    ASSERT_TRUE(WaitingToBePainted(bar).IsRectEmpty());

    // Changed while hidden: the whole bar waits once it is shown.
    owner.ShowWindow(SW_HIDE);
    // Only the owner is hidden. The bar keeps its own visible style, so it cannot learn from that
    // style that it is off the screen.
    bar.AddFolder("More", 3);
    bar.InsertItem(1, -1, "Added", 0, 0);
    bar.SetSelFolder(1);
    bar.SetItemText(0, "Renamed", 1);
    bar.SetSmallIconView(TRUE);
    // Shows the owner without activating it, so the test does not take the focus.
    owner.ShowWindow(SW_SHOWNA);
    EXPECT_EQ(WaitingToBePainted(bar), client);
    bar.UpdateWindow();
    EXPECT_TRUE(WaitingToBePainted(bar).IsRectEmpty());

    // Changed while shown: the whole bar waits at once.
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The order matters: folder 1 and the small view are in force from the hidden part, so
    // selecting folder 2 and switching the small view off are real changes.
    const Change changes[] = {
        {"folder text", [&] { bar.SetFolderText(0, "Start"); }},
        {"item text", [&] { bar.SetItemText(1, "Other", 1); }},
        {"new item", [&] { bar.InsertItem(1, -1, "Last", 0, 0); }},
        {"new folder", [&] { bar.AddFolder("Extra", 4); }},
        {"folder", [&] { bar.SetSelFolder(2); }},
        {"view", [&] { bar.SetSmallIconView(FALSE); }},
        {"colour", [&] { bar.SetTextColor(RGB(1, 2, 3)); }},
        {"images", [&] { bar.SetImageList(&images, OBS_XT_SMALLICON); }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(WaitingToBePainted(bar), client) << change.what;
        // Empties the update region, so each change has to fill it by itself and cannot pass on
        // the previous one's.
        bar.UpdateWindow();
    }
}

}  // namespace
