// The state a new emulated device starts with.
#include "Internal.h"

namespace aphelp {

namespace {

const char kDefaultState[] =
    "<config>"
    "<sys><name>ZRX-4410</name><model>ZRX-4410</model><location></location>"
    "<fwver>1.00</fwver></sys>"
    "<lan><ip>192.168.0.50</ip><netmask>255.255.255.0</netmask><gateway>192.168.0.1</gateway></lan>"
    "<wlan>"
    "<inf id=\"1\"><ssid>zrx-2.4</ssid><channel>6</channel><apmode>0</apmode></inf>"
    "<inf id=\"2\"><ssid>zrx-5</ssid><channel>36</channel><apmode>0</apmode></inf>"
    "</wlan>"
    "</config>";

}  // namespace

void LoadDefaultState(TiXmlDocument& doc) {
    doc.Clear();
    doc.Parse(kDefaultState);
}

}  // namespace aphelp
