// The QoS page.
#include "QoSDlg.h"

#include <cstdlib>

#include "ComboLists.h"
#include "DeviceHandles.h"
#include "ListColumns.h"
#include "PageChecks.h"
#include "Validators.h"
#include "resource.h"

namespace {

const char kPagePath[] = "Advanced \\ QoS";
const char kWarning[] = "Warning";
const char kInvalidName[] = "There are some invalid characters in the Name field, please check it";
const char kInvalidRange[] = "Invalid IP range.";
const char kInvalidPorts[] = "Invalid Port range";
const char kTableFull[] = "Maximum number of QoS Rules List is 64.";
const char kBestEffortNotice[] =
    "All traffic will be treated as priority of 'Best Effort'\n because of priority classifier specified and empty "
    "rule table.";
// FillRule writes this text for an empty Host 1 edit; HostRangeText and EditRule turn it back into
// "Any" and into blank edits.
const char kAnyAddress[] = "0.0.0.0";
const char kClassCMask[] = "255.255.255.0";
const char kAnyText[] = "Any";

const UINT_PTR kBusyTimer = 1;
const DWORD kReadGroupMask = 31;
const DWORD kEditMask = 8;
const DWORD kDeleteMask = 4;
// 10 holds the bits of kEditMask (8) and kSaveParametersMask (2): a save with rows sends both the
// rules' states and the parameters.
const DWORD kSaveStatesMask = 10;
const DWORD kSaveParametersMask = 2;
const UINT kReadBusyMs = 1800;
const UINT kWriteBusyMs = 5000;
const int kEditRule = 0;
const int kEditEnabledState = 1;
const int kLayoutMargin = 80;
// Modes of apAdvQosParaGet: 1-3 leave the switch to the operator, 4 and 5
// (client and repeater) keep QoS off.
const int kFirstOpenMode = 1, kLastOpenMode = 3, kFirstClosedMode = 4, kLastClosedMode = 5;

// The list index is the very value read from and given to the device, so reordering these texts
// would swap the meaning of the setting.
const char* const kSwitchTexts[] = {"Disable", "Enable"};
// Priority list index i stands for the priority 3 - i.
const char* const kPriorityTexts[] = {"Backgroud(BK)", "Best Effort(BE)", "Video(VI)", "Voice(VO)"};
const int kPriorityCount = 4;
// Listed by priority 0 to 2; any other value is "Backgroud".
const char* const kListedPriorities[] = {"Voice", "Video", "Best Effort"};
const char kListedBackground[] = "Backgroud";

// The protocol list's entries: the number each puts into the number edit
// (none: the operator types it) and whether its ports apply.
struct ProtocolRule {
    const char* text;
    const char* number;
    bool ports;
};
// The position in this table is the protocol list's index and also the protocolKind stored in a
// rule. A new entry placed between the others would change how existing rules are read.
const ProtocolRule kProtocols[] = {
    {"Any", "256", false}, {"TCP", "6", true},  {"UDP", "17", true},
    {"Both", "257", true}, {"ICMP", "1", false}, {"Other", nullptr, false},
};
const int kProtocolCount = static_cast<int>(sizeof kProtocols / sizeof kProtocols[0]);

// Index has width 0: it keeps the rule's index in the row, unseen, for OnListIconClicked. AddRow
// fills columns 1 to 4 by literal number, so the order here must match it.
const ListColumn kColumns[] = {
    {"Name", 100}, {"Priority", 65}, {"Host 1 IP Range", 135}, {"Host 2 IP Range ", 135},
    {"Protocol / Ports ", 120}, {"Index", 0}, {"Edit", 50}, {"Delete", 50},
};
const int kFixedColumns[] = {4, 5, 6, 7};
const int kEditImage = 0;
const int kDeleteImage = 1;

const struct {
    int id;
    int length;
} kTextLimits[] = {
    {IDC_QOS_NAME, 32},           {IDC_QOS_PROTOCOL_NUMBER, 3},  {IDC_QOS_HOST1_FIRST_PORT, 5},
    {IDC_QOS_HOST1_LAST_PORT, 5}, {IDC_QOS_HOST2_FIRST_PORT, 5}, {IDC_QOS_HOST2_LAST_PORT, 5},
};

const int kIpEdits[] = {IDC_QOS_HOST1_FIRST, IDC_QOS_HOST1_LAST, IDC_QOS_HOST2_FIRST, IDC_QOS_HOST2_LAST};
// Kept apart from kSwitchedItems because "Enable" alone does not open the port edits; the chosen
// protocol must use ports as well.
const int kPortEdits[] = {IDC_QOS_HOST1_FIRST_PORT, IDC_QOS_HOST1_LAST_PORT, IDC_QOS_HOST2_FIRST_PORT,
                          IDC_QOS_HOST2_LAST_PORT};
// Enabled while the switch shows "Enable", disabled under "Disable".
const int kSwitchedItems[] = {IDC_QOS_HTTP,     IDC_QOS_AUTOMATIC, IDC_QOS_NAME,
                              IDC_QOS_PRIORITY, IDC_QOS_PROTOCOL,  IDC_QOS_CLEAR};
// Heights that make the page's scroll size.
const int kLayoutItems[] = {IDC_QOS_SWITCH, IDC_QOS_CLASSIFIER_GROUP, IDC_QOS_RULE_GROUP, IDC_QOS_LIST_GROUP,
                            IDC_QOS_LIST};

CString Number(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

int LastOctet(const CString& address) {
    const int dot = address.ReverseFind('.');
    return dot < 0 ? 0 : std::atoi(address.Mid(dot + 1));
}

// Last octet of the last address minus that of the first, plus 1; 0 when
// both are 0.
int32_t AddressCount(const CString& first, const CString& last) {
    // From .10 to .20 gives 20 - 10 + 1 = 11, and a single address gives 1. The last octets
    // suffice only because RangeFails has refused ranges that cross a class C network.
    const int a = LastOctet(first), b = LastOctet(last);
    return a == 0 && b == 0 ? 0 : b - a + 1;
}

// Refused when the first address lies above the last or the two lie in
// different class C networks; an empty address counts as 0.
bool RangeFails(const CString& first, const CString& last) {
    return IpTextToUInt(first) > IpTextToUInt(last) ||
           NetworkAddressOfText(first, kClassCMask) != NetworkAddressOfText(last, kClassCMask);
}

// Accepted when last >= first > 0, or when both edits are empty.
bool PortsFail(int first, int last, const CString& firstText, const CString& lastText) {
    // The texts decide this case, not the numbers: ExchangePort leaves a number as it was when its
    // edit is empty, so it may still hold an earlier rule's port.
    if (firstText.IsEmpty() && lastText.IsEmpty()) return false;
    return !(last >= first && first > 0);
}

// "Any" for a host that matches any address, else "first - last".
CString HostRangeText(const char* first, size_t firstWidth, const char* last, size_t lastWidth) {
    // The first address alone decides; the last one is not looked at for "Any".
    const CString a = FieldText(first, firstWidth);
    if (a.IsEmpty() || a == kAnyAddress) return kAnyText;
    CString text;
    text.Format("%s - %s", a.GetString(), FieldText(last, lastWidth).GetString());
    return text;
}

CString ProtocolText(int32_t kind) {
    // kinds outside the table also read as "Any", which keeps a value from the device from
    // indexing past its end.
    return kind > CQoSDlg::kAny && kind < kProtocolCount ? kProtocols[kind].text : kProtocols[CQoSDlg::kAny].text;
}

// AddRow calls this once per host on the same text: "TCP" with ports 80 to 90 and then 0 becomes
// "TCP / 80-90" and then "TCP / 80-90 / Any".
void AppendPorts(CString& text, int32_t first, int32_t last) {
    if (Number(first) == "0") {
        text += " / Any";
        return;
    }
    // Formatted into a second string because text is itself an argument; formatting into it would
    // overwrite the characters being read.
    CString joined;
    joined.Format("%s / %s-%s", text.GetString(), Number(first).GetString(), Number(last).GetString());
    text = joined;
}

// A port edit whose text has a value above 0 takes part in the exchange;
// loading always writes the number.
void ExchangePort(CDataExchange* pDX, int id, int& value) {
    // DDX_Text rejects an empty edit for an integer, so a blank port must be skipped here to count
    // as "no port". The member then keeps its former value.
    if (pDX->m_bSaveAndValidate) {
        CString text;
        pDX->m_pDlgWnd->GetDlgItemText(id, text);
        if (std::atoi(text) <= 0) return;
    }
    DDX_Text(pDX, id, value);
    // When loading, DDV_MinMaxInt does not stop a value out of range, so a stored 0 reaches the
    // edit, where EditRule blanks it.
    DDV_MinMaxInt(pDX, value, 1, 65535);
}

}  // namespace

BEGIN_MESSAGE_MAP(CQoSDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_QOS_ADD, OnAddClicked)
    ON_BN_CLICKED(IDC_QOS_CLEAR, OnClearClicked)
    ON_BN_CLICKED(IDC_QOS_SAVE, OnSaveClicked)
    ON_CBN_SELCHANGE(IDC_QOS_SWITCH, OnSwitchChanged)
    ON_CBN_SELCHANGE(IDC_QOS_PROTOCOL, OnProtocolChanged)
    ON_MESSAGE(WM_LIST_ICON_CLICKED, OnListIconClicked)
    ON_NOTIFY(LVN_ITEMCHANGING, IDC_QOS_LIST, OnItemChanging)
END_MESSAGE_MAP()

CQoSDlg::CQoSDlg(CWnd* parent) : CTopPageDlg(IDD_QOS, parent), m_strPagePath(kPagePath) {}

int CQoSDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    // WM_CREATE comes before OnInitDialog, so the handle is there for the page's later device
    // calls.
    m_hDeviceObj = apAdvQosOpen(g_hPageSession, 0);
    return 0;
}

void CQoSDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    m_rules = CountedRecords<QoSRule>();
    // Cleared together with the records, since EditRule, IndexForAdd and StageSave use this count
    // as their bound into m_rules.
    m_nRuleCount = 0;
}

// The exchange has two parts. The check boxes and the protocol number always take part; the rule's
// fields do so only while m_bValidateRule or m_bEditing is set, which lets OnSaveClicked save the
// page with a blank rule form.
void CQoSDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QOS_LIST, m_wndList);
    DDX_Check(pDX, IDC_QOS_HTTP, m_bHttp);
    DDX_Check(pDX, IDC_QOS_AUTOMATIC, m_bAutomatic);
    DDX_Text(pDX, IDC_QOS_PROTOCOL_NUMBER, m_nProtocolNumber);
    // Checked on a plain save too, so the edit must always hold a number. The table's largest, 257
    // for "Both", lies within the range.
    DDV_MinMaxInt(pDX, m_nProtocolNumber, 1, 999);
    if (!m_bValidateRule && !m_bEditing) return;
    DDX_Text(pDX, IDC_QOS_NAME, m_strName);
    DDV_NotBlank(pDX, m_strName, IDS_QOS_NAME_BLANK);
    DDX_Text(pDX, IDC_QOS_HOST1_FIRST, m_strHost1First);
    // Unlike the other three addresses, this one goes to the validator even when it is empty.
    DDV_HostIp(pDX, m_strHost1First, IDS_INVALID_IP2);
    DDX_Text(pDX, IDC_QOS_HOST1_LAST, m_strHost1Last);
    if (!m_strHost1First.IsEmpty() && !m_strHost1Last.IsEmpty()) DDV_HostIp(pDX, m_strHost1Last, IDS_INVALID_IP2);
    DDX_Text(pDX, IDC_QOS_HOST2_FIRST, m_strHost2First);
    if (!m_strHost2First.IsEmpty()) DDV_HostIp(pDX, m_strHost2First, IDS_INVALID_IP2);
    DDX_Text(pDX, IDC_QOS_HOST2_LAST, m_strHost2Last);
    if (!m_strHost2First.IsEmpty() && !m_strHost2Last.IsEmpty()) DDV_HostIp(pDX, m_strHost2Last, IDS_INVALID_IP2);
    ExchangePort(pDX, IDC_QOS_HOST1_FIRST_PORT, m_nHost1FirstPort);
    ExchangePort(pDX, IDC_QOS_HOST1_LAST_PORT, m_nHost1LastPort);
    ExchangePort(pDX, IDC_QOS_HOST2_FIRST_PORT, m_nHost2FirstPort);
    ExchangePort(pDX, IDC_QOS_HOST2_LAST_PORT, m_nHost2LastPort);
}

BOOL CQoSDlg::OnInitDialog() {
    FillList(DialogList(*this, IDC_QOS_SWITCH), kSwitchTexts);
    FillList(DialogList(*this, IDC_QOS_PRIORITY), kPriorityTexts);
    for (const ProtocolRule& protocol : kProtocols) DialogList(*this, IDC_QOS_PROTOCOL).AddString(protocol.text);
    for (const auto& limit : kTextLimits) SendDlgItemMessage(limit.id, EM_LIMITTEXT, limit.length);
    CTopPageDlg::OnInitDialog();
    UpdateData(FALSE);  // binds the list
    SetUpCheckedRuleList(m_wndList, m_imageList, kColumns, kEditColumn, kDeleteColumn);
    for (int column : kFixedColumns) m_wndList.m_wndFixedHeader.AddFixedColumn(column);
    // Comes after the UpdateData above, which may have written zeros into the port edits; this
    // blanks them and puts the form into its state for a new rule.
    ClearForm();
    return TRUE;
}

void CQoSDlg::AdjustLayout() {
    // The scroll height is the margin plus the sum of the items' heights, the width that of the
    // widest item. Heights of 20, 60, 200, 300 and 250 give 80 + 830 = 910.
    int height = kLayoutMargin;
    int width = 0;
    for (int id : kLayoutItems) {
        CRect rect;
        GetDlgItem(id)->GetWindowRect(&rect);
        height += rect.Height();
        if (rect.Width() > width) width = rect.Width();
    }
    SetScrollSize(width, height);
}

BOOL CQoSDlg::BeforeSendGetPacket() {
    BeginBusyState(kReadGroupMask, kReadBusyMs);
    return TRUE;
}

void CQoSDlg::OnWriteComplete(int status) {
    // After a failed write nothing is read back, so the page keeps what the operator entered.
    if (status != 0) return;
    // The flag is 0 here for the whole read mask, whereas the staging code passes 1 for just the
    // parts it is about to write.
    apStyleModify(m_hDeviceObj, kReadGroupMask, 0);
    ReadFromDevice(TRUE);
}

void CQoSDlg::OnReadComplete() {
    // The order matters: the parameters set the switch, a closed mode may override it, and only
    // then does OnSwitchChanged enable controls from what the switch shows. A mode outside 1 to 5
    // leaves the switch's enabling as it was.
    const int mode = ReadParameters();
    ListRules();
    CWnd* qosSwitch = GetDlgItem(IDC_QOS_SWITCH);
    if (mode >= kFirstOpenMode && mode <= kLastOpenMode) {
        qosSwitch->EnableWindow(TRUE);
    } else if (mode >= kFirstClosedMode && mode <= kLastClosedMode) {
        // Replaces the device's own flag in the display, so the OnSwitchChanged call below closes
        // the form too.
        SendDlgItemMessage(IDC_QOS_SWITCH, CB_SETCURSEL, kDisable);
        qosSwitch->EnableWindow(FALSE);
    }
    OnSwitchChanged();
    // Can follow OnSwitchChanged even under "Disable": it selects "Any", for which
    // ApplyProtocolRules disables the number and port edits anyway.
    ClearForm();
}

int CQoSDlg::ReadParameters() {
    // Zeros to start with, so a value the call leaves unset reads as "Disable", an unchecked box,
    // or a mode in neither range.
    int enable = 0, http = 0, automatic = 0, mode = 0;
    apAdvQosParaGet(m_hDeviceObj, &enable, &http, &automatic, &mode);
    SendDlgItemMessage(IDC_QOS_SWITCH, CB_SETCURSEL, static_cast<WPARAM>(enable));
    m_bHttp = http == 1;
    m_bAutomatic = automatic == 1;
    UpdateData(FALSE);
    return mode;
}

void CQoSDlg::ListRules() {
    RecordCount header = {0, nullptr};
    m_rules = ReadCountedRecords<QoSRule>(
        header, [this](RecordCount* query) { return apAdvQosListGet(m_hDeviceObj, query); });
    m_nRuleCount = m_rules.Count();
    // Lives to the end of the method and so spans the SetCheck calls in AddRow, whose item changes
    // also reach OnItemChanging.
    const CListCheckGate::Filling filling(m_checkGate);
    const CListDrawHold hold(m_wndList);
    m_wndList.DeleteAllItems();
    // Counts the named records up to the first unnamed one; names A, B, empty, C give 2. Row r
    // therefore shows m_rules[r], the pairing on which StageSave relies.
    m_nNamedRules = 0;
    while (m_nNamedRules < m_nRuleCount && m_rules[m_nNamedRules].name[0]) ++m_nNamedRules;
    for (int i = 0; i < m_nNamedRules; ++i) AddRow(m_rules[i]);
    if (m_wndList.GetItemCount() > kMaxRules) m_bListFull = TRUE;
}

void CQoSDlg::AddRow(const QoSRule& rule) {
    // Appending at the end keeps the rows in the order of the cached records.
    const int row = m_wndList.InsertRecordWithImage(m_wndList.GetItemCount(), FieldText(rule.name), I_IMAGENONE);
    if (row < 0) return;
    const int priority = rule.priority;
    m_wndList.SetItemText(row, 1, priority >= 0 && priority < 3 ? kListedPriorities[priority] : kListedBackground);
    m_wndList.SetItemText(row, 2, HostRangeText(rule.host1First, sizeof rule.host1First, rule.host1Last,
                                                sizeof rule.host1Last));
    m_wndList.SetItemText(row, 3, HostRangeText(rule.host2First, sizeof rule.host2First, rule.host2Last,
                                                sizeof rule.host2Last));
    CString protocol = ProtocolText(rule.protocolKind);
    AppendPorts(protocol, rule.host1FirstPort, rule.host1LastPort);
    AppendPorts(protocol, rule.host2FirstPort, rule.host2LastPort);
    m_wndList.SetItemText(row, 4, protocol);
    // The icon handler reads the index back from this hidden text, not from the row number.
    m_wndList.SetItemText(row, kIndexColumn, Number(rule.index));
    m_wndList.SetCheck(row, rule.enabled == 1);
    m_wndList.SetItem(row, kEditColumn, LVIF_IMAGE, nullptr, kEditImage, 0, 0, 0);
    m_wndList.SetItem(row, kDeleteColumn, LVIF_IMAGE, nullptr, kDeleteImage, 0, 0, 0);
}

// Gives -1 when nothing is selected.
int CQoSDlg::SwitchIndex() const { return static_cast<int>(SendDlgItemMessage(IDC_QOS_SWITCH, CB_GETCURSEL)); }

// Ids with no control in the dialog are passed over.
void CQoSDlg::EnableItems(const int* ids, size_t count, BOOL enable) {
    for (size_t i = 0; i < count; ++i)
        if (CWnd* item = GetDlgItem(ids[i])) item->EnableWindow(enable);
}

void CQoSDlg::OnSwitchChanged() {
    const BOOL on = SwitchIndex() == kEnable;
    EnableItems(kSwitchedItems, on);
    EnableItems(kIpEdits, on);
    if (on) {
        // The number and port edits depend on the protocol as well as on the switch, so they are
        // not simply enabled with the rest.
        ApplyProtocolRules();
        GetDlgItem(IDC_QOS_ADD)->EnableWindow(!m_bListFull);
        m_wndList.EnableWindow(TRUE);
        return;
    }
    // The list window is not disabled in this branch; OnItemChanging passes the "Disable" state to
    // the check gate instead.
    GetDlgItem(IDC_QOS_PROTOCOL_NUMBER)->EnableWindow(FALSE);
    GetDlgItem(IDC_QOS_ADD)->EnableWindow(FALSE);
    EnableItems(kPortEdits, FALSE);
}

void CQoSDlg::OnProtocolChanged() { ApplyProtocolRules(); }

void CQoSDlg::ApplyProtocolRules() {
    const int kind = static_cast<int>(SendDlgItemMessage(IDC_QOS_PROTOCOL, CB_GETCURSEL));
    // With no selection the index is -1 and rule stays null, which disables both the number and
    // the port edits below.
    const ProtocolRule* rule = kind >= 0 && kind < kProtocolCount ? &kProtocols[kind] : nullptr;
    // "Other" has no number of its own: going from "TCP" to "Other" leaves 6 in the edit and opens
    // it for typing.
    if (rule && rule->number) SetDlgItemText(IDC_QOS_PROTOCOL_NUMBER, rule->number);
    GetDlgItem(IDC_QOS_PROTOCOL_NUMBER)->EnableWindow(rule && !rule->number);
    EnableItems(kPortEdits, rule && rule->ports);
}

// Resets the controls and ends an edit, so the next Add makes a new rule. The address and port
// members keep their old values until the next exchange, which is why the port checks and FillRule
// look at the edits' texts.
void CQoSDlg::ClearForm() {
    SetDlgItemText(IDC_QOS_NAME, "");
    SendDlgItemMessage(IDC_QOS_PRIORITY, CB_SETCURSEL, 0);
    SendDlgItemMessage(IDC_QOS_PROTOCOL, CB_SETCURSEL, kAny);
    SetDlgItemText(IDC_QOS_PROTOCOL_NUMBER, kProtocols[kAny].number);
    for (int id : kIpEdits) SetDlgItemText(id, "");
    for (int id : kPortEdits) SetDlgItemText(id, "");
    m_bEditing = FALSE;
    m_bValidateRule = TRUE;
    ApplyProtocolRules();
}

void CQoSDlg::OnShowWindow(BOOL show, UINT status) {
    CTopPageDlg::OnShowWindow(show, status);
    if (!show) return;
    AdjustLayout();
    // An edit begun before the page was hidden is dropped when it is shown again.
    ClearForm();
}

void CQoSDlg::OnClearClicked() { ClearForm(); }

void CQoSDlg::OnAddClicked() {
    if (!AddChecksPass()) return;
    const int index = IndexForAdd();
    // Rule indexes start at 1; 0 is what OnSaveClicked passes when no single rule is meant.
    if (index > 0) ApplyQosRule(index, kAddOrEdit);
}

bool CQoSDlg::AddChecksPass() {
    CString name;
    GetDlgItemText(IDC_QOS_NAME, name);
    const auto portsFail = [this](int firstId, int lastId, int first, int last) {
        // Port edits closed by the protocol, as for "ICMP", never fail the check, whatever text
        // they still hold.
        if (!GetDlgItem(firstId)->IsWindowEnabled()) return false;
        CString firstText, lastText;
        GetDlgItemText(firstId, firstText);
        GetDlgItemText(lastId, lastText);
        return PortsFail(first, last, firstText, lastText);
    };
    // The UpdateData entry must stay ahead of the range and port checks, which read the members it
    // fills. It has no text because the exchange reports its own failures. The limit on the table
    // applies to new rules only: with 64 rows an edit still passes, since it replaces a record.
    return PassesChecks(
        this,
        {
            LeadingBlankCheck(name, IDC_QOS_NAME),
            {[&] { return !IsAsciiText(name); }, kInvalidName, kWarning, 0, CheckFocus::None},
            {[&] { return !UpdateData(TRUE); }, nullptr, nullptr, 0, CheckFocus::None},
            {[&] { return RangeFails(m_strHost1First, m_strHost1Last); }, kInvalidRange, nullptr, IDC_QOS_HOST1_LAST,
             CheckFocus::Edit},
            {[&] {
                 return portsFail(IDC_QOS_HOST1_FIRST_PORT, IDC_QOS_HOST1_LAST_PORT, m_nHost1FirstPort,
                                  m_nHost1LastPort);
             },
             kInvalidPorts, nullptr, IDC_QOS_HOST1_LAST_PORT, CheckFocus::Edit},
            {[&] { return !m_strHost2First.IsEmpty() && RangeFails(m_strHost2First, m_strHost2Last); },
             kInvalidRange, nullptr, IDC_QOS_HOST2_LAST, CheckFocus::Edit},
            {[&] {
                 return portsFail(IDC_QOS_HOST2_FIRST_PORT, IDC_QOS_HOST2_LAST_PORT, m_nHost2FirstPort,
                                  m_nHost2LastPort);
             },
             kInvalidPorts, nullptr, IDC_QOS_HOST2_LAST_PORT, CheckFocus::Edit},
            {[&] { return !m_bEditing && m_wndList.GetItemCount() >= kMaxRules; }, kTableFull, nullptr, 0,
             CheckFocus::None},
        });
}

// The edited rule's index; else the first unused slot of the cached table,
// or the index after its last record when none is unused.
int CQoSDlg::IndexForAdd() const {
    if (m_bEditing) return m_nEditIndex;
    // Records named A, empty, C give the second one's index, so a free slot is reused first; with
    // three named records the result is 4.
    for (int i = 0; i < m_nRuleCount; ++i)
        if (!m_rules[i].name[0]) return m_rules[i].index;
    return m_nRuleCount + 1;
}

// Takes names and addresses from the members filled by AddChecksPass, but the ports, the priority
// and the protocol kind straight from the controls.
void CQoSDlg::FillRule(QoSRule& rule, int index) const {
    const auto portOf = [this](int id) {
        CString text;
        GetDlgItemText(id, text);
        // -1 marks an empty edit, which the loop below must tell apart from a typed number.
        return text.IsEmpty() ? -1 : std::atoi(text);
    };
    rule = QoSRule{};
    rule.index = index;
    // An edited rule goes out enabled too, whatever its check box in the list showed.
    rule.enabled = 1;
    PutField(rule.name, m_strName);
    // List index 3, "Voice", gives 4 - 1 - 3 = 0, and index 0 gives 3. EditRule applies the
    // reverse.
    rule.priority = kPriorityCount - 1 - static_cast<int>(SendDlgItemMessage(IDC_QOS_PRIORITY, CB_GETCURSEL));
    rule.protocol = m_nProtocolNumber;
    rule.protocolKind = static_cast<int32_t>(SendDlgItemMessage(IDC_QOS_PROTOCOL, CB_GETCURSEL));
    PutField(rule.host1First, m_strHost1First.IsEmpty() ? CString(kAnyAddress) : m_strHost1First);
    PutField(rule.host1Last, m_strHost1Last.IsEmpty() ? CString(kAnyAddress) : m_strHost1Last);
    PutField(rule.host2First, m_strHost2First);
    PutField(rule.host2Last, m_strHost2Last);
    rule.host1Count = AddressCount(m_strHost1First, m_strHost1Last);
    rule.host2Count = AddressCount(m_strHost2First, m_strHost2Last);
    const struct {
        int firstId, lastId;
        int32_t *first, *last, *count;
    } hosts[] = {
        {IDC_QOS_HOST1_FIRST_PORT, IDC_QOS_HOST1_LAST_PORT, &rule.host1FirstPort, &rule.host1LastPort,
         &rule.host1PortCount},
        {IDC_QOS_HOST2_FIRST_PORT, IDC_QOS_HOST2_LAST_PORT, &rule.host2FirstPort, &rule.host2LastPort,
         &rule.host2PortCount},
    };
    // An empty first port becomes 0 and an empty last port repeats the first. 80 and 90 give a
    // count of 11, 80 and empty give 80-80 with 1, and two empty edits give 0-0, also with 1.
    for (const auto& host : hosts) {
        const int first = portOf(host.firstId), last = portOf(host.lastId);
        *host.first = first < 0 ? 0 : first;
        *host.last = last < 0 ? *host.first : last;
        *host.count = *host.last - *host.first + 1;
    }
}

// Each action only stages its data and marks the parts to write; the shared end starts the busy
// state and sends everything in one write. The index has no use for kSave.
void CQoSDlg::ApplyQosRule(int index, Action action) {
    if (action == kAddOrEdit) {
        if (m_strHost1Last.IsEmpty()) m_strHost1Last = m_strHost1First;
        if (m_strHost2Last.IsEmpty() && !m_strHost2First.IsEmpty()) m_strHost2Last = m_strHost2First;
        QoSRule rule;
        FillRule(rule, index);
        apStyleModify(m_hDeviceObj, kEditMask, 1);
        apAdvQosRuleEdit(m_hDeviceObj, rule, kEditRule);
        // The parameters go along with a rule, so a switch or check box changed but not yet saved
        // is sent by an Add as well.
        apAdvQosParaSet(m_hDeviceObj, SwitchIndex(), m_bHttp ? 1 : 0, m_bAutomatic ? 1 : 0);
    } else if (action == kDelete) {
        apStyleModify(m_hDeviceObj, kDeleteMask, 1);
        apAdvQosRuleDel(m_hDeviceObj, index);
    } else {
        StageSave();
    }
    // Also after a delete, so a pending m_nEditIndex is not applied to a table that has changed
    // since.
    m_bEditing = FALSE;
    m_bValidateRule = TRUE;
    BeginBusyFor(kWriteBusyMs);
    WriteToDevice(TRUE);
}

// The parameters; under "Enable", every row's enabled state on a copy of its
// cached record.
void CQoSDlg::StageSave() {
    apAdvQosParaSet(m_hDeviceObj, SwitchIndex(), m_bHttp ? 1 : 0, m_bAutomatic ? 1 : 0);
    const int rows = m_wndList.GetItemCount();
    // With QoS off or no rows there are no states to send, and only the parameters are marked for
    // writing.
    if (SwitchIndex() != kEnable || rows == 0) {
        apStyleModify(m_hDeviceObj, kSaveParametersMask, 1);
        return;
    }
    // Pairs row and record by position; the second bound keeps the access inside the cache.
    for (int row = 0; row < rows && row < m_nRuleCount; ++row) {
        // The cache is left as the device last reported it until the read after a successful write
        // replaces it.
        QoSRule copy = m_rules[row];
        copy.enabled = m_wndList.GetCheck(row) ? 1 : 0;
        apAdvQosRuleEdit(m_hDeviceObj, copy, kEditEnabledState);
    }
    apStyleModify(m_hDeviceObj, kSaveStatesMask, 1);
}

void CQoSDlg::OnSaveClicked() {
    // Both flags must be off, as either one would bring the rule's fields into the exchange and a
    // blank name would stop the save. A running edit is given up even if the exchange then fails.
    m_bEditing = FALSE;
    m_bValidateRule = FALSE;
    if (!UpdateData(TRUE)) {
        // The rule fields take part in the next Add's exchange again.
        m_bValidateRule = TRUE;
        return;
    }
    // Shown when neither classifier is checked and the list is empty. It only informs; the save
    // goes on after it.
    if (!m_bHttp && !m_bAutomatic && m_wndList.GetItemCount() == 0) MessageBox(kBestEffortNotice);
    ApplyQosRule(0, kSave);
}

void CQoSDlg::EditRule(int index) {
    // Indexes count from 1, so index 1 is m_rules[0]; this bound also refuses the 0 that atoi
    // gives for an unreadable text.
    if (index < 1 || index > m_nRuleCount) return;
    const QoSRule& rule = m_rules[index - 1];
    // Must be set before the UpdateData below, so that the rule's fields are written to the edits.
    // It also makes the next Add return m_nEditIndex.
    m_bEditing = TRUE;
    m_nEditIndex = index;
    m_strName = FieldText(rule.name);
    // The reverse of FillRule: stored 0 selects entry 3, "Voice", and 2 selects entry 1, "Best
    // Effort"; any other value selects entry 0.
    const int priority = rule.priority >= 0 && rule.priority <= 2 ? kPriorityCount - 1 - rule.priority : 0;
    SendDlgItemMessage(IDC_QOS_PRIORITY, CB_SETCURSEL, static_cast<WPARAM>(priority));
    SendDlgItemMessage(IDC_QOS_PROTOCOL, CB_SETCURSEL, static_cast<WPARAM>(rule.protocolKind));
    m_nProtocolNumber = rule.protocol;
    const auto hostTexts = [](const char* first, size_t firstWidth, const char* last, size_t lastWidth, CString& a,
                              CString& b) {
        a = FieldText(first, firstWidth);
        b = FieldText(last, lastWidth);
        if (a == kAnyAddress || b == kAnyAddress) a = b = CString();
    };
    hostTexts(rule.host1First, sizeof rule.host1First, rule.host1Last, sizeof rule.host1Last, m_strHost1First,
              m_strHost1Last);
    hostTexts(rule.host2First, sizeof rule.host2First, rule.host2Last, sizeof rule.host2Last, m_strHost2First,
              m_strHost2Last);
    m_nHost1FirstPort = rule.host1FirstPort;
    m_nHost1LastPort = rule.host1LastPort;
    m_nHost2FirstPort = rule.host2FirstPort;
    m_nHost2LastPort = rule.host2LastPort;
    UpdateData(FALSE);
    // Selecting a list entry by message sends no CBN_SELCHANGE, so the protocol's enabling has to
    // be applied here. For "Other" the stored number stays in the edit.
    OnSwitchChanged();
    // FillRule stores 0 for a blank port; turning it back into a blank lets an unchanged rule pass
    // PortsFail on its next Add.
    for (int id : kPortEdits) {
        CString text;
        GetDlgItemText(id, text);
        if (text == "0") SetDlgItemText(id, "");
    }
}

// The row comes from a message and may be out of date, so it is checked against the list before
// use. A delete is sent only after the operator confirms it.
LRESULT CQoSDlg::OnListIconClicked(WPARAM column, LPARAM row) {
    const int item = static_cast<int>(row);
    if (item < 0 || item >= m_wndList.GetItemCount()) return 0;
    const int index = std::atoi(m_wndList.GetItemText(item, kIndexColumn));
    if (column == kEditColumn) EditRule(index);
    else if (column == kDeleteColumn && ConfirmEntryDelete(this)) ApplyQosRule(index, kDelete);
    return 0;
}

// A result of 1 makes the list view reject the change, so a refused check box keeps its state.
void CQoSDlg::OnItemChanging(NMHDR* nm, LRESULT* result) {
    *result = m_checkGate.Refuses(reinterpret_cast<NMLISTVIEW*>(nm), SwitchIndex() == kDisable) ? 1 : 0;
}

void CQoSDlg::OnTimer(UINT_PTR id) {
    if (id == kBusyTimer) EndBusyOnTimer(id);
    else Default();
}
