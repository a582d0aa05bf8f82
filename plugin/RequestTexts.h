// Texts of the host's device-list results: the number-to-text tables and
// the cleaning of library messages.
#pragma once

#include "afxstr.h"

// Null for a number outside the table.
const char* AuthenticationText(int kind);
const char* BasicModeText(int mode);
const char* BasicModeTextNew(int mode);
const char* TransmitPowerText(int power);
const char* CipherTextNew(int cipher);  // "wep" outside 1 to 3
// Multi-SSID entries: "Open System" and "auto" outside their tables.
const char* MultiSsidAuthenticationText(int kind);
const char* MultiSsidCipherText(int cipher);

// Removes the first "(...)" that does not start the message, then the first
// "ampm" that does not start it.
CString CleanLibraryMessage(const CString& message);
