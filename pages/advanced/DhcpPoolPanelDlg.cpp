// The DHCP server page's pool panels: what both have in common.
#include "DhcpPoolPanelDlg.h"

#include "DhcpServerDlg.h"
#include "IpAddressControl.h"
#include "Validators.h"
#include "resource.h"

namespace {

// Runs the function list and the field locking that both pool panels share, driven by the Layout
// each one passes in. After a read the page sets index and pool kind through SetServerControl; a
// change by the operator applies the same enable rule again. The Save button leads to the derived
// panel's Save, which uses the helpers here to read and check controls and to pass the server
// control to the page.
const char kNoAddress[] = "0.0.0.0";
const char* const kFunctionTexts[] = {"Disable", "Enable"};

}  // namespace

BEGIN_MESSAGE_MAP(CDhcpPoolPanelDlg, CConfigPageDlg)
    ON_CBN_SELCHANGE(IDC_DHCP_DYNAMIC_FUNCTION, OnFunctionChanged)
    ON_CBN_SELCHANGE(IDC_DHCP_STATIC_FUNCTION, OnFunctionChanged)
    ON_BN_CLICKED(IDC_DHCP_SAVE, OnSaveClicked)
END_MESSAGE_MAP()

CDhcpPoolPanelDlg::CDhcpPoolPanelDlg(UINT templateId, CDhcpServerDlg* page, const Layout& layout)
    : CConfigPageDlg(templateId, page), m_pPage(page), m_layout(layout) {}

BOOL CDhcpPoolPanelDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // The order of insertion makes the indexes match Function: "Disable" becomes 0, "Enable" 1.
    for (const char* text : kFunctionTexts)
        SendDlgItemMessage(m_layout.functionId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return TRUE;
}

void CDhcpPoolPanelDlg::SetServerControl(int enable, int poolKind) {
    SendDlgItemMessage(m_layout.functionId, CB_SETCURSEL, enable);
    // The kind must be stored before the rule runs, because the rule reads it. CB_SETCURSEL sends
    // no CBN_SELCHANGE, so OnFunctionChanged does not do this step.
    m_nPoolKind = poolKind;
    ApplyEnableRule();
}

void CDhcpPoolPanelDlg::EnableFunctionList(BOOL enable) {
    if (CWnd* list = GetDlgItem(m_layout.functionId)) list->EnableWindow(enable);
}

int CDhcpPoolPanelDlg::FunctionIndex() const {
    return static_cast<int>(SendDlgItemMessage(m_layout.functionId, CB_GETCURSEL));
}

void CDhcpPoolPanelDlg::ApplyEnableRule() {
    const BOOL enable = FunctionIndex() == kEnable;
    for (int i = 0; i < m_layout.fieldCount; ++i)
        if (CWnd* field = GetDlgItem(m_layout.fieldIds[i])) field->EnableWindow(enable);
    if (CWnd* domain = GetDlgItem(m_layout.domainId))
        domain->EnableWindow(enable && m_nPoolKind != m_layout.domainLockedKind);
}

void CDhcpPoolPanelDlg::OnFunctionChanged() { ApplyEnableRule(); }

void CDhcpPoolPanelDlg::OnSaveClicked() { Save(); }

int CDhcpPoolPanelDlg::StageServerControl() {
    const int index = FunctionIndex();
    // A kind already set is kept: enabling from the static panel stages 2 if the kind was 0, but 1
    // if it was 1.
    if (index == kEnable && m_nPoolKind == kNoPool) m_nPoolKind = m_layout.ownKind;
    m_pPage->StageServerControl(index, m_nPoolKind);
    return index;
}

CString CDhcpPoolPanelDlg::AddressText(int id) const { return AddressControlText(GetDlgItem(id)->m_hWnd); }

bool CDhcpPoolPanelDlg::IsBlank(int id) const { return IsAddressControlBlank(GetDlgItem(id)->m_hWnd); }

void CDhcpPoolPanelDlg::ShowAddress(int id, const CString& text, bool zeroAsBlank) {
    SetAddressControlText(GetDlgItem(id)->m_hWnd, zeroAsBlank && text == kNoAddress ? CString() : text);
}

CString CDhcpPoolPanelDlg::ItemText(int id) const { return GetDlgItem(id)->GetWindowTextString(); }

void CDhcpPoolPanelDlg::LimitEdit(int id, int length) { SendDlgItemMessage(id, EM_LIMITTEXT, length); }

bool CDhcpPoolPanelDlg::GatewayFails(int id) const {
    if (IsBlank(id)) return false;
    const CString gateway = AddressText(id);
    return gateway == kNoAddress || OptionalAddressFails(id);
}

bool CDhcpPoolPanelDlg::OptionalAddressFails(int id) const {
    const CString text = AddressText(id);
    return !IsValidHostIp(text) && IpTextToUInt(text) != 0;
}
