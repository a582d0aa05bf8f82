// Numbers of the device's configuration and the library's numbers and texts
// for them.
#pragma once

#include <string>

namespace aphelp {

// Authentication of the configuration ("authentication", "auth").
int AuthenticationKind(int configValue);    // the library's kind, 0 when unknown
std::string AuthenticationText(int configValue);
// Cipher of the configuration ("wpa/wepmode", "cipher").
int CipherKind(int configValue);            // 0 when unknown
// AP mode of the configuration ("ap_mode", 0 to 4).
int ApModeKind(int configValue);            // 0 when unknown
std::string ApModeText(int configValue);
// Transmit power levels 1 to 5.
bool IsPowerLevel(int level);
std::string PowerText(int level);

}  // namespace aphelp
