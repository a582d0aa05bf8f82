/*
 * Translates between the numbers a device's configuration holds and the numbers and texts the
 * library hands out. Two sorts of table serve this: Code rows join a configuration number, a kind
 * and a text, and ValueCode rows pair two texts, so values kept as strings need no parsing. The
 * lookups are linear and take the first matching row, which makes row order matter where a value
 * appears twice. A missing entry gives 0, -1 or an empty text from the Code lookups, while the
 * string translations pass the value through unchanged.
 */
#include "Codes.h"

#include <cstdlib>

namespace aphelp {

namespace {

// The rate tables leave kind at 0, since they are searched only by config and text; KindOf and
// ConfigOf suit only tables whose kinds are filled in.
struct Code {
    int config;
    int kind;
    const char* text;
};

// The two numberings do not run in step: config 3 is kind 4, but config 2 is kind 5. Go through
// the table instead of adding an offset.
const Code kAuthentication[] = {
    {0, 1, "Open System"},     {1, 2, "Shared Key"},          {3, 4, "WPA-Personal"},
    {2, 5, "WPA-Enterprise"},  {5, 6, "WPA2-Personal"},       {4, 7, "WPA2-Enterprise"},
    {7, 8, "WPA-Auto-Personal"}, {6, 9, "WPA-Auto-Enterprise"}, {9, 10, "802.1x"},
    {8, 3, "Open System and Shared Key"},
};

// The numberings run in opposite directions, config 4 being kind 1 and config 1 being kind 4.
// Config 0 has no row, so CipherKind gives 0 for it.
const Code kCipher[] = {
    {4, 1, "auto"}, {3, 2, "aes"}, {2, 3, "tkip"}, {1, 4, "wep"},
};

const Code kApMode[] = {
    {0, 1, "Access Point"}, {1, 2, "WDS with AP"}, {2, 3, "WDS"}, {3, 4, "Wireless Client"}, {4, 5, "AP Repeater"},
};

const Code kPower[] = {
    {1, 1, "full"}, {2, 2, "half"}, {3, 3, "quarter"}, {4, 4, "eighth"}, {5, 5, "min"},
};

// Fixed data rates of the configuration, 2.4 GHz and 5 GHz.
const Code kRate24[] = {
    {0, 0, "1"},   {1, 0, "2"},   {2, 0, "5.5"}, {3, 0, "11"}, {4, 0, "6"},  {5, 0, "9"},    {6, 0, "12"},
    {7, 0, "18"},  {8, 0, "24"},  {9, 0, "36"},  {10, 0, "48"}, {11, 0, "54"}, {31, 0, "Auto"},
};
// The same text has another number on each band: "6" is 0 here but 4 in the 2.4 GHz table. "Auto"
// is 31 in both.
const Code kRate5[] = {
    {0, 0, "6"}, {1, 0, "9"}, {2, 0, "12"}, {3, 0, "18"}, {4, 0, "24"}, {5, 0, "36"}, {6, 0, "48"}, {7, 0, "54"},
    {31, 0, "Auto"},
};

// Multicast rates of the configuration, 2.4 GHz and 5 GHz.
const Code kMulticast24[] = {
    {0, 0, "Disable"}, {1, 0, "1"},  {2, 0, "2"},  {3, 0, "5.5"}, {4, 0, "11"},  {5, 0, "6"}, {6, 0, "9"},
    {7, 0, "12"},      {8, 0, "18"}, {9, 0, "24"}, {10, 0, "36"}, {11, 0, "48"}, {12, 0, "54"},
};
// Code 0 means "Disable" here, so the rates sit one higher than in kRate5: "6" is 1, not 0.
const Code kMulticast5[] = {
    {0, 0, "Disable"}, {1, 0, "6"}, {2, 0, "9"}, {3, 0, "12"}, {4, 0, "18"},
    {5, 0, "24"},      {6, 0, "36"}, {7, 0, "48"}, {8, 0, "54"},
};

// The library's number first: the first text of a number is the one written.
const ValueCode kApArrayStates[] = {{"0", "Disable"}, {"1", "Enable"}, {"0", "Disabled"}, {"1", "Enabled"}};
const ValueCode kApArrayRoles[] = {{"0", "N/A"}, {"1", "Master"}, {"2", "Backup Master"}, {"3", "Slave"}};

// The first row doubles as the answer for an unknown relation, through NoLimitRelation, so it has
// to stay first. The four rows cover each pairing of the two limits.
const LimitRelation kRelations[] = {
    {"disable", 0, 0},
    {"vlanID", 1, 0},
    {"ipaddress", 0, 1},
    {"both", 1, 1},
};

const ValueCode kLanModes[] = {{"0", "1"}, {"1", "2"}};
const ValueCode kAclModes[] = {{"1", "1"}, {"2", "2"}, {"3", "0"}};
// The two sides are inverted, so translating in the wrong direction gives a valid but opposite
// value instead of an error.
const ValueCode kEthernetAccess[] = {{"1", "0"}, {"0", "1"}};
// The last entry stands apart from the rising ones: library index 5 is "0" in the tree, while a
// tree value of "180" reads back as index 1.
const ValueCode kConsoleTimeouts[] = {{"0", "60"}, {"1", "180"}, {"2", "300"}, {"3", "600"}, {"4", "900"}, {"5", "0"}};
const ValueCode kScheduleWireless[] = {{"0", "1"}, {"1", "0"}};
const ValueCode kUtilizations[] = {{"0", "1"}, {"2", "2"}, {"4", "3"}, {"6", "4"}, {"8", "5"}, {"10", "6"}};
const ValueCode kNtpSyncs[] = {{"0", "0"}, {"1", "2"}};
const ValueCode kChannelWidths[] = {{"1", "0"}, {"2", "1"}, {"3", "2"}};

// Taking the table by reference lets the compiler deduce its length, so new rows need no count to
// be kept up to date.
template <size_t N>
const Code* Find(const Code (&table)[N], int config) {
    for (const Code& code : table)
        if (code.config == config) return &code;
    return nullptr;
}

template <size_t N>
int KindOf(const Code (&table)[N], int config) {
    const Code* code = Find(table, config);
    return code ? code->kind : 0;
}

// The miss value is -1 because 0 is a real configuration number, "Open System" for instance.
template <size_t N>
int ConfigOf(const Code (&table)[N], int kind) {
    for (const Code& code : table)
        if (code.kind == kind) return code.config;
    return -1;
}

template <size_t N>
std::string TextOf(const Code (&table)[N], int config) {
    const Code* code = Find(table, config);
    return code ? code->text : "";
}

// A whole decimal number, else false.
bool ParseNumber(const std::string& text, int& number) {
    // Nine digits reach at most 999999999, which fits an int, so atoi below cannot overflow. Signs
    // and blanks are refused as well.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    number = std::atoi(text.c_str());
    return true;
}

// The text of a code; a value that is not a code of the table as it stands.
template <size_t N>
std::string CodeText(const Code (&table)[N], const std::string& configValue) {
    int code = 0;
    if (!ParseNumber(configValue, code)) return configValue;
    // TextOf marks a missing code with an empty text. On 2.4 GHz "31" becomes "Auto", while "12"
    // has no row and stays "12".
    const std::string text = TextOf(table, code);
    return text.empty() ? configValue : text;
}

// The code of a text; a text the table does not have as it stands.
template <size_t N>
std::string TextCode(const Code (&table)[N], const std::string& text) {
    // The match is exact, so "Auto" gives "31" but "auto" comes back unchanged.
    for (const Code& code : table)
        if (text == code.text) return std::to_string(code.config);
    return text;
}

}  // namespace

// The tables above are local to this source; these pairs of pointer and count are what other
// sources reach through the extern declarations.
const ValueCodes kLanModeCodes = {kLanModes, sizeof kLanModes / sizeof kLanModes[0]};
const ValueCodes kAclModeCodes = {kAclModes, sizeof kAclModes / sizeof kAclModes[0]};
const ValueCodes kEthernetAccessCodes = {kEthernetAccess, sizeof kEthernetAccess / sizeof kEthernetAccess[0]};
const ValueCodes kConsoleTimeoutCodes = {kConsoleTimeouts, sizeof kConsoleTimeouts / sizeof kConsoleTimeouts[0]};
const ValueCodes kScheduleWirelessCodes = {kScheduleWireless, sizeof kScheduleWireless / sizeof kScheduleWireless[0]};
const ValueCodes kUtilizationCodes = {kUtilizations, sizeof kUtilizations / sizeof kUtilizations[0]};
const ValueCodes kNtpSyncCodes = {kNtpSyncs, sizeof kNtpSyncs / sizeof kNtpSyncs[0]};
const ValueCodes kChannelWidthCodes = {kChannelWidths, sizeof kChannelWidths / sizeof kChannelWidths[0]};

// Reading accepts both spellings: "Disable" and "Disabled" each give "0", though "0" is written
// back as "Disable".
const ValueCodes kApArrayStateCodes = {kApArrayStates, sizeof kApArrayStates / sizeof kApArrayStates[0]};
const ValueCodes kApArrayRoleCodes = {kApArrayRoles, sizeof kApArrayRoles / sizeof kApArrayRoles[0]};

const LimitRelation& RelationOfText(const std::string& text) {
    for (const LimitRelation& relation : kRelations)
        if (text == relation.text) return relation;
    return NoLimitRelation();
}

// Any nonzero limit counts as switched on, so limits of 5 and 0 match the row {1, 0} and give
// "vlanID".
const LimitRelation& RelationOfLimits(int vlanLimit, int ipLimit) {
    for (const LimitRelation& relation : kRelations)
        if (relation.vlanLimit == (vlanLimit != 0) && relation.ipLimit == (ipLimit != 0)) return relation;
    return NoLimitRelation();
}

const LimitRelation& NoLimitRelation() { return kRelations[0]; }

std::string TreeValue(const ValueCodes& codes, const std::string& library) {
    for (size_t i = 0; i < codes.count; ++i)
        if (library == codes.codes[i].library) return codes.codes[i].tree;
    return library;
}

std::string LibraryValue(const ValueCodes& codes, const std::string& tree) {
    for (size_t i = 0; i < codes.count; ++i)
        if (tree == codes.codes[i].tree) return codes.codes[i].library;
    return tree;
}

// A value without a code goes to atoi as it stands, so an uncoded "7" gives 7 and only a text that
// does not start with a number gives 0.
int LibraryNumber(const ValueCodes& codes, const std::string& tree) {
    return std::atoi(LibraryValue(codes, tree).c_str());
}

// Status 1 with protocol 1 gives 2. With status 0 the protocol is lost: the result 0 reads back
// through ConsoleProtocol as 0.
int ConsoleProtocolValue(int status, int protocol) { return status ? (protocol ? 2 : 1) : 0; }
int ConsoleStatus(int configValue) { return configValue != 0 ? 1 : 0; }
int ConsoleProtocol(int configValue) { return configValue == 2 ? 1 : 0; }

int AuthenticationKind(int configValue) { return KindOf(kAuthentication, configValue); }
std::string AuthenticationText(int configValue) { return TextOf(kAuthentication, configValue); }
int AuthenticationConfig(int kind) { return ConfigOf(kAuthentication, kind); }
int CipherKind(int configValue) { return KindOf(kCipher, configValue); }
int CipherConfig(int kind) { return ConfigOf(kCipher, kind); }
int ApModeKind(int configValue) { return KindOf(kApMode, configValue); }
std::string ApModeText(int configValue) { return TextOf(kApMode, configValue); }
bool IsPowerLevel(int level) { return Find(kPower, level) != nullptr; }
std::string PowerText(int level) { return TextOf(kPower, level); }

// Band 2 selects the 5 GHz table; every other band number falls to the 2.4 GHz one.
std::string RateText(int band, const std::string& configValue) {
    return band == 2 ? CodeText(kRate5, configValue) : CodeText(kRate24, configValue);
}

std::string RateConfig(int band, const std::string& text) {
    return band == 2 ? TextCode(kRate5, text) : TextCode(kRate24, text);
}

std::string MulticastRateText(int band, const std::string& configValue) {
    return band == 2 ? CodeText(kMulticast5, configValue) : CodeText(kMulticast24, configValue);
}

std::string MulticastRateConfig(int band, const std::string& text) {
    return band == 2 ? TextCode(kMulticast5, text) : TextCode(kMulticast24, text);
}

}  // namespace aphelp
