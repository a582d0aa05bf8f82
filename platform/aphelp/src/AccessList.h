// A band's access control list in the device's tree: addresses in the
// configuration's colon form ("00:11:22:33:44:55"), numbered from 1 by their
// id attribute; the library hands them out as 12 hexadecimal digits.
#pragma once

#include <string>
#include <vector>

#include "Internal.h"

namespace aphelp {

const size_t kMaxAccessListEntries = 256;

// Exactly 12 hexadecimal digits.
bool IsMacDigits(const std::string& text);
// The 12 digits of the tree's form (its separators dropped).
std::string MacDigits(const std::string& treeText);

// The band's addresses as 12 digits, in list order.
std::vector<std::string> AccessListDigits(const TiXmlDocument& doc, int band);
// Puts the addresses (12 digits each) in place of the band's list, numbered
// from 1, and journals what changed.
void ReplaceAccessList(Device& device, int band, const std::vector<std::string>& digits);

// The list file of the ACL transfers: "ZRX-4410 acl", then one address a
// line. False for a text that is not such a file.
bool ParseAccessListFile(const std::string& bytes, std::vector<std::string>& digits);
std::string AccessListFileText(const std::vector<std::string>& digits);

}  // namespace aphelp
