// Reading and writing the device's settings by their names in the table.
#include "Settings.h"

#include <cstdlib>
#include <map>

namespace aphelp {

namespace {

const char kNumber[] = "%d";
const int kBandIds[] = {1, 2};

// The map is built from the table at the first lookup and kept for the program's life. Its values
// point into the table; for a repeated name the first row stands, because emplace does not
// replace.
const std::map<std::string, const Setting*>& SettingsByName() {
    static const std::map<std::string, const Setting*> byName = [] {
        std::map<std::string, const Setting*> names;
        for (size_t i = 0; i < kSettingCount; ++i) names.emplace(kSettings[i].name, &kSettings[i]);
        return names;
    }();
    return byName;
}

// Fills the places from left to right: "a/%d/b/%d" with 2 and 5 gives "a/2/b/5". A pattern with
// one place uses the first number, and one with none comes back unchanged.
std::string FillNumbers(const char* pattern, int first, int second) {
    std::string path = pattern;
    const int numbers[] = {first, second};
    size_t at = 0;
    for (int number : numbers) {
        at = path.find(kNumber, at);
        if (at == std::string::npos) break;
        const std::string text = std::to_string(number);
        path.replace(at, sizeof kNumber - 1, text);
        // The search goes on behind the digits just put in, so the second number lands in the next
        // place.
        at += text.size();
    }
    return path;
}

TiXmlElement* RootOf(const TiXmlDocument& doc) { return const_cast<TiXmlDocument&>(doc).RootElement(); }

// Puts a copy of the element at its path in the document, in place of what
// stands there.
void CopyElement(const TiXmlElement& element, TiXmlDocument& doc, const std::string& path) {
    TiXmlElement* root = doc.RootElement();
    TiXmlElement* place = root ? FindPath(root, path, true) : nullptr;
    // ReplaceChild stores a copy, so the source element stays with its own document. The root is
    // left out because it is not to be replaced as a whole.
    if (place && place != root) place->Parent()->ReplaceChild(place, element);
}

}  // namespace

const Setting* FindSetting(const std::string& name) {
    auto it = SettingsByName().find(name);
    return it == SettingsByName().end() ? nullptr : it->second;
}

std::string SettingPath(const char* name, int first, int second) {
    const Setting* setting = name ? FindSetting(name) : nullptr;
    // An unknown name gives an empty path, which SettingElements takes as nothing to list.
    return setting ? FillNumbers(setting->path, first, second) : std::string();
}

std::string ReadSetting(const TiXmlDocument& doc, const char* name, int first, int second) {
    const Setting* setting = name ? FindSetting(name) : nullptr;
    if (!setting) return std::string();
    const std::string value = ReadPath(doc, FillNumbers(setting->path, first, second));
    // Values with codes are turned from the tree's form into the library's here; WriteSetting and
    // StageSetting turn them back.
    return setting->codes ? LibraryValue(*setting->codes, value) : value;
}

int ReadSettingInt(const TiXmlDocument& doc, const char* name, int first, int second, int fallback) {
    const std::string text = ReadSetting(doc, name, first, second);
    if (text.empty()) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The text has to be a number to its end: "12" gives 12, while "12a" gives the fallback, as an
    // empty or missing value does.
    return end && *end == 0 ? static_cast<int>(value) : fallback;
}

std::string FetchedSetting(const Object& object, const char* name, int first, int second) {
    return ReadSetting(object.fetched, name, first, second);
}

void WriteSetting(Device& device, const char* name, const std::string& value, int first, int second) {
    const Setting* setting = name ? FindSetting(name) : nullptr;
    // An unknown name writes nothing and the caller is not told, so a misspelt name shows up as a
    // missing write.
    if (!setting) return;
    WriteDevice(device, FillNumbers(setting->path, first, second),
                setting->codes ? TreeValue(*setting->codes, value) : value);
}

// Works as WriteSetting does, but leaves the value with the object under its path instead of
// changing a device.
void StageSetting(Object& object, const char* name, const std::string& value, int first, int second) {
    const Setting* setting = name ? FindSetting(name) : nullptr;
    if (!setting) return;
    object.Stage(FillNumbers(setting->path, first, second),
                 setting->codes ? TreeValue(*setting->codes, value) : value);
}

std::vector<TiXmlElement*> SettingElements(const TiXmlDocument& doc, const char* name, int first, int second) {
    std::vector<TiXmlElement*> out;
    const std::string path = SettingPath(name, first, second);
    TiXmlElement* root = RootOf(doc);
    if (path.empty() || !root) return out;
    // The path is split at its last slash: for "monitor/station" the parent is monitor, and its
    // station children are collected. A path with no slash lists children of the root.
    const size_t slash = path.rfind('/');
    TiXmlElement* parent = slash == std::string::npos ? root : FindPath(root, path.substr(0, slash), false);
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    for (TiXmlElement* e = parent ? parent->FirstChildElement(leaf.c_str()) : nullptr; e;
         e = e->NextSiblingElement(leaf.c_str()))
        out.push_back(e);
    return out;
}

void AdoptConfiguration(Device& device, const TiXmlDocument& config) {
    // The new state is put together in a copy, so the old one can still be read while its status
    // values are carried over.
    TiXmlDocument next = config;
    TiXmlElement* root = RootOf(device.state);
    // With no old root there is nothing to keep, and the configuration is taken whole.
    for (size_t i = 0; root && i < kSettingCount; ++i) {
        if (!kSettings[i].status) continue;
        for (int band : kBandIds) {
            const std::string path = FillNumbers(kSettings[i].path, band, 0);
            const TiXmlElement* kept = FindPath(root, path, false);
            // A status value the old state lacks is not removed from the configuration, so
            // whatever that holds at the path stays.
            if (kept) CopyElement(*kept, next, path);
            // A path without a place for the band is the same for both, so one copy is enough.
            if (path == kSettings[i].path) break;  // no band in the path
        }
    }
    // Comes last because the kept elements belong to the old state, which this assignment
    // discards. Element pointers taken from it earlier are no longer valid.
    device.state = next;
}

}  // namespace aphelp
