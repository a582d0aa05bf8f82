// The filter object: the device's filter band, each band's access control
// list and mode, and its WLAN partition.
#include "AccessList.h"
#include "Blocks.h"

using namespace aphelp;

namespace {

// The address text ends the record: 8 + 1024 = 1032. The two integers before it are the band and
// the position.
const size_t kAclEntrySize = 1032;
const size_t kAclMacOffset = 8;
const size_t kAclMacWidth = 1024;
const int kSsidStates = 8;  // the primary SSID, then SSIDs 1 to 7
// Together with kLastState this bounds the accepted SSID states to 0, 1 and 2. It is also the
// default that WriteSsidState does not store for an absent slot.
const int kEnabledState = 0;
const int kLastState = 2;   // guest mode

Object* FilterObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Filter ? object : nullptr;
}

// Band 0, which other settings use for device-wide values, is refused here because each access
// list and partition belongs to one band.
bool IsBand(int band) { return band == 1 || band == 2; }
bool IsSwitch(int value) { return value == 0 || value == 1; }
std::string Number(int value) { return std::to_string(value); }

// The 12 digits of an entry record; empty when the record holds no address.
std::string EntryDigits(const void* entry) {
    const char* text = static_cast<const char*>(entry) + kAclMacOffset;
    // Bounded by the field width, so an unterminated field is not read past its end.
    size_t length = 0;
    while (length < kAclMacWidth && text[length]) ++length;
    const std::string digits(text, length);
    return IsMacDigits(digits) ? digits : std::string();
}

// Ignores case, so an address given in lower case finds an entry stored in upper case.
bool SameAddress(const std::string& a, const std::string& b) { return _stricmp(a.c_str(), b.c_str()) == 0; }

// The caller must keep count within list.size(), since the list is indexed without a check.
void FillEntries(char* records, int32_t count, int band, const std::vector<std::string>& list) {
    for (int32_t i = 0; i < count; ++i) {
        BlockWriter out(records + i * kAclEntrySize, kAclEntrySize);
        out.Int(0, band);
        // Positions start at 1 although the records are laid out from 0, so the first record
        // carries position 1.
        out.Int(4, i + 1);
        out.Text(kAclMacOffset, kAclMacWidth, list[static_cast<size_t>(i)]);
    }
}

// A change of the band's list by the record's address, run by the next set
// request: false from the change fails the request and leaves the list.
using ListChange = bool (*)(std::vector<std::string>& list, const std::string& digits);

int StageListChange(AP_HANDLE handle, int band, const void* entry, ListChange change) {
    Object* object = FilterObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const std::string digits = entry ? EntryDigits(entry) : std::string();
    // Band and address are checked now and reported at once; whether the list can take the change
    // is known only when the action runs.
    if (!IsBand(band) || digits.empty()) return AP_ERR_BAD_VALUE;
    // Everything is captured by value, so the caller's record is not needed later. The change is a
    // plain function pointer, which the capture-free lambdas of the callers convert to.
    object->actions.push_back([band, digits, change](Device& device) {
        // The list is read afresh in each action, so a second staged change sees the result of one
        // that ran before it.
        std::vector<std::string> list = AccessListDigits(device.state, band);
        // Returns before ReplaceAccessList, which is what keeps the list whole on failure. The
        // casts give both returns the type int, as a lambda's deduced return type must be the same
        // throughout.
        if (!change(list, digits)) return static_cast<int>(AP_ERR_BAD_VALUE);
        ReplaceAccessList(device, band, list);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}

// The states record {int32 count, pointer to count int32}.
int32_t* StateValues(const void* states, int32_t& count) {
    int32_t* values = nullptr;
    std::memcpy(&count, states, sizeof count);
    // The pointer lies right behind the four-byte count and may be unaligned, hence the copy.
    std::memcpy(&values, static_cast<const char*>(states) + sizeof count, sizeof values);
    return values;
}

// A multi-SSID slot the tree does not have takes only a state other than the
// default: the device keeps nothing for it.
void WriteSsidState(Device& device, int band, int ssid, int state) {
    // The filter picks the slot by its id within the band, for example "[id=3]" for SSID 3.
    const std::string slot = SettingPath("multissid.entries", band) + "[id=" + Number(ssid) + "]";
    const bool present = FindPath(device.state.RootElement(), slot, false) != nullptr;
    // An existing slot takes any state, including 0, so a slot can be set back. For an absent one,
    // 0 is dropped and 1 or 2 is written.
    if (present || state != kEnabledState) WriteSetting(device, "partition.ssid", Number(state), band, ssid);
}

}  // namespace

AP_API int AP_CALL apFilterBandGet(AP_HANDLE handle, int* band) {
    Journal("apFilterBandGet");
    Object* object = FilterObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!band) return AP_ERR_BAD_VALUE;
    *band = ReadSettingInt(object->fetched, "filter.band", 0, 0, 1);
    return AP_OK;
}

// Stages the band for a later set request; apFilterBandGet reads the fetched settings, not this
// staged value.
AP_API int AP_CALL apFilterBandSet(AP_HANDLE handle, int band) {
    Journal("apFilterBandSet");
    Object* object = FilterObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!IsBand(band)) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "filter.band", Number(band));
    return AP_OK;
}

AP_API int AP_CALL apAdvFilterACLGet(AP_HANDLE handle, int band, int* mode, void* query) {
    Journal("apAdvFilterACLGet");
    Object* object = FilterObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // The query record is required, while the mode output may be null.
    if (!IsBand(band) || !query) return AP_ERR_BAD_VALUE;
    if (mode) *mode = ReadSettingInt(object->fetched, "acl.mode", band, 0, 3);
    const std::vector<std::string> list = AccessListDigits(object->fetched, band);
    int32_t count = 0;
    char* records = nullptr;
    std::memcpy(&count, query, sizeof count);
    std::memcpy(&records, static_cast<char*>(query) + sizeof count, sizeof records);
    int32_t filled = static_cast<int32_t>(list.size());
    if (records) {
        // The count is the buffer's capacity in records. With 10 addresses and a count of 4, four
        // are filled and 4 is reported; a null buffer reports all 10, and a negative count gives
        // 0.
        if (count < filled) filled = count < 0 ? 0 : count;
        FillEntries(records, filled, band, list);
    }
    std::memcpy(query, &filled, sizeof filled);
    return AP_OK;
}

AP_API int AP_CALL apAdvFilterACLSet(AP_HANDLE handle, int band, int mode) {
    Journal("apAdvFilterACLSet");
    Object* object = FilterObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Modes 1 to 3 can be set; 0 is refused.
    if (!IsBand(band) || mode < 1 || mode > 3) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "acl.mode", Number(mode), band);
    return AP_OK;
}

// The unnamed argument is ignored. The limit is tested against the list at the time the action
// runs, so a full list fails the set request, not this call. An address already present is
// appended again.
AP_API int AP_CALL apAdvFilterACLAdd(AP_HANDLE handle, int band, int, const void* entry) {
    Journal("apAdvFilterACLAdd");
    return StageListChange(handle, band, entry, [](std::vector<std::string>& list, const std::string& digits) {
        if (list.size() >= kMaxAccessListEntries) return false;
        list.push_back(digits);
        return true;
    });
}

AP_API int AP_CALL apAdvFilterACLDetete(AP_HANDLE handle, int band, const void* entry) {
    Journal("apAdvFilterACLDetete");
    return StageListChange(handle, band, entry, [](std::vector<std::string>& list, const std::string& digits) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (!SameAddress(*it, digits)) continue;
            // Removes the first match only, so a repeated address needs one call per copy. The
            // function must return right after, because erase invalidates the iterator.
            list.erase(it);
            return true;
        }
        // An address not in the list makes the set request fail.
        return false;
    });
}

AP_API int AP_CALL apAdvFilterWLANPartitionGet(AP_HANDLE handle, int band, int* linkIntegrity, int* ethernetToWlan,
                                               int* operatingMode, int* multiSsid, void* states) {
    Journal("apAdvFilterWLANPartitionGet");
    Object* object = FilterObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!IsBand(band)) return AP_ERR_BAD_VALUE;
    const TiXmlDocument& fetched = object->fetched;
    if (linkIntegrity) *linkIntegrity = ReadSettingInt(fetched, "partition.link", band);
    if (ethernetToWlan) *ethernetToWlan = ReadSettingInt(fetched, "partition.ethernet", band, 0, 1);
    if (operatingMode) *operatingMode = ApModeKind(ReadSettingInt(fetched, "wlan.apmode", band));
    if (multiSsid) *multiSsid = ReadSettingInt(fetched, "multissid.state", band);
    // The states record is optional, and the single values above have already been delivered by
    // now.
    if (!states) return AP_OK;
    int32_t count = 0;
    int32_t* values = StateValues(states, count);
    // Fills as many states as the caller has room for, at most 8, and none when the inner pointer
    // is null. The count is not written back, so the caller must remember what it asked for.
    for (int32_t i = 0; values && i < count && i < kSsidStates; ++i) {
        // Index 0 is the primary SSID, which has its own setting; indexes 1 to 7 are the
        // multi-SSID slots.
        const int state = i == 0 ? ReadSettingInt(fetched, "partition.primary", band)
                                 : ReadSettingInt(fetched, "partition.ssid", band, i);
        std::memcpy(values + i, &state, sizeof state);
    }
    return AP_OK;
}

AP_API int AP_CALL apAdvFilterWLANPartitionSet(AP_HANDLE handle, int band, int linkIntegrity, int ethernetToWlan,
                                               const void* states) {
    Journal("apAdvFilterWLANPartitionSet");
    Object* object = FilterObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!IsBand(band) || !IsSwitch(linkIntegrity) || !IsSwitch(ethernetToWlan) || !states) return AP_ERR_BAD_VALUE;
    int32_t count = 0;
    const int32_t* given = StateValues(states, count);
    // Stricter than the read: exactly 8 states must be given, since every slot is written from
    // them.
    if (!given || count != kSsidStates) return AP_ERR_BAD_VALUE;
    // Copied before checking, so the values checked are the ones used later, and the action does
    // not depend on the caller's memory.
    std::vector<int> values(given, given + kSsidStates);
    for (int state : values)
        if (state < kEnabledState || state > kLastState) return AP_ERR_BAD_VALUE;
    // Staging starts only after every argument has passed, so a refused call leaves nothing half
    // staged.
    StageSetting(*object, "partition.link", Number(linkIntegrity), band);
    StageSetting(*object, "partition.ethernet", Number(ethernetToWlan), band);
    StageSetting(*object, "partition.primary", Number(values[0]), band);
    // The slots need an action instead of staged settings, because whether a state is written
    // depends on which slots the device's tree has at that moment. It starts at 1, as the primary
    // SSID is staged above.
    object->actions.push_back([band, values](Device& device) {
        for (int ssid = 1; ssid < kSsidStates; ++ssid) WriteSsidState(device, band, ssid, values[ssid]);
        return static_cast<int>(AP_OK);
    });
    return AP_OK;
}
