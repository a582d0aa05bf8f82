// The access control list panel of the Filters page.
#include "MacAclListDlg.h"

#include "FilterDlg.h"
#include "ListColumns.h"
#include "ModuleMessages.h"
#include "Validators.h"
#include "resource.h"

namespace {

// Shows one band's access control list next to the stations of that band, and turns additions and
// deletions into staged changes. The data comes in through ShowAcl and ShowStations, which replace
// all rows. Typed and clicked addresses both go through AddMac, which checks them and hands them
// to the owning page's StageAcl; a delete icon ends in the same call with another action.
// Addresses are shown with colons but compared and staged as bare digits. The panel does not
// switch bands itself but passes the choice to the page.
const char* const kBands[] = {"2.4GHz", "5GHz"};
// The order must match kAccept, kReject and kDisable, because the selected position is used as the
// mode.
const char* const kAccessControls[] = {"Accept", "Reject", "Disable"};
const int kLockingMode = 4;  // the operating mode that fixes "Disable"
const int kIconSize = 16;
// A position in m_imageList, so it depends on the order in which InsertColumns adds the two icons.
const int kDeleteImage = 1;  // icon 178
const char kNoAddress[] = "000000000000";

const char kInvalidMac[] = "Invalid Mac Address!";
const char kListFull[] = "Maximum number of Access Control List is 256!";
const char kAlreadyListed[] = "Reject: The MAC already exists ";
const char kWarningCaption[] = "Warning";
const char kDeleteOne[] = "Do you want to delete this item ?";

struct Column {
    const char* title;
    int width;
};

const Column kAclColumns[] = {{"ID", 80}, {"Mac Address", 200}, {"Delete", 60}};
const Column kClientColumns[] = {{"Mac Address", 120}, {"SSID", 80}, {"Band", 60}, {"Authentication", 120},
                                 {"Signal", 60}};

// The wireless modes of station records as the client list shows them.
struct ModeLetter {
    const char* mode;
    const char* letter;
};

const ModeLetter kModeLetters[] = {{"dot11a", "A"}, {"dot11b", "B"}, {"dot11g", "G"}, {"dot11n", "N"}};

// Exact matches become one letter, such as "dot11n" to "N"; a mode missing from the table is shown
// unchanged.
CString ModeText(const CString& mode) {
    for (const ModeLetter& entry : kModeLetters)
        if (mode == entry.mode) return entry.letter;
    return mode;
}

// ":" after every two digits of an address that has none.
CString ColonText(const CString& mac) {
    // An address that already has a colon is returned untouched, so formatting twice does no harm.
    // "001122AABBCC" becomes "00:11:22:AA:BB:CC"; the first pair gets no colon before it.
    if (mac.Find(':') >= 0) return mac;
    CString text;
    for (int i = 0; i < mac.GetLength(); i += 2) {
        if (i) text += ':';
        text += mac.Mid(i, 2);
    }
    return text;
}

// The array is taken by reference so that its length is deduced and the column count cannot drift
// from the table. Inside the class the member of the same name hides this function, hence the "::"
// in the calls.
template <size_t N>
void InsertColumns(CListCtrl& list, const Column (&columns)[N]) {
    for (int i = 0; i < static_cast<int>(N); ++i) list.InsertColumn(i, columns[i].title, LVCFMT_LEFT, columns[i].width);
}

template <size_t N>
void FillCombo(CComboBox& combo, const char* const (&texts)[N]) {
    for (const char* text : texts) combo.AddString(text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMacAclListDlg, CConfigPageDlg)
    ON_CBN_SELCHANGE(IDC_ACL_BAND, OnBandChanged)
    ON_CBN_SELCHANGE(IDC_ACL_MODE, OnAccessControlChanged)
    ON_BN_CLICKED(IDC_ACL_ADD, OnAdd)
    ON_NOTIFY(NM_CLICK, IDC_ACL_CLIENTS, OnClientClicked)
    ON_MESSAGE(WM_LIST_ICON_CLICKED, OnListIconClicked)
END_MESSAGE_MAP()

CMacAclListDlg::CMacAclListDlg(CFilterDlg* page, CWnd* parent)
    : CConfigPageDlg(IDD_MAC_ACL_LIST, parent), m_pPage(page) {}

// The indexes and the address live both in members and in controls. UpdateData(TRUE) must run
// before the members are used, and UpdateData(FALSE) after they are set.
void CMacAclListDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACL_BAND, m_wndBand);
    DDX_Control(pDX, IDC_ACL_MODE, m_wndAccessControl);
    DDX_Control(pDX, IDC_ACL_MAC, m_wndMac);
    DDX_Control(pDX, IDC_ACL_LIST, m_wndAclList);
    DDX_Control(pDX, IDC_ACL_CLIENTS, m_wndClients);
    DDX_CBIndex(pDX, IDC_ACL_BAND, m_nBandIndex);
    DDX_CBIndex(pDX, IDC_ACL_MODE, m_nAccessControl);
    DDX_Text(pDX, IDC_ACL_MAC, m_strMac);
}

BOOL CMacAclListDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the controls
    FillCombo(m_wndBand, kBands);
    FillCombo(m_wndAccessControl, kAccessControls);
    m_wndMac.LimitText(CMacAddressEdit::kMaxLength);
    InsertColumns();
    // The first exchange ran while the combo boxes were empty and could select nothing; this one,
    // with the entries in place, does. ApplyModeRule then reads that selection, so it has to
    // follow.
    UpdateData(FALSE);
    ApplyModeRule();
    return TRUE;
}

// Order counts for the icons: the second one added gets position 1, which is kDeleteImage.
// LVS_EX_SUBITEMIMAGES is needed because the delete icon sits in column 2, and a list view
// otherwise draws images only in the first column.
void CMacAclListDlg::InsertColumns() {
    m_imageList.Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 2, 1);
    for (UINT icon : {IDI_LIST_CELL_A, IDI_LIST_CELL_B})
        m_imageList.Add(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon)));
    const DWORD style = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES;
    m_wndAclList.SetImageList(&m_imageList, LVSIL_SMALL);
    m_wndAclList.SetExtendedStyle(style);
    ::InsertColumns(m_wndAclList, kAclColumns);
    m_wndAclList.SetClickColumns(-1, kDeleteColumn);
    m_wndAclList.m_wndFixedHeader.ClearFixedColumns();
    m_wndClients.SetExtendedStyle(style);
    ::InsertColumns(m_wndClients, kClientColumns);
    m_wndClients.m_wndFixedHeader.ClearFixedColumns();
}

// Bands and modes count from 1 here and from 0 in the combo boxes: band 2 gives index 1 and mode 3
// gives kDisable. The selection is stored in the members first and reaches the controls with
// UpdateData.
void CMacAclListDlg::ShowAcl(int band, int mode, const CountedRecords<AclEntryRecord>& entries, int operatingMode) {
    m_nBandIndex = band > 1 ? band - 1 : 0;
    m_nAccessControl = mode - 1;
    {
        const CListDrawHold hold(m_wndAclList);
        m_wndAclList.DeleteAllItems();
        for (int i = 0; i < entries.Count(); ++i) {
            if (entries[i].band != band) continue;
            CString number;
            // Numbered by the rows already listed and not by the loop index, so IDs run 1, 2, 3
            // without gaps even when entries of the other band are skipped.
            number.Format("%d", m_wndAclList.GetItemCount() + 1);
            const int row = m_wndAclList.InsertRecord(m_wndAclList.GetItemCount(), number);
            m_wndAclList.SetItemText(row, 1, ColonText(FieldText(entries[i].mac)));
            LVITEMA icon = {};
            icon.mask = LVIF_IMAGE;
            icon.iItem = row;
            icon.iSubItem = kDeleteColumn;
            icon.iImage = kDeleteImage;
            m_wndAclList.SetItem(&icon);
        }
    }
    m_strMac.Empty();
    const bool locked = operatingMode == kLockingMode;
    // Replaces the mode that was read, and must come before UpdateData, which shows it.
    // ApplyModeRule then sees "Disable" and closes the MAC edit and Add as well.
    if (locked) m_nAccessControl = kDisable;
    UpdateData(FALSE);
    m_wndAccessControl.EnableWindow(!locked);
    ApplyModeRule();
}

// The address stays in column 0 exactly as the record has it, since OnClientClicked takes it from
// there. The "Band" column shows the wireless mode's letter, and a signal of 57 reads "57%".
void CMacAclListDlg::ShowStations(const CountedRecords<MonitorStationRecord>& stations, int band) {
    const CListDrawHold hold(m_wndClients);
    m_wndClients.DeleteAllItems();
    for (int i = 0; i < stations.Count(); ++i) {
        const MonitorStationRecord& station = stations[i];
        if (station.band != band) continue;
        CString signal;
        signal.Format("%d%%", station.rssi);
        const int row = m_wndClients.InsertItem(m_wndClients.GetItemCount(), FieldText(station.mac));
        m_wndClients.SetItemText(row, 1, FieldText(station.ssid));
        m_wndClients.SetItemText(row, 2, ModeText(FieldText(station.wirelessMode)));
        m_wndClients.SetItemText(row, 3, FieldText(station.authentication));
        m_wndClients.SetItemText(row, 4, signal);
    }
}

void CMacAclListDlg::ApplyModeRule() {
    // Asks the control and not m_nAccessControl, which is stale right after the user picks another
    // entry.
    const BOOL enable = m_wndAccessControl.GetCurSel() != kDisable;
    m_wndMac.EnableWindow(enable);
    GetDlgItem(IDC_ACL_ADD)->EnableWindow(enable);
}

void CMacAclListDlg::OnBandChanged() { m_pPage->SelectFilterBand(m_wndBand.GetCurSel()); }

// Also used for a clicked client, so both ways of adding pass the same checks. It stages the
// address but inserts no row; the mode staged with it is the one now selected.
void CMacAclListDlg::AddMac() {
    if (!UpdateData(TRUE)) return;
    const CString digits = MacTextToHexDigits(m_strMac);
    if (RefusesMac(digits)) return;
    m_pPage->StageAcl(m_pPage->m_nBandIndex, m_nAccessControl, digits, CFilterDlg::kAclAdd);
}

// The checks run in a fixed order and only the first failure is reported: with 256 rows listed, a
// duplicate is answered as a full list. With 255 rows one more address is accepted. After a
// refusal the focus returns to the edit for a correction.
bool CMacAclListDlg::RefusesMac(const CString& digits) {
    if (!IsValidUnicastMac(digits) || digits == kNoAddress) AfxMessageBox(kInvalidMac);
    else if (m_wndAclList.GetItemCount() >= kMaxEntries) AfxMessageBox(kListFull);
    else if (IsListed(digits)) MessageBox(kAlreadyListed, kWarningCaption);
    else return false;
    m_wndMac.SetFocus();
    return true;
}

// The digits of the address, letter case aside, against those of each row.
bool CMacAclListDlg::IsListed(const CString& digits) const {
    for (int row = 0; row < m_wndAclList.GetItemCount(); ++row)
        if (MacTextToHexDigits(m_wndAclList.GetItemText(row, 1)).CompareNoCase(digits) == 0) return true;
    return false;
}

void CMacAclListDlg::OnClientClicked(NMHDR* nm, LRESULT* result) {
    *result = 0;
    // With "Disable" selected a click does nothing, which also keeps a mode fixed by ShowAcl from
    // being changed here.
    if (m_wndAccessControl.GetCurSel() == kDisable) return;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(nm)->iItem;
    // A click beside the rows reports -1.
    if (row < 0 || row >= m_wndClients.GetItemCount()) return;
    // Station records carry 12 digits; the edit shows them with colons.
    m_wndMac.SetMacText(m_wndClients.GetItemText(row, 0));
    // The address and the mode are both put into the controls before AddMac, whose UpdateData
    // reads them back. Selecting from code sends no change notification, but the mode was not
    // "Disable" before either, so the edit and Add are already open.
    m_wndAccessControl.SetCurSel(kReject);
    AddMac();
}

// Clicks in other columns or outside the rows are ignored, and the user must confirm before
// anything is staged.
LRESULT CMacAclListDlg::OnListIconClicked(WPARAM column, LPARAM row) {
    const int item = static_cast<int>(row);
    if (static_cast<int>(column) != kDeleteColumn || item < 0 || item >= m_wndAclList.GetItemCount()) return 0;
    if (AfxMessageBox(kDeleteOne, MB_OKCANCEL) != IDOK) return 0;
    UpdateData(TRUE);
    // The address has to be read before DeleteRow, which removes the text it comes from.
    const CString digits = MacTextToHexDigits(m_wndAclList.GetItemText(item, 1));
    m_pPage->StageAcl(m_pPage->m_nBandIndex, m_nAccessControl, digits, CFilterDlg::kAclDelete);
    DeleteRow(item);
    return 0;
}

// Rows below the deleted one move up and are renumbered from there: deleting ID 3 of 5 turns 4 and
// 5 into 3 and 4. IDs thus stay equal to position plus one.
void CMacAclListDlg::DeleteRow(int row) {
    m_wndAclList.DeleteItem(row);
    for (int i = row; i < m_wndAclList.GetItemCount(); ++i) {
        CString number;
        number.Format("%d", i + 1);
        m_wndAclList.SetItemText(i, 0, number);
    }
    m_wndAclList.Invalidate();
}
