#include "Codes.h"

namespace aphelp {

namespace {

struct Code {
    int config;
    int kind;
    const char* text;
};

const Code kAuthentication[] = {
    {0, 1, "Open System"},     {1, 2, "Shared Key"},          {3, 4, "WPA-Personal"},
    {2, 5, "WPA-Enterprise"},  {5, 6, "WPA2-Personal"},       {4, 7, "WPA2-Enterprise"},
    {7, 8, "WPA-Auto-Personal"}, {6, 9, "WPA-Auto-Enterprise"}, {9, 10, "802.1x"},
    {8, 3, "Open System and Shared Key"},
};

const Code kCipher[] = {
    {4, 1, "auto"}, {3, 2, "aes"}, {2, 3, "tkip"}, {1, 4, "wep"},
};

const Code kApMode[] = {
    {0, 1, "Access Point"}, {1, 2, "WDS with AP"}, {2, 3, "WDS"}, {3, 4, "Wireless Client"}, {4, 5, "AP Repeater"},
};

const Code kPower[] = {
    {1, 1, "full"}, {2, 2, "half"}, {3, 3, "quarter"}, {4, 4, "eighth"}, {5, 5, "min"},
};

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

}  // namespace

int AuthenticationKind(int configValue) { return KindOf(kAuthentication, configValue); }
std::string AuthenticationText(int configValue) { return TextOf(kAuthentication, configValue); }
int AuthenticationConfig(int kind) { return ConfigOf(kAuthentication, kind); }
int CipherKind(int configValue) { return KindOf(kCipher, configValue); }
int CipherConfig(int kind) { return ConfigOf(kCipher, kind); }
int ApModeKind(int configValue) { return KindOf(kApMode, configValue); }
std::string ApModeText(int configValue) { return TextOf(kApMode, configValue); }
bool IsPowerLevel(int level) { return Find(kPower, level) != nullptr; }
std::string PowerText(int level) { return TextOf(kPower, level); }

}  // namespace aphelp
