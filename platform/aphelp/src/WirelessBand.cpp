// The wireless object's band settings beside the radio record: the
// functions that restrict the AP modes, the country and application, the
// channel and its width, the WDS peers and the wireless MAC clone, kept in
// the band's elements of the configuration tree.
#include <sstream>
#include <string>
#include <vector>

#include "AccessList.h"
#include "Codes.h"
#include "Wireless.h"

using namespace aphelp;

namespace {

// Reads and stages a band's settings outside the performance record, along with a few device-wide
// ones that can restrict or accompany them. Calls that take a band check it with CheckBand,
// against the fetched state for a Get and the known state for a Set. Get functions skip null
// outputs, and Set functions check their arguments in full before staging the first setting, so a
// refused call changes nothing. A missing MAC is represented by kNoMac throughout, both when peers
// are read and when unused peer places are overwritten.
const size_t kTextBuffer = 256;
// Holds the 12 digits of a MAC and the terminating zero with room to spare.
const size_t kMacBuffer = 20;
const int kApplicationCount = 2;  // 0 indoor, 1 outdoor
const int kLastChannel = 255;
const int kFirstWidth = 1, kLastWidth = 3;
const int kWdsPeers = 4;
// The highest count a caller may pass, twice the number of peers that are stored.
const int kMaxWdsEntries = 8;
// Stands for no address. It is a stored value too: clearing a peer writes this text instead of
// removing the setting.
const char kNoMac[] = "000000000000";
const int kMacCloneAuto = 1, kMacCloneManual = 2;

// AP_OK when the handle is a wireless object whose device has the band.
int CheckBand(const Object* object, int band, SsidCheck check) { return CheckSsid(object, band, 0, check); }

void CopyText(const std::string& text, char* buffer, size_t size) {
    // Callers pass output pointers unchecked, so the null test here is what makes these buffers
    // optional.
    if (buffer) BlockWriter(buffer, size).Text(0, size, text);
}

// Strict on purpose for Set arguments: a 2 is refused here, whereas the Get functions turn any
// stored nonzero switch into 1.
bool IsSwitch(int value) { return value == 0 || value == 1; }

std::vector<std::string> BlankSeparated(const char* text) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    // Extraction skips runs of blanks as well as leading and trailing ones, so no empty pieces
    // arise; an empty text gives an empty list. The text must end in a zero.
    for (std::string piece; in >> piece;) pieces.push_back(piece);
    return pieces;
}

// A MAC text of the tree; a missing one is none.
std::string MacSetting(const TiXmlDocument& state, const char* setting, int band, int entry = 0) {
    const std::string mac = ReadSetting(state, setting, band, entry);
    // With the default filled in here, callers can compare with kNoMac alone and need no separate
    // test for an empty text.
    return mac.empty() ? kNoMac : mac;
}

}  // namespace

AP_API int AP_CALL apWirelessGetFunctionState(AP_HANDLE handle, int band, int* vlan, int* apArray,
                                              int* webRedirection, int* limitAdministrator) {
    Journal("apWirelessGetFunctionState");
    Object* object = WirelessObject(handle);
    const int code = CheckBand(object, band, SsidCheck::Get);
    if (code != AP_OK) return code;
    const TiXmlDocument& state = object->fetched;
    // The four values are settings of the whole device, read without a band. The band argument is
    // only checked.
    if (vlan) *vlan = ReadSettingInt(state, "vlan.status");
    if (webRedirection) *webRedirection = ReadSettingInt(state, "limitadmin.function.webredirect");
    if (apArray) *apArray = LibraryNumber(kApArrayStateCodes, ReadSetting(state, "aparray.state"));
    if (limitAdministrator) {
        // The relation text becomes a single flag: a limit by VLAN or by IP, or both, gives 1.
        const LimitRelation& relation = RelationOfText(ReadSetting(state, "limitadmin.relation"));
        *limitAdministrator = relation.vlanLimit || relation.ipLimit ? 1 : 0;
    }
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetApplication(AP_HANDLE handle, char* country256, int* application) {
    Journal("apWirelessGetApplication");
    Object* object = WirelessObject(handle);
    // No band is involved, so the handle alone is checked.
    if (!object) return AP_ERR_BAD_HANDLE;
    CopyText(ReadSetting(object->fetched, "sys.country"), country256, kTextBuffer);
    if (application) *application = ReadSettingInt(object->fetched, "wlan.application");
    return AP_OK;
}

// The application is the device's, whichever band names it.
AP_API int AP_CALL apWirelessSetApplication(AP_HANDLE handle, int band, int application, int) {
    Journal("apWirelessSetApplication");
    Object* object = WirelessObject(handle);
    const int code = CheckBand(object, band, SsidCheck::Set);
    if (code != AP_OK) return code;
    if (application < 0 || application >= kApplicationCount) return AP_ERR_BAD_VALUE;
    // Staged without the band, so a call for band 2 replaces what a call for band 1 set.
    StageSetting(*object, "wlan.application", std::to_string(application));
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetChannel(AP_HANDLE handle, int band, int, int* channel, int* automatic,
                                        int* width) {
    Journal("apWirelessGetChannel");
    Object* object = WirelessObject(handle);
    const int code = CheckBand(object, band, SsidCheck::Get);
    if (code != AP_OK) return code;
    const TiXmlDocument& state = object->fetched;
    if (channel) *channel = ReadSettingInt(state, "wlan.channel", band);
    if (automatic) *automatic = ReadSettingInt(state, "wlan.autochannel", band) != 0 ? 1 : 0;
    // The band takes the first number and 0 the second, so that the default can be given: a
    // missing width reads as 1, the lowest one the Set accepts.
    if (width) *width = ReadSettingInt(state, "wlan.width", band, 0, kFirstWidth);
    return AP_OK;
}

AP_API int AP_CALL apWirelessSetChannel(AP_HANDLE handle, int band, int, int channel, int automatic, int width) {
    Journal("apWirelessSetChannel");
    Object* object = WirelessObject(handle);
    const int code = CheckBand(object, band, SsidCheck::Set);
    if (code != AP_OK) return code;
    // The channel must be valid even with automatic selection on: channel 0 with automatic 1 is
    // refused. All three values are staged together.
    if (channel < 1 || channel > kLastChannel || !IsSwitch(automatic) || width < kFirstWidth || width > kLastWidth)
        return AP_ERR_BAD_VALUE;
    StageSetting(*object, "wlan.channel", std::to_string(channel), band);
    StageSetting(*object, "wlan.autochannel", std::to_string(automatic), band);
    StageSetting(*object, "wlan.width", std::to_string(width), band);
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetWDSList(AP_HANDLE handle, int band, int, int* count, char* list256) {
    Journal("apWirelessGetWDSList");
    Object* object = WirelessObject(handle);
    const int code = CheckBand(object, band, SsidCheck::Get);
    if (code != AP_OK) return code;
    std::string text;
    int peers = 0;
    for (int peer = 1; peer <= kWdsPeers; ++peer) {
        // Four texts are written whatever is configured, so the position in the list is the peer
        // number. Four MACs of 12 digits and three blanks make 51 characters.
        const std::string mac = MacSetting(object->fetched, "wds.peer", band, peer);
        // Counts the peers in use, not the texts in the list. With peers 1 and 3 set, count is 2
        // while the list still has four entries.
        if (mac != kNoMac) ++peers;
        text += (peer > 1 ? " " : "") + mac;
    }
    if (count) *count = peers;
    CopyText(text, list256, kTextBuffer);
    return AP_OK;
}

// The first four entries as sent; the entries after them are not the
// device's.
AP_API int AP_CALL apWirelessSetWDSList(AP_HANDLE handle, int band, int, int count, const char* list) {
    Journal("apWirelessSetWDSList");
    Object* object = WirelessObject(handle);
    const int code = CheckBand(object, band, SsidCheck::Set);
    if (code != AP_OK) return code;
    if (!list || count < 0 || count > kMaxWdsEntries) return AP_ERR_BAD_VALUE;
    const std::vector<std::string> entries = BlankSeparated(list);
    // The count is an upper bound: fewer entries are accepted, more are not. A text of zeros is an
    // entry like any other, so a list of four texts needs a count of at least 4.
    if (static_cast<int>(entries.size()) > count) return AP_ERR_BAD_VALUE;
    // Only the entries that will be stored are checked; with six sent, the fifth and sixth may
    // hold anything.
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kWdsPeers); ++i)
        if (!IsMacDigits(entries[i])) return AP_ERR_BAD_VALUE;
    for (int peer = 1; peer <= kWdsPeers; ++peer) {
        const size_t at = static_cast<size_t>(peer - 1);
        // All four places are written, so a shorter list also clears the old peers: with two
        // entries, peers 3 and 4 become kNoMac. An empty list clears them all.
        StageSetting(*object, "wds.peer", at < entries.size() ? entries[at] : kNoMac, band, peer);
    }
    return AP_OK;
}

AP_API int AP_CALL apWirelessGetMacClone(AP_HANDLE handle, int band, int* enable, int* source, char* mac20, int) {
    Journal("apWirelessGetMacClone");
    Object* object = WirelessObject(handle);
    const int code = CheckBand(object, band, SsidCheck::Get);
    if (code != AP_OK) return code;
    const TiXmlDocument& state = object->fetched;
    if (enable) *enable = ReadSettingInt(state, "macclone.enable", band) != 0 ? 1 : 0;
    // A missing source reads as automatic, which keeps the result within the two values the Set
    // takes.
    if (source) *source = ReadSettingInt(state, "macclone.source", band, 0, kMacCloneAuto);
    CopyText(MacSetting(state, "macclone.mac", band), mac20, kMacBuffer);
    return AP_OK;
}

// The enable flag travels as one byte: what the argument holds above it is
// not the caller's.
AP_API int AP_CALL apWirelessSetMacClone(AP_HANDLE handle, int band, int enable, int source, const char* mac) {
    Journal("apWirelessSetMacClone");
    Object* object = WirelessObject(handle);
    const int code = CheckBand(object, band, SsidCheck::Set);
    if (code != AP_OK) return code;
    // The MAC is required and checked even when the clone is switched off or the source is
    // automatic, because it is stored in those cases too.
    if (!mac || (source != kMacCloneAuto && source != kMacCloneManual) || !IsMacDigits(mac))
        return AP_ERR_BAD_VALUE;
    // Of the argument only the low byte counts: 0x100 means off and 0x101 means on.
    const bool on = (enable & 0xFF) != 0;
    StageSetting(*object, "macclone.enable", on ? "1" : "0", band);
    StageSetting(*object, "macclone.source", std::to_string(source), band);
    StageSetting(*object, "macclone.mac", mac, band);
    return AP_OK;
}
