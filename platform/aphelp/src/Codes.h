// Numbers of the device's configuration and the library's numbers and texts
// for them.
#pragma once

#include <string>

namespace aphelp {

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

}  // namespace aphelp
