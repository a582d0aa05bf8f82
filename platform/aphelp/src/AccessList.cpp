/*
 * Holds a band's address list in three forms: colon text in the device's tree, plain 12-digit
 * strings for callers, and a list file with a heading line. Reading strips the separators, and
 * replacing removes the old entries before it writes new ones with their separators put back. The
 * file functions touch no device, so parsed digits reach the tree only when passed to the replace
 * step.
 */
#include "AccessList.h"

#include <cctype>

#include "Settings.h"

namespace aphelp {

namespace {

const size_t kMacDigits = 12;
const char kFileHead[] = "ZRX-4410 acl";

std::string ColonForm(const std::string& digits) {
    std::string text;
    for (size_t i = 0; i < digits.size(); i += 2) {
        if (i) text += ':';
        text += digits.substr(i, 2);
    }
    return text;
}

}  // namespace

bool IsMacDigits(const std::string& text) {
    if (text.size() != kMacDigits) return false;
    // The cast matters because isxdigit is undefined for negative char values.
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string MacDigits(const std::string& treeText) {
    std::string digits;
    for (char c : treeText)
        if (c != ':' && c != '-') digits += c;
    return digits;
}

std::vector<std::string> AccessListDigits(const TiXmlDocument& doc, int band) {
    std::vector<std::string> list;
    for (const TiXmlElement* e : SettingElements(doc, "acl.entries", band)) list.push_back(MacDigits(ElementText(e)));
    return list;
}

void ReplaceAccessList(Device& device, int band, const std::vector<std::string>& digits) {
    // Counted before the removal, since the last loop needs the old length.
    const size_t before = SettingElements(device.state, "acl.entries", band).size();
    for (TiXmlElement* e : SettingElements(device.state, "acl.entries", band)) e->Parent()->RemoveChild(e);
    for (size_t i = 0; i < digits.size(); ++i)
        WriteSetting(device, "acl.entry", ColonForm(digits[i]), band, static_cast<int>(i + 1));
    // Journals the ids that no longer exist: going from 5 entries to 3 adds removal lines for ids
    // 4 and 5.
    for (size_t id = digits.size() + 1; id <= before; ++id)
        device.writes.push_back(SettingPath("acl.entry", band, static_cast<int>(id)) + "=(removed)");
}

bool ParseAccessListFile(const std::string& bytes, std::vector<std::string>& digits) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    if (lines.empty() || lines.front() != kFileHead) return false;
    std::vector<std::string> list(lines.begin() + 1, lines.end());
    for (const std::string& line : list)
        if (!IsMacDigits(line)) return false;
    if (list.size() > kMaxAccessListEntries) return false;
    // Assigned only after every check, so a refused file leaves the caller's list untouched.
    digits = list;
    return true;
}

std::string AccessListFileText(const std::vector<std::string>& digits) {
    std::string text = std::string(kFileHead) + "\r\n";
    for (const std::string& address : digits) text += address + "\r\n";
    return text;
}

}  // namespace aphelp
