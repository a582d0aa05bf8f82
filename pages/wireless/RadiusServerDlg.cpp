// The RADIUS server panel and the 802.1x kind panel.
#include "RadiusServerDlg.h"

#include "DeviceRecords.h"
#include "IpAddressControl.h"
#include "Validators.h"
#include "resource.h"

namespace {

const int kMinPort = 1;
const int kMaxPort = 65535;
const int kMinSecretLength = 1;
const int kMaxSecretLength = 64;
const int kMinKeyUpdateInterval = 300;
const int kMaxKeyUpdateInterval = 9999999;
const char kNoServer[] = "0.0.0.0";
// The RADIUS panel's top below the top of the key update interval edit.
const int kRadiusBelowIntervalTop = 14;

const int kRadiusControls[] = {IDC_RADIUS_PORT, IDC_RADIUS_SECRET, IDC_RADIUS_SERVER};

CRect RectInParent(CWnd& parent, CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

}  // namespace

// RADIUS server.

BEGIN_MESSAGE_MAP(CRadiusServerDlg, CConfigPageDlg)
    ON_WM_CTLCOLOR()
    ON_WM_ENABLE()
    ON_EN_SETFOCUS(IDC_RADIUS_SECRET, OnSecretFocus)
END_MESSAGE_MAP()

CRadiusServerDlg::CRadiusServerDlg(CWnd* parent) : CConfigPageDlg(IDD_RADIUS_SERVER, parent) {
    InitAddressControls();
}

void CRadiusServerDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    // Each check directly follows the exchange of its own control, because MFC puts the focus on
    // the control exchanged last when a check fails. A failed check ends the exchange, and
    // UpdateData returns FALSE.
    DDX_Text(pDX, IDC_RADIUS_PORT, m_nPort);
    DDV_MinMaxInt(pDX, m_nPort, kMinPort, kMaxPort);
    DDX_AddressText(pDX, IDC_RADIUS_SERVER, m_strServer);
    DDV_HostIp(pDX, m_strServer, IDS_INVALID_IP);
    DDX_Text(pDX, IDC_RADIUS_SECRET, m_strSecret);
    // Comes before the length check so that a blank secret gets its own message; a secret of 65
    // characters passes here and is refused by the next line.
    DDV_NotBlank(pDX, m_strSecret, IDS_RADIUS_SECRET_EMPTY2);
    DDV_TextLength(pDX, m_strSecret, kMinSecretLength, kMaxSecretLength, IDS_PASSWORD_LENGTH);
}

void CRadiusServerDlg::ShowServer(const char* server, size_t serverWidth, int port, const char* secret,
                                  size_t secretWidth) {
    // The widths travel with the pointers because an array passed as a pointer no longer carries
    // its size.
    m_strServer = FieldText(server, serverWidth);
    if (m_strServer == kNoServer) m_strServer.Empty();
    m_nPort = port;
    m_strSecret = FieldText(secret, secretWidth);
    UpdateData(FALSE);
}

BOOL CRadiusServerDlg::CollectServer(EnterpriseBlock& area) {
    // The checks run before the first field is written, so a refusal leaves the area as it was.
    if (!UpdateData(TRUE)) return FALSE;
    PutField(area.radiusServer, m_strServer);
    area.radiusPort = m_nPort;
    PutField(area.radiusSecret, m_strSecret);
    return TRUE;
}

HBRUSH CRadiusServerDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    HBRUSH brush = CConfigPageDlg::OnCtlColor(dc, wnd, type);
    // The base has already prepared the device context for every control; only the caption then
    // swaps its brush for the header's.
    if (wnd && wnd->GetDlgCtrlID() == IDC_RADIUS_CAPTION) return m_brushHeader.Paint(dc);
    return brush;
}

void CRadiusServerDlg::OnEnable(BOOL enable) {
    CConfigPageDlg::OnEnable(enable);
    // Disabling needs no work on the controls, since children of a disabled window get no input.
    // Enabling turns on each of the three, in case one was disabled by itself.
    if (!enable) return;
    for (int id : kRadiusControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(TRUE);
}

// The secret is typed anew whenever the edit gets the focus. Leaving it empty makes DDV_NotBlank
// refuse the next save; m_strSecret keeps the old text until then.
void CRadiusServerDlg::OnSecretFocus() { SetDlgItemText(IDC_RADIUS_SECRET, ""); }

// 802.1x.

BEGIN_MESSAGE_MAP(CKeyUpdateIntervalDlg, CConfigPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CKeyUpdateIntervalDlg::CKeyUpdateIntervalDlg(CWnd* parent)
    : CConfigPageDlg(IDD_KEY_UPDATE_INTERVAL, parent), m_pRadius(new CRadiusServerDlg(this)) {
    // Only the object exists at this point. Its window is created in OnCreate and destroyed in
    // OnDestroy, and the object itself lives until the destructor.
    m_panels.Add(m_pRadius, IDD_RADIUS_SERVER);
}

CKeyUpdateIntervalDlg::~CKeyUpdateIntervalDlg() { delete m_pRadius; }

int CKeyUpdateIntervalDlg::OnCreate(LPCREATESTRUCT cs) {
    // The base is tried first and a failure skips the child panel, which needs this window as its
    // parent.
    return CConfigPageDlg::OnCreate(cs) == -1 || !m_panels.Create(this) ? -1 : 0;
}

BOOL CKeyUpdateIntervalDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // Under the interval edit in the stacking order, so the edit stays whole.
    const CRect edit = RectInParent(*this, *GetDlgItem(IDC_KEY_UPDATE_INTERVAL));
    ::SetWindowPos(m_pRadius->m_hWnd, HWND_BOTTOM, 0, edit.top + kRadiusBelowIntervalTop, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Measured after the move, in this dialog's coordinates. As the panel starts at x = 0, its
    // right and bottom edges are the size this dialog needs: with the edit's top at 20 the panel
    // starts at 34, and a height of 100 makes the dialog 134 high.
    const CRect radius = RectInParent(*this, *m_pRadius);
    SetWindowPos(nullptr, 0, 0, radius.right, radius.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CKeyUpdateIntervalDlg::OnDestroy() {
    // The child windows go while their parent still exists.
    m_panels.Destroy();
    CConfigPageDlg::OnDestroy();
}

void CKeyUpdateIntervalDlg::OnEnable(BOOL enable) {
    CConfigPageDlg::OnEnable(enable);
    if (CWnd* edit = GetDlgItem(IDC_KEY_UPDATE_INTERVAL)) edit->EnableWindow(enable);
    // Passes the state on to the RADIUS panel, whose own OnEnable then sees to its controls.
    m_panels.Enable(enable);
}

void CKeyUpdateIntervalDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KEY_UPDATE_INTERVAL, m_nKeyUpdateInterval);
    DDV_MinMaxInt(pDX, m_nKeyUpdateInterval, kMinKeyUpdateInterval, kMaxKeyUpdateInterval);
}

int CKeyUpdateIntervalDlg::Fill8021xBlock(EnterpriseBlock* area) {
    // Collected into a zeroed local block and copied only after all checks. The copy replaces the
    // whole area, so fields that 802.1x does not fill in, such as the cipher, become 0.
    EnterpriseBlock filled = {};
    // The tests run from left to right and stop at the first refusal, so the operator gets one
    // message, for the interval before the server.
    if (!area || !UpdateData(TRUE) || !m_pRadius->CollectServer(filled)) return 0;
    filled.keyInterval = m_nKeyUpdateInterval;
    *area = filled;
    return 1;
}

void CKeyUpdateIntervalDlg::SetFrom8021xBlock(const EnterpriseBlock& area) {
    m_nKeyUpdateInterval = area.keyInterval;
    UpdateData(FALSE);
    // The server's controls belong to another dialog, so ShowServer makes an exchange of its own
    // after the one above.
    m_pRadius->ShowServer(area.radiusServer, sizeof area.radiusServer, area.radiusPort, area.radiusSecret,
                          sizeof area.radiusSecret);
}
