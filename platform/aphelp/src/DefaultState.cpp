// The state a new emulated device starts with.
#include "Internal.h"

namespace aphelp {

namespace {

// A device configuration of the model's layout; the places the
// configuration rule table does not map are the emulator's own.
const char kDefaultState[] =
    "<cfg4410 version=\"2.1\">"
    "<sys><name>ZRX-4410</name><model>ZRX-4410</model><location></location>"
    "<fwver>1.00</fwver><bands>2</bands>"
    "<systime>2016/05/30 12:00:00</systime><uptime>0 day 01:00:00</uptime>"
    "<cpu>3</cpu><memory>41</memory>"
    "<user id=\"1\"><name>admin</name><password></password></user>"
    "<consoleprotocol><protocol>1</protocol><timeout>180</timeout></consoleprotocol>"
    "<ping><status>1</status></ping>"
    "<snmptrap><status>1</status></snmptrap>"
    "<snmpd><hostip id=\"1\">0.0.0.0</hostip></snmpd>"
    "<log><logserver>0.0.0.0</logserver></log>"
    "<vlan_state>0</vlan_state><vlan_mode>0</vlan_mode><auto_set_pvid>0</auto_set_pvid><vlan_id>1</vlan_id>"
    "</sys>"
    "<lan><ethernet><vlan_id>1</vlan_id></ethernet></lan>"
    "<wan><rg><inf id=\"1\"><mode>1</mode><mac>00A0C5441000</mac>"
    "<static><ip>192.168.0.50</ip><netmask>255.255.255.0</netmask><gateway>192.168.0.1</gateway>"
    "<dns>0.0.0.0</dns></static></inf></rg></wan>"
    "<limitadmin><relation>disable</relation><vlanid>1</vlanid></limitadmin>"
    "<aparray><state>Disable</state><role>N/A</role><location>N/A</location></aparray>"
    "<ipv6><enable>0</enable><address></address><prefix>0</prefix><gateway></gateway>"
    "<linklocal></linklocal><llprefix>64</llprefix></ipv6>"
    "<dhcpd><state>0</state><enable>1</enable><poolkind>1</poolkind>"
    "<dynamic><start>192.168.0.100</start><range>100</range><netmask>255.255.255.0</netmask>"
    "<gateway>192.168.0.1</gateway><wins>0.0.0.0</wins><dns>192.168.0.1</dns><domain></domain>"
    "<lease>86400</lease></dynamic>"
    "<static><entry row=\"0\"><name>printer</name><mac>00A0C5112233</mac><ip>192.168.0.20</ip>"
    "<netmask>255.255.255.0</netmask><gateway>192.168.0.1</gateway><wins>0.0.0.0</wins><dns>192.168.0.1</dns>"
    "<domain></domain></entry></static>"
    "<leases><dynamic index=\"1\"><name>laptop</name><mac>001122334455</mac><ip>192.168.0.100</ip>"
    "<time>23:59:10</time></dynamic>"
    "<static index=\"1\"><name>printer</name><mac>00A0C5112233</mac><ip>192.168.0.20</ip></static></leases>"
    "</dhcpd>"
    "<wlan>"
    "<inf id=\"1\"><wlmode>6</wlmode><enable>1</enable><ssid>zrx-2.4</ssid><ssidhidden>0</ssidhidden>"
    "<ap_mode>0</ap_mode><autochannel>0</autochannel><channel>6</channel><vlan_id>1</vlan_id>"
    "<channeltable><channel>1,2,3,4,5,6,7,8,9,10,11</channel></channeltable>"
    "<fixedrate>31</fixedrate><txpower>1</txpower>"
    "<authentication>5</authentication><wpa><wepmode>3</wepmode></wpa>"
    "<mac>00A0C5441001</mac><ssid1mac>00A0C5441001</ssid1mac><ssid7mac>00A0C5441007</ssid7mac>"
    "<multi><state>1</state>"
    "<index id=\"1\"><state>1</state><ssid>zrx-guest</ssid><auth>0</auth><cipher>4</cipher></index>"
    "<index id=\"2\"><state>0</state><ssid>zrx-office</ssid><auth>5</auth><cipher>3</cipher></index>"
    "</multi></inf>"
    "<inf id=\"2\"><wlmode>9</wlmode><enable>1</enable><ssid>zrx-5</ssid><ssidhidden>0</ssidhidden>"
    "<ap_mode>0</ap_mode><autochannel>0</autochannel><channel>36</channel><vlan_id>1</vlan_id>"
    "<channeltable><channel>36,40,44,48</channel></channeltable>"
    "<fixedrate>31</fixedrate><txpower>1</txpower>"
    "<authentication>0</authentication><wpa><wepmode>4</wepmode></wpa>"
    "<mac>00A0C5441011</mac><ssid1mac>00A0C5441011</ssid1mac><ssid7mac>00A0C5441017</ssid7mac>"
    "<multi><state>0</state>"
    "<index id=\"1\"><state>1</state><ssid>zrx-guest-5</ssid><auth>0</auth><cipher>0</cipher></index>"
    "</multi></inf>"
    "</wlan>"
    "<monitor>"
    "<station index=\"1\"><band>1</band><mac>001122334455</mac><mode>dot11n</mode>"
    "<auth>WPA2-Personal</auth><rssi>72</rssi><psm>off</psm><ssid>zrx-2.4</ssid>"
    "<info>up 00:12:40</info><value>300</value></station>"
    "<station index=\"2\"><band>2</band><mac>00AABBCCDDEE</mac><mode>dot11a</mode>"
    "<auth>Open System</auth><rssi>48</rssi><psm>on</psm><ssid>zrx-5</ssid>"
    "<info>up 01:02:03</info><value>54</value></station>"
    "<neighbor index=\"1\"><band>1</band><channel>1</channel><bssid>0050F2000001</bssid>"
    "<bandtext>2.4GHz</bandtext><ssid>cafe</ssid><lastseen>2016/05/30 11:58:00</lastseen>"
    "<type>New</type><status>up</status></neighbor>"
    "<neighbor index=\"2\"><band>2</band><channel>44</channel><bssid>0050F2000002</bssid>"
    "<bandtext>5GHz</bandtext><ssid>lab</ssid><lastseen>2016/05/30 11:59:00</lastseen>"
    "<type>Neighborhood</type><status>up</status></neighbor>"
    "<traffic band=\"1\"><stations>1</stations><txpackets>1200</txpackets><rxpackets>900</rxpackets>"
    "<txbytes>180000</txbytes><rxbytes>96000</rxbytes><txerrors>2</txerrors><rxerrors>1</rxerrors>"
    "</traffic>"
    "<traffic band=\"2\"><stations>1</stations><txpackets>300</txpackets><rxpackets>250</rxpackets>"
    "<txbytes>40000</txbytes><rxbytes>30000</rxbytes><txerrors>0</txerrors><rxerrors>0</rxerrors>"
    "</traffic>"
    "</monitor>"
    "</cfg4410>";

}  // namespace

// Replaces the document's whole content with the built-in configuration. The values are in the
// tree's own form, not the library's, so read them through the tables in Codes.cpp: authentication
// 5 is kind 6, "WPA2-Personal", wepmode 3 is kind 2, "aes", and fixedrate 31 is "Auto". Some parts
// depend on each other and should change together: bands is 2, and there are two wlan inf elements
// and two traffic elements to go with it. The laptop's lease and the first station share one MAC
// address, as do the printer's static entry and its static lease.
void LoadDefaultState(TiXmlDocument& doc) {
    // TinyXML's Parse adds nodes to those the document already has, so without this step a second
    // load would leave two root elements, and lookups that start from the first would still find
    // the old state. Clear deletes the old nodes, which means that element pointers taken from
    // this document earlier, such as those in a vector from SettingElements, must not be used
    // after a load. Fetch them again from the new tree. On a document that is still empty the step
    // changes nothing.
    doc.Clear();
    // The adjacent literals join into one string before parsing, so a tag may be split over source
    // lines, and there is no white space between elements unless a literal contains it. Parse
    // reports malformed text through the document's error state and this function returns nothing,
    // so check doc.Error() after editing the configuration. Empty elements such as location and
    // domain are present on purpose of lookup by name: they exist in the tree but have no text
    // child. Values stay plain text here; conversion to numbers happens when a setting is read.
    doc.Parse(kDefaultState);
}

}  // namespace aphelp
