// The main frame of the configuration window.
#include "MainFrm.h"

#include <cstdio>

#include "AboutDlg.h"
#include "DeviceHandles.h"
#include "HostSettings.h"
#include "IconImages.h"
#include "ModuleMessages.h"
#include "PageSelection.h"
#include "SystemDlg.h"
#include "WaitPumping.h"
#include "ZRX4410View.h"
#include "resource.h"

namespace {

const int kFrameWidth = 850;
const int kFrameHeight = 650;
const COLORREF kNavigationBack = RGB(58, 110, 165);
const COLORREF kNavigationText = RGB(255, 255, 255);
const DWORD kNavigationFlags = 0xFC;  // the kit's flags (edit, remove, add, drag)

// The navigation folders and their items with the menu command of each.
const char* const kFolders[] = {"Home", "Basic", "Advanced", "Maintenance", "Status", "System"};

struct NavigationItem {
    int nFolder;
    const char* caption;
    UINT nCommand;
};

// The rows of a folder must stand in the order of their command ids, and those ids must be
// consecutive: the menu handlers take an item's index as its id less the folder's first id. LAN,
// the second row of folder 1, therefore needs ID_BASIC_LAN to be ID_BASIC_WIRELESS + 1. The folder
// numbers are indexes into kFolders.
const NavigationItem kItems[] = {
    {0, "Information", ID_HOME_INFORMATION},
    {1, "Wireless", ID_BASIC_WIRELESS},
    {1, "LAN", ID_BASIC_LAN},
    {1, "IPv6", ID_BASIC_IPV6},
    {2, "Performance", ID_ADVANCE_PERFORMANCE},
    {2, "DHCP Server", ID_ADVANCE_DHCP_SERVER},
    {2, "Filters", ID_ADVANCE_FILTER},
    {2, "Multi-SSID", ID_ADVANCE_MULTI_SSID},
    {2, "Intrusion", ID_ADVANCE_INTRUSION},
    {2, "VLAN", ID_ADVANCE_VLAN},
    {2, "QoS", ID_ADVANCE_QOS},
    {2, "Schedule", ID_ADVANCE_SCHEDULE},
    {2, "AP Array", ID_ADVANCE_AP_ARRAY},
    {2, "ARP Spoofing Prevention", ID_ADVANCE_ARP},
    {3, "Admin", ID_MAINTENANCE_ADMIN},
    {3, "Firmware and SSL", ID_MAINTENANCE_FIRMWARE},
    {3, "Configuration File", ID_MAINTENANCE_CONFIG_FILE},
    {3, "Time and Date", ID_MAINTENANCE_TIME_DATE},
    {4, "Device Information", ID_STATUS_DEVICE_INFO},
    {4, "Client Information", ID_STATUS_CLIENT_INFO},
    {4, "WDS Information", ID_STATUS_WDS_INFO},
    {4, "Stats", ID_STATUS_STATS},
    {4, "Log", ID_STATUS_LOG},
    {5, "System", ID_SYSTEM_SYSTEM},
};

const UINT kIndicators[] = {ID_SEPARATOR};

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SETCURSOR()
    ON_WM_GETMINMAXINFO()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_NAVBAR_NOTIFY, OnNavBarNotify)
    ON_COMMAND(ID_HOME_INFORMATION, OnHomeInformation)
    ON_COMMAND_RANGE(ID_BASIC_WIRELESS, ID_BASIC_IPV6, OnBasicPage)
    ON_COMMAND_RANGE(ID_ADVANCE_PERFORMANCE, ID_ADVANCE_ARP, OnAdvancedPage)
    ON_COMMAND_RANGE(ID_MAINTENANCE_ADMIN, ID_MAINTENANCE_TIME_DATE, OnMaintenancePage)
    ON_COMMAND_RANGE(ID_STATUS_DEVICE_INFO, ID_STATUS_LOG, OnStatusPage)
    ON_COMMAND(ID_SYSTEM_SYSTEM, OnSystemSystem)
    ON_COMMAND(ID_CONFIG_SAVE_ACTIVE, OnConfigSaveActive)
    ON_COMMAND(ID_CONFIG_DISCARD, OnConfigDiscard)
    ON_COMMAND(ID_HOME_CLOSE, OnHomeClose)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_UPDATE_COMMAND_UI(ID_ADVANCE_ARP, OnUpdateAdvanceArp)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

// The texts are only stored here; OnUpdateAdvanceArp reads them each time the menu item's state is
// asked for.
void CMainFrame::SetApModes(CString band1, CString band2) {
    m_strApModeBand1 = band1;
    m_strApModeBand2 = band2;
}

// ---------------------------------------------------------------------------
// Creation

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.lpszName = g_strModelName;
    // Without FWS_ADDTOTITLE the framework does not add the document's title to the caption, which
    // stays the model name. A maximize box would be of no use on a window of fixed size.
    cs.style &= ~(WS_MAXIMIZEBOX | FWS_ADDTOTITLE);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    // The base call runs OnCreateClient, so the splitter, the navigation bar and the view exist
    // before the status bar is made. Returning -1 from here makes the creation of the window fail.
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    SetTitle(g_strModelName);
    SetWindowText(g_strModelName);
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 1)) return -1;
    SetIcon(LoadIconOfSize(AfxGetResourceHandle(), IDR_MAINFRAME, ::GetSystemMetrics(SM_CXSMICON)), FALSE);
    CenterWindow();
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    // A static splitter finds its panes by child id, so the bar must be its child and carry the id
    // of cell (0, 0) to become the left pane.
    m_wndOutBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), &m_wndSplitter,
                       m_wndSplitter.IdFromRowCol(0, 0), kNavigationFlags);
    if (!pContext ||
        !m_wndSplitter.CreateView(0, 1, pContext->m_pNewViewClass, CSize(100, 100), pContext)) {
        // Destroying the splitter takes the navigation bar, its child, along with it.
        m_wndSplitter.DestroyWindow();
        return FALSE;
    }
    m_wndOutBar.SetBackColor(kNavigationBack);
    m_wndOutBar.SetTextColor(kNavigationText);
    CRect client;
    GetClientRect(&client);
    // The navigation pane gets a seventh of the width, 120 pixels for a client area 840 wide, and
    // the view takes the rest. SetColumnInfo only stores the width; RecalcLayout applies it.
    m_wndSplitter.SetColumnInfo(0, client.Width() / 7, 0);
    m_wndSplitter.RecalcLayout();
    InitNavigationBar();
    return TRUE;
}

void CMainFrame::InitNavigationBar() {
    m_imageLarge.Create(32, 32, ILC_COLOR16 | ILC_MASK, 2, 1);
    m_imageSmall.Create(16, 16, ILC_COLOR16 | ILC_MASK, 2, 1);
    // Each size asked for is the size of its list, which AddIconPicture requires before it copies
    // stored icon bits instead of loading the icon.
    AddIconPicture(m_imageLarge, AfxGetResourceHandle(), IDI_NAVIGATION_ITEM, 32);
    AddIconPicture(m_imageSmall, AfxGetResourceHandle(), IDI_NAVIGATION_ITEM, 16);
    m_wndOutBar.SetImageList(&m_imageLarge, OBS_XT_LARGEICON);
    m_wndOutBar.SetImageList(&m_imageSmall, OBS_XT_SMALLICON);
    for (int folder = 0; folder < static_cast<int>(sizeof kFolders / sizeof kFolders[0]); ++folder)
        m_wndOutBar.AddFolder(kFolders[folder], static_cast<DWORD>(folder));
    // Index -1 appends, so the items take the order of kItems within their folder.
    for (const NavigationItem& item : kItems) m_wndOutBar.InsertItem(item.nFolder, -1, item.caption, 0, 0);
    m_wndOutBar.SetOwner(this);
    m_wndOutBar.SetSelFolder(0);
    // Set directly, so that the first item click has a right folder even if selecting folder 0
    // sends no notification.
    m_nCurrentFolder = 0;
}

// ---------------------------------------------------------------------------
// Page selection

void CMainFrame::SelectPage(int nFolder, int nItem, const CString& strCaption) {
    CDocument* doc = GetActiveDocument();
    if (!doc) return;
    // The selection lives on the stack. That is enough because UpdateAllViews calls the views
    // before it returns, but a view must copy what it wants to keep. The null sender means that no
    // view is left out.
    PageSelection selection(nFolder, nItem, strCaption);
    doc->UpdateAllViews(nullptr, kHintSelectPage, &selection);
}

void CMainFrame::SelectFromMenu(int nFolder, int nItem) {
    m_wndOutBar.SetSelFolder(nFolder);  // asks the frame (OBN_XT_FOLDERCHANGE)
    // The caption is read back from the bar, so a menu command and a click on the item hand the
    // view the same text.
    SelectPage(nFolder, nItem, m_wndOutBar.GetItemText(nItem, nFolder));
}

LRESULT CMainFrame::OnNavBarNotify(WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<XT_OUTBAR_INFO*>(lParam);
    switch (wParam) {
    case OBN_XT_ITEMCLICK:
        if (info) {
            // The folder of a clicked item is taken from m_nCurrentFolder, not from the
            // notification, and is written back into the caller's structure. It is right only as
            // long as every folder change has passed through the case below.
            info->nFolder = m_nCurrentFolder;
            SelectPage(info->nFolder, info->nIndex, info->lpszText);
        }
        break;
    case OBN_XT_FOLDERCHANGE:
        if (info && info->bFolder) m_nCurrentFolder = info->nFolder;
        break;
    default:
        break;
    }
    return 1;
}

void CMainFrame::OnHomeInformation() { SelectPage(0, 0, "Information"); }

// The message map sends only ids within the range, so the difference cannot be negative: the first
// id gives item 0, the third item 2. The three handlers below work the same way with their own
// folder and first id.
void CMainFrame::OnBasicPage(UINT nID) { SelectFromMenu(1, static_cast<int>(nID - ID_BASIC_WIRELESS)); }

void CMainFrame::OnAdvancedPage(UINT nID) { SelectFromMenu(2, static_cast<int>(nID - ID_ADVANCE_PERFORMANCE)); }

void CMainFrame::OnMaintenancePage(UINT nID) { SelectFromMenu(3, static_cast<int>(nID - ID_MAINTENANCE_ADMIN)); }

void CMainFrame::OnStatusPage(UINT nID) { SelectFromMenu(4, static_cast<int>(nID - ID_STATUS_DEVICE_INFO)); }

void CMainFrame::OnSystemSystem() {
    m_wndOutBar.SetSelFolder(5);
    SelectPage(5, 0, "System");
}

// ---------------------------------------------------------------------------
// Configuration commands, run by the System page

namespace {

const int kActivationPollUnits = 10;  // 100 ms

// The System page runs the commands whether it has been shown or not.
CSystemDlg* SystemPage() {
    return g_pView ? static_cast<CSystemDlg*>(g_pView->GetPage(&CZRX4410View::m_pSystemPage)) : nullptr;
}

// A page that was never selected is not shown.
CTopPageDlg* ApArrayPage() {
    CTopPageDlg* page = g_pView ? g_pView->m_pApArrayPage : nullptr;
    return page && page->m_hWnd ? page : nullptr;
}

bool Activating() {
    CSystemDlg* page = SystemPage();
    // Also false once the view or its page is gone, which ends the wait in OnConfigSaveActive.
    return page && page->m_bActivating;
}

}  // namespace

// The AP Array page, when it is shown, is read again once the activation
// is over. The pages are looked up again after every pumped message: the
// window may have gone meanwhile.
void CMainFrame::OnConfigSaveActive() {
    CSystemDlg* page = SystemPage();
    if (page && page->m_hWnd) page->SaveAndActivate();
    CTopPageDlg* apArray = ApArrayPage();
    // Tests the page's own visible style, which stays set while a parent window is hidden. A page
    // that is not shown needs no refresh, so the command returns without waiting.
    if (!apArray || !(apArray->GetStyle() & WS_VISIBLE)) return;  // not the page shown
    while (Activating())
        if (!SleepThenPumpOne(kActivationPollUnits)) return;
    // Looked up again because the pointer fetched before the loop may be stale after the pumped
    // messages.
    if ((apArray = ApArrayPage())) apArray->RefreshFromDevice();
}

void CMainFrame::OnConfigDiscard() {
    CSystemDlg* page = SystemPage();
    if (page && page->m_hWnd) page->DiscardChanges();
}

// ---------------------------------------------------------------------------
// Other commands

void CMainFrame::CloseWindowAndHost() {
    HWND hostParent = FindHostParentWindow();
    // Must come before the frame is destroyed: Windows passes activation on as the window goes,
    // and a disabled host window could not take it.
    if (hostParent) ::EnableWindow(hostParent, TRUE);
    DestroyWindow();  // the view and its pages go with the frame
}

// The base handler is not called, so the document is not asked whether the frame may close; the
// close box and the Close command do the same.
void CMainFrame::OnClose() { CloseWindowAndHost(); }

void CMainFrame::OnHomeClose() { CloseWindowAndHost(); }

void CMainFrame::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CMainFrame::OnUpdateAdvanceArp(CCmdUI* pCmdUI) {
    std::printf("CMainFrame::OnUpdateAdvanceArp apmode = %s\n", static_cast<LPCTSTR>(m_strApModeBand1));
    // Finds the word anywhere in the mode text, in lower case only. One limited band is enough to
    // disable the item; an empty text, as before SetApModes is called, contains neither word and
    // leaves it enabled.
    auto limited = [](const CString& mode) { return mode.Find("client") >= 0 || mode.Find("repeater") >= 0; };
    pCmdUI->Enable(!limited(m_strApModeBand1) && !limited(m_strApModeBand2));
}

// ---------------------------------------------------------------------------
// Other messages

BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_bBusy) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
        // TRUE marks the message as handled; the base handler would put the normal cursor back at
        // the next mouse move.
        return TRUE;
    }
    return CFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    // Equal least and greatest tracking sizes fix the window at 850 x 650, so dragging a border
    // cannot resize it.
    lpMMI->ptMinTrackSize.x = lpMMI->ptMaxTrackSize.x = kFrameWidth;
    lpMMI->ptMinTrackSize.y = lpMMI->ptMaxTrackSize.y = kFrameHeight;
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd) {
    CFrameWnd::OnSetFocus(pOldWnd);
    // Hands the focus on to the view in the right pane, so that the keyboard works there when the
    // frame is activated. The window is tested first because the focus can arrive while the
    // splitter does not exist, and GetPane needs its window.
    if (m_wndSplitter.m_hWnd && m_wndSplitter.GetPane(0, 1)) m_wndSplitter.SetActivePane(0, 1);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) { return CFrameWnd::PreTranslateMessage(pMsg); }
