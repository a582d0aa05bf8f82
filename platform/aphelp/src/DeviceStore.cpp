// The emulated devices and their configuration trees.
#include <cstring>

#include "Internal.h"

namespace aphelp {

namespace {

// The map owns the devices, keyed by address text. As a function-local static it is built on first
// use, so it is ready whatever order other statics are initialised in.
std::map<std::string, std::unique_ptr<Device>>& Devices() {
    static std::map<std::string, std::unique_ptr<Device>> devices;
    return devices;
}

// One step of a path such as name[attr=value]. An empty attr means the step has no filter.
struct Segment {
    std::string name, attr, value;
};

// Cuts a path into steps and drops empty ones, so leading, doubled and trailing slashes do no
// harm. For example "a/b[id=x/y]/c" gives a, then b with id equal to "x/y", then c.
std::vector<Segment> SplitPath(const std::string& path) {
    std::vector<Segment> out;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        // a slash inside a filter value does not split
        size_t bracket = path.find('[', pos);
        // npos is the largest size_t, so this also holds when a bracket is found but no slash
        // follows. A bracket belonging to a later step lies behind the slash and is ignored for
        // now.
        if (bracket != std::string::npos && bracket < slash) {
            size_t close = path.find(']', bracket);
            // Restarts the search behind the closing bracket. Without a closing bracket the first
            // slash found still splits.
            if (close != std::string::npos) slash = path.find('/', close);
        }
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (!part.empty()) {
            Segment seg;
            size_t open = part.find('[');
            seg.name = part.substr(0, open);
            if (open != std::string::npos) {
                // In "ssid[id=3]" the brackets are at 4 and 9, so the length is 9 - 4 - 1 = 4 and
                // the filter is "id=3". If the closing bracket is missing, the length becomes huge
                // and substr takes the rest of the part.
                std::string filter = part.substr(open + 1, part.find(']', open) - open - 1);
                size_t eq = filter.find('=');
                seg.attr = filter.substr(0, eq);
                if (eq != std::string::npos) seg.value = filter.substr(eq + 1);
            }
            out.push_back(seg);
        }
        // Must come before the step forward: npos + 1 wraps to 0 and the loop would start the path
        // again.
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return out;
}

// An element lacking the attribute does not match. A filter without an equals sign has an empty
// value and matches only an attribute that is present and empty.
bool Matches(const TiXmlElement* e, const Segment& seg) {
    if (seg.attr.empty()) return true;
    const char* v = e->Attribute(seg.attr.c_str());
    return v && seg.value == v;
}

}  // namespace

bool IsLoopbackAddress(const std::string& address) {
    unsigned a, b, c, d;
    char tail;
    if (std::sscanf(address.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4) return false;
    return a == 127 && b < 256 && c < 256 && d < 256;
}

// Walks down from root one step at a time, taking the first matching child. The path starts below
// root and does not name it; an empty path yields root itself. With create set, missing steps are
// appended, otherwise the first gap gives null.
TiXmlElement* FindPath(TiXmlNode* root, const std::string& path, bool create) {
    TiXmlNode* current = root;
    for (const Segment& seg : SplitPath(path)) {
        TiXmlElement* found = nullptr;
        for (TiXmlElement* e = current->FirstChildElement(seg.name.c_str()); e;
             e = e->NextSiblingElement(seg.name.c_str())) {
            if (Matches(e, seg)) {
                found = e;
                break;
            }
        }
        if (!found) {
            if (!create) return nullptr;
            TiXmlElement element(seg.name.c_str());
            // The new element gets the filter's attribute, so the same path finds it next time
            // instead of adding another.
            if (!seg.attr.empty()) element.SetAttribute(seg.attr.c_str(), seg.value.c_str());
            // TinyXML inserts a copy and returns it. The walk must continue with that copy,
            // because the local element dies at the end of this block.
            found = current->InsertEndChild(element)->ToElement();
        }
        current = found;
    }
    return current ? current->ToElement() : nullptr;
}

// Looks at the first child only; text standing after a child element is not seen, and a null
// element reads as empty.
std::string ElementText(const TiXmlElement* element) {
    if (!element) return std::string();
    const TiXmlNode* child = element->FirstChild();
    if (child && child->ToText()) return child->Value();
    return std::string();
}

void SetElementText(TiXmlElement* element, const std::string& value) {
    if (!element) return;
    TiXmlNode* child = element->FirstChild();
    if (child && child->ToText()) {
        child->SetValue(value.c_str());
    } else {
        TiXmlText text(value.c_str());
        // New text goes in front of existing child elements, since ElementText would not find it
        // anywhere else.
        if (child) element->InsertBeforeChild(child, text);
        else element->InsertEndChild(text);
    }
}

std::string ReadPath(const TiXmlDocument& doc, const std::string& path) {
    // The cast only serves FindPath's signature; with create false the lookup leaves the document
    // unchanged.
    TiXmlElement* root = const_cast<TiXmlDocument&>(doc).RootElement();
    if (!root) return std::string();
    return ElementText(FindPath(root, path, false));
}

// Creates every missing step on the way. A document without a root element is left as it is.
void WritePath(TiXmlDocument& doc, const std::string& path, const std::string& value) {
    TiXmlElement* root = doc.RootElement();
    if (!root) return;
    SetElementText(FindPath(root, path, true), value);
}

// The map keeps ownership. The pointer is valid until the device is removed, replaced by another
// create for its address, or cleared.
Device* FindDevice(const std::string& address) {
    auto it = Devices().find(address);
    return it == Devices().end() ? nullptr : it->second.get();
}

// Selects one of the two kept copies inside the device; an unknown selector gives null, which the
// callers report as failure.
TiXmlDocument* StoredState(Device& device, int which) {
    if (which == AP_EMU_SAVED_STATE) return &device.saved;
    if (which == AP_EMU_FACTORY_STATE) return &device.factory;
    return nullptr;
}

}  // namespace aphelp


using namespace aphelp;

namespace {

// The value at path (empty when missing) into the buffer; its full length, or
// -1 without such an element.
int CopyValue(TiXmlDocument& doc, const char* path, char* buffer, int size) {
    if (!path || !doc.RootElement()) return -1;
    TiXmlElement* e = FindPath(doc.RootElement(), path, false);
    if (!e) return -1;
    std::string value = ElementText(e);
    if (buffer && size > 0) {
        // One byte is kept for the terminator. With size 4, the value "abcdef" is stored as "abc"
        // and 6 is returned, so a caller can detect the cut or pass a null buffer first to learn
        // the length.
        size_t n = value.size() < static_cast<size_t>(size - 1) ? value.size() : static_cast<size_t>(size - 1);
        std::memcpy(buffer, value.data(), n);
        buffer[n] = 0;
    }
    return static_cast<int>(value.size());
}

std::string Printed(const TiXmlDocument& doc) {
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return printer.CStr();
}

}  // namespace

// Gives the new device three equal documents, so its current, saved and factory states match at
// the start.
AP_API BOOL AP_CALL apEmuCreateDevice(const char* address) {
    if (!address || !IsLoopbackAddress(address)) return FALSE;
    auto device = std::make_unique<Device>();
    device->address = address;
    LoadDefaultState(device->state);
    device->saved = device->state;
    device->factory = device->state;
    // Creating an address that already exists replaces the device, which destroys the old one with
    // its states and write journal.
    Devices()[address] = std::move(device);
    return TRUE;
}

AP_API BOOL AP_CALL apEmuRemoveDevice(const char* address) {
    return address && Devices().erase(address) ? TRUE : FALSE;
}

AP_API BOOL AP_CALL apEmuHasDevice(const char* address) {
    return address && FindDevice(address) ? TRUE : FALSE;
}

// Changes the current state directly, without an entry in the device's write journal. A null value
// is written as empty text.
AP_API BOOL AP_CALL apEmuSetValue(const char* address, const char* path, const char* value) {
    Device* device = address ? FindDevice(address) : nullptr;
    if (!device || !path) return FALSE;
    WritePath(device->state, path, value ? value : "");
    return TRUE;
}

AP_API int AP_CALL apEmuGetValue(const char* address, const char* path, char* buffer, int size) {
    Device* device = address ? FindDevice(address) : nullptr;
    return device ? CopyValue(device->state, path, buffer, size) : -1;
}

AP_API BOOL AP_CALL apEmuSetStoredValue(const char* address, int which, const char* path, const char* value) {
    Device* device = address ? FindDevice(address) : nullptr;
    TiXmlDocument* stored = device ? StoredState(*device, which) : nullptr;
    if (!stored || !path) return FALSE;
    WritePath(*stored, path, value ? value : "");
    return TRUE;
}

AP_API int AP_CALL apEmuGetStoredValue(const char* address, int which, const char* path, char* buffer, int size) {
    Device* device = address ? FindDevice(address) : nullptr;
    TiXmlDocument* stored = device ? StoredState(*device, which) : nullptr;
    return stored ? CopyValue(*stored, path, buffer, size) : -1;
}

// Compares the printed documents, so a different order of elements or attributes counts as a
// difference even when the values agree.
AP_API BOOL AP_CALL apEmuStateMatches(const char* address, int which) {
    Device* device = address ? FindDevice(address) : nullptr;
    TiXmlDocument* stored = device ? StoredState(*device, which) : nullptr;
    return stored && Printed(*stored) == Printed(device->state) ? TRUE : FALSE;
}

AP_API BOOL AP_CALL apEmuLoadState(const char* address, const char* file) {
    Device* device = address ? FindDevice(address) : nullptr;
    if (!device || !file) return FALSE;
    TiXmlDocument doc;
    // Parsed into a local document first, so a file that fails to load leaves the device
    // untouched.
    if (!doc.LoadFile(file) || !doc.RootElement()) return FALSE;
    device->state = doc;
    // A loaded state also becomes the saved one; the factory state is kept.
    device->saved = doc;
    return TRUE;
}

AP_API BOOL AP_CALL apEmuSaveState(const char* address, const char* file) {
    Device* device = address ? FindDevice(address) : nullptr;
    if (!device || !file) return FALSE;
    return device->state.SaveFile(file) ? TRUE : FALSE;
}

AP_API BOOL AP_CALL apEmuSetSilent(const char* address, BOOL silent) {
    Device* device = address ? FindDevice(address) : nullptr;
    if (!device) return FALSE;
    // Callers may pass any nonzero BOOL, so it is reduced to a plain true or false.
    device->silent = silent != FALSE;
    return TRUE;
}

// Joins the recorded writes, one per line, with the same cut and full-length rule as CopyValue. An
// unknown address gives 0 and an empty text, just as a device without writes does.
AP_API int AP_CALL apEmuWriteJournal(const char* address, char* buffer, int size) {
    Device* device = address ? FindDevice(address) : nullptr;
    std::string text;
    if (device)
        for (const std::string& line : device->writes) text += line + "\n";
    if (buffer && size > 0) {
        size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
    }
    return static_cast<int>(text.size());
}

namespace aphelp {
// Destroys every device, so no Device pointer may be used afterwards.
void ClearDevices() { Devices().clear(); }
// Empties the journals but keeps the devices and their states.
void ClearWriteJournals() {
    for (auto& entry : Devices()) entry.second->writes.clear();
}
}  // namespace aphelp
