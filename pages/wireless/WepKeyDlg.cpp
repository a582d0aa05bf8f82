// The WEP kind panel.
#include "WepKeyDlg.h"

#include <cstdlib>
#include <cstring>

#include "ComboLists.h"
#include "DeviceRecords.h"
#include "Validators.h"
#include "WirelessAuthDlg.h"
#include "resource.h"

namespace {

const char* const kKeyTypes[] = {"ASCII", "HEX"};
const char* const kKeyIndexes[] = {"1", "2", "3", "4"};
const char* const kKeySizes[] = {"64 Bits", "128 Bits"};
const char kIllegalHexKey[] = "The legal characters are 0~9 , A~F , a~f.";

// Key lengths by key type: for "Key Size" index 0, 1 and any other.
struct KeyLengthRule {
    const char* kind;
    int lengths[3];
};
// KeyTypeRow picks the row, so the order must follow the KeyType values. A hexadecimal length is
// twice the ASCII one, as two digits spell one character: 13 and 26.
const KeyLengthRule kKeyLengths[] = {
    {"ASCII", {5, 13, 16}},         // kKeyTypeAscii
    {"hexadecimal", {10, 26, 32}},  // kKeyTypeHex
};

// The "Key Size" index of the size field a read gives: the bits, or the key
// length in characters.
struct KeySizeRule {
    int middle;  // key length of "128 Bits"
    int third;   // key length of the third size
};
const KeySizeRule kKeySizes128[] = {{13, 16}, {26, 32}};  // by key type
const int kBits128 = 128;

const int kKeyFields[] = {IDC_WEP_KEY_TYPE, IDC_WEP_KEY_SIZE, IDC_WEP_KEY_INDEX, IDC_WEP_KEY, IDC_WEP_CONFIRM_KEY};

// Anything but hexadecimal, even the -1 of a list without a selection, gives the ASCII row, so the
// tables are never indexed out of range.
int KeyTypeRow(int keyType) { return keyType == CWepKeyDlg::kKeyTypeHex ? 1 : 0; }

// For a hexadecimal key both 26 and 128 give index 1 and 32 gives 2. Any other size, such as 64 or
// 10, gives 0.
int KeySizeIndexOf(int keyType, int size) {
    const KeySizeRule& rule = kKeySizes128[KeyTypeRow(keyType)];
    if (size == rule.middle || size == kBits128) return 1;
    if (size == rule.third) return 2;
    return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWepKeyDlg, CConfigPageDlg)
    ON_BN_CLICKED(IDC_WEP_DISABLE, OnDisableClicked)
    ON_BN_CLICKED(IDC_WEP_ENABLE, OnEnableClicked)
    ON_CBN_SELCHANGE(IDC_WEP_KEY_TYPE, OnKeyFormatChanged)
    ON_CBN_SELCHANGE(IDC_WEP_KEY_SIZE, OnKeyFormatChanged)
    ON_CBN_SELCHANGE(IDC_WEP_KEY_INDEX, OnKeyIndexChanged)
    ON_EN_SETFOCUS(IDC_WEP_KEY, OnKeyFocus)
    ON_EN_SETFOCUS(IDC_WEP_CONFIRM_KEY, OnConfirmKeyFocus)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CWepKeyDlg::CWepKeyDlg(CWirelessAuthDlg* auth)
    : CConfigPageDlg(IDD_WEP_KEY, auth), m_strKeyKind(kKeyLengths[1].kind), m_pAuth(auth) {}

BOOL CWepKeyDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // The lists must be filled before UpdateData selects entries by index, and UpdateKeyLength
    // then reads those selections.
    FillList(DialogList(*this, IDC_WEP_KEY_TYPE), kKeyTypes);
    FillList(DialogList(*this, IDC_WEP_KEY_INDEX), kKeyIndexes);
    FillList(DialogList(*this, IDC_WEP_KEY_SIZE), kKeySizes);
    UpdateData(FALSE);
    UpdateKeyLength();
    return TRUE;
}

void CWepKeyDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_WEP_DISABLE, m_nEncryption);
    DDX_CBIndex(pDX, IDC_WEP_KEY_TYPE, m_nKeyType);
    DDX_CBIndex(pDX, IDC_WEP_KEY_INDEX, m_nKeyIndex);
    DDX_CBIndex(pDX, IDC_WEP_KEY_SIZE, m_nKeySizeIndex);
    const bool check = pDX->m_bSaveAndValidate && !IsEncryptionDisabled();
    // Each field's checks follow its own DDX call, because a failing check puts the focus on the
    // control exchanged last.
    DDX_Text(pDX, IDC_WEP_KEY, m_strKey);
    if (check) {
        DDV_NoEdgeBlank(pDX, m_strKey, IDS_EDGE_BLANK);
        DDV_NotBlank(pDX, m_strKey, IDS_FIELD_NOT_BLANK);
        // Relies on UpdateKeyLength having run since the last change of key type or size.
        DDV_ExactLength(pDX, m_strKey, IDS_KEY_LENGTH, m_nKeyLength, m_strKeyKind);
    }
    DDX_Text(pDX, IDC_WEP_CONFIRM_KEY, m_strConfirmKey);
    if (check) DDV_SameText(pDX, m_strConfirmKey, m_strKey, IDS_KEY_NOT_MATCHED);
}

BOOL CWepKeyDlg::IsEncryptionDisabled() const { return IsDlgButtonChecked(IDC_WEP_DISABLE) == BST_CHECKED; }

void CWepKeyDlg::SetFromWepBlock(const WepKeyBlock& area) {
    m_nEncryption = area.encryption;
    // The device counts index and type from 1, the lists from 0: key index 1 selects entry 0.
    // FillWepBlock adds the 1 again.
    m_nKeyIndex = area.keyIndex - 1;
    m_nKeyType = area.keyType - 1;
    m_strKey = FieldText(area.key);
    m_strConfirmKey = m_strKey;
    // FillWepBlock compares with this copy to set m_bKeyChanged.
    m_strShownKey = m_strKey;
    m_nKeySizeIndex = KeySizeIndexOf(m_nKeyType, area.keySize);
    // Must precede the calls below, which read the list selections from the controls and not from
    // the members.
    UpdateData(FALSE);
    // An index the list lacks leaves no entry selected.
    CComboBox& sizes = DialogList(*this, IDC_WEP_KEY_SIZE);
    // UpdateKeyLength takes a missing selection for the third size, so a 32-digit key gets a limit
    // of 32.
    if (m_nKeySizeIndex >= sizes.GetCount()) sizes.SetCurSel(-1);
    ApplyEncryptionChoice(m_nEncryption == 1);
    UpdateKeyLength();
}

int CWepKeyDlg::FillWepBlock(WepKeyBlock* area) {
    if (!area || !UpdateData(TRUE)) return 0;
    m_bKeyChanged = m_strKey != m_strShownKey ? 1 : 0;
    // The exchange has checked only blanks, length and confirmation; the digits themselves are
    // checked here.
    if (m_nEncryption == 1 && m_nKeyType == kKeyTypeHex && !IsHexText(m_strKey)) {
        AfxMessageBox(kIllegalHexKey);
        if (CWnd* key = GetDlgItem(IDC_WEP_KEY)) key->SetFocus();
        return 0;
    }
    // Cleared only once the checks have passed, so a refusal leaves the caller's area untouched.
    std::memset(area, 0, sizeof *area);
    area->encryption = m_nEncryption;
    area->keyType = m_nKeyType + 1;
    area->keySize = SelectedKeyBits();
    area->keyIndex = m_nKeyIndex + 1;
    PutField(area->key, m_strKey);
    return 1;
}

// atoi stops at the blank, so "128 Bits" gives 128, which KeySizeIndexOf maps back to index 1 on
// the next read.
int CWepKeyDlg::SelectedKeyBits() { return std::atoi(SelectedText(DialogList(*this, IDC_WEP_KEY_SIZE))); }

void CWepKeyDlg::ForceSharedKey(BOOL shared) {
    if (CWnd* disable = GetDlgItem(IDC_WEP_DISABLE)) disable->EnableWindow(!shared);
    if (!shared) return;
    // Setting the buttons from code sends no click and does not clear the other one, so both are
    // set and the rule is applied by hand.
    CheckDlgButton(IDC_WEP_DISABLE, BST_UNCHECKED);
    CheckDlgButton(IDC_WEP_ENABLE, BST_CHECKED);
    m_nEncryption = 1;
    ApplyEncryptionChoice(TRUE);
}

void CWepKeyDlg::EnableKeyFields(BOOL enable) {
    for (int id : kKeyFields)
        if (CWnd* field = GetDlgItem(id)) field->EnableWindow(enable);
    UpdateKeyLength();
}

// Reads the live selections, as the members are only current after an exchange. "HEX" with "128
// Bits" gives 26. The limit holds back typing but does not cut text already in the edit, so the
// exact length is still checked on saving.
void CWepKeyDlg::UpdateKeyLength() {
    const int type = DialogList(*this, IDC_WEP_KEY_TYPE).GetCurSel();
    const int size = DialogList(*this, IDC_WEP_KEY_SIZE).GetCurSel();
    const KeyLengthRule& rule = kKeyLengths[KeyTypeRow(type)];
    m_nKeyLength = rule.lengths[size == 0 || size == 1 ? size : 2];
    m_strKeyKind = rule.kind;
    SendDlgItemMessage(IDC_WEP_KEY, EM_LIMITTEXT, m_nKeyLength);
    SendDlgItemMessage(IDC_WEP_CONFIRM_KEY, EM_LIMITTEXT, m_nKeyLength);
}

void CWepKeyDlg::ApplyEncryptionChoice(BOOL enabled) {
    EnableKeyFields(enabled);
    m_pAuth->NotifyWidthRules(enabled ? 1 : 0);
}

void CWepKeyDlg::OnDisableClicked() { ApplyEncryptionChoice(FALSE); }
void CWepKeyDlg::OnEnableClicked() { ApplyEncryptionChoice(TRUE); }
void CWepKeyDlg::OnKeyFormatChanged() { UpdateKeyLength(); }

// The key shown belonged to the old index. While encryption is on, the blank check then refuses to
// save until a key is entered.
void CWepKeyDlg::OnKeyIndexChanged() {
    SetDlgItemText(IDC_WEP_KEY, "");
    SetDlgItemText(IDC_WEP_CONFIRM_KEY, "");
}

// Also runs when code moves the focus here, so a key refused by FillWepBlock is emptied for a
// fresh entry unless the edit already had the focus.
void CWepKeyDlg::OnKeyFocus() { SetDlgItemText(IDC_WEP_KEY, ""); }
void CWepKeyDlg::OnConfirmKeyFocus() { SetDlgItemText(IDC_WEP_CONFIRM_KEY, ""); }

void CWepKeyDlg::OnEnable(BOOL enable) {
    CConfigPageDlg::OnEnable(enable);
    // Nothing to do on disabling: a disabled parent already keeps input from its controls.
    if (!enable) return;
    for (int id : {IDC_WEP_DISABLE, IDC_WEP_ENABLE})
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(TRUE);
    ApplyEncryptionChoice(TRUE);
}
