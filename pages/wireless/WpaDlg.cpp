// The WPA values panel.
#include "WpaDlg.h"

#include "ComboLists.h"
#include "SecurityRecords.h"
#include "WirelessAuthDlg.h"
#include "resource.h"

namespace {

// RebuildWpaModes keeps a leading part of this array, so the order decides what a shorter list
// loses: a count of 2 drops "WPA only".
const char* const kWpaModes[] = {"AUTO(WPA or WPA2)", "WPA2 only", "WPA only"};
const size_t kWpaModeCount = sizeof kWpaModes / sizeof kWpaModes[0];

// The cipher numbers and their entries' texts.
struct CipherText {
    int number;
    const char* text;
};
const CipherText kCipherTexts[] = {{kCipherAuto, "Auto"}, {kCipherAes, "AES"}, {kCipherTkip, "TKIP"}};
// "TKIP" stays last so that the two-entry list can be the first part of this array.
const char* const kFullCiphers[] = {"Auto", "AES", "TKIP"};

// The entries of each CipherList: the first count of the texts.
struct CipherListEntries {
    const char* const* texts;
    size_t count;
};
const char* const kAesCiphers[] = {"AES"};
// Indexed directly by CipherList, so the rows must follow the order of that enum.
const CipherListEntries kCipherLists[] = {
    {kFullCiphers, 3},  // kAllCiphers
    {kAesCiphers, 1},   // kAesOnly
    {kFullCiphers, 2},  // kAutoAndAes
};

const char kWdsWpaMode[] = "WPA2 only";
const char kWdsCipher[] = "AES";
const int kMinGroupKeyInterval = 300;
const int kMaxGroupKeyInterval = 9999999;

// Returns null for a number outside the table; callers must handle that.
const char* TextOfCipher(int number) {
    for (const CipherText& c : kCipherTexts)
        if (c.number == number) return c.text;
    return nullptr;
}

int NumberOfCipher(const CString& text) {
    for (const CipherText& c : kCipherTexts)
        if (text == c.text) return c.number;
    return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWpaDlg, CConfigPageDlg)
    ON_CBN_SELCHANGE(IDC_WPA_MODE, OnWpaModeChanged)
    ON_CBN_SELCHANGE(IDC_WPA_CIPHER, OnCipherChanged)
END_MESSAGE_MAP()

CWpaDlg::CWpaDlg(CWnd* parent, CWirelessAuthDlg* auth) : CConfigPageDlg(IDD_WPA, parent), m_pAuth(auth) {}

// The lists are filled before UpdateData(FALSE), since an index cannot be selected in an empty
// list.
BOOL CWpaDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    FillList(DialogList(*this, IDC_WPA_MODE), kWpaModes);
    FillList(DialogList(*this, IDC_WPA_CIPHER), kFullCiphers);
    UpdateData(FALSE);
    return TRUE;
}

void CWpaDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_WPA_MODE, m_nWpaMode);
    DDX_CBIndex(pDX, IDC_WPA_CIPHER, m_nCipherIndex);
    DDX_Text(pDX, IDC_WPA_GROUP_KEY_INTERVAL, m_nGroupKeyInterval);
    DDV_MinMaxInt(pDX, m_nGroupKeyInterval, kMinGroupKeyInterval, kMaxGroupKeyInterval);
}

// Goes by text because an index changes meaning with the list: index 0 is "Auto" in the full list
// but "AES" in the AES-only one.
int CWpaDlg::GetCipherNumber() { return NumberOfCipher(SelectedText(DialogList(*this, IDC_WPA_CIPHER))); }

void CWpaDlg::SelectCipherNumber(int cipher) {
    const char* text = TextOfCipher(cipher);
    m_nCipherIndex = SelectExactText(DialogList(*this, IDC_WPA_CIPHER), text ? text : "", 0);
}

// The count is clamped to the array: -1 gives an empty list and 5 gives all three modes. The
// member is read back because the refill can move the selection.
void CWpaDlg::RebuildWpaModes(int count) {
    const size_t n = count < 0 ? 0 : static_cast<size_t>(count);
    RefillKeepingText(DialogList(*this, IDC_WPA_MODE), kWpaModes, n < kWpaModeCount ? n : kWpaModeCount);
    m_nWpaMode = DialogList(*this, IDC_WPA_MODE).GetCurSel();
}

// The same cipher can change index here: "AES" is 1 in the full list and 0 in the AES-only list,
// so the member is read back.
void CWpaDlg::RebuildCiphers(CipherList list) {
    const CipherListEntries& entries = kCipherLists[list];
    RefillKeepingText(DialogList(*this, IDC_WPA_CIPHER), entries.texts, entries.count);
    m_nCipherIndex = DialogList(*this, IDC_WPA_CIPHER).GetCurSel();
}

// Selects by text, so the current lists should contain both entries. The interval edit stays as it
// is, and EnableLists(TRUE) opens the lists again.
void CWpaDlg::LockForWds() {
    m_nWpaMode = SelectExactText(DialogList(*this, IDC_WPA_MODE), kWdsWpaMode, 0);
    m_nCipherIndex = SelectExactText(DialogList(*this, IDC_WPA_CIPHER), kWdsCipher, 0);
    for (int id : {IDC_WPA_MODE, IDC_WPA_CIPHER})
        if (CWnd* list = GetDlgItem(id)) list->EnableWindow(FALSE);
}

void CWpaDlg::EnableLists(BOOL enable) {
    for (int id : {IDC_WPA_MODE, IDC_WPA_CIPHER, IDC_WPA_GROUP_KEY_INTERVAL})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// The mode is copied by index, as both panels fill this list from the same array; the cipher goes
// by number because the two cipher lists may differ.
void CWpaDlg::CopySelections(CWpaDlg& from) {
    const int mode = DialogList(from, IDC_WPA_MODE).GetCurSel();
    DialogList(*this, IDC_WPA_MODE).SetCurSel(mode < 0 ? 0 : mode);
    m_nWpaMode = DialogList(*this, IDC_WPA_MODE).GetCurSel();
    SelectCipherNumber(from.GetCipherNumber());
}

// Copies the raw text without an exchange, so a half-typed interval raises no message. The member
// follows at the next UpdateData(TRUE).
void CWpaDlg::CopyInterval(CWpaDlg& from) {
    CString interval;
    from.GetDlgItemText(IDC_WPA_GROUP_KEY_INTERVAL, interval);
    SetDlgItemText(IDC_WPA_GROUP_KEY_INTERVAL, interval);
}

// UpdateData(FALSE) also shows the old cipher index; SelectCipherNumber then replaces it with the
// entry for the number given.
void CWpaDlg::ShowValues(int wpaMode, int cipher, int interval) {
    m_nWpaMode = wpaMode;
    m_nGroupKeyInterval = interval;
    UpdateData(FALSE);
    SelectCipherNumber(cipher);
}

// Reads just this list, since a full UpdateData(TRUE) would also check the interval while the
// operator may still be editing it.
void CWpaDlg::OnWpaModeChanged() { m_nWpaMode = DialogList(*this, IDC_WPA_MODE).GetCurSel(); }

// The pointer is used without a check, so the panel needs an authentication panel that lives as
// long as it does.
void CWpaDlg::OnCipherChanged() { m_pAuth->NotifyWidthRules(0); }
