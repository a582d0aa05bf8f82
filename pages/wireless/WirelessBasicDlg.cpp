// The band panel.
#include "WirelessBasicDlg.h"

#include "ComboLists.h"
#include "TextFunctions.h"
#include "Validators.h"
#include "WirelessPage.h"

namespace {

// The template's list entries.
const char* const kBands[] = {"2.4GHz", "5GHz"};
// The order carries meaning: OnModeChanged passes the list index straight on as the AP mode, so
// entry 3 has to stay "Wireless Client", mode 3.
const char* const kModes[] = {"Access Point", "WDS with AP", "WDS", "Wireless Client"};
// The order follows kEnableIndex and kDisableIndex; the visibility list and the automatic-channel
// list both rely on it.
const char* const kEnableDisable[] = {"Enable", "Disable"};
const char* const kTemplateChannels[] = {"1", "2", "3"};
// The order follows kNarrowWidthIndex and kAutoWidthIndex, and CollectSettings derives the width
// code from the position.
const char* const kWidths[] = {"20MHz", "Auto 20/40MHz"};

// IEEE 802.11 limits an SSID to 32 octets.
const int kMaxSsidLength = 32;

// The AP modes by their mode list texts, and the channel list text each
// fills the channel list from.
struct ModeText {
    // Compared exactly and with case, once the blanks at both ends are gone.
    const char* text;
    int mode;
    // True takes the channels from the WDS channel list text, false from the plain one.
    bool wdsChannels;
};
const ModeText kModeTexts[] = {
    {"Access Point", kApModeAccessPoint, false}, {"WDS with AP", kApModeWdsWithAp, true},
    {"WDS", kApModeWds, true},                   {"Wireless Client", kApModeClient, false},
    {"AP Repeater", kApModeRepeater, false},
};

// Takes the text by value because it trims it. Null means no such mode: ApModeOfText turns that
// into -1, and FillChannelList leaves the list empty.
const ModeText* ModeTextRow(CString text) {
    text.Trim();
    for (const ModeText& row : kModeTexts)
        if (text == row.text) return &row;
    return nullptr;
}

// Channels that always take "20MHz", and those that do in one country.
const int kNarrowChannels[] = {12, 13, 140, 165};
struct CountryChannel {
    int channel;
    const char* country;
};
// Channel and country have to match together: 116 is narrow in "AU", but in "KR" this table leaves
// it free.
const CountryChannel kCountryNarrowChannels[] = {{124, "KR"}, {116, "AU"}, {56, "TW"}};

// The "JP" outdoor application on 5 GHz keeps only the channels above 99.
const char kJapan[] = "JP";
// The position of the outdoor entry in the page's application list; it has to move with that list.
const int kOutdoorApplicationIndex = 1;
const int k5GHzBandIndex = 1;
const int kLowestOutdoorChannel = 100;

// The security choices that force "20MHz": a part of the authentication
// list's text and what else must hold.
enum SecurityCondition { kPersonalTkip, kEnterpriseTkip, kAlways, kWepEncryptionOn };
struct SecurityWidthRule {
    // Searched for as a substring, so "Personal" finds "WPA-Personal".
    const char* kindPart;
    SecurityCondition condition;
};
const SecurityWidthRule kSecurityWidthRules[] = {
    {"Personal", kPersonalTkip}, {"Enterprise", kEnterpriseTkip}, {"802.1x", kAlways},
    {"Open", kWepEncryptionOn},  {"Shared", kWepEncryptionOn},
};
// The position of TKIP in the cipher lists of both WPA panels. The index is compared, not the
// text, so reordering those lists changes the width rule.
const int kTkipCipherIndex = 2;

template <size_t N>
bool Contains(const int (&values)[N], int value) {
    for (int v : values)
        if (v == value) return true;
    return false;
}

// A missing list, as before the WPA panels exist, counts as not TKIP.
bool IsTkip(CComboBox* ciphers) { return ciphers && ciphers->GetCurSel() == kTkipCipherIndex; }

// Every blank-separated piece of a channel list text from the lowest
// channel on, in order.
void AddChannels(CComboBox& list, const CString& text, int lowest) {
    CStringList pieces;
    CConfigPageDlg::SplitToList(text, pieces, ' ');
    for (POSITION pos = pieces.GetHeadPosition(); pos;) {
        const CString piece = pieces.GetNext(pos);
        // A lowest channel of 0 keeps every piece without reading it as a number. With 100, the
        // text "36 64 100 104" adds "100" and "104".
        if (lowest == 0 || TextToInt(piece) >= lowest) list.AddString(piece);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CWirelessBasicDlg, CConfigPageDlg)
    ON_CBN_SELCHANGE(IDC_BASIC_BAND, OnBandChanged)
    ON_CBN_SELCHANGE(IDC_BASIC_MODE, OnModeChanged)
    ON_CBN_SELCHANGE(IDC_BASIC_AUTO_CHANNEL, OnAutoChannelChanged)
    ON_CBN_SELCHANGE(IDC_BASIC_CHANNEL, OnChannelChanged)
END_MESSAGE_MAP()

CWirelessBasicDlg::CWirelessBasicDlg(CWnd* parent, IWirelessPage* page)
    : CConfigPageDlg(IDD_WIRELESS_BASIC, parent), m_pPage(page) {}

BOOL CWirelessBasicDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    FillList(DialogList(*this, IDC_BASIC_BAND), kBands);
    FillList(DialogList(*this, IDC_BASIC_MODE), kModes);
    FillList(DialogList(*this, IDC_BASIC_VISIBILITY), kEnableDisable);
    FillList(DialogList(*this, IDC_BASIC_AUTO_CHANNEL), kEnableDisable);
    FillList(DialogList(*this, IDC_BASIC_CHANNEL), kTemplateChannels);
    FillList(DialogList(*this, IDC_BASIC_WIDTH), kWidths);
    // Comes after the fills because a combo box can select only an entry it already holds.
    UpdateData(FALSE);
    // Band and mode take no part in DoDataExchange, so their first entries are selected by hand.
    DialogList(*this, IDC_BASIC_BAND).SetCurSel(0);
    DialogList(*this, IDC_BASIC_MODE).SetCurSel(0);
    ApplyAutoChannel();
    return TRUE;
}

void CWirelessBasicDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    // The SSID checks directly follow the SSID's own transfer, as MFC expects, so that a failing
    // check puts the focus back on that control. A failure leaves the function by an exception,
    // and the four index members below then keep their old values.
    DDX_Text(pDX, IDC_BASIC_SSID, m_strSsid);
    DDV_MaxChars(pDX, m_strSsid, kMaxSsidLength);
    DDV_NotBlank(pDX, m_strSsid, IDS_FIELD_NOT_BLANK);
    DDV_Ascii(pDX, m_strSsid, IDS_INVALID_CHARACTERS);
    DDV_NoEdgeBlank(pDX, m_strSsid, IDS_EDGE_BLANK);
    DDX_CBIndex(pDX, IDC_BASIC_WIDTH, m_nWidthIndex);
    DDX_CBIndex(pDX, IDC_BASIC_CHANNEL, m_nChannelIndex);
    DDX_CBIndex(pDX, IDC_BASIC_AUTO_CHANNEL, m_nAutoChannelIndex);
    DDX_CBIndex(pDX, IDC_BASIC_VISIBILITY, m_nVisibilityIndex);
}

void CWirelessBasicDlg::OnBandChanged() {
    // The page answers with a read of the picked band, which replaces the values shown in this
    // panel.
    if (m_pPage) m_pPage->SelectBand(DialogList(*this, IDC_BASIC_BAND).GetCurSel());
}

void CWirelessBasicDlg::OnModeChanged() {
    if (m_pPage) m_pPage->ApplyModeRules(DialogList(*this, IDC_BASIC_MODE).GetCurSel());
}

void CWirelessBasicDlg::OnAutoChannelChanged() { RefreshAutoChannel(); }

void CWirelessBasicDlg::OnChannelChanged() { ApplyChannelWidthRule(); }

// Only the list's own value: a list change shows no SSID message.
void CWirelessBasicDlg::RefreshAutoChannel() {
    m_nAutoChannelIndex = DialogList(*this, IDC_BASIC_AUTO_CHANNEL).GetCurSel();
    ApplyAutoChannel();
}

void CWirelessBasicDlg::ApplyAutoChannel() {
    if (CWnd* channels = GetDlgItem(IDC_BASIC_CHANNEL)) channels->EnableWindow(m_nAutoChannelIndex != 0);
}

int CWirelessBasicDlg::ApModeOfText(const CString& text) {
    const ModeText* row = ModeTextRow(text);
    return row ? row->mode : -1;
}

void CWirelessBasicDlg::FillChannelList(const CString& channels, const CString& wdsChannels) {
    CComboBox& list = DialogList(*this, IDC_BASIC_CHANNEL);
    list.ResetContent();
    const ModeText* row = ModeTextRow(SelectedText(DialogList(*this, IDC_BASIC_MODE)));
    // With an unknown mode the list stays empty, and CollectSettings then keeps the channel the
    // settings already have.
    if (!row) return;
    const CString& wds = wdsChannels.IsEmpty() ? channels : wdsChannels;
    AddChannels(list, row->wdsChannels ? wds : channels, 0);
    // This second fill replaces the first one. For "JP", outdoor and 5 GHz, a channel list text of
    // "52 100 104" leaves "100" and "104".
    if (m_pPage && m_pPage->GetCountryText() == kJapan && m_pPage->GetApplicationIndex() == kOutdoorApplicationIndex &&
        DialogList(*this, IDC_BASIC_BAND).GetCurSel() == k5GHzBandIndex) {
        list.ResetContent();
        AddChannels(list, channels, kLowestOutdoorChannel);
    }
    // Emptying the list dropped its selection, so the page's channel is selected again by number;
    // if the new list lacks it, the first entry is taken.
    if (m_pPage) SelectChannel(m_pPage->GetChannel());
}

void CWirelessBasicDlg::SetChannelEntries(const CString& channels) {
    CComboBox& list = DialogList(*this, IDC_BASIC_CHANNEL);
    list.ResetContent();
    AddChannels(list, channels, 0);
}

void CWirelessBasicDlg::SelectChannel(int channel) {
    // The match has to be exact: a search by prefix could take "11" for channel 1.
    SelectExactText(DialogList(*this, IDC_BASIC_CHANNEL), IntText(channel), 0);
}

int CWirelessBasicDlg::CollectSettings(WirelessBandSettings* settings) {
    // UpdateData fails when an SSID check fails; the settings are untouched at that point.
    if (!settings || !UpdateData(TRUE)) return 0;
    settings->band = DialogList(*this, IDC_BASIC_BAND).GetCurSel() != 0 ? 2 : 1;
    settings->ssid = m_strSsid;
    settings->broadcast = m_nVisibilityIndex != kDisableIndex ? 1 : 0;
    CComboBox& channels = DialogList(*this, IDC_BASIC_CHANNEL);
    // The index is -1 without a selection, so it is checked before the entry's text is read.
    if (m_nChannelIndex >= 0 && m_nChannelIndex < channels.GetCount())
        settings->channel = TextToInt(channels.GetLBTextString(m_nChannelIndex));
    settings->autoChannel = m_nAutoChannelIndex != kDisableIndex ? 1 : 0;
    // The inverse of the page's width table for the two entries: index 0 becomes code 1, index 1
    // becomes code 2.
    settings->widthCode = m_nWidthIndex + 1;
    const int mode = ApModeOfText(SelectedText(DialogList(*this, IDC_BASIC_MODE)));
    if (mode >= 0) settings->apMode = mode;
    return 1;
}

bool CWirelessBasicDlg::SecurityForcesNarrowWidth() {
    CComboBox* kinds = m_pPage ? m_pPage->GetAuthenticationList() : nullptr;
    if (!kinds) return false;
    const CString kind = SelectedText(*kinds);
    for (const SecurityWidthRule& rule : kSecurityWidthRules) {
        // A rule that matches the text but whose condition fails does not end the search; the loop
        // goes on to the remaining rules.
        if (kind.Find(rule.kindPart) < 0) continue;
        switch (rule.condition) {
        case kPersonalTkip:
            if (IsTkip(m_pPage->GetPersonalCipherList())) return true;
            break;
        case kEnterpriseTkip:
            if (IsTkip(m_pPage->GetEnterpriseCipherList())) return true;
            break;
        case kAlways: return true;
        case kWepEncryptionOn: {
            CButton* disable = m_pPage->GetWepDisableButton();
            // The button stands for WEP switched off, so an unchecked one means encryption is on.
            if (disable && disable->GetCheck() != BST_CHECKED) return true;
            break;
        }
        }
    }
    return false;
}

bool CWirelessBasicDlg::IsNarrowWidthForced(int channel) {
    // The checks that need no country come first. Without a page the country below is empty and
    // matches no table entry.
    if (Contains(kNarrowChannels, channel) || m_nNarrowWidth == 1 || SecurityForcesNarrowWidth()) return true;
    const CString country = m_pPage ? m_pPage->GetCountryText() : CString();
    for (const CountryChannel& entry : kCountryNarrowChannels)
        if (channel == entry.channel && country == entry.country) return true;
    return false;
}

void CWirelessBasicDlg::FillWidthList() { FillList(DialogList(*this, IDC_BASIC_WIDTH), kWidths); }

void CWirelessBasicDlg::ShowWidth(int index, BOOL enable) {
    FillWidthList();
    CComboBox& widths = DialogList(*this, IDC_BASIC_WIDTH);
    widths.SetCurSel(index);
    widths.EnableWindow(enable);
}

void CWirelessBasicDlg::ApplyChannelWidthRule() {
    const int channel = TextToInt(SelectedText(DialogList(*this, IDC_BASIC_CHANNEL)));
    // ShowWidth changes the list but not m_nWidthIndex, so the stored width survives a forced one.
    // With 1 stored, channel 12 shows "20MHz" disabled; picking channel 6 afterwards, with no
    // other rule in force, shows "Auto 20/40MHz" again.
    if (IsNarrowWidthForced(channel)) ShowWidth(kNarrowWidthIndex, FALSE);
    else ShowWidth(m_nWidthIndex == kAutoWidthIndex ? kAutoWidthIndex : kNarrowWidthIndex, TRUE);

    const int mode = ApModeOfText(SelectedText(DialogList(*this, IDC_BASIC_MODE)));
    // These overrides run last, and the later one wins. A client on channel 13 gets "Auto
    // 20/40MHz" although the channel is narrow, and legacy mode then turns that back into "20MHz".
    // Both leave the list disabled.
    if (mode == kApModeClient || mode == kApModeRepeater) ShowWidth(kAutoWidthIndex, FALSE);
    if (m_pPage && m_pPage->IsLegacyMode() == 1) ShowWidth(kNarrowWidthIndex, FALSE);
}
