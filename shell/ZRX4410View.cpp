// The page view of the configuration window.
#include "ZRX4410View.h"

#include "AdminSettingsDlg.h"
#include "ApArrayDlg.h"
#include "ArpSpoofingDlg.h"
#include "ClientWdsInfoDlg.h"
#include "ConfigFileDlg.h"
#include "DeviceInfoDlg.h"
#include "DhcpServerDlg.h"
#include "FilterDlg.h"
#include "FirmwareSslDlg.h"
#include "HomeInfoDlg.h"
#include "IntrusionDlg.h"
#include "Ipv6Dlg.h"
#include "LanDlg.h"
#include "MultiSsidDlg.h"
#include "QoSDlg.h"
#include "ScheduleDlg.h"
#include "PerformanceDlg.h"
#include "LogDlg.h"
#include "StatsDlg.h"
#include "SystemDlg.h"
#include "TimeDateDlg.h"
#include "VlanDlg.h"
#include "WirelessDlg.h"
#include "resource.h"

namespace {

// Each page window carries one of these as its control id, and RowOfId takes the first row that
// matches, so an id must belong to one page only. They stand here in no special order; the table
// below is the one sorted by id.
const UINT kHomeInformationPageId = 0x10001;
const UINT kDeviceInformationPageId = 0x50001;
const UINT kConfigFilePageId = 0x40003;
const UINT kFirmwareSslPageId = 0x40002;
const UINT kTimeDatePageId = 0x40004;
const UINT kSystemPageId = 0x60001;
const UINT kAdministrationPageId = 0x40001;
const UINT kWirelessPageId = 0x20001;
const UINT kLanPageId = 0x20002;
const UINT kIpv6PageId = 0x20003;
const UINT kPerformancePageId = 0x30001;
const UINT kDhcpServerPageId = 0x30002;
const UINT kFilterPageId = 0x30003;
const UINT kMultiSsidPageId = 0x30004;
const UINT kIntrusionPageId = 0x30005;
const UINT kVlanPageId = 0x30006;
const UINT kQoSPageId = 0x30007;
const UINT kSchedulePageId = 0x30008;
const UINT kApArrayPageId = 0x30009;
const UINT kArpSpoofingPageId = 0x3000A;
const UINT kClientInfoPageId = 0x50002;
const UINT kWdsInfoPageId = 0x50003;
const UINT kStatsPageId = 0x50004;
const UINT kLogPageId = 0x50005;
// Height kept free above the pages. PlacePage also takes it off the page's height: a client area
// of 800 by 600 gives a page at (0, 20) sized 800 by 580.
const int kPageTop = 20;

// Gives every page class a plain function of one type, so that the table can hold it.
template <class Page>
CTopPageDlg* NewPage() {
    // The object has no window and no parent yet; PageOfRow names the view as parent in Create.
    return new Page(nullptr);
}

// Rows ascend by control id. Every loop here stops at the row whose pfnNewPage is null, so a new
// row has to go before that one, and without it the loops would run past the table.
const CZRX4410View::PageRow kPageTable[] = {
    {&NewPage<CModelHomeInfoDlg>, IDD_HOME_INFORMATION, kHomeInformationPageId, &CZRX4410View::m_pHomeInfoPage},
    {&NewPage<CModelWirelessDlg>, IDD_WIRELESS, kWirelessPageId, &CZRX4410View::m_pWirelessPage},
    {&NewPage<CLanDlg>, IDD_LAN, kLanPageId, &CZRX4410View::m_pLanPage},
    {&NewPage<CIpv6Dlg>, IDD_IPV6, kIpv6PageId, &CZRX4410View::m_pIpv6Page},
    {&NewPage<CModelPerformanceDlg>, IDD_PERFORMANCE, kPerformancePageId, &CZRX4410View::m_pPerformancePage},
    {&NewPage<CDhcpServerDlg>, IDD_DHCP_SERVER, kDhcpServerPageId, &CZRX4410View::m_pDhcpServerPage},
    {&NewPage<CModelFilterDlg>, IDD_FILTER, kFilterPageId, &CZRX4410View::m_pFilterPage},
    {&NewPage<CModelMultiSsidDlg>, IDD_MULTI_SSID, kMultiSsidPageId, &CZRX4410View::m_pMultiSsidPage},
    {&NewPage<CModelIntrusionDlg>, IDD_INTRUSION, kIntrusionPageId, &CZRX4410View::m_pIntrusionPage},
    {&NewPage<CModelVlanDlg>, IDD_VLAN, kVlanPageId, &CZRX4410View::m_pVlanPage},
    {&NewPage<CModelQoSDlg>, IDD_QOS, kQoSPageId, &CZRX4410View::m_pQoSPage},
    {&NewPage<CModelScheduleDlg>, IDD_SCHEDULE, kSchedulePageId, &CZRX4410View::m_pSchedulePage},
    {&NewPage<CModelApArrayDlg>, IDD_AP_ARRAY, kApArrayPageId, &CZRX4410View::m_pApArrayPage},
    {&NewPage<CArpSpoofingDlg>, IDD_ARP_SPOOFING, kArpSpoofingPageId, &CZRX4410View::m_pArpSpoofingPage},
    {&NewPage<CModelAdminSettingsDlg>, IDD_ADMINISTRATION, kAdministrationPageId,
     &CZRX4410View::m_pAdministrationPage},
    {&NewPage<CFirmwareSslDlg>, IDD_FIRMWARE_SSL, kFirmwareSslPageId, &CZRX4410View::m_pFirmwareSslPage},
    {&NewPage<CConfigFileDlg>, IDD_CONFIG_FILE, kConfigFilePageId, &CZRX4410View::m_pConfigFilePage},
    {&NewPage<CTimeDateDlg>, IDD_TIME_DATE, kTimeDatePageId, &CZRX4410View::m_pTimeDatePage},
    {&NewPage<CModelDeviceInfoDlg>, IDD_DEVICE_INFORMATION, kDeviceInformationPageId,
     &CZRX4410View::m_pDeviceInfoPage},
    {&NewPage<CModelClientInfoDlg>, IDD_CLIENT_INFORMATION, kClientInfoPageId, &CZRX4410View::m_pClientInfoPage},
    {&NewPage<CModelWdsInfoDlg>, IDD_WDS_INFORMATION, kWdsInfoPageId, &CZRX4410View::m_pWdsInfoPage},
    {&NewPage<CModelStatsDlg>, IDD_STATS, kStatsPageId, &CZRX4410View::m_pStatsPage},
    {&NewPage<CModelLogDlg>, IDD_LOG, kLogPageId, &CZRX4410View::m_pLogPage},
    {&NewPage<CSystemDlg>, IDD_SYSTEM, kSystemPageId, &CZRX4410View::m_pSystemPage},
    {nullptr, 0, 0, nullptr},
};

// A page's place in a view of that client size: below the caption strip.
void PlacePage(CWnd& page, int cx, int cy) { page.MoveWindow(0, kPageTop, cx, cy - kPageTop, TRUE); }

// Only looks the row up and creates nothing; null for an id that no row has.
const CZRX4410View::PageRow* RowOfId(UINT id) {
    for (const CZRX4410View::PageRow* row = kPageTable; row->pfnNewPage; ++row)
        if (row->nControlId == id) return row;
    return nullptr;
}

}  // namespace

// Null until OnCreate and again after OnDestroy, so code that uses it outside that span must test
// it.
CZRX4410View* g_pView = nullptr;

IMPLEMENT_DYNCREATE(CZRX4410View, CHLPView)

BEGIN_MESSAGE_MAP(CZRX4410View, CHLPView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const CZRX4410View::PageRow* CZRX4410View::GetPageTable() { return kPageTable; }

// The pointer is cleared only if it still names this view, so an old view that goes away cannot
// take it from a newer one.
CZRX4410View::~CZRX4410View() {
    if (g_pView == this) g_pView = nullptr;
}

// The window handle is already set when WM_CREATE arrives, which PageOfRow needs to create the
// Home page here.
int CZRX4410View::OnCreate(LPCREATESTRUCT lpcs) {
    if (CHLPView::OnCreate(lpcs) == -1) return -1;
    g_pView = this;
    if (const PageRow* home = RowOfId(kHomeInformationPageId)) {
        CTopPageDlg* page = PageOfRow(*home);
        // A page whose dialog failed has no window to show, so it does not become the current
        // page.
        if (page->m_hWnd) m_pCurrentPage = page;
    }
    if (m_pCurrentPage) m_pCurrentPage->ShowWindow(SW_SHOW);
    return 0;
}

// Finds the row by comparing pointers to members. Unlike FindPage, it also returns a page that was
// left without a window, so the caller has to check m_hWnd.
CTopPageDlg* CZRX4410View::GetPage(CTopPageDlg* CZRX4410View::*pPage) {
    for (const PageRow* row = kPageTable; row->pfnNewPage; ++row)
        if (row->pPage == pPage) return PageOfRow(*row);
    return nullptr;
}

// The base class is asked first; only when it has no answer does the table decide, and that may
// create the page as a side effect.
CWnd* CZRX4410View::FindPage(UINT id) {
    if (CWnd* page = CHLPView::FindPage(id)) return page;
    const PageRow* row = RowOfId(id);
    CTopPageDlg* page = row ? PageOfRow(*row) : nullptr;
    // A page whose dialog failed counts as not found.
    return page && page->m_hWnd ? page : nullptr;
}

// A page whose dialog fails stays without a window, as a page of a view
// that failed to create it. A page created after the view was sized goes
// through the view's sizes in their order, as a page created with the view
// did: a scroll bar once shown stays, disabled, when the content fits.
CTopPageDlg* CZRX4410View::PageOfRow(const PageRow& row) {
    // A reference to the view's own member, so the assignment below stores the new page in the
    // view.
    CTopPageDlg*& page = this->*row.pPage;
    // Returns an existing page, even one whose dialog failed, so creation is tried once. While the
    // pages are closed, or before the view has a window, a null member stays null.
    if (page || m_bPagesClosed || !m_hWnd) return page;
    // Stored before Create runs, so a call that comes back for the same page meanwhile finds this
    // object and makes no second one.
    page = row.pfnNewPage();
    if (!page->Create(row.nDialogId, this)) return page;
    page->SetDlgCtrlID(static_cast<int>(row.nControlId));
    // With 800 by 600 and then 780 by 600 recorded, the page is placed at 800 by 580 and then at
    // 780 by 580. Before the first WM_SIZE the list is empty, and OnSize places the page later.
    for (const CSize& size : m_viewSizes) PlacePage(*page, size.cx, size.cy);
    return page;
}

void CZRX4410View::OnSize(UINT nType, int cx, int cy) {
    CHLPView::OnSize(nType, cx, cy);
    const CSize size(cx, cy);
    // Only a repeat of the last size is dropped: sizes A, A, B, A are kept as A, B, A, because a
    // page created later has to go through the same changes.
    if (m_viewSizes.empty() || m_viewSizes.back() != size) m_viewSizes.push_back(size);
    for (const PageRow* row = kPageTable; row->pfnNewPage; ++row) {
        CTopPageDlg* page = this->*row->pPage;
        // Pages not created yet are skipped; PageOfRow gives them the recorded sizes.
        if (page && page->m_hWnd) PlacePage(*page, cx, cy);
    }
}

void CZRX4410View::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    CHLPView::OnUpdate(pSender, lHint, pHint);
}

// The flag is set before the first page goes, so a page that asks for another one while closing
// cannot create it. A second call finds all members null and does nothing.
void CZRX4410View::DestroyPages() {
    m_bPagesClosed = true;
    m_pCurrentPage = nullptr;
    for (const PageRow* row = kPageTable; row->pfnNewPage; ++row) {
        CTopPageDlg* page = this->*row->pPage;
        // Cleared before the window is destroyed, so nothing that runs during the destruction
        // reaches the dying page through the view.
        this->*row->pPage = nullptr;
        if (!page) continue;
        // A page window's own destruction closes its device objects; the page
        // frees itself once its window is gone. A page without a window is
        // freed here.
        if (page->m_hWnd) page->DestroyWindow();
        else delete page;
    }
}

// WM_DESTROY reaches the view while its child windows still exist, so the pages can be closed here
// in table order. g_pView is cleared last and still names the view while they close.
void CZRX4410View::OnDestroy() {
    CHLPView::OnDestroy();
    DestroyPages();
    if (g_pView == this) g_pView = nullptr;
}
