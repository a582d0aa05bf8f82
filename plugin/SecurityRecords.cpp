/*
 * Turns a security number into its text by using it as an array index, and finds the enterprise
 * forms by searching a short list.
 */
#include "SecurityRecords.h"

namespace {

const char* const kEncryptionTexts[] = {
    "None",           "Open System",        "Shared Key",           "Open System and Shared Key",
    "WPA-Personal",   "WPA-Enterprise",     "WPA2-Personal",        "WPA2-Enterprise",
    "WPA2-Auto-Personal", "WPA2-Auto-Enterprise", "802.1x",
};
const int kEncryptionCount = sizeof kEncryptionTexts / sizeof kEncryptionTexts[0];

const int kEnterpriseTypes[] = {kEncryptionWpaEnterprise, kEncryptionWpa2Enterprise, kEncryptionWpa2AutoEnterprise,
                                kEncryption8021x};

}  // namespace

const char* EncryptionTypeText(int type) {
    // The table must keep the order of EncryptionType, since the number is the index; -1 and 11
    // both give "Open System".
    return type >= 0 && type < kEncryptionCount ? kEncryptionTexts[type] : kEncryptionTexts[kEncryptionOpenSystem];
}

bool IsEnterpriseEncryption(int type) {
    for (int enterprise : kEnterpriseTypes)
        if (type == enterprise) return true;
    return false;
}
