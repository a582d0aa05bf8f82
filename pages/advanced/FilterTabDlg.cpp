// The tabs of the Filters page.
#include "FilterTabDlg.h"

#include "PageScroller.h"

#include "AclFileDlg.h"
#include "FilterDlg.h"
#include "MacAclListDlg.h"
#include "WlanPartitionDlg.h"
#include "resource.h"

namespace {

const int kSaveGap = 8;
const int kSaveRightMargin = 20;

CRect RectIn(const CWnd& parent, const CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

void MoveTo(CWnd& wnd, int x, int y) {
    wnd.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class Panel>
void DeletePanel(Panel*& panel) {
    if (panel && panel->m_hWnd) panel->DestroyWindow();
    delete panel;
    panel = nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFilterTabDlg, CConfigPageDlg)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_FILTER_SAVE, OnSaveClicked)
END_MESSAGE_MAP()

CFilterTabDlg::CFilterTabDlg(UINT templateId, CFilterDlg* page) : CConfigPageDlg(templateId, page), m_pPage(page) {}

void CFilterTabDlg::OnSize(UINT type, int cx, int cy) {
    CConfigPageDlg::OnSize(type, cx, cy);
    AdjustLayout();
}

// The top panel at the (scrolled) origin, the bottom one below it, Save
// below both; the tab scrolls what does not fit.
void CFilterTabDlg::AdjustLayout() {
    CConfigPageDlg* top = TopPanel();
    CConfigPageDlg* bottom = BottomPanel();
    CWnd* save = GetDlgItem(IDC_FILTER_SAVE);
    if (!top || !bottom || !top->m_hWnd || !bottom->m_hWnd || !save) return;
    const CPoint origin(-m_pScroller->ScrollX(), -m_pScroller->ScrollY());
    MoveTo(*top, origin.x, origin.y);
    MoveTo(*bottom, origin.x, RectIn(*this, *top).bottom);
    const CRect bottomRect = RectIn(*this, *bottom);
    const CRect saveRect = RectIn(*this, *save);
    MoveTo(*save, bottomRect.right - kSaveRightMargin - saveRect.Width(), bottomRect.bottom + kSaveGap);
    const CRect saved = RectIn(*this, *save);
    SetScrollSize(bottomRect.right - origin.x, saved.bottom + kSaveGap - origin.y);
}

// The ACL tab.

BEGIN_MESSAGE_MAP(CMacAclTabDlg, CFilterTabDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMacAclTabDlg::CMacAclTabDlg(CFilterDlg* page) : CFilterTabDlg(IDD_MAC_ACL_TAB, page) {}

int CMacAclTabDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CFilterTabDlg::OnCreate(cs) == -1) return -1;
    m_pList = new CMacAclListDlg(m_pPage, this);
    m_pFile = new CAclFileDlg(m_pPage, this);
    m_pList->Create(IDD_MAC_ACL_LIST, this);
    m_pFile->Create(IDD_ACL_FILE, this);
    m_pList->ShowWindow(SW_SHOW);
    m_pFile->ShowWindow(SW_SHOW);
    return 0;
}

void CMacAclTabDlg::OnDestroy() {
    CFilterTabDlg::OnDestroy();
    DeletePanel(m_pList);
    DeletePanel(m_pFile);
}

CConfigPageDlg* CMacAclTabDlg::TopPanel() const { return m_pList; }
CConfigPageDlg* CMacAclTabDlg::BottomPanel() const { return m_pFile; }

void CMacAclTabDlg::OnSave() {
    m_pList->UpdateData(TRUE);
    m_pPage->StageAcl(m_pPage->m_nBandIndex, m_pList->m_nAccessControl, CString(), CFilterDlg::kAclSetMode);
}

// The partition tab.

BEGIN_MESSAGE_MAP(CWlanPartitionTabDlg, CFilterTabDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CWlanPartitionTabDlg::CWlanPartitionTabDlg(CFilterDlg* page) : CFilterTabDlg(IDD_WLAN_PARTITION_TAB, page) {}

int CWlanPartitionTabDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CFilterTabDlg::OnCreate(cs) == -1) return -1;
    m_pPartition = new CWlanPartitionDlg(m_pPage, this);
    m_pSsids = new CSsidPartitionDlg(this);
    m_pPartition->Create(IDD_WLAN_PARTITION, this);
    m_pSsids->Create(IDD_SSID_PARTITION, this);
    m_pPartition->ShowWindow(SW_SHOW);
    m_pSsids->ShowWindow(SW_SHOW);
    return 0;
}

void CWlanPartitionTabDlg::OnDestroy() {
    CFilterTabDlg::OnDestroy();
    DeletePanel(m_pPartition);
    DeletePanel(m_pSsids);
}

CConfigPageDlg* CWlanPartitionTabDlg::TopPanel() const { return m_pPartition; }
CConfigPageDlg* CWlanPartitionTabDlg::BottomPanel() const { return m_pSsids; }

void CWlanPartitionTabDlg::OnSave() {
    m_pPartition->UpdateData(TRUE);
    m_pSsids->UpdateData(TRUE);
    m_pPage->StageWlanPartition(m_pPage->m_nBandIndex, m_pPartition->m_bLinkIntegrity, m_pPartition->m_bEthernetToWlan,
                                m_pSsids->m_nStates);
}
