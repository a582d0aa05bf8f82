// Numbers of the device's configuration and the library's numbers and texts
// for them.
#pragma once

#include <cstddef>
#include <string>

namespace aphelp {

// A value as the library's calls give it and as the tree keeps it.
struct ValueCode {
    const char* library;
    const char* tree;
};

struct ValueCodes {
    const ValueCode* codes;
    size_t count;
};

// Values without a code pass as they stand.
std::string TreeValue(const ValueCodes& codes, const std::string& library);
std::string LibraryValue(const ValueCodes& codes, const std::string& tree);
// A value of the tree as the library's number; an unknown text gives 0.
int LibraryNumber(const ValueCodes& codes, const std::string& tree);

// LAN address source: library 0 static, 1 DHCP; tree 1 and 2.
extern const ValueCodes kLanModeCodes;
// Console time-out: library list index, tree seconds.
extern const ValueCodes kConsoleTimeoutCodes;
// A schedule rule's wireless state: library 0 on, 1 off; tree 1 "On", 0.
extern const ValueCodes kScheduleWirelessCodes;
// Network utilization: library percentage / 10 (0, 2 ... 10), tree 1 to 6.
extern const ValueCodes kUtilizationCodes;
// NTP synchronisation: library 0 off, 1 on; tree 0 and 2.
extern const ValueCodes kNtpSyncCodes;
// Channel width: library 1 20 MHz, 2 automatic 20/40 MHz, 3 automatic
// 20/40/80 MHz; tree 0, 1 and 2.
extern const ValueCodes kChannelWidthCodes;

// AP Array state and role texts of the device (as the Device Information
// page shows them) and the AP Array object's numbers: state 0 off, 1 on;
// role 1 Master, 2 Backup Master, 3 Slave, 0 none.
extern const ValueCodes kApArrayStateCodes;
extern const ValueCodes kApArrayRoleCodes;

// The Limit Administrator relation of the configuration and the two limits
// it switches on.
struct LimitRelation {
    const char* text;
    int vlanLimit;
    int ipLimit;
};
// An unknown relation limits nothing.
const LimitRelation& RelationOfText(const std::string& text);
const LimitRelation& RelationOfLimits(int vlanLimit, int ipLimit);
// The relation that limits nothing.
const LimitRelation& NoLimitRelation();

// ACL mode: library 1 Accept, 2 Reject, 3 Disable; tree 1, 2 and 0.
extern const ValueCodes kAclModeCodes;
// Ethernet to WLAN access: library 1 allowed, 0 blocked; the tree keeps the
// partition the other way round.
extern const ValueCodes kEthernetAccessCodes;

// Console protocol of the configuration: 0 off, 1 Telnet, 2 SSH; the
// library's status (0 or 1) and protocol (0 Telnet, 1 SSH).
int ConsoleProtocolValue(int status, int protocol);
int ConsoleStatus(int configValue);
int ConsoleProtocol(int configValue);

// Authentication of the configuration ("authentication", "auth").
int AuthenticationKind(int configValue);    // the library's kind, 0 when unknown
std::string AuthenticationText(int configValue);
// The configuration's number of a kind 1 to 10, -1 when none.
int AuthenticationConfig(int kind);
// Cipher of the configuration ("wpa/wepmode", "cipher").
int CipherKind(int configValue);            // 0 when unknown
int CipherConfig(int kind);                 // -1 when none
// AP mode of the configuration ("ap_mode", 0 to 4).
int ApModeKind(int configValue);            // 0 when unknown
std::string ApModeText(int configValue);
// Transmit power levels 1 to 5.
bool IsPowerLevel(int level);
std::string PowerText(int level);
// Data rate of the configuration ("fixedrate") of band 1 or 2; a value
// without a code as it stands.
std::string RateText(int band, const std::string& configValue);
// The configuration's value of a data rate text of band 1 or 2; a text
// without a code as it stands.
std::string RateConfig(int band, const std::string& text);
// Multicast rate of the configuration ("mcastrate"), as RateText and
// RateConfig.
std::string MulticastRateText(int band, const std::string& configValue);
std::string MulticastRateConfig(int band, const std::string& text);

}  // namespace aphelp
