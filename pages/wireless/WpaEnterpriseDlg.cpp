// The WPA-Enterprise kind panel and its network access protection panel.
#include "WpaEnterpriseDlg.h"

#include "RadiusServerDlg.h"
#include "WindowPlacement.h"
#include "WirelessAuthDlg.h"
#include "WpaDlg.h"
#include "resource.h"

namespace {

// Joins the RADIUS server, WPA and NAP panels into one dialog and moves their values to and from
// an EnterpriseBlock. The constructor makes the three panel objects, OnCreate gives them windows
// through m_panels and stacks them, and the destructor deletes them. A click in the NAP panel goes
// to the owner, because the owner holds the Limit Administrator state that decides whether a
// warning appears.
const char kNapWithLimitAdmin[] = "If Network Access Protection enable,Limit Administrator Status will be disabled.";

}  // namespace

// Network access protection.

BEGIN_MESSAGE_MAP(CNapDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_NAP_DISABLE, OnDisableClicked)
    ON_BN_CLICKED(IDC_NAP_ENABLE, OnEnableClicked)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CNapDlg::CNapDlg(CWpaEnterpriseDlg* owner) : CConfigPageDlg(IDD_NAP, owner), m_pOwner(owner) {}

void CNapDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_NAP_DISABLE, m_nNap);
}

void CNapDlg::OnNapChoice(UINT id) {
    // Storing the choice here keeps m_nNap current between exchanges; 0 and 1 follow the button
    // order that DDX_Radio uses.
    m_nNap = id == IDC_NAP_ENABLE ? 1 : 0;
    if (m_nNap) m_pOwner->WarnNapWithLimitAdmin(1);
}

void CNapDlg::OnDisableClicked() { OnNapChoice(IDC_NAP_DISABLE); }
void CNapDlg::OnEnableClicked() { OnNapChoice(IDC_NAP_ENABLE); }

HBRUSH CNapDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    HBRUSH brush = CConfigPageDlg::OnCtlColor(dc, wnd, type);
    // The caption's brush replaces the base class's; other controls keep the base result.
    if (wnd && wnd->GetDlgCtrlID() == IDC_NAP_CAPTION) return m_brushHeader.Paint(dc);
    return brush;
}

// WPA-Enterprise.

BEGIN_MESSAGE_MAP(CWpaEnterpriseDlg, CConfigPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CWpaEnterpriseDlg::CWpaEnterpriseDlg(CWirelessAuthDlg* auth) : CConfigPageDlg(IDD_WPA_ENTERPRISE, auth) {
    m_pRadius = new CRadiusServerDlg(this);
    m_pWpa = new CWpaDlg(this, auth);
    m_pNap = new CNapDlg(this);
    m_panels.Add(m_pRadius, IDD_RADIUS_SERVER);
    m_panels.Add(m_pWpa, IDD_WPA);
    m_panels.Add(m_pNap, IDD_NAP);
}

CWpaEnterpriseDlg::~CWpaEnterpriseDlg() {
    delete m_pRadius;
    delete m_pWpa;
    delete m_pNap;
}

int CWpaEnterpriseDlg::OnCreate(LPCREATESTRUCT cs) {
    // The panels are children of this window, so the base class must succeed first. Returning -1
    // makes Windows give up the creation.
    if (CConfigPageDlg::OnCreate(cs) == -1 || !m_panels.Create(this)) return -1;
    LayoutPanels();
    return 0;
}

void CWpaEnterpriseDlg::OnDestroy() {
    m_panels.Destroy();
    CConfigPageDlg::OnDestroy();
}

void CWpaEnterpriseDlg::OnEnable(BOOL enable) {
    CConfigPageDlg::OnEnable(enable);
    m_panels.Enable(enable);
}

void CWpaEnterpriseDlg::LayoutPanels() {
    int y = 0;
    int width = 0;
    for (CConfigPageDlg* panel : {static_cast<CConfigPageDlg*>(m_pRadius), static_cast<CConfigPageDlg*>(m_pWpa),
                                  static_cast<CConfigPageDlg*>(m_pNap)}) {
        // The style bit is tested because IsWindowVisible would also be false while a parent is
        // hidden. A hidden panel takes no space.
        if (!panel->m_hWnd || !(panel->GetStyle() & WS_VISIBLE)) continue;
        CRect rect;
        panel->GetWindowRect(&rect);
        MoveWindowTo(*panel, 0, y);
        // With heights 100, 60 and 40 the panels land at 0, 100 and 160, and the dialog becomes
        // 200 high and as wide as its widest panel.
        y += rect.Height();
        if (rect.Width() > width) width = rect.Width();
    }
    SizeWindowTo(*this, width, y);
}

void CWpaEnterpriseDlg::SetLimitAdminState(int state) { m_nLimitAdminState = state; }

void CWpaEnterpriseDlg::WarnNapWithLimitAdmin(int choice) {
    if (choice == 1 && m_nLimitAdminState == 1) AfxMessageBox(kNapWithLimitAdmin, MB_ICONINFORMATION);
}

void CWpaEnterpriseDlg::SetFromEnterpriseBlock(const EnterpriseBlock& area) {
    m_pNap->m_nNap = area.accessProtection;
    // Copies the member just set to the radio buttons.
    m_pNap->UpdateData(FALSE);
    m_pWpa->ShowValues(area.wpaMode, area.cipher, area.keyInterval);
    m_pRadius->ShowServer(area.radiusServer, sizeof area.radiusServer, area.radiusPort, area.radiusSecret,
                          sizeof area.radiusSecret);
}

int CWpaEnterpriseDlg::FillEnterpriseBlock(EnterpriseBlock* area) {
    // Values gather in a local block that is copied out at the end, so a refusal at any step
    // leaves the caller's block as it was.
    EnterpriseBlock filled = {};
    if (!area || !m_pRadius->CollectServer(filled)) return 0;
    // The exchange must come before the member reads below, since it refreshes them from the
    // controls.
    if (!m_pWpa->UpdateData(TRUE) || !m_pNap->UpdateData(TRUE)) return 0;
    filled.wpaMode = m_pWpa->m_nWpaMode;
    filled.cipher = m_pWpa->GetCipherNumber();
    filled.keyInterval = m_pWpa->m_nGroupKeyInterval;
    filled.accessProtection = m_pNap->m_nNap;
    *area = filled;
    return 1;
}
