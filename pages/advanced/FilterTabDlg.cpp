// The tabs of the Filters page.
#include "FilterTabDlg.h"

#include "FilterDlg.h"
#include "PageScroller.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

// In pixels: the space above and below the Save button, and its distance from the bottom panel's
// right edge.
const int kSaveGap = 8;
const int kSaveRightMargin = 20;

}  // namespace

BEGIN_MESSAGE_MAP(CFilterTabDlg, CConfigPageDlg)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_FILTER_SAVE, OnSaveClicked)
END_MESSAGE_MAP()

CFilterTabDlg::CFilterTabDlg(UINT templateId, CFilterDlg* page, CConfigPageDlg* top, UINT topDialog,
                             CConfigPageDlg* bottom, UINT bottomDialog)
    : CConfigPageDlg(templateId, page), m_pPage(page), m_pTop(top), m_pBottom(bottom) {
    // This constructor runs before the derived tab's panel members are constructed, so their
    // addresses may be stored here but the panels not yet used. Their windows are made in
    // OnCreate.
    m_panels.Add(top, topDialog);
    m_panels.Add(bottom, bottomDialog);
}

int CFilterTabDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CConfigPageDlg::OnCreate(cs) == -1) return -1;
    // Returning -1 makes the creation of the tab itself fail.
    return m_panels.Create(this) ? 0 : -1;
}

void CFilterTabDlg::OnSize(UINT type, int cx, int cy) {
    CConfigPageDlg::OnSize(type, cx, cy);
    AdjustLayout();
}

// The top panel at the (scrolled) origin, the bottom one below it, Save
// below both; the tab scrolls what does not fit.
void CFilterTabDlg::AdjustLayout() {
    CConfigPageDlg* top = m_pTop;
    CConfigPageDlg* bottom = m_pBottom;
    CWnd* save = GetDlgItem(IDC_FILTER_SAVE);
    // WM_SIZE can arrive before the panels and the button have windows.
    if (!top->m_hWnd || !bottom->m_hWnd || !save) return;
    const CPoint origin(-m_pScroller->ScrollX(), -m_pScroller->ScrollY());
    MoveWindowTo(*top, origin.x, origin.y);
    // Each position is measured after the move before it, so the order of these steps matters.
    MoveWindowTo(*bottom, origin.x, ChildRectIn(*this, *top).bottom);
    const CRect bottomRect = ChildRectIn(*this, *bottom);
    const CRect saveRect = ChildRectIn(*this, *save);
    // With the panel's right edge at 600 and a button 75 wide, Save starts at 505.
    MoveWindowTo(*save, bottomRect.right - kSaveRightMargin - saveRect.Width(), bottomRect.bottom + kSaveGap);
    const CRect placed = ChildRectIn(*this, *save);
    // Subtracting the origin takes the scroll position out again: scrolled by 50, a button ending
    // at 400 gives 400 + 8 + 50 = 458, the same as unscrolled.
    SetScrollSize(bottomRect.right - origin.x, placed.bottom + kSaveGap - origin.y);
}

// The ACL tab.

CMacAclTabDlg::CMacAclTabDlg(CFilterDlg* page)
    : CFilterTabDlg(IDD_MAC_ACL_TAB, page, &m_listPanel, IDD_MAC_ACL_LIST, &m_filePanel, IDD_ACL_FILE),
      m_listPanel(page, this),
      m_filePanel(page, this) {}

// Stages the mode alone, so the address is empty. The list index is passed as it stands;
// StageAclForBand adds 1.
void CMacAclTabDlg::OnSave() {
    m_listPanel.UpdateData(TRUE);
    m_pPage->StageAcl(m_pPage->m_nBandIndex, m_listPanel.m_nAccessControl, CString(), CFilterDlg::kAclSetMode);
}

// The partition tab.

CWlanPartitionTabDlg::CWlanPartitionTabDlg(CFilterDlg* page)
    : CFilterTabDlg(IDD_WLAN_PARTITION_TAB, page, &m_partitionPanel, IDD_WLAN_PARTITION, &m_ssidPanel,
                    IDD_SSID_PARTITION),
      m_partitionPanel(page, this),
      m_ssidPanel(this) {}

// Both panels are fetched first, because the page reads their members and not their controls.
void CWlanPartitionTabDlg::OnSave() {
    m_partitionPanel.UpdateData(TRUE);
    m_ssidPanel.UpdateData(TRUE);
    m_pPage->StageWlanPartition(m_pPage->m_nBandIndex, m_partitionPanel.m_bLinkIntegrity,
                                m_partitionPanel.m_bEthernetToWlan, m_ssidPanel.m_nStates);
}
