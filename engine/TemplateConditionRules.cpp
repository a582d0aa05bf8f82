/*
 * Builds, for a requested table, a list of text rules that pair a condition with the keys allowed
 * under it. A rule reads |key=value|...|:|key|key|, with the condition before the colon and the
 * allowed keys after it. System and security rules are copied as they stand, while filter and SSID
 * rules are expanded from short patterns at run time. GetConditionRules is the way in: it empties
 * the caller's array, then one branch appends that table's rules in source order.
 */
#include "TemplateConditionRules.h"

namespace {

const char* const kSystemRules[] = {
    "|*=*|:|Username|Password|",
    "|DHCPclient=Enable|:|DHCPclient|",
    "|DHCPclient=Disable|:|DHCPclient|Mask|Gateway|",
    "|Telnet_option=Enable|:|Telnet_option|IsSSH|Telnet_timeout|",
    "|Telnet_option=Disable|:|Telnet_option|"};

// These lists begin and end with a bar, so they can follow the colon directly and be extended by a
// name plus a closing bar. WPA_PERSONAL_KEYS "passphrase|" thus ends in |autorekey|passphrase|.
#define WEP_KEYS "|auth_type|wep_status|keysize|keytype|active_key_index|key1|key2|key3|key4|"
#define WPA_PERSONAL_KEYS "|auth_type|cipher_type|group_key_update_interval|autorekey|"
#define WPA_ENTERPRISE_KEYS "|auth_type|cipher_type|group_key_update_interval|radius_server|radius_port|radius_secret|"

const char* const kSecurityRules[] = {
    "|auth_type=Open System|wep_status=Enable|:" WEP_KEYS,
    "|auth_type=Open System|wep_status=Disable|:|auth_type|wep_status|",
    "|auth_type=Shared Key|wep_status=Enable|:" WEP_KEYS,
    "|auth_type=Shared Key|wep_status=Disable|:|auth_type|wep_status|",
    "|auth_type=Open System / Shared Key|wep_status=Enable|:" WEP_KEYS,
    "|auth_type=Open System / Shared Key|wep_status=Disable|:|auth_type|wep_status|",
    "|auth_type=WPA-Personal|autorekey=Periodical_Key_Change|:" WPA_PERSONAL_KEYS,
    "|auth_type=WPA-Personal|autorekey=Manual|:" WPA_PERSONAL_KEYS "passphrase|",
    "|auth_type=WPA-Enterprise|:" WPA_ENTERPRISE_KEYS,
    "|auth_type=WPA2-Personal|autorekey=Periodical_Key_Change|:" WPA_PERSONAL_KEYS,
    "|auth_type=WPA2-Personal|autorekey=Manual|:" WPA_PERSONAL_KEYS "passphrase|",
    "|auth_type=WPA2-Enterprise|:" WPA_ENTERPRISE_KEYS,
    "|auth_type=WPA2-Auto-Personal|autorekey=Periodical_Key_Change|:" WPA_PERSONAL_KEYS,
    "|auth_type=WPA2-Auto-Personal|autorekey=Manual|:" WPA_PERSONAL_KEYS "passphrase|",
    "|auth_type=WPA2-Auto-Enterprise|:" WPA_ENTERPRISE_KEYS,
    "|auth_type=802.1x|:|auth_type|8021X_key_update_interval|radius_server|radius_port|radius_secret|"};

// With the filter disabled only the selector itself is allowed, so this rule stays out of the
// array below, whose members all get the access-list entries.
const char kFilterDisableRule[] = "|filter_mac_acl=Disable|:|filter_mac_acl|";
// Each allows filter_mac_acl and every access-list entry.
const char* const kFilterListRules[] = {"|filter_mac_acl=Reject|:|filter_mac_acl|",
                                        "|filter_mac_acl=Accept|:|filter_mac_acl|"};
// Entries are numbered from 1, so the last key is filter_mac_add256.
const int kAccessListEntries = 256;

const char* const kMultiStatusRules[] = {"|Multi_Status=Enable|:|Multi_Status|",
                                         "|Multi_Status=Disable|:|Multi_Status|"};

// %d is the SSID number, %s the keys every SSID rule allows.
const char kSsidCommonKeys[] = "|Multi_Status|SSID%d_Status|SSID%d_Ssid|SSID%d_Visibility|SSID%d_Wmm|SSID%d_Security";

// Has no closing bar, because the piece that follows always starts with one. Adding a bar here
// would put an empty field into every SSID condition.
#define SSID_ON "|SSID%d_Status=Enable"
// The leading bar in these key lists closes the common keys put in for %s, which end without one.
#define SSID_WEP_KEYS "|SSID%d_Wep_Status|SSID%d_KeyIndex|SSID%d_KeySize|SSID%d_KeyType|SSID%d_Key|"
#define SSID_PERSONAL_KEYS "|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_AutoRekey|"
#define SSID_ENTERPRISE_KEYS \
    "|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_Radius_Server|SSID%d_Radius_Port|SSID%d_Radius_Secret|"
// The security argument must be a string literal, since the rule is joined from adjacent literals
// at compile time.
#define SSID_WEP_PAIR(security)                                                              \
    SSID_ON "|SSID%d_Security=" security "|SSID%d_Wep_Status=Enable|:%s" SSID_WEP_KEYS,      \
    SSID_ON "|SSID%d_Security=" security "|SSID%d_Wep_Status=Disable|:%s|SSID%d_Wep_Status|"
#define SSID_WPA_FAMILY(personal, enterprise)                                                               \
    SSID_ON "|SSID%d_Security=" personal "|SSID%d_AutoRekey=Periodical_Key_Change|:%s" SSID_PERSONAL_KEYS, \
    SSID_ON "|SSID%d_Security=" personal "|SSID%d_AutoRekey=Manual|:%s" SSID_PERSONAL_KEYS "SSID%d_PassPhrase|", \
    SSID_ON "|SSID%d_Security=" enterprise "|:%s" SSID_ENTERPRISE_KEYS

// The nineteen rules of one SSID.
const char* const kSsidRules[] = {
    SSID_WEP_PAIR("Open System"),
    SSID_WEP_PAIR("Shared Key"),
    SSID_WEP_PAIR("Open System / Shared Key"),
    SSID_WPA_FAMILY("WPA-Personal", "WPA-Enterprise"),
    SSID_WPA_FAMILY("WPA2-Personal", "WPA2-Enterprise"),
    SSID_WPA_FAMILY("WPA-Auto-Personal", "WPA-Auto-Enterprise"),
    SSID_WPA_FAMILY("WPA2-Auto-Personal", "WPA2-Auto-Enterprise"),
    SSID_ON "|SSID%d_Security=802.1x|:%s|SSID%d_8021x_Update_Key|SSID%d_Radius_Server|SSID%d_Radius_Port"
            "|SSID%d_Radius_Secret|"};
// SSIDs run from 1 to 7, giving 7 * 19 = 133 rules, or 135 with the two Multi_Status rules.
const int kSsidCount = 7;

// N is deduced from the array, so a table can grow without a count to update. A plain pointer
// would not match.
template <size_t N>
void AddAll(CStringArray& rules, const char* const (&texts)[N]) {
    for (const char* text : texts) rules.Add(text);
}

// Fills in the SSID number for every %d and the common keys for %s.
CString SsidRule(const char* pattern, int ssid) {
    CString number;
    number.Format("%d", ssid);
    CString common(kSsidCommonKeys);
    // The common keys must be numbered before they are inserted, because the rule's own %d pass
    // has already run by then.
    common.Replace("%d", number);
    CString rule(pattern);
    // Replace is used instead of Format because patterns hold differing numbers of %d, and one
    // call fills them all. For SSID 3, SSID%d_Status=Enable becomes SSID3_Status=Enable.
    rule.Replace("%d", number);
    rule.Replace("%s", common);
    return rule;
}

void AddFilterRules(CStringArray& rules) {
    rules.Add(kFilterDisableRule);
    for (const char* base : kFilterListRules) {
        CString rule(base);
        // The base ends with a bar and each step adds a name and a bar, giving
        // |filter_mac_acl|filter_mac_add1|filter_mac_add2| and so on.
        for (int i = 1; i <= kAccessListEntries; ++i) rule.AppendFormat("filter_mac_add%i|", i);
        rules.Add(rule);
    }
}

void AddMultiSsidRules(CStringArray& rules) {
    AddAll(rules, kMultiStatusRules);
    // Rules are grouped by SSID: all of SSID1's come before SSID2's.
    for (int ssid = 1; ssid <= kSsidCount; ++ssid)
        for (const char* pattern : kSsidRules) rules.Add(SsidRule(pattern, ssid));
}

}  // namespace

void GetConditionRules(ConditionTable table, CStringArray& rules) {
    // Clearing first means repeated calls don't pile up rules, and a table value with no case
    // below yields an empty array.
    rules.RemoveAll();
    switch (table) {
    case CONDITIONS_SYSTEM:
        AddAll(rules, kSystemRules);
        break;
    case CONDITIONS_SECURITY:
        AddAll(rules, kSecurityRules);
        break;
    case CONDITIONS_FILTER:
        AddFilterRules(rules);
        break;
    case CONDITIONS_MULTI_SSID:
        AddMultiSsidRules(rules);
        break;
    }
}
