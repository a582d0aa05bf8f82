// The radio panel of the Performance page.
#include "WirelessPerformanceDlg.h"

#include "ComboLists.h"
#include "DeviceRecords.h"
#include "PerformanceTables.h"
#include "WindowPlacement.h"
#include "resource.h"

namespace {

// Entry order is part of the logic here: "On" must stay at index 0, because kRadioOn is compared
// with the list index, while the record stores 1 for on.
const char* const kRadioTexts[] = {"On", "Off"};
// The record's transmit power is the index plus one, so 1 shows "100%" and 4 shows "12.5%";
// reordering the texts would change what is saved.
const char* const kPowerTexts[] = {"100%", "50%", "25%", "12.5%"};
const char* const kChoiceTexts[] = {"Disable", "Enable"};
// Each entry stands for a step of kUtilizationStep in the record: a stored 6 gives index 3, "60%",
// and index 5 is saved as 10.
const char* const kUtilizationTexts[] = {"0%", "20%", "40%", "60%", "80%", "100%"};

// The lists with fixed entries.
const struct {
    int id;
    const char* const* texts;
    size_t count;
} kFixedLists[] = {
    {IDC_PERF_RADIO, kRadioTexts, 2},          {IDC_PERF_TX_POWER, kPowerTexts, 4},
    {IDC_PERF_WMM, kChoiceTexts, 2},           {IDC_PERF_SHORT_GI, kChoiceTexts, 2},
    {IDC_PERF_IGMP, kChoiceTexts, 2},          {IDC_PERF_CONNECTION_LIMIT, kChoiceTexts, 2},
    {IDC_PERF_UTILIZATION, kUtilizationTexts, 6},
};

// These limits only cap how many characters can be typed; the value ranges are checked in
// DoDataExchange.
const struct {
    int id;
    int maxChars;
} kEditLimits[] = {
    {IDC_PERF_BEACON, CWirelessPerformanceDlg::kBeaconMaxChars},
    {IDC_PERF_DTIM, CWirelessPerformanceDlg::kDtimMaxChars},
    {IDC_PERF_ACK_TIMEOUT, CWirelessPerformanceDlg::kAckTimeoutMaxChars},
    {IDC_PERF_USER_LIMIT, CWirelessPerformanceDlg::kUserLimitMaxChars},
};

// The controls an AP mode enables or disables.
const struct {
    // One bit of an AP mode rule's disabled mask; ApplyApModeRule tests it against each row.
    unsigned control;
    int id;
} kApModeControls[] = {
    {kApModeList, IDC_PERF_MODE},       {kApShortGi, IDC_PERF_SHORT_GI},
    {kApIgmp, IDC_PERF_IGMP},           {kApConnectionLimit, IDC_PERF_CONNECTION_LIMIT},
    {kApMulticast, IDC_PERF_MULTICAST}, {kApBeacon, IDC_PERF_BEACON},
    {kApDtim, IDC_PERF_DTIM},
};

const char* const kAckLabels[] = {"Ack Time Out (2.4GHz, 64~200)", "Ack Time Out (5GHz, 50~200)"};
// Indexed by BandSlot, like kAckLabels, whose texts state the same bounds; change both together.
const int kAckTimeoutMin[] = {64, 50};
const int kAckTimeoutMax = 200;
const int kBeaconMin = 25, kBeaconMax = 500;
const int kDtimMin = 1, kDtimMax = 15;
const int kUserLimitMin = 0, kUserLimitMax = 64;
const int kUtilizationStep = 2;  // the record's value per list entry

const char kAutoRate[] = "Auto";
const char kBest54[] = "Best(up to 54)";
const char kBest300[] = "Best(up to 300)";
const char kBest1300[] = "Best(up to 1300)";
const char kDisableText[] = "Disable";
const char kOffText[] = "Off";
// Searched as plain text in the multicast list: its first occurrence marks where the legacy rates
// end.
const char kSplitAt[] = "54";
const char kSeparator = ' ';

// Texts of the wireless modes that the rules look for.
const char kN[] = "11n";
const char kAc[] = "11ac";
const char kMixedN[] = "Mixed 802.11n";
const char kMixedG[] = "Mixed 802.11g";
const char kAOnly[] = "802.11a only";
const char kNOnly[] = "802.11n Only";

// The search is case-sensitive, so "only" in kAOnly and "Only" in kNOnly must match the mode
// table's spelling exactly.
bool Contains(const CString& text, const char* part) { return text.Find(part) >= 0; }

// Puts the text first unless the list has it; selects it.
void InsertFirstOnce(CComboBox& list, const char* text) {
    int at = list.FindStringExact(-1, text);
    if (at == CB_ERR) at = list.InsertString(0, text);
    list.SetCurSel(at);
}

// Deleting the selected entry leaves the list without a selection, which ApplyWirelessModeRule
// checks for afterwards.
void RemoveText(CComboBox& list, const char* text) {
    const int at = list.FindStringExact(-1, text);
    if (at != CB_ERR) list.DeleteString(static_cast<UINT>(at));
}

// Any index other than 0 counts as 5 GHz, which keeps the lookups in the two-entry tables within
// bounds.
int BandSlot(int bandIndex) { return bandIndex == 0 ? 0 : 1; }

}  // namespace

// Windows sends CBN_SELCHANGE for the operator's picks but not for SetCurSel, so code that sets a
// selection must run the matching rule itself, as SetPerformanceValues does.
BEGIN_MESSAGE_MAP(CWirelessPerformanceDlg, CConfigPageDlg)
    ON_CBN_SELCHANGE(IDC_PERF_MODE, OnModeChanged)
    ON_CBN_SELCHANGE(IDC_PERF_CONNECTION_LIMIT, OnConnectionLimitChanged)
    ON_CBN_SELCHANGE(IDC_PERF_IGMP, OnIgmpChanged)
    ON_CBN_SELCHANGE(IDC_PERF_MULTICAST, OnMulticastChanged)
END_MESSAGE_MAP()

CWirelessPerformanceDlg::CWirelessPerformanceDlg(CWnd* parent) : CConfigPageDlg(IDD_WIRELESS_PERFORMANCE, parent) {}

CComboBox& CWirelessPerformanceDlg::List(int id) { return DialogList(*this, id); }

BOOL CWirelessPerformanceDlg::OnInitDialog() {
    CConfigPageDlg::OnInitDialog();
    for (const auto& fixed : kFixedLists) FillList(List(fixed.id), fixed.texts, fixed.count);
    FillModeList();
    return TRUE;
}

// With WEP or TKIP the list stops before kNOnlyModeIndex. Both forms start at the table's first
// entry, so a list index is also a table index, which WirelessModeCode relies on when saving. The
// reset drops the selection; UpdateData(FALSE) restores it from m_nModeIndex.
void CWirelessPerformanceDlg::FillModeList() {
    const WirelessMode* modes = WirelessModesOfBand(m_nBandIndex);
    const int count = m_bWepOrTkip ? kNOnlyModeIndex : kWirelessModeCount;
    CComboBox& list = List(IDC_PERF_MODE);
    list.ResetContent();
    for (int index = 0; index < count; ++index) list.AddString(modes[index].text);
}

// The list indexes are exchanged first because the checks below depend on the radio and connection
// limit just read. Each range check follows the exchange of its own edit, since MFC returns the
// focus to the control exchanged last when a check fails.
void CWirelessPerformanceDlg::DoDataExchange(CDataExchange* pDX) {
    CConfigPageDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PERF_RADIO, m_nRadioIndex);
    DDX_CBIndex(pDX, IDC_PERF_MODE, m_nModeIndex);
    DDX_CBIndex(pDX, IDC_PERF_DATA_RATE, m_nDataRateIndex);
    DDX_CBIndex(pDX, IDC_PERF_TX_POWER, m_nTxPowerIndex);
    DDX_CBIndex(pDX, IDC_PERF_WMM, m_nWmmIndex);
    DDX_CBIndex(pDX, IDC_PERF_SHORT_GI, m_nShortGiIndex);
    DDX_CBIndex(pDX, IDC_PERF_IGMP, m_nIgmpIndex);
    DDX_CBIndex(pDX, IDC_PERF_CONNECTION_LIMIT, m_nConnectionLimitIndex);
    DDX_CBIndex(pDX, IDC_PERF_UTILIZATION, m_nUtilizationIndex);
    DDX_CBIndex(pDX, IDC_PERF_MULTICAST, m_nMulticastIndex);
    // With the radio off nothing is held to its range.
    const bool on = m_nRadioIndex == kRadioOn;
    // An emptied edit cannot be read as an integer and would make the whole exchange fail, so the
    // modes that blank these two edits skip them.
    if (ExchangesBeaconAndDtim()) {
        DDX_Text(pDX, IDC_PERF_BEACON, m_nBeacon);
        if (on) DDV_MinMaxInt(pDX, m_nBeacon, kBeaconMin, kBeaconMax);
        DDX_Text(pDX, IDC_PERF_DTIM, m_nDtim);
        if (on) DDV_MinMaxInt(pDX, m_nDtim, kDtimMin, kDtimMax);
    }
    DDX_Text(pDX, IDC_PERF_USER_LIMIT, m_nUserLimit);
    DDX_Text(pDX, IDC_PERF_ACK_TIMEOUT, m_nAckTimeout);
    if (!on) return;
    DDV_MinMaxInt(pDX, m_nAckTimeout, kAckTimeoutMin[BandSlot(m_nBandIndex)], kAckTimeoutMax);
    if (m_nConnectionLimitIndex != kEnable) return;
    // Exchanged a second time so that this edit, not the ack timeout, is the last control when the
    // range check below fails.
    DDX_Text(pDX, IDC_PERF_USER_LIMIT, m_nUserLimit);
    DDV_MinMaxInt(pDX, m_nUserLimit, kUserLimitMin, kUserLimitMax);
}

// An AP mode without a rule counts as exchanging both edits.
bool CWirelessPerformanceDlg::ExchangesBeaconAndDtim() const {
    const ApModeRule* rule = ApModeRuleOf(m_nApMode);
    return !rule || !rule->beaconDtimEmptied;
}

// The order matters. Members are set first and ApplyApModeRule corrects them, then
// UpdateData(FALSE) moves them into the controls. Only after that can the wireless mode and
// connection limit rules run, because they read the lists' selected texts rather than the members.
void CWirelessPerformanceDlg::SetPerformanceValues(WirelessPerformanceRecord record) {
    for (const auto& limit : kEditLimits) SendDlgItemMessage(limit.id, EM_LIMITTEXT, limit.maxChars);
    m_nApMode = record.apMode;
    m_nRadioIndex = record.radio == 1 ? kRadioOn : 1;
    // Filled again because the band or the WEP-or-TKIP flag may have changed since the last fill.
    FillModeList();
    SetDlgItemText(IDC_PERF_ACK_LABEL, kAckLabels[BandSlot(m_nBandIndex)]);
    // A code the band's table does not have keeps the selection before.
    const int modeIndex = WirelessModeIndex(m_nBandIndex, record.wirelessMode);
    if (modeIndex >= 0) m_nModeIndex = modeIndex;
    m_nIgmpIndex = record.igmpSnooping;
    m_nShortGiIndex = record.shortGuardInterval;
    m_nWmmIndex = record.wmm;
    m_nDtim = record.dtimInterval;
    // A stored 0 becomes -1, no selection, and GetPerformanceValues then leaves the record's power
    // as it was.
    m_nTxPowerIndex = record.transmitPower - 1;
    m_nAckTimeout = record.ackTimeout;
    m_nBeacon = record.beaconInterval;
    m_strDataRate = FieldText(record.dataRate);
    m_strMulticastRate = FieldText(record.multicastRate);
    FillRateCombo(m_strDataRateList, List(IDC_PERF_DATA_RATE), m_strDataRate);
    // Copied back so that the UpdateData(FALSE) below keeps the entry that FillRateCombo chose.
    m_nDataRateIndex = List(IDC_PERF_DATA_RATE).GetCurSel();
    FillRateCombo(m_strMulticastList, List(IDC_PERF_MULTICAST), m_strMulticastRate);
    m_nMulticastIndex = List(IDC_PERF_MULTICAST).GetCurSel();
    m_nUserLimit = record.userLimit;
    m_nConnectionLimitIndex = record.connectionLimit;
    // Integer division rounds an odd value down: 7 shows index 3, "60%".
    m_nUtilizationIndex = record.networkUtilization / kUtilizationStep;
    ApplyApModeRule();
    UpdateData(FALSE);
    ApplyWirelessModeRule();
    const ApModeRule* rule = ApModeRuleOf(m_nApMode);
    if (rule && rule->beaconDtimEmptied) {
        SetDlgItemText(IDC_PERF_BEACON, "");
        SetDlgItemText(IDC_PERF_DTIM, "");
    }
    // Repeated here because ApplyWirelessModeRule may have enabled the short GI list again after
    // the AP mode rule disabled it.
    if (rule && (rule->disabled & kApShortGi)) GetDlgItem(IDC_PERF_SHORT_GI)->EnableWindow(FALSE);
    ApplyConnectionLimitRule();
}

// Every governed control takes the mode's state, so a read after another
// mode leaves nothing of that mode's.
void CWirelessPerformanceDlg::ApplyApModeRule() {
    const ApModeRule* rule = ApModeRuleOf(m_nApMode);
    if (!rule) return;
    // Only members change here, so an UpdateData(FALSE) must follow before the lists show the
    // forced values.
    if (rule->connectionLimitOff) m_nConnectionLimitIndex = kDisable;
    if (rule->igmpOff) m_nIgmpIndex = kDisable;
    if (rule->firstModeShortGiOn) {
        m_nModeIndex = 0;
        m_nShortGiIndex = kEnable;
    }
    for (const auto& governed : kApModeControls)
        GetDlgItem(governed.id)->EnableWindow((rule->disabled & governed.control) == 0);
}

// The record is both input and output: pass the one last read, as fields without a usable value
// keep what it holds. A failed exchange returns before anything is written.
BOOL CWirelessPerformanceDlg::GetPerformanceValues(WirelessPerformanceRecord& record) {
    if (!UpdateData(TRUE)) return FALSE;
    record.ackTimeout = m_nAckTimeout;
    // In the modes that blank these edits the members are not refreshed, so the record keeps its
    // own intervals.
    if (ExchangesBeaconAndDtim()) {
        record.beaconInterval = m_nBeacon;
        record.dtimInterval = m_nDtim;
    }
    record.radio = SelectedText(List(IDC_PERF_RADIO)) == kOffText ? 0 : 1;
    record.igmpSnooping = m_nIgmpIndex;
    // Without a selection the code and the level read stay.
    record.wirelessMode = WirelessModeCode(m_nBandIndex, m_nModeIndex, record.wirelessMode);
    record.shortGuardInterval = m_nShortGiIndex;
    if (m_nTxPowerIndex >= 0) record.transmitPower = m_nTxPowerIndex + 1;
    record.wmm = m_nWmmIndex;
    record.connectionLimit = m_nConnectionLimitIndex;
    record.userLimit = m_nUserLimit;
    record.networkUtilization = m_nUtilizationIndex * kUtilizationStep;
    // Entry 0 is saved as "Auto" whichever "Best" text it shows. In an 11n mode, for example,
    // "Best(up to 300)" sits at index 0 and is stored as "Auto".
    PutField(record.dataRate, m_nDataRateIndex == 0 ? CString(kAutoRate) : SelectedText(List(IDC_PERF_DATA_RATE)));
    PutField(record.multicastRate, SelectedText(List(IDC_PERF_MULTICAST)));
    return TRUE;
}

// Entry 0 is added by the panel and does not come from the device: "Best(up to 54)" if the text
// contains "Auto", else "Disable". So "6 9 Disable" gives "Disable", "6", "9", the later "Disable"
// being skipped as a duplicate.
void CWirelessPerformanceDlg::FillRateCombo(const CString& listText, CComboBox& list, const CString& current) {
    list.ResetContent();
    CStringList pieces;
    SplitToList(listText, pieces, kSeparator);
    const bool hasAuto = Contains(listText, kAutoRate);
    list.AddString(hasAuto ? kBest54 : kDisableText);
    for (POSITION at = pieces.GetHeadPosition(); at;) {
        const CString piece = pieces.GetNext(at);
        if (piece.IsEmpty() || (!hasAuto && piece == kDisableText)) continue;
        list.AddString(piece);
    }
    if (list.SelectString(-1, current) == CB_ERR) list.SetCurSel(0);
}

// Works from the selected mode's text, so the mode list must already show the right entry. The
// first block adjusts the "Best" entries; the second settles which lists are enabled. An 11n mode
// under WEP or TKIP does not get the 300 entry.
void CWirelessPerformanceDlg::ApplyWirelessModeRule() {
    const CString mode = SelectedText(List(IDC_PERF_MODE));
    CComboBox& rates = List(IDC_PERF_DATA_RATE);
    CComboBox& shortGi = List(IDC_PERF_SHORT_GI);
    const bool n = Contains(mode, kN), ac = Contains(mode, kAc);
    if (n && !m_bWepOrTkip) {
        InsertFirstOnce(rates, kBest300);
        shortGi.EnableWindow(TRUE);
    } else if (ac) {
        RemoveText(rates, kBest300);
        RemoveText(rates, kAutoRate);
        InsertFirstOnce(rates, kBest1300);
        shortGi.EnableWindow(FALSE);
    } else {
        for (const char* text : {kBest300, kAutoRate, kBest1300}) RemoveText(rates, text);
        // The selection is lost when the removed text was the selected one, as with a stored
        // "Auto"; "Best(up to 54)" takes its place.
        if (rates.GetCurSel() == CB_ERR) rates.SetCurSel(rates.FindStringExact(-1, kBest54));
        shortGi.EnableWindow(FALSE);
    }
    if (n) {
        rates.EnableWindow(FALSE);
        if (!m_bWepOrTkip) shortGi.EnableWindow(TRUE);
    } else {
        // For an 11ac mode this decides the final state: the rate list is locked and short GI is
        // open, starting from "Disable".
        rates.EnableWindow(ac ? FALSE : TRUE);
        shortGi.SetCurSel(kDisable);
        shortGi.EnableWindow(ac ? TRUE : FALSE);
    }
    // Without a "54" in the device's list there is no split point, so the list stays as it was
    // filled.
    if (Contains(m_strMulticastList, kSplitAt)) RefillMulticastForMode(mode);
}

// The legacy modes offer the rates up to 54, "802.11n Only" the rates after
// it; the index selected stays.
void CWirelessPerformanceDlg::RefillMulticastForMode(const CString& mode) {
    CComboBox& multicast = List(IDC_PERF_MULTICAST);
    const int remembered = multicast.GetCurSel();
    // The position just after "54". For "6 9 54 65 130" it is 6, so the left part is "6 9 54" and
    // the rest is " 65 130".
    const int split = m_strMulticastList.Find(kSplitAt) + static_cast<int>(sizeof kSplitAt - 1);
    CString rates;
    if (Contains(mode, kMixedN)) rates = m_strMulticastList;
    else if (Contains(mode, kMixedG) || Contains(mode, kAOnly)) rates = m_strMulticastList.Left(split) + " Disable";
    else if (Contains(mode, kNOnly)) rates = m_strMulticastList.Mid(split) + " Disable";
    else return;
    FillRateCombo(rates, multicast, m_strMulticastRate);
    // The old position replaces the choice FillRateCombo made by text; if the new list is too
    // short for it, nothing is selected.
    multicast.SetCurSel(remembered < multicast.GetCount() ? remembered : CB_ERR);
}

// Tests for the "Disable" text, so a list without a selection leaves both controls enabled.
void CWirelessPerformanceDlg::ApplyConnectionLimitRule() {
    const BOOL limited = SelectedText(List(IDC_PERF_CONNECTION_LIMIT)) != kDisableText;
    GetDlgItem(IDC_PERF_USER_LIMIT)->EnableWindow(limited);
    GetDlgItem(IDC_PERF_UTILIZATION)->EnableWindow(limited);
}

// The shift is the distance between the two labels, measured before anything moves, and is applied
// to the whole row so its alignment holds. With tops at 200 and 170 each control rises by 30. A
// second call finds a distance of 0 and moves nothing.
void CWirelessPerformanceDlg::MoveMulticastRowUp() {
    CWnd& utilizationLabel = *GetDlgItem(IDC_PERF_UTILIZATION_LABEL);
    const int shift = ChildRectIn(*this, *GetDlgItem(IDC_PERF_MULTICAST_LABEL)).top -
                      ChildRectIn(*this, utilizationLabel).top;
    utilizationLabel.ShowWindow(SW_HIDE);
    GetDlgItem(IDC_PERF_UTILIZATION)->ShowWindow(SW_HIDE);
    for (int id : {IDC_PERF_MULTICAST_LABEL, IDC_PERF_MULTICAST, IDC_PERF_MULTICAST_UNIT}) {
        CWnd& control = *GetDlgItem(id);
        const CRect place = ChildRectIn(*this, control);
        MoveWindowTo(control, place.left, place.top - shift);
    }
    // The panel ends with the multicast row.
    CRect panel;
    GetWindowRect(&panel);
    // Read after the move, so the panel is cut at the row's new position.
    const int bottom = ChildRectIn(*this, *GetDlgItem(IDC_PERF_MULTICAST)).bottom;
    SizeWindowTo(*this, panel.Width(), bottom);
}

void CWirelessPerformanceDlg::OnModeChanged() { ApplyWirelessModeRule(); }

void CWirelessPerformanceDlg::OnConnectionLimitChanged() { ApplyConnectionLimitRule(); }

// IGMP snooping and a multicast rate exclude each other.
void CWirelessPerformanceDlg::OnIgmpChanged() {
    // Index 0 or no selection leaves the other list alone; only a real choice resets it.
    if (List(IDC_PERF_IGMP).GetCurSel() > 0) List(IDC_PERF_MULTICAST).SetCurSel(0);
}

void CWirelessPerformanceDlg::OnMulticastChanged() {
    if (List(IDC_PERF_MULTICAST).GetCurSel() > 0) List(IDC_PERF_IGMP).SetCurSel(0);
}
