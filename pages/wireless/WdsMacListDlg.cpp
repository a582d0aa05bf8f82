// The WDS peer panel.
#include "WdsMacListDlg.h"

#include "MacMessages.h"
#include "Validators.h"

namespace {

// The template's eight fields, numbered 1 to 8.
const int kPeerIds[] = {IDC_WDS_PEER1, IDC_WDS_PEER2, IDC_WDS_PEER3, IDC_WDS_PEER4,
                        IDC_WDS_PEER5, IDC_WDS_PEER6, IDC_WDS_PEER7, IDC_WDS_PEER8};
// The labels of the fields that this model hides (5 to 8).
const int kHiddenLabelIds[] = {IDC_WDS_PEER_LABEL5, IDC_WDS_PEER_LABEL6, IDC_WDS_PEER_LABEL7, IDC_WDS_PEER_LABEL8};
// The hidden row's height.
const int kHiddenRowHeight = 25;

// What kEmptyField comes to once reduced to its digits. CollectPeerList tells an unused field by
// comparing with it, so the two constants must change together.
const char kNoPeer[] = "000000000000";
const char kEmptyField[] = "00:00:00:00:00:00";
const char kNoPeerEntered[] = "Please input Mac Address!";

// Takes the height off the bottom edge. SWP_NOMOVE makes the zero position ignored, so the screen
// rectangle needs no conversion to the parent's coordinates.
void Shorten(CWnd& wnd, int by) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    wnd.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height() - by, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Find starts after the given position, so an entry is compared only with later ones and never
// matches itself: in "A B A" the first pass already finds the third entry.
bool HasEqualEntries(const CString& text) {
    CStringList entries;
    CConfigPageDlg::SplitToList(text, entries, ' ');
    for (POSITION at = entries.GetHeadPosition(); at; entries.GetNext(at))
        if (entries.Find(entries.GetAt(at), at)) return true;
    return false;
}

}  // namespace

CWdsMacListDlg::CWdsMacListDlg(CWnd* parent) : CConfigPageDlg(IDD_WDS_MAC_LIST, parent) {}

void CWdsMacListDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    for (int i = 0; i < static_cast<int>(sizeof kPeerIds / sizeof kPeerIds[0]); ++i)
        DDX_Control(pDX, kPeerIds[i], m_wndPeers[i]);
}

BOOL CWdsMacListDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    // The exchange ties m_wndPeers to the edit controls, which the calls below need.
    UpdateData(FALSE);
    for (CMacAddressEdit& peer : m_wndPeers) peer.ResetMacEntry();
    for (int i = kPeerCount; i < static_cast<int>(sizeof kPeerIds / sizeof kPeerIds[0]); ++i)
        m_wndPeers[i].ShowWindow(SW_HIDE);
    for (int id : kHiddenLabelIds)
        if (CWnd* label = GetDlgItem(id)) label->ShowWindow(SW_HIDE);
    if (CWnd* group = GetDlgItem(IDC_WDS_PEER_GROUP)) Shorten(*group, kHiddenRowHeight);
    Shorten(*this, kHiddenRowHeight);
    m_bValidate = TRUE;
    return TRUE;
}

// Entries after the fourth are ignored. With fewer than four, the remaining m_strEntries keep
// their old values, just as the fields do.
void CWdsMacListDlg::FillPeerList(const CString& text) {
    CString trimmed = text;
    trimmed.TrimRight();
    CStringList pieces;
    SplitToList(trimmed, pieces, ' ');
    POSITION pos = pieces.GetHeadPosition();
    for (int i = 0; i < kPeerCount && pos; ++i) {
        m_strEntries[i] = pieces.GetNext(pos);
        m_wndPeers[i].SetMacText(m_strEntries[i]);
    }
}

// Each field's text is reduced to its digits within the text: a text shorter
// than a whole address gives fewer than 12, which the check refuses.
int CWdsMacListDlg::CollectPeerList(CString& text) {
    if (!UpdateData(TRUE)) return 0;
    CString output;
    CString peers;
    CString entries[kPeerCount];
    for (int i = 0; i < kPeerCount; ++i) {
        CString shown = m_wndPeers[i].GetWindowTextString();
        if (shown.IsEmpty()) shown = kEmptyField;
        entries[i] = MacTextToHexDigits(shown);
        // Only real peers go into this second list, so several unused fields do not count as equal
        // entries in the check below.
        if (entries[i] != kNoPeer) peers += entries[i] + " ";
        if (m_bValidate && !IsValidUnicastMac(entries[i])) {
            ShowInvalidMacMessage();
            m_wndPeers[i].SetFocus();
            return 0;
        }
        output += entries[i] + " ";
    }
    if (peers.IsEmpty() && m_bValidate) {
        AfxMessageBox(kNoPeerEntered);
        return 0;
    }
    output.TrimRight();
    peers.TrimRight();
    // Unlike the two checks above, this one also runs while m_bValidate is 0.
    if (HasEqualEntries(peers)) {
        ShowSameMacMessage(*this);
        return 0;
    }
    // Reached only after the last check, so a refusal leaves both m_strEntries and the caller's
    // text as they were.
    for (int i = 0; i < kPeerCount; ++i) m_strEntries[i] = entries[i];
    text = output;
    return 1;
}
