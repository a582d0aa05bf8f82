/*
 * Maps numeric device settings to fixed texts and strips two kinds of clutter from library
 * messages. Each text function hands one table and one fallback to a shared linear search, so two
 * functions can use the same table and still differ for unknown numbers. The returned pointers are
 * string literals or null, so nobody frees them.
 */
#include "RequestTexts.h"

namespace {

struct NumberText {
    int number;
    const char* text;
};

const NumberText kAuthentication[] = {
    {1, "Open System"},    {2, "Shared Key"},      {3, "Both"},
    {4, "WPA-Personal"},   {5, "WPA-Enterprise"},  {6, "WPA2-Personal"},
    {7, "WPA2-Enterprise"}, {8, "WPA2-AUTO-Personal"}, {9, "WPA2-AUTO-Enterprise"},
    {10, "802.1x"},        {11, "Wep"},
};

const NumberText kBasicMode[] = {
    {1, "Access Point"}, {2, "WDS with AP"}, {3, "WDS"}, {4, "Wireless client"},
};

const NumberText kBasicModeNew[] = {
    {1, "Access Point"}, {2, "WDS with AP"}, {3, "WDS"}, {4, "Wireless client"}, {5, "AP Repeater"},
};

const NumberText kTransmitPower[] = {
    {1, "full"}, {2, "half"}, {3, "quarter"}, {4, "eighth"}, {5, "min"},
};

const NumberText kCipherNew[] = {
    {1, "auto"}, {2, "aes"}, {3, "tkip"},
};

const NumberText kMultiSsidCipher[] = {
    {1, "auto"}, {2, "aes"}, {3, "tkip"}, {4, "wep"},
};

// N is deduced from the array, so a table can grow without a separate count. With kCipherNew, 2
// gives "aes", while 4 matches no entry and gives the fallback "wep".
template <size_t N>
const char* Lookup(const NumberText (&table)[N], int number, const char* fallback) {
    for (const NumberText& entry : table)
        if (entry.number == number) return entry.text;
    return fallback;
}

}  // namespace

const char* AuthenticationText(int kind) { return Lookup(kAuthentication, kind, nullptr); }
const char* BasicModeText(int mode) { return Lookup(kBasicMode, mode, nullptr); }
const char* BasicModeTextNew(int mode) { return Lookup(kBasicModeNew, mode, nullptr); }
const char* TransmitPowerText(int power) { return Lookup(kTransmitPower, power, nullptr); }
const char* CipherTextNew(int cipher) { return Lookup(kCipherNew, cipher, "wep"); }
const char* MultiSsidAuthenticationText(int kind) { return Lookup(kAuthentication, kind, "Open System"); }
const char* MultiSsidCipherText(int cipher) { return Lookup(kMultiSsidCipher, cipher, "auto"); }

CString CleanLibraryMessage(const CString& message) {
    CString text = message;
    const int open = text.Find('(');
    if (open > 0) {
        const int close = text.Find(')', open);
        if (close > open) text.Delete(open, close - open + 1);
    }
    // Searched after the first deletion, so the position fits the shortened text: "Error (12) at 3
    // ampm" has already lost "(12)" here.
    const int ampm = text.Find("ampm");
    if (ampm > 0) text.Delete(ampm, 4);
    return text;
}
