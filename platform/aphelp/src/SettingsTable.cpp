// Where each object family keeps its fields in the device's configuration
// tree. Settings that the configuration rule table maps sit at its paths and
// in its value forms; the others have places of the emulator's own. A new
// family adds its rows under a heading of its own.
#include "Settings.h"

namespace aphelp {

namespace {

const bool kStatus = true;

}  // namespace

const Setting kSettings[] = {
    // System
    {"sys.name", "sys/name", nullptr, false},
    {"sys.location", "sys/location", nullptr, false},
    {"sys.model", "sys/model", nullptr, kStatus},
    {"sys.fwver", "sys/fwver", nullptr, kStatus},
    {"sys.pendingfw", "sys/pendingfw", nullptr, kStatus},
    {"sys.bands", "sys/bands", nullptr, kStatus},
    {"sys.singleband", "sys/singleband", nullptr, kStatus},
    {"sys.systime", "sys/systime", nullptr, kStatus},
    {"sys.uptime", "sys/uptime", nullptr, kStatus},
    {"sys.cpu", "sys/cpu", nullptr, kStatus},
    {"sys.memory", "sys/memory", nullptr, kStatus},
    {"sys.langpack", "sys/langpack", nullptr, kStatus},

    // LAN (the LAN record of the device information object, apPlugSetIP)
    {"lan.mode", "wan/rg/inf[id=1]/mode", &kLanModeCodes, false},
    {"lan.ip", "wan/rg/inf[id=1]/static/ip", nullptr, false},
    {"lan.netmask", "wan/rg/inf[id=1]/static/netmask", nullptr, false},
    {"lan.gateway", "wan/rg/inf[id=1]/static/gateway", nullptr, false},
    {"lan.dns", "wan/rg/inf[id=1]/static/dns", nullptr, false},
    {"lan.mac", "wan/rg/inf[id=1]/mac", nullptr, kStatus},

    // Administrator: login, console, ping, SNMP trap, system log
    {"admin.name", "sys/user[id=1]/name", nullptr, false},
    {"admin.password", "sys/user[id=1]/password", nullptr, false},
    {"console.protocol", "sys/consoleprotocol/protocol", nullptr, false},  // ConsoleProtocolValue
    {"console.timeout", "sys/consoleprotocol/timeout", &kConsoleTimeoutCodes, false},
    {"ping.status", "sys/ping/status", nullptr, false},
    {"trap.status", "sys/snmptrap/status", nullptr, false},
    {"trap.server", "sys/snmpd/hostip[id=1]", nullptr, false},
    {"log.server", "sys/log/logserver", nullptr, false},

    // System log: the log types and whether the log server is used, e-mail
    // notification of the log (the log server is the administrator's above),
    // and the device's log, one line an element.
    {"log.remote", "security/log/remoteinfo", nullptr, false},
    {"log.system", "security/log/apsystemInfo", nullptr, false},
    {"log.wireless", "security/log/WirelessInfo", nullptr, false},
    {"log.notice", "security/log/apnoticeInfo", nullptr, false},
    {"log.email.server", "sys/log/email/smtpserver", nullptr, false},
    {"log.email.auth", "sys/log/email/authentication", nullptr, false},
    {"log.email.user", "sys/log/email/username", nullptr, false},
    {"log.email.password", "sys/log/email/password", nullptr, false},
    {"log.email.schedule", "sys/log/email/schedule", nullptr, false},
    {"log.email.port", "sys/log/email/port", nullptr, false},
    {"log.email.ssl", "sys/log/email/ssl", nullptr, false},
    {"log.email.kind", "sys/log/email/smtpkind", nullptr, false},  // 1 Internal, 2 Gmail, 3 Hotmail
    {"log.email.enable", "sys/log/email/enable", nullptr, false},
    {"log.email.from", "sys/log/email/from", nullptr, false},
    {"log.email.to", "sys/log/email/to", nullptr, false},
    {"log", "syslog", nullptr, kStatus},
    {"log.lines", "syslog/line", nullptr, false},  // "time | [priority]message"

    // Limit Administrator; %d: the range slot 1 to 4
    // "vlanID", "ipaddress", "both" or "disable": the two limits in one.
    {"limitadmin.relation", "limitadmin/relation", nullptr, false},
    {"limitadmin.vlanid", "limitadmin/vlanid", nullptr, false},
    {"limitadmin.reserved", "limitadmin/reserved", nullptr, false},
    {"limitadmin.range.from", "limitadmin/range[id=%d]/from", nullptr, false},
    {"limitadmin.range.to", "limitadmin/range[id=%d]/to", nullptr, false},
    {"limitadmin.function.webredirect", "limitadmin/function/webredirect", nullptr, false},
    {"limitadmin.function.nap", "limitadmin/function/nap", nullptr, false},
    {"limitadmin.function.state4", "limitadmin/function/state4", nullptr, false},
    {"limitadmin.function.state5", "limitadmin/function/state5", nullptr, false},

    // VLAN; the administrator object's VLAN state is the status
    {"vlan.status", "sys/vlan_state", nullptr, false},
    {"vlan.mode", "sys/vlan_mode", nullptr, false},
    {"vlan.autopvid", "sys/auto_set_pvid", nullptr, false},
    // PVIDs: the wired ports are the device's, the others the band's; %d:
    // the band's interface id, then the SSID (1 to 7) or WDS number (1 to 8)
    {"vlan.pvid.mgmt", "sys/vlan_id", nullptr, false},
    {"vlan.pvid.lan", "lan/ethernet/vlan_id", nullptr, false},
    {"vlan.pvid.primary", "wlan/inf[id=%d]/vlan_id", nullptr, false},
    {"vlan.pvid.ssid", "wlan/inf[id=%d]/multi/index[id=%d]/vlan_id", nullptr, false},
    {"vlan.pvid.wds", "wlan/inf[id=%d]/wds/index[id=%d]/vlan_id", nullptr, false},
    // VLAN groups; %d: the group number, then the port's own number. A
    // port's egress: 0 untagged, 1 tagged, 2 (or none) no member
    {"vlan.groups", "sys/group_vlan/index", nullptr, false},
    {"vlan.group", "sys/group_vlan/index[id=%d]", nullptr, false},
    {"vlan.group.vid", "sys/group_vlan/index[id=%d]/group_vid", nullptr, false},
    {"vlan.group.name", "sys/group_vlan/index[id=%d]/group_name", nullptr, false},
    {"vlan.group.mgmt", "sys/group_vlan/index[id=%d]/sys[id=1]/egress", nullptr, false},
    {"vlan.group.lan", "sys/group_vlan/index[id=%d]/eth[id=1]/egress", nullptr, false},
    {"vlan.group.ssid", "sys/group_vlan/index[id=%d]/ath[id=%d]/egress", nullptr, false},  // 1 Primary, 2-8 S-1 to S-7
    {"vlan.group.wds", "sys/group_vlan/index[id=%d]/wds[id=%d]/egress", nullptr, false},

    // AP Array summary: state and role as texts (kApArrayStateCodes,
    // kApArrayRoleCodes give the AP Array object's numbers)
    {"aparray.state", "aparray/state", nullptr, false},
    {"aparray.role", "aparray/role", nullptr, false},
    {"aparray.location", "aparray/location", nullptr, false},
    // AP Array object
    {"aparray.name", "aparray/name", nullptr, false},
    {"aparray.password", "aparray/password", nullptr, false},
    {"aparray.scanallowed", "aparray/scanallowed", nullptr, kStatus},
    {"aparray.version", "aparray/version", nullptr, kStatus},
    {"aparray.syncparams", "aparray/syncparams", nullptr, false},  // 33 values, comma-separated
    // What an AP array scan finds: arrays (name, masterip, mac, masters,
    // backups, slaves, total) and the current array's members (role, ip,
    // mac, location), under the live lists
    {"aparray.scan.arrays", "monitor/aparray", nullptr, false},
    {"aparray.scan.members", "monitor/apmember", nullptr, false},

    // ARP spoofing prevention; %d: a gateway's index, from 1
    {"arp.enable", "arp/enable", nullptr, false},
    {"arp.gateways", "arp/gateway", nullptr, false},  // ip, mac
    {"arp.gateway", "arp/gateway[index=%d]", nullptr, false},

    // IPv6
    {"ipv6.enable", "ipv6/enable", nullptr, false},
    {"ipv6.mode", "ipv6/mode", nullptr, false},
    {"ipv6.address", "ipv6/address", nullptr, false},
    {"ipv6.prefix", "ipv6/prefix", nullptr, false},
    {"ipv6.gateway", "ipv6/gateway", nullptr, false},
    {"ipv6.linklocal", "ipv6/linklocal", nullptr, kStatus},
    {"ipv6.llprefix", "ipv6/llprefix", nullptr, kStatus},

    // DHCP server; %d: a static entry's row, from 0
    {"dhcp.state", "dhcpd/state", nullptr, kStatus},
    {"dhcp.enable", "dhcpd/enable", nullptr, false},
    {"dhcp.poolkind", "dhcpd/poolkind", nullptr, false},
    {"dhcp.dynamic.start", "dhcpd/dynamic/start", nullptr, false},
    {"dhcp.dynamic.range", "dhcpd/dynamic/range", nullptr, false},
    {"dhcp.dynamic.netmask", "dhcpd/dynamic/netmask", nullptr, false},
    {"dhcp.dynamic.gateway", "dhcpd/dynamic/gateway", nullptr, false},
    {"dhcp.dynamic.wins", "dhcpd/dynamic/wins", nullptr, false},
    {"dhcp.dynamic.dns", "dhcpd/dynamic/dns", nullptr, false},
    {"dhcp.dynamic.domain", "dhcpd/dynamic/domain", nullptr, false},
    {"dhcp.dynamic.lease", "dhcpd/dynamic/lease", nullptr, false},
    {"dhcp.static.entries", "dhcpd/static/entry", nullptr, false},  // name, mac, ip, netmask, gateway, wins, dns, domain
    {"dhcp.static.entry", "dhcpd/static/entry[row=%d]", nullptr, false},
    // The DHCP monitor's leases
    {"dhcp.leases", "dhcpd/leases", nullptr, kStatus},
    {"dhcp.leases.dynamic", "dhcpd/leases/dynamic", nullptr, false},  // name, mac, ip, time
    {"dhcp.leases.static", "dhcpd/leases/static", nullptr, false},    // name, mac, ip

    // QoS; %d: a rule's index, from 1
    {"qos.enable", "qos/enable", nullptr, false},
    {"qos.http", "qos/http", nullptr, false},
    {"qos.automatic", "qos/automatic", nullptr, false},
    {"qos.usedonly", "qos/usedonly", nullptr, kStatus},  // 1: the rule list gives the used slots only
    // enable, name, priority, protocol, kind, and per host (h1, h2) first,
    // last, count, firstport, lastport, portcount
    {"qos.rules", "qos/rule", nullptr, false},
    {"qos.rule", "qos/rule[index=%d]", nullptr, false},

    // Wireless schedule; %d: a rule's index, from 1
    {"schedule.enable", "schedule/enable", nullptr, false},
    {"schedule.rules", "schedule/rule/index", nullptr, false},
    {"schedule.rule", "schedule/rule/index[id=%d]", nullptr, false},
    {"schedule.name", "schedule/rule/index[id=%d]/name", nullptr, false},
    {"schedule.ssid", "schedule/rule/index[id=%d]/ssidnum", nullptr, false},  // 0 to 15
    {"schedule.itemenable", "schedule/rule/index[id=%d]/enable", nullptr, false},
    {"schedule.sun", "schedule/rule/index[id=%d]/sun", nullptr, false},
    {"schedule.mon", "schedule/rule/index[id=%d]/mon", nullptr, false},
    {"schedule.tue", "schedule/rule/index[id=%d]/tue", nullptr, false},
    {"schedule.wed", "schedule/rule/index[id=%d]/wed", nullptr, false},
    {"schedule.thu", "schedule/rule/index[id=%d]/thu", nullptr, false},
    {"schedule.fri", "schedule/rule/index[id=%d]/fri", nullptr, false},
    {"schedule.sat", "schedule/rule/index[id=%d]/sat", nullptr, false},
    {"schedule.start", "schedule/rule/index[id=%d]/starttime", nullptr, false},
    {"schedule.end", "schedule/rule/index[id=%d]/endtime", nullptr, false},
    {"schedule.allday", "schedule/rule/index[id=%d]/allday", nullptr, false},
    {"schedule.overnight", "schedule/rule/index[id=%d]/overnight", nullptr, false},
    {"schedule.wireless", "schedule/rule/index[id=%d]/wirelesson", &kScheduleWirelessCodes, false},
    // Time configuration; the date and time is "sys.systime"
    {"time.ntp", "time/syncwith", &kNtpSyncCodes, false},
    {"time.server", "time/ntpserver/ip", nullptr, false},
    {"time.zone", "time/timezone", nullptr, false},
    {"time.dst", "time/daylightsaving", nullptr, false},
    {"time.dstoffset", "time/dstoffset", nullptr, false},
    {"time.dstdates", "time/dstdates", nullptr, false},

    // Wireless bands; %d: the band's interface id
    {"wlan.mode", "wlan/inf[id=%d]/wlmode", nullptr, false},
    {"wlan.enable", "wlan/inf[id=%d]/enable", nullptr, false},
    {"wlan.ssid", "wlan/inf[id=%d]/ssid", nullptr, false},
    {"wlan.ssidhidden", "wlan/inf[id=%d]/ssidhidden", nullptr, false},
    {"wlan.apmode", "wlan/inf[id=%d]/ap_mode", nullptr, false},
    {"wlan.autochannel", "wlan/inf[id=%d]/autochannel", nullptr, false},
    {"wlan.channel", "wlan/inf[id=%d]/channel", nullptr, false},
    {"wlan.channels", "wlan/inf[id=%d]/channeltable/channel", nullptr, kStatus},
    {"wlan.rate", "wlan/inf[id=%d]/fixedrate", nullptr, false},  // RateText
    {"wlan.txpower", "wlan/inf[id=%d]/txpower", nullptr, false},
    {"wlan.authentication", "wlan/inf[id=%d]/authentication", nullptr, false},  // AuthenticationKind
    {"wlan.cipher", "wlan/inf[id=%d]/wpa/wepmode", nullptr, false},             // CipherKind
    {"wlan.mac", "wlan/inf[id=%d]/mac", nullptr, kStatus},
    {"wlan.ssid1mac", "wlan/inf[id=%d]/ssid1mac", nullptr, kStatus},
    {"wlan.ssid7mac", "wlan/inf[id=%d]/ssid7mac", nullptr, kStatus},

    // The band settings of the Basic Wireless page beside the ones above;
    // %d: the band's interface id, then a WDS peer 1 to 4. The country and
    // the application are the device's; the channel list of the WDS modes is
    // the band's (5 GHz only). The second mode value, the WDS peers and the
    // MAC clone are the emulator's own.
    {"sys.country", "sys/country_name", nullptr, false},
    {"wlan.application", "wlan/application", nullptr, false},
    {"wlan.width", "wlan/inf[id=%d]/cwmmode", &kChannelWidthCodes, false},
    {"wlan.wdschannels", "wlan/inf[id=%d]/channeltable/wdschannel", nullptr, kStatus},
    {"wlan.apmode.second", "wlan/inf[id=%d]/ap_mode_second", nullptr, kStatus},
    {"wds.peer", "wlan/inf[id=%d]/wds/peer[id=%d]", nullptr, false},
    {"macclone.enable", "wlan/inf[id=%d]/macclone/enable", nullptr, false},
    {"macclone.source", "wlan/inf[id=%d]/macclone/source", nullptr, false},
    {"macclone.mac", "wlan/inf[id=%d]/macclone/mac", nullptr, false},

    // Radio performance of the bands (with wlan.enable, wlan.mode, wlan.rate,
    // wlan.txpower and wlan.apmode); %d: the band's interface id. The
    // acknowledgement time-out has an element of each band's own. The
    // coexistence lock, the rate lists and the performance record as last
    // sent (hexadecimal) are the emulator's own.
    {"wlan.beacon", "wlan/inf[id=%d]/beaconinterval", nullptr, false},
    {"wlan.dtim", "wlan/inf[id=%d]/dtim", nullptr, false},
    {"wlan.wmm", "wlan/inf[id=%d]/wmm/enable", nullptr, false},
    {"wlan.acktimeout.g", "wlan/inf[id=%d]/acktimeout_g", nullptr, false},  // band 1
    {"wlan.acktimeout.a", "wlan/inf[id=%d]/acktimeout_a", nullptr, false},  // band 2
    {"wlan.shortgi", "wlan/inf[id=%d]/shortgi", nullptr, false},
    {"wlan.igmp", "wlan/inf[id=%d]/igmpsnoop", nullptr, false},
    {"wlan.mcastrate", "wlan/inf[id=%d]/mcastrate", nullptr, false},  // MulticastRateText
    {"wlan.coexistence", "wlan/inf[id=%d]/coexistence/enable", nullptr, false},
    {"wlan.coexistence.lock", "wlan/inf[id=%d]/coexistence/lock", nullptr, kStatus},
    {"wlan.connlimit", "wlan/inf[id=%d]/assoc_limit/enable", nullptr, false},
    {"wlan.userlimit", "wlan/inf[id=%d]/assoc_limit/number", nullptr, false},
    {"wlan.utilization", "wlan/inf[id=%d]/wlan_bytes_lim", &kUtilizationCodes, false},
    {"wlan.ratelist", "wlan/inf[id=%d]/ratetable/rate", nullptr, kStatus},
    {"wlan.mcastlist", "wlan/inf[id=%d]/ratetable/mcast", nullptr, kStatus},
    {"wlan.performance", "wlan/inf[id=%d]/performance", nullptr, false},

    // Multi-SSID; %d: the band's interface id
    {"multissid.state", "wlan/inf[id=%d]/multi/state", nullptr, false},
    {"multissid.entries", "wlan/inf[id=%d]/multi/index", nullptr, false},  // state, ssid, auth, cipher
    {"multissid.priority", "wlan/inf[id=%d]/multi/priority", nullptr, false},  // the priority switch

    // The SSIDs of a band beside their security: the primary's WMM and
    // priority (with wlan.ssid and wlan.ssidhidden); each multi-SSID's state,
    // name, visibility, WMM and priority. %d: the band, the SSID 1 to 7. The
    // priorities are the emulator's own.
    {"wlan.priority", "wlan/inf[id=%d]/priority", nullptr, false},
    {"mssid.state", "wlan/inf[id=%d]/multi/index[id=%d]/state", nullptr, false},
    {"mssid.ssidhidden", "wlan/inf[id=%d]/multi/index[id=%d]/ssid_hidden", nullptr, false},
    {"mssid.wmm", "wlan/inf[id=%d]/multi/index[id=%d]/wmm/enable", nullptr, false},
    {"mssid.priority", "wlan/inf[id=%d]/multi/index[id=%d]/priority", nullptr, false},

    // Security of the primary SSID (with wlan.authentication and wlan.cipher);
    // %d: the band's interface id. The periodical key change's day, time,
    // hours and generated key are the emulator's own.
    {"security.keyindex", "wlan/inf[id=%d]/defkey", nullptr, false},
    {"security.grouprekey", "wlan/inf[id=%d]/wpa/grp_rekey_interval", nullptr, false},
    {"security.passphrase", "wlan/inf[id=%d]/wpa/wpapsk", nullptr, false},
    {"security.radiusserver", "wlan/inf[id=%d]/wpa/radiusserver", nullptr, false},
    {"security.radiusport", "wlan/inf[id=%d]/wpa/radiusport", nullptr, false},
    {"security.radiussecret", "wlan/inf[id=%d]/wpa/radiussecret", nullptr, false},
    {"security.dot1xrekey", "wlan/inf[id=%d]/d_wep_rekey_interval", nullptr, false},
    {"security.autorekey", "wlan/inf[id=%d]/autorekey/ssid/enable", nullptr, false},
    {"security.rekeyday", "wlan/inf[id=%d]/autorekey/ssid/day", nullptr, false},
    {"security.rekeytime", "wlan/inf[id=%d]/autorekey/ssid/time", nullptr, false},
    {"security.rekeyhours", "wlan/inf[id=%d]/autorekey/ssid/interval", nullptr, false},
    {"security.rekeykey", "wlan/inf[id=%d]/autorekey/ssid/key", nullptr, false},
    // The band's four WEP keys, shared by its SSIDs; %d: the band, the key slot
    {"wepkey", "wlan/inf[id=%d]/wepkey[id=%d]", nullptr, false},
    {"wepkey.format", "wlan/inf[id=%d]/wepkey[id=%d]/keyformat", nullptr, false},
    {"wepkey.length", "wlan/inf[id=%d]/wepkey[id=%d]/keylength", nullptr, false},
    // Security of the multi-SSIDs; %d: the band, the SSID 1 to 7
    {"mssid.ssid", "wlan/inf[id=%d]/multi/index[id=%d]/ssid", nullptr, false},
    {"mssid.auth", "wlan/inf[id=%d]/multi/index[id=%d]/auth", nullptr, false},  // AuthenticationKind
    {"mssid.cipher", "wlan/inf[id=%d]/multi/index[id=%d]/cipher", nullptr, false},  // CipherKind
    {"mssid.keyindex", "wlan/inf[id=%d]/multi/index[id=%d]/wep_key_index", nullptr, false},
    {"mssid.grouprekey", "wlan/inf[id=%d]/multi/index[id=%d]/interval", nullptr, false},
    {"mssid.passphrase", "wlan/inf[id=%d]/multi/index[id=%d]/passphrase", nullptr, false},
    {"mssid.radiusserver", "wlan/inf[id=%d]/multi/index[id=%d]/radius_server", nullptr, false},
    {"mssid.radiusport", "wlan/inf[id=%d]/multi/index[id=%d]/radius_port", nullptr, false},
    {"mssid.radiussecret", "wlan/inf[id=%d]/multi/index[id=%d]/radius_secret", nullptr, false},
    {"mssid.dot1xrekey", "wlan/inf[id=%d]/multi/index[id=%d]/d_wep_rekey_interval", nullptr, false},
    {"mssid.autorekey", "wlan/inf[id=%d]/multi/index[id=%d]/autorekey/enable", nullptr, false},
    {"mssid.rekeyday", "wlan/inf[id=%d]/multi/index[id=%d]/autorekey/day", nullptr, false},
    {"mssid.rekeytime", "wlan/inf[id=%d]/multi/index[id=%d]/autorekey/time", nullptr, false},
    {"mssid.rekeyhours", "wlan/inf[id=%d]/multi/index[id=%d]/autorekey/interval", nullptr, false},
    {"mssid.rekeykey", "wlan/inf[id=%d]/multi/index[id=%d]/autorekey/key", nullptr, false},

    // Filters; %d: the band's interface id, then the SSID 1 to 7. The band the
    // filter object works on is the device's own.
    {"filter.band", "filter/band", nullptr, kStatus},
    {"acl.mode", "wlan/inf[id=%d]/acl/mode", &kAclModeCodes, false},
    {"acl.entries", "wlan/inf[id=%d]/acl/mac", nullptr, false},  // "00:11:22:33:44:55"
    {"acl.entry", "wlan/inf[id=%d]/acl/mac[id=%d]", nullptr, false},
    {"partition.link", "wlan/inf[id=%d]/ethlink", nullptr, false},
    {"partition.ethernet", "wlan/inf[id=%d]/e_partition", &kEthernetAccessCodes, false},
    {"partition.primary", "wlan/inf[id=%d]/w_partition", nullptr, false},
    {"partition.ssid", "wlan/inf[id=%d]/multi/index[id=%d]/w_partition", nullptr, false},

    // Live lists: stations, neighbour access points, traffic; %d: the band
    {"monitor", "monitor", nullptr, kStatus},
    {"monitor.stations", "monitor/station", nullptr, false},
    {"monitor.neighbours", "monitor/neighbor", nullptr, false},
    {"monitor.neighbour", "monitor/neighbor[index=%d]", nullptr, false},
    {"monitor.neighbour.band", "monitor/neighbor[index=%d]/band", nullptr, false},
    {"monitor.neighbour.type", "monitor/neighbor[index=%d]/type", nullptr, false},
    {"monitor.intrusionband", "monitor/intrusionband", nullptr, false},  // the band the device detects on
    // What the scans of the Basic Wireless page find, both bands in one
    // list: access points (band, channel, rssi, bssid, security, ssid) and
    // MAC clone addresses (mac)
    {"monitor.survey", "monitor/survey", nullptr, false},
    {"monitor.clonemacs", "monitor/clonemac", nullptr, false},
    {"traffic.stations", "monitor/traffic[band=%d]/stations", nullptr, false},
    {"traffic.txpackets", "monitor/traffic[band=%d]/txpackets", nullptr, false},
    {"traffic.rxpackets", "monitor/traffic[band=%d]/rxpackets", nullptr, false},
    {"traffic.txbytes", "monitor/traffic[band=%d]/txbytes", nullptr, false},
    {"traffic.rxbytes", "monitor/traffic[band=%d]/rxbytes", nullptr, false},
    {"traffic.txerrors", "monitor/traffic[band=%d]/txerrors", nullptr, false},
    {"traffic.rxerrors", "monitor/traffic[band=%d]/rxerrors", nullptr, false},

    // The wireless object's current band
    {"wlan.curband", "wlan/curband", nullptr, kStatus},

    // WDS links and each band's WDS channel; %d: the band
    {"monitor.wdslinks", "monitor/wdslink", nullptr, false},
    {"wds.channel", "monitor/wds[band=%d]/channel", nullptr, false},
    {"wds.frequency", "monitor/wds[band=%d]/frequency", nullptr, false},

    // Statistics: the WLAN counters of the bands beside the traffic ones
    // above, and the Ethernet counters; %d: the band
    {"statistics.wlan", "monitor/traffic", nullptr, false},
    {"traffic.txdropped", "monitor/traffic[band=%d]/txdropped", nullptr, false},
    {"traffic.txretry", "monitor/traffic[band=%d]/txretry", nullptr, false},
    {"traffic.rxdropped", "monitor/traffic[band=%d]/rxdropped", nullptr, false},
    {"traffic.rxcrc", "monitor/traffic[band=%d]/rxcrc", nullptr, false},
    {"traffic.rxdecrypt", "monitor/traffic[band=%d]/rxdecrypt", nullptr, false},
    {"traffic.rxmic", "monitor/traffic[band=%d]/rxmic", nullptr, false},
    {"traffic.rxphy", "monitor/traffic[band=%d]/rxphy", nullptr, false},
    {"statistics.ethernet", "monitor/ethernet", nullptr, false},
    {"ethernet.txpackets", "monitor/ethernet/txpackets", nullptr, false},
    {"ethernet.txbytes", "monitor/ethernet/txbytes", nullptr, false},
    {"ethernet.txdropped", "monitor/ethernet/txdropped", nullptr, false},
    {"ethernet.rxpackets", "monitor/ethernet/rxpackets", nullptr, false},
    {"ethernet.rxbytes", "monitor/ethernet/rxbytes", nullptr, false},
    {"ethernet.rxdropped", "monitor/ethernet/rxdropped", nullptr, false},
    {"ethernet.rxmulticast", "monitor/ethernet/rxmulticast", nullptr, false},
    {"ethernet.rxbroadcast", "monitor/ethernet/rxbroadcast", nullptr, false},
    {"ethernet.len64", "monitor/ethernet/len64", nullptr, false},
    {"ethernet.len65to127", "monitor/ethernet/len65to127", nullptr, false},
    {"ethernet.len128to255", "monitor/ethernet/len128to255", nullptr, false},
    {"ethernet.len256to511", "monitor/ethernet/len256to511", nullptr, false},
    {"ethernet.len512to1023", "monitor/ethernet/len512to1023", nullptr, false},
    {"ethernet.len1024to1518", "monitor/ethernet/len1024to1518", nullptr, false},
    {"ethernet.len1519up", "monitor/ethernet/len1519up", nullptr, false},

    // Files the device took from the PC
    {"files", "files", nullptr, kStatus},
    {"files.entries", "files/file", nullptr, false},
    {"files.lastsize", "files/lastsize", nullptr, false},
    {"ssl.cert", "ssl/cert", nullptr, kStatus},
    {"ssl.key", "ssl/key", nullptr, kStatus},
};

const size_t kSettingCount = sizeof kSettings / sizeof kSettings[0];

}  // namespace aphelp
