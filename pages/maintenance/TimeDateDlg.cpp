// The Time and Date page and its three panels.
#include "TimeDateDlg.h"

#include <algorithm>

#include "DeviceHandles.h"
#include "DeviceRecords.h"
#include "IpAddressControl.h"
#include "ModuleFolder.h"
#include "Validators.h"
#include "WindowPlacement.h"
#include "afxcmn.h"
#include "afxfile.h"
#include "afxtime.h"
#include "resource.h"

namespace {

// Read from the module data folder. Its line number is the zone's position in kZones, counted from
// 0.
const char kZoneFlagFile[] = "SNTPFile.RD";
const char kWarningTitle[] = "Warning";
const char kInvalidCharacters[] = "There have some Invalid Character,Please checked!";
const char kInvalidDomain[] = "Please input valid NTP Server Domain.";
const char kInvalidServer[] = "Please input valid NTP Server.";
const char kEmptyServer[] = "Invalid NTP server !";
const char kNoAddress[] = "0.0.0.0";
const int kServerLength = 255;
const int kZonePanelShortening = 100;
const int kSaveLeftOfRight = 150;
const int kSaveBelowPanel = 10;
const int kScrollMargin = 50;
// The Year list starts here, so a year's position is the year less 2010: 2024 is at position 14.
const int kFirstYear = 2010;
// Months are counted from 0 here, as positions in the Month list; January is 0.
const int kFebruary = 1;

// Takes the array by reference, so passing a plain pointer fails to compile instead of giving a
// wrong count.
template <class T, size_t N>
constexpr int CountOf(const T (&)[N]) {
    return static_cast<int>(N);
}

// The order is part of the data: a zone's position picks its flag from the flag file, and position
// plus 1 is the number exchanged with the device. Hawaii is at position 2 and so is zone 3.
// Inserting or moving an entry would shift the meaning of both.
const char* const kZones[CTimeZoneDlg::kZoneCount] = {
    "(GMT-12:00) International Date Line West",
    "(GMT-11:00) Midway Island, Samoa",
    "(GMT-10:00) Hawaii",
    "(GMT-09:00) Alaska",
    "(GMT-08:00) Pacific Time (US & Canada); Tijuana",
    "(GMT-07:00) Arizona",
    "(GMT-07:00) Chihuahua, La Paz, Mazatlan",
    "(GMT-07:00) Mountain Time (US & Canada)",
    "(GMT-06:00) Central America",
    "(GMT-06:00) Central Time (US & Canada)",
    "(GMT-06:00) Guadalajara, Mexico City, Monterrey",
    "(GMT-06:00) Saskatchewan",
    "(GMT-05:00) Bogota, Lima, Quito",
    "(GMT-05:00) Eastern Time (US & Canada)",
    "(GMT-05:00) Indiana (East)",
    "(GMT-04:00) Atlantic Time (Canada)",
    "(GMT-04:00) Caracas, La Paz",
    "(GMT-04:00) Santiago",
    "(GMT-03:30) Newfoundland",
    "(GMT-03:00) Brasilia",
    "(GMT-03:00) Buenos Aires, Georgetown",
    "(GMT-03:00) Greenland",
    "(GMT-02:00) Mid-Atlantic",
    "(GMT-01:00) Azores",
    "(GMT-01:00) Cape Verde Is.",
    "(GMT) Casablanca, Monrovia",
    "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London",
    "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
    "(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague",
    "(GMT+01:00) Brussels, Copenhagen, Madrid, Paris",
    "(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb",
    "(GMT+01:00) West Central Africa",
    "(GMT+02:00) Athens, Istanbul, Minsk",
    "(GMT+02:00) Bucharest",
    "(GMT+02:00) Cairo",
    "(GMT+02:00) Harare, Pretoria",
    "(GMT+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius",
    "(GMT+02:00) Jerusalem",
    "(GMT+03:00) Baghdad",
    "(GMT+03:00) Kuwait, Riyadh",
    "(GMT+03:00) Moscow, St. Petersburg, Volgograd",
    "(GMT+03:00) Nairobi",
    "(GMT+03:30) Tehran",
    "(GMT+04:00) Abu Dhabi, Muscat",
    "(GMT+04:00) Baku, Tbilisi, Yerevan",
    "(GMT+04:30) Kabul",
    "(GMT+05:00) Ekaterinburg",
    "(GMT+05:00) Islamabad, Karachi, Tashkent",
    "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi",
    "(GMT+05:45) Kathmandu",
    "(GMT+06:00) Almaty, Novosibirsk",
    "(GMT+06:00) Astana, Dhaka",
    "(GMT+06:00) Sri Jayawardenepura",
    "(GMT+06:30) Rangoon",
    "(GMT+07:00) Bangkok, Hanoi, Jakarta",
    "(GMT+07:00) Krasnoyarsk",
    "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi",
    "(GMT+08:00) Irkutsk, Ulaan Bataar",
    "(GMT+08:00) Kuala Lumpur, Singapore",
    "(GMT+08:00) Perth",
    "(GMT+08:00) Taipei",
    "(GMT+09:00) Osaka, Sapporo, Tokyo",
    "(GMT+09:00) Seoul",
    "(GMT+09:00) Yakutsk",
    "(GMT+09:30) Adelaide",
    "(GMT+09:30) Darwin",
    "(GMT+10:00) Brisbane",
    "(GMT+10:00) Canberra, Melbourne, Sydney",
    "(GMT+10:00) Guam, Port Moresby",
    "(GMT+10:00) Hobart",
    "(GMT+10:00) Vladivostok",
    "(GMT+11:00) Magadan, Solomon Is., New Caledonia",
    "(GMT+12:00) Auckland, Wellington",
    "(GMT+12:00) Fiji, Kamchatka, Marshall Is.",
    "(GMT+13:00) Nuku'alofa",
};

// The device gets and returns the position in this list, so the order must stay: "-2:00" is 0 and
// "+1:00" is 5.
const char* const kOffsets[] = {"-2:00", "-1:30", "-1:00", "-0:30", "+0:30", "+1:00", "+1:30", "+2:00"};
// These texts are themselves sent in the dates text and matched when it is read back, so changing
// a spelling changes what the device stores.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeeks[] = {"1st", "2nd", "3rd", "4th", "5th"};
const char* const kWeekDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// The position equals the hour of the day: "12 am" is 0 and "12 pm" is 12.
const char* const kTimes[] = {"12 am", "1 am", "2 am", "3 am", "4 am",  "5 am",  "6 am", "7 am",
                              "8 am",  "9 am", "10 am", "11 am", "12 pm", "1 pm", "2 pm", "3 pm",
                              "4 pm",  "5 pm", "6 pm", "7 pm", "8 pm",  "9 pm",  "10 pm", "11 pm"};

// A combo box with the texts that fill it; the entries point at the static arrays above.
struct TextList {
    int id;
    const char* const* entries;
    int count;
};

// The dates lists in the order of the dates text.
const TextList kDatesEntries[CTimeZoneDlg::kDatesLists] = {
    {IDC_TIME_DST_START_MONTH, kMonths, CountOf(kMonths)}, {IDC_TIME_DST_START_WEEK, kWeeks, CountOf(kWeeks)},
    {IDC_TIME_DST_START_DAY, kWeekDays, CountOf(kWeekDays)}, {IDC_TIME_DST_START_TIME, kTimes, CountOf(kTimes)},
    {IDC_TIME_DST_END_MONTH, kMonths, CountOf(kMonths)},     {IDC_TIME_DST_END_WEEK, kWeeks, CountOf(kWeeks)},
    {IDC_TIME_DST_END_DAY, kWeekDays, CountOf(kWeekDays)},   {IDC_TIME_DST_END_TIME, kTimes, CountOf(kTimes)},
};

// A combo box filled with the numbers from first to last, both included.
struct NumberList {
    int id;
    int first;
    int last;
};

// The manual lists of numbers; the Month list holds the month names.
const NumberList kManualNumbers[] = {
    {IDC_TIME_YEAR, kFirstYear, 2037}, {IDC_TIME_DAY, 1, 31},    {IDC_TIME_HOUR, 0, 23},
    {IDC_TIME_MINUTE, 0, 59},          {IDC_TIME_SECOND, 0, 59},
};

// Days of the months from January; February's leap day is added apart.
const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Used while no month is selected, when the month position is -1.
const int kDaysWithoutMonth = 30;

// The last labels that a two-dot server name may end with.
const char* const kNtpDomains[] = {"com", "net", "org", "info", "edu", "eu", "us",
                                   "de",  "uk",  "fr",  "cn",   "hk",  "tw", "mo"};

// The hidden list of built-in servers and the addresses of entries 1 to 5.
const char* const kNtpServers[] = {"Select NTP Server", "ntp.korvane.example"};
// List entry 0 is the prompt, so entry n takes the address at n - 1.
const char* const kNtpAddresses[] = {"192.0.2.1", "192.0.2.2", "192.0.2.3", "192.0.2.4", "192.0.2.5"};

// Entries are appended in array order. The code treats list positions as array indexes, so the
// combo boxes must keep that order and not sort.
void FillList(HWND list, const char* const* entries, int count) {
    for (int i = 0; i < count; ++i) ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
}

void FillNumbers(HWND list, int first, int last) {
    for (int value = first; value <= last; ++value) {
        CString text;
        text.Format("%d", value);
        ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
}

// Selects the position, or nothing when the list has no such position.
void SelectPosition(CComboBox& list, int position) {
    // A position of -1 clears the selection. A device zone of 0 ends up here as -1 and shows no
    // zone.
    list.SetCurSel(position >= 0 && position < list.GetCount() ? position : -1);
}

CString SelectedText(const CComboBox& list) {
    // GetCurSel gives a negative value when nothing is selected, and the result is then an empty
    // text.
    const int selected = list.GetCurSel();
    return selected < 0 ? CString() : list.GetLBTextString(selected);
}

// The first entry that begins with the text, ignoring case; -1 without one.
int FindPrefix(const CComboBox& list, const CString& text) {
    // Compares as many characters as the text has, so "mar" finds "Mar", while "1 am" skips "12
    // am" because that begins with "12 a". An empty text matches the first entry.
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetLBTextString(i).Left(text.GetLength()).CompareNoCase(text) == 0) return i;
    return -1;
}

int CountChar(const CString& text, char ch) {
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == ch) ++count;
    return count;
}

bool IsLetterDigitOrDot(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.';
}

// Compares the whole label and ignores case, so "ORG" is accepted and "organ" is not.
bool IsListedDomain(const CString& label) {
    for (const char* domain : kNtpDomains)
        if (label.CompareNoCase(domain) == 0) return true;
    return false;
}

// Why a server text is refused, or nullptr.
const char* NtpServerRefusal(const CString& text) {
    // The number of dots decides how the text is read: two mean a name of three labels, three mean
    // an IP address. Texts with another number of dots are accepted unchecked.
    switch (CountChar(text, '.')) {
    case 2:
        // Letters, digits and dots are the only characters allowed in this form, so a hyphen is
        // refused as well.
        for (int i = 0; i < text.GetLength(); ++i)
            if (!IsLetterDigitOrDot(text[i])) return kInvalidCharacters;
        // Takes the label after the last dot: "pool.ntp.org" gives "org", which is listed, and a
        // name ending in ".gov" is refused.
        return IsListedDomain(text.Mid(text.ReverseFind('.') + 1)) ? nullptr : kInvalidDomain;
    case 3:
        // The no-address text needs its own test, because the second one lets through a text that
        // fails IsValidHostIp but converts to 0.
        if (text == kNoAddress || (!IsValidHostIp(text) && IpTextToUInt(text) != 0)) return kInvalidServer;
        return nullptr;
    default:
        return nullptr;
    }
}

// A zone's flag: the first character of its line as a decimal digit, else 0.
int LineFlag(const CString& line) {
    // "1" gives 1, while an empty line or one that begins with a letter or a blank gives 0.
    // Further characters are ignored, so "12" gives 1 too.
    if (line.IsEmpty() || line[0] < '0' || line[0] > '9') return 0;
    return line[0] - '0';
}

// 2012 and 2000 are leap years, 2100 is not.
bool IsLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

// The month is a position from 0, so (1, 2012) gives 29, (1, 2013) gives 28, (3, 2013) gives 30
// for April, and -1 gives 30.
int DaysIn(int month, int year) {
    if (month == kFebruary) return IsLeapYear(year) ? 29 : 28;
    return month >= 0 && month < CountOf(kDaysInMonth) ? kDaysInMonth[month] : kDaysWithoutMonth;
}

// A one-character text with a "0" in front.
CString TwoDigits(const CString& text) { return text.GetLength() == 1 ? "0" + text : text; }

// The child's window rectangle, frame included, in the client coordinates of the parent.
CRect RectIn(const CWnd& parent, const CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

void PlaceAndShow(CWnd& panel, int y) { ShowWindowAt(panel, 0, y); }

}  // namespace

// Panels.

CTimePanelDlg::CTimePanelDlg(UINT templateId, CTimeDateDlg* page)
    : CHeaderPanelDlg(templateId, page, IDC_TIME_HEADER), m_pPage(page) {}

// Time zone and daylight saving.

BEGIN_MESSAGE_MAP(CTimeZoneDlg, CTimePanelDlg)
    ON_CBN_SELCHANGE(IDC_TIME_ZONE, ApplyZoneFlag)
    ON_BN_CLICKED(IDC_TIME_DST_ENABLE, EnableDstDates)
END_MESSAGE_MAP()

CTimeZoneDlg::CTimeZoneDlg(CTimeDateDlg* page) : CTimePanelDlg(IDD_TIME_ZONE, page) {}

void CTimeZoneDlg::DoDataExchange(CDataExchange* pDX) {
    CTimePanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIME_DST_ENABLE, m_chkDst);
    DDX_Control(pDX, IDC_TIME_DST_OFFSET, m_cbOffset);
    DDX_Control(pDX, IDC_TIME_ZONE, m_cbZone);
    DDX_Control(pDX, IDC_TIME_DST_OFFSET_LABEL, m_lblOffset);
    // Binds the lists in the order of kDatesEntries, so m_cbDates[i] holds piece i of the dates
    // text.
    for (int i = 0; i < kDatesLists; ++i) DDX_Control(pDX, kDatesEntries[i].id, m_cbDates[i]);
}

BOOL CTimeZoneDlg::OnInitDialog() {
    // Must come before the lists are filled, because their window handles are used right after it.
    CTimePanelDlg::OnInitDialog();
    FillList(m_cbOffset.m_hWnd, kOffsets, CountOf(kOffsets));
    FillList(m_cbZone.m_hWnd, kZones, CountOf(kZones));
    for (int i = 0; i < kDatesLists; ++i)
        FillList(m_cbDates[i].m_hWnd, kDatesEntries[i].entries, kDatesEntries[i].count);
    // The offset list stays hidden but is still filled: it carries the device's offset from
    // ShowTimeZone to GetTimeZone, so a save sends back what was read.
    m_cbOffset.ShowWindow(SW_HIDE);
    m_lblOffset.ShowWindow(SW_HIDE);
    LoadZoneFlags(kZoneFlagFile);
    return TRUE;
}

// Reads one flag per line into a copy and takes the copy over at the end, so a failed open or read
// leaves the present flags untouched. A short file changes only the zones it has lines for, and
// lines past kZoneCount are not read.
BOOL CTimeZoneDlg::LoadZoneFlags(const CString& name) {
    const CString path = ModuleDataFolder() + "\\" + name;
    int flags[kZoneCount];
    std::copy(m_nZoneFlags, m_nZoneFlags + kZoneCount, flags);
    CStdioFile file;
    CFileException error;
    // This form of Open reports failure through its result and the error object, while ReadString
    // throws; hence the two ways of handling errors.
    if (!file.Open(path, CFile::modeRead | CFile::typeText, &error)) {
        error.ReportError(MB_OK);
        return FALSE;
    }
    try {
        CString line;
        for (int zone = 0; zone < kZoneCount && file.ReadString(line); ++zone) flags[zone] = LineFlag(line);
    } catch (CFileException* readError) {
        readError->ReportError(MB_OK);
        // An MFC exception caught by pointer has to be deleted by whoever handles it.
        readError->Delete();
        return FALSE;
    }
    std::copy(flags, flags + kZoneCount, m_nZoneFlags);
    return TRUE;
}

// Shows the device's values. The zone number counts from 1, so zone 3 selects position 2.
void CTimeZoneDlg::ShowTimeZone(int dstEnabled, int offset, const CString& dates, int zone,
                                const CString& currentTime) {
    SetDlgItemText(IDC_TIME_CURRENT, currentTime);
    SelectPosition(m_cbZone, zone - 1);
    m_chkDst.SetCheck(dstEnabled ? BST_CHECKED : BST_UNCHECKED);
    SelectPosition(m_cbOffset, offset);
    SelectDates(dates);
    // Selecting from code sends no CBN_SELCHANGE, so the zone's flag is applied by hand. It comes
    // after SetCheck because a zone with flag 0 must clear the check again.
    ApplyZoneFlag();
}

// Splits the text at its commas and gives piece i to list i. "Mar,2nd,Sun,2 am,Nov,1st,Sun,2 am"
// selects positions 2, 1, 0, 2, 10, 0, 0 and 2. A blank text leaves the lists as they are.
void CTimeZoneDlg::SelectDates(const CString& dates) {
    CString text = dates;
    text.TrimLeft(' ');
    text.TrimRight(' ');
    if (text.IsEmpty()) return;
    int start = 0;
    for (int i = 0; i < kDatesLists; ++i) {
        const int comma = text.Find(',', start);
        const CString piece = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
        const int found = FindPrefix(m_cbDates[i], piece);
        // A piece that no entry begins with keeps that list's present selection.
        if (found >= 0) m_cbDates[i].SetCurSel(found);
        // The text has run out, and any lists that are left keep their selection.
        if (comma < 0) return;
        start = comma + 1;
    }
}

// A zone with flag 0 has no daylight saving: its check box is cleared and disabled. Going on to a
// zone with another flag enables the box again but does not bring the check back.
void CTimeZoneDlg::ApplyZoneFlag() {
    const int zone = m_cbZone.GetCurSel();
    if (zone < 0 || zone >= kZoneCount) return;
    if (m_nZoneFlags[zone] == 0) {
        m_chkDst.SetCheck(BST_UNCHECKED);
        m_chkDst.EnableWindow(FALSE);
    } else {
        m_chkDst.EnableWindow(TRUE);
    }
    EnableDstDates();
}

void CTimeZoneDlg::EnableDstDates() {
    // Both conditions count, because EnableManualTime can disable a box that is still checked.
    const BOOL on = m_chkDst.GetCheck() == BST_CHECKED && m_chkDst.IsWindowEnabled();
    for (CComboBox& list : m_cbDates) list.EnableWindow(on);
}

// Reads the lists even when they are disabled. With nothing selected the zone is 0 and the offset
// -1.
BOOL CTimeZoneDlg::GetTimeZone(int& zone, int& dstEnabled, int& offset, TimeText& dates) {
    zone = m_cbZone.GetCurSel() + 1;
    dstEnabled = m_chkDst.GetCheck() == BST_CHECKED ? 1 : 0;
    offset = m_cbOffset.GetCurSel();
    CString joined;
    for (int i = 0; i < kDatesLists; ++i) {
        // Eight pieces with seven commas come out in any case; a list without a selection adds an
        // empty piece, so the later ones keep their places.
        if (i) joined += ",";
        joined += SelectedText(m_cbDates[i]);
    }
    PutField(dates, joined);
    return TRUE;
}

// Automatic time.

BEGIN_MESSAGE_MAP(CNtpDlg, CTimePanelDlg)
    ON_BN_CLICKED(IDC_TIME_NTP_ENABLE, OnNtpEnableClicked)
    ON_BN_CLICKED(IDC_TIME_NTP_COPY, OnCopyServerAddress)
END_MESSAGE_MAP()

CNtpDlg::CNtpDlg(CTimeDateDlg* page) : CTimePanelDlg(IDD_TIME_NTP, page) {
    // Registers the IP address control class before the panel is created, since a dialog template
    // cannot be created while one of its control classes is unknown.
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_INTERNET_CLASSES};
    ::InitCommonControlsEx(&init);
}

void CNtpDlg::DoDataExchange(CDataExchange* pDX) {
    CTimePanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIME_NTP_ENABLE, m_chkNtpEnable);
    DDX_Control(pDX, IDC_TIME_NTP_SERVER, m_editServer);
    DDX_Text(pDX, IDC_TIME_NTP_SERVER, m_strServer);
    // With NTP off the length and character checks are skipped, so the contents of the disabled
    // edit cannot make UpdateData fail and block a save.
    if (IsNtpEnabled()) {
        DDV_MaxChars(pDX, m_strServer, kServerLength);
        DDV_KeyChars(pDX, m_strServer, IDS_INVALID_CHARACTERS);
    }
}

BOOL CNtpDlg::OnInitDialog() {
    CTimePanelDlg::OnInitDialog();
    m_editServer.SetLimitText(kServerLength);
    FillList(GetDlgItem(IDC_TIME_NTP_LIST)->m_hWnd, kNtpServers, CountOf(kNtpServers));
    SendDlgItemMessage(IDC_TIME_NTP_LIST, CB_SETCURSEL, 0);
    return TRUE;
}

void CNtpDlg::ShowNtp(int enabled, const CString& server) {
    SendDlgItemMessage(IDC_TIME_NTP_LIST, CB_SETCURSEL, 0);
    m_chkNtpEnable.SetCheck(enabled ? BST_CHECKED : BST_UNCHECKED);
    m_strServer = server;
    m_editServer.SetWindowText(server);
    // SetCheck sends no click message, so the handler is called to bring the controls and the
    // manual panel in line with the new state.
    OnNtpEnableClicked();
}

// NTP and the manual time exclude each other: turning one on disables the other. The call goes
// through the page to the other two panels, so all three must exist by then.
void CNtpDlg::OnNtpEnableClicked() {
    const BOOL on = IsNtpEnabled();
    for (int id : {IDC_TIME_NTP_SERVER, IDC_TIME_NTP_LIST, IDC_TIME_NTP_COPY}) GetDlgItem(id)->EnableWindow(on);
    m_pPage->EnableManualTime(!on);
}

// On a refusal it shows the reason, empties both the edit and its string, and puts the focus there
// for a new entry. FALSE tells the caller to stop the save.
BOOL CNtpDlg::CheckNtpServer(const CString& text) {
    const char* refusal = NtpServerRefusal(text);
    if (!refusal) return TRUE;
    MessageBox(refusal, kWarningTitle);
    m_strServer.Empty();
    m_editServer.SetWindowText("");
    m_editServer.SetFocus();
    return FALSE;
}

BOOL CNtpDlg::GetNtp(int& enabled, TimeText& server) {
    // Brings the edit's text into m_strServer; FALSE means that an exchange check refused it.
    if (!UpdateData(TRUE)) return FALSE;
    enabled = IsNtpEnabled() ? 1 : 0;
    if (enabled && m_strServer.IsEmpty()) MessageBox(kEmptyServer, kWarningTitle);
    PutField(server, m_strServer);
    SendDlgItemMessage(IDC_TIME_NTP_LIST, CB_SETCURSEL, 0);
    return TRUE;
}

// The hidden "<<" button: the address of the built-in server picked.
void CNtpDlg::OnCopyServerAddress() {
    const int selected = static_cast<int>(SendDlgItemMessage(IDC_TIME_NTP_LIST, CB_GETCURSEL));
    // Entry 0 is the prompt and no selection gives -1; neither has an address.
    if (selected < 1 || selected > CountOf(kNtpAddresses)) return;
    SetAddressControlText(GetDlgItem(IDC_TIME_NTP_ADDRESS)->m_hWnd, kNtpAddresses[selected - 1]);
}

// The manual date and time.

BEGIN_MESSAGE_MAP(CDateTimeDlg, CTimePanelDlg)
    ON_BN_CLICKED(IDC_TIME_COPY_COMPUTER, ShowComputerTime)
    ON_CBN_SELCHANGE(IDC_TIME_YEAR, RebuildDayList)
    ON_CBN_SELCHANGE(IDC_TIME_MONTH, RebuildDayList)
END_MESSAGE_MAP()

CDateTimeDlg::CDateTimeDlg(CTimeDateDlg* page) : CTimePanelDlg(IDD_TIME_MANUAL, page) {
    m_nChildEnableFlags = kChildEnableOnEnable | kChildDisableOnDisable;
}

void CDateTimeDlg::DoDataExchange(CDataExchange* pDX) {
    CTimePanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIME_YEAR, m_cbYear);
    DDX_Control(pDX, IDC_TIME_MONTH, m_cbMonth);
    DDX_Control(pDX, IDC_TIME_DAY, m_cbDay);
    DDX_Control(pDX, IDC_TIME_HOUR, m_cbHour);
    DDX_Control(pDX, IDC_TIME_MINUTE, m_cbMinute);
    DDX_Control(pDX, IDC_TIME_SECOND, m_cbSecond);
}

BOOL CDateTimeDlg::OnInitDialog() {
    OnInitDialogPlain();
    FillList(m_cbMonth.m_hWnd, kMonths, CountOf(kMonths));
    // The Day list starts with 31 days and is cut to the month by RebuildDayList.
    for (const NumberList& list : kManualNumbers) FillNumbers(GetDlgItem(list.id)->m_hWnd, list.first, list.last);
    return TRUE;
}

// Fills all six lists from the computer's clock. CTime counts months and days from 1 and the lists
// from 0, hence the subtractions. A year outside 2010 to 2037 selects nothing.
void CDateTimeDlg::ShowComputerTime() {
    const CTime now = CTime::GetCurrentTime();
    SelectPosition(m_cbYear, now.GetYear() - kFirstYear);
    SelectPosition(m_cbMonth, now.GetMonth() - 1);
    // The days of the computer's month before its day is selected.
    RebuildDayList();
    SelectPosition(m_cbDay, now.GetDay() - 1);
    SelectPosition(m_cbHour, now.GetHour());
    SelectPosition(m_cbMinute, now.GetMinute());
    SelectPosition(m_cbSecond, now.GetSecond());
}

void CDateTimeDlg::RebuildDayList() {
    const int year = TextToInt(SelectedText(m_cbYear));
    const int month = m_cbMonth.GetCurSel();
    // Has to be read before ResetContent, which drops the selection.
    const int remembered = m_cbDay.GetCurSel();
    const int days = DaysIn(month, year);
    m_cbDay.ResetContent();
    FillNumbers(m_cbDay.m_hWnd, 1, days);
    // A day that the new month lacks falls back to the 1st, not to the month's last day: from
    // January 31 (position 30) to a February of 28 days selects position 0. January 28 (position
    // 27) stays.
    m_cbDay.SetCurSel(remembered >= 0 && remembered < days ? remembered : 0);
}

// Builds month-day-year and time with two-digit parts: March 5, 2024 at 7:08:09 becomes
// "03-05-2024 07:08:09". Without a selected month the month part is "00".
BOOL CDateTimeDlg::GetDateTime(TimeText& dateTime) {
    CString text;
    text.Format("%02d-%s-%s %s:%s:%s", m_cbMonth.GetCurSel() + 1, TwoDigits(SelectedText(m_cbDay)).GetString(),
                SelectedText(m_cbYear).GetString(), TwoDigits(SelectedText(m_cbHour)).GetString(),
                TwoDigits(SelectedText(m_cbMinute)).GetString(), TwoDigits(SelectedText(m_cbSecond)).GetString());
    PutField(dateTime, text);
    // Must follow the building of the text, because it replaces the picked date and time in the
    // lists.
    ShowComputerTime();
    return TRUE;
}

// The page.

BEGIN_MESSAGE_MAP(CTimeDateDlg, CTopPageDlg)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_TIME_SAVE, SaveTimeSettings)
END_MESSAGE_MAP()

CTimeDateDlg::CTimeDateDlg(CWnd* parent) : CTopPageDlg(IDD_TIME_DATE, parent) {}

// The panels are created before OnInitDialog runs, because the layout it starts measures their
// windows.
int CTimeDateDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CTopPageDlg::OnCreate(cs) == -1) return -1;
    m_pTimeZone = new CTimeZoneDlg(this);
    m_pTimeZone->Create(IDD_TIME_ZONE, this);
    m_pNtp = new CNtpDlg(this);
    m_pNtp->Create(IDD_TIME_NTP, this);
    m_pDateTime = new CDateTimeDlg(this);
    m_pDateTime->Create(IDD_TIME_MANUAL, this);
    m_hDeviceObj = apSysTimeConfigOpen(g_hPageSession, 0);
    return 0;
}

void CTimeDateDlg::OnDestroy() {
    CTopPageDlg::OnDestroy();
    CConfigPageDlg* const panels[] = {m_pDateTime, m_pNtp, m_pTimeZone};
    for (CConfigPageDlg* panel : panels) {
        // The window goes first, while the panel object still exists to handle its messages; a
        // panel without a window is just deleted.
        if (panel && panel->m_hWnd) panel->DestroyWindow();
        delete panel;
    }
    m_pDateTime = nullptr;
    m_pNtp = nullptr;
    m_pTimeZone = nullptr;
}

void CTimeDateDlg::DoDataExchange(CDataExchange* pDX) {
    CTopPageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIME_SAVE, m_btnSave);
}

BOOL CTimeDateDlg::OnInitDialog() { return OnInitDialogLayout(); }

void CTimeDateDlg::AdjustLayout() {
    // Placing the controls needs the windows of all three panels, so nothing is moved while one is
    // missing.
    if (!m_pTimeZone->m_hWnd || !m_pNtp->m_hWnd || !m_pDateTime->m_hWnd) return;
    const CRect zoneTemplate = RectIn(*this, *m_pTimeZone);
    // The shortening is taken from the panel's present height, so it is right once, on the freshly
    // created panel.
    m_pTimeZone->SetWindowPos(nullptr, 0, 0, zoneTemplate.Width(), zoneTemplate.Height() - kZonePanelShortening,
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Measured again after the resize, since the next panel goes directly below the new bottom
    // edge; the same is done for each panel in turn.
    const CRect zone = RectIn(*this, *m_pTimeZone);
    PlaceAndShow(*m_pNtp, zone.bottom);
    const CRect ntp = RectIn(*this, *m_pNtp);
    PlaceAndShow(*m_pDateTime, ntp.bottom);
    const CRect manual = RectIn(*this, *m_pDateTime);
    // With a manual panel 700 wide that ends at y 530, the Save button goes to (550, 540).
    m_btnSave.SetWindowPos(nullptr, manual.Width() - kSaveLeftOfRight, manual.bottom + kSaveBelowPanel, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    // Panels of 200, 150 and 180 give a scroll height of 580; the extra 50 makes room for the Save
    // button below them.
    SetScrollSize(client.Width(), zone.Height() + ntp.Height() + manual.Height() + kScrollMargin);
}

void CTimeDateDlg::OnReadComplete() {
    int ntpEnabled = 0, dstEnabled = 0, offset = 0, zone = 0;
    TimeText server = {0}, dateTime = {0}, dates = {0}, unused = {0};
    apSysTimeConfigGet(m_hDeviceObj, &ntpEnabled, server, dateTime, &dstEnabled, &offset, dates, &zone, unused);
    // The time zone comes before NTP: ShowNtp ends in EnableManualTime, which has the last word on
    // the daylight saving box. In the other order ApplyZoneFlag could enable that box although NTP
    // is off.
    m_pTimeZone->ShowTimeZone(dstEnabled, offset, FieldText(dates), zone, FieldText(dateTime));
    m_pNtp->ShowNtp(ntpEnabled, FieldText(server));
    // The manual lists start from the computer's clock; the device's own time appears only as the
    // current time in the zone panel.
    m_pDateTime->ShowComputerTime();
}

void CTimeDateDlg::SaveTimeSettings() {
    // The server is checked only while NTP is on: with NTP off the disabled
    // edit holds the device's own value and is sent as it stands.
    if (m_pNtp->IsNtpEnabled()) {
        CString server;
        m_pNtp->m_editServer.GetWindowText(server);
        if (!m_pNtp->CheckNtpServer(server)) return;
    }
    int ntpEnabled = 0, dstEnabled = 0, offset = 0, zone = 0;
    TimeText server = {0}, dateTime = {0}, dates = {0};
    // A refused field ends the save before anything is put into the device object.
    if (!GatherTimeSettings(ntpEnabled, server, dateTime, dstEnabled, offset, dates, zone)) return;
    // Puts the values into the device object; the write after it sends them.
    apSysTimeConfigSet(m_hDeviceObj, ntpEnabled, server, dateTime, dstEnabled, offset, dates, zone);
    WriteToDevice(TRUE);
}

BOOL CTimeDateDlg::GatherTimeSettings(int& ntpEnabled, TimeText& server, TimeText& dateTime, int& dstEnabled,
                                      int& offset, TimeText& dates, int& zone) {
    m_pTimeZone->GetTimeZone(zone, dstEnabled, offset, dates);
    // Comes before GetDateTime, which resets the manual lists, so a refused server leaves the
    // picked date and time in place.
    if (!m_pNtp->GetNtp(ntpEnabled, server)) return FALSE;
    return m_pDateTime->GetDateTime(dateTime);
}

// With manual TRUE the date panel is enabled and the zone list and daylight saving box are
// disabled; with FALSE it is the other way round.
void CTimeDateDlg::EnableManualTime(BOOL manual) {
    m_pDateTime->EnableWindow(manual);
    m_pTimeZone->m_chkDst.EnableWindow(!manual);
    m_pTimeZone->m_cbZone.EnableWindow(!manual);
    // The box was just enabled without regard to the zone, so the zone's flag is applied again and
    // may disable it.
    if (!manual) m_pTimeZone->ApplyZoneFlag();
    // Must come last, because it reads the enabled state of the box. It is needed on its own for
    // the manual case and when no zone is selected, where ApplyZoneFlag returns early.
    m_pTimeZone->EnableDstDates();
}
