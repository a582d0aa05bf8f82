// The schedule object: the wireless schedule's switch and its rules, one per
// SSID, where the configuration rule table keeps them; with the list, the AP
// modes of both bands and the names of the 16 SSIDs.
#include "Blocks.h"
#include "Codes.h"

#include <algorithm>
#include <cstdlib>

using namespace aphelp;

namespace {

const char kRules[] = "schedule.rules";
const char kIdAttribute[] = "id";
const char kAllWeek[] = "All Week";
const char kAllDay[] = "allday";
// Stands as the mode text of a band the device does not have.
const char kNoBand[] = "INVALID NODE";
const char kDaySeparator[] = ",";
const char kOn[] = "1";
// SSID indexes run through band 1 first: 0 to 7 are its SSIDs and 8 to 15 those of band 2, so
// index 10 is SSID 2 of band 2.
const int kSsidsPerBand = 8;
// The wireless state counts the other way round from the switches here: 0 is on and 1 is off.
const int kLibraryWirelessOn = 0;
const int kLibraryWirelessOff = 1;

// Ties a weekday's own setting in the tree to its name in the days text and its bit in
// ScheduleRule::days.
struct Day {
    const char* setting;
    const char* name;
    int32_t bit;
};
// The order here is the order of the names in the days text. The seven bits add up to 127, the
// value PutDays tests for.
const Day kDays[] = {
    {"schedule.sun", "Sun", 1},  {"schedule.mon", "Mon", 2},  {"schedule.tue", "Tue", 4},
    {"schedule.wed", "Wed", 8},  {"schedule.thu", "Thu", 16}, {"schedule.fri", "Fri", 32},
    {"schedule.sat", "Sat", 64},
};

// The rule's fields that the operator sets, in the tree as they stand.
const struct {
    // The setting name finds the value in the tree, so the TreeField beside it carries no element
    // name, just the place in the record.
    const char* setting;
    TreeField field;
} kRuleFields[] = {
    {"schedule.name", {offsetof(ScheduleRule, name), sizeof ScheduleRule::name, nullptr}},
    {"schedule.start", {offsetof(ScheduleRule, startTime), sizeof ScheduleRule::startTime, nullptr}},
    {"schedule.end", {offsetof(ScheduleRule, endTime), sizeof ScheduleRule::endTime, nullptr}},
    {"schedule.allday", {offsetof(ScheduleRule, allDay), 0, nullptr}},
    {"schedule.overnight", {offsetof(ScheduleRule, overnight), 0, nullptr}},
};

Object* ScheduleObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Schedule ? object : nullptr;
}

// Guards the indexing of the name list in FillRule as well as the arguments of the Add and Edit
// calls.
bool IsSsidIndex(int index) { return index >= 0 && index < kScheduleSsidCount; }

// A rule without an id counts as 0 and so sorts before the numbered ones.
int RuleId(const TiXmlElement* rule) {
    const char* id = rule->Attribute(kIdAttribute);
    return id ? std::atoi(id) : 0;
}

// The rules in index order.
std::vector<TiXmlElement*> Rules(const TiXmlDocument& doc) {
    // The pointers belong to the document and die with their elements. Sorting is needed because
    // elements may stand in the tree in another order than their ids; equal ids keep document
    // order.
    std::vector<TiXmlElement*> rules = SettingElements(doc, kRules);
    std::stable_sort(rules.begin(), rules.end(),
                     [](const TiXmlElement* a, const TiXmlElement* b) { return RuleId(a) < RuleId(b); });
    return rules;
}

// The SSID names in SSID index order: each band's primary SSID, then its
// SSIDs 1 to 7; empty for a band the device lacks.
std::vector<std::string> SsidNames(const TiXmlDocument& doc) {
    std::vector<std::string> names;
    for (int band = 1; band <= 2; ++band) {
        // A missing band still adds its eight empty names, so the list has 16 entries whatever the
        // device, and an SSID index can be used on it directly.
        const bool present = band <= BandCount(doc);
        for (int ssid = 0; ssid < kSsidsPerBand; ++ssid) {
            if (!present) names.emplace_back();
            else if (ssid == 0) names.push_back(ReadSetting(doc, "wlan.ssid", band));
            else names.push_back(ReadSetting(doc, "mssid.ssid", band, ssid));
        }
    }
    return names;
}

std::string BandMode(const TiXmlDocument& doc, int band) {
    if (band > BandCount(doc)) return kNoBand;
    return ApModeText(ReadSettingInt(doc, "wlan.apmode", band));
}

// "All Week" when every day is set, else the names of the days set; the bit
// set 0 for all week.
void PutDays(const BlockWriter& out, const TiXmlDocument& doc, int id) {
    std::string text;
    int32_t bits = 0;
    for (const Day& day : kDays) {
        // A day counts as set when its value is exactly "1"; a missing or different value leaves
        // it out.
        if (ReadSetting(doc, day.setting, id) != kOn) continue;
        bits |= day.bit;
        // The separator goes before each name but the first: Sunday and Monday give "Sun,Mon" and
        // bits 1 + 2 = 3.
        text += (text.empty() ? "" : kDaySeparator) + std::string(day.name);
    }
    // All seven days give the text "All Week" and the number 0, which HasDay turns back into every
    // day when the rule is written. A rule with no day set also gives 0, with an empty text.
    const bool allWeek = bits == 127;
    out.Text(offsetof(ScheduleRule, daysText), sizeof ScheduleRule::daysText, allWeek ? kAllWeek : text);
    out.Int(offsetof(ScheduleRule, days), allWeek ? 0 : bits);
}

void FillRule(ScheduleRule& rule, const TiXmlDocument& doc, int id, const std::vector<std::string>& names) {
    // Clears what the caller's array held. The table's fields go in next because the time frame
    // below reads allDay from the record itself.
    rule = ScheduleRule{};
    const BlockWriter out(&rule, sizeof rule);
    out.Int(offsetof(ScheduleRule, index), id);
    for (const auto& f : kRuleFields) PutTreeValue(out, f.field, ReadSetting(doc, f.setting, id));
    PutDays(out, doc, id);
    // A start of 08:00 and an end of 17:30 give "08:00-17:30"; an all-day rule gives "allday"
    // whatever times it holds.
    const std::string frame =
        rule.allDay ? kAllDay : ReadSetting(doc, "schedule.start", id) + "-" + ReadSetting(doc, "schedule.end", id);
    out.Text(offsetof(ScheduleRule, timeFrame), sizeof ScheduleRule::timeFrame, frame);
    // A rule with no stored wireless state is reported as off, not as the 0 that would mean on.
    out.Int(offsetof(ScheduleRule, wireless), ReadSettingInt(doc, "schedule.wireless", id, 0, kLibraryWirelessOff));
    // The fallback is -1 because 0 is a real SSID index, the primary SSID of band 1. An index out
    // of range is passed on as it is, with an empty name.
    const int ssid = ReadSettingInt(doc, "schedule.ssid", id, 0, -1);
    out.Int(offsetof(ScheduleRule, ssidIndex), ssid);
    out.Text(offsetof(ScheduleRule, ssidName), sizeof ScheduleRule::ssidName,
             IsSsidIndex(ssid) ? names[static_cast<size_t>(ssid)] : std::string());
    out.Int(offsetof(ScheduleRule, enabled), ReadSettingInt(doc, "schedule.itemenable", id));
}

// The days of a bit set, 0 for all week.
bool HasDay(int32_t bits, const Day& day) { return bits == 0 || (bits & day.bit) != 0; }

// The rule's own settings, the SSID and the days.
void WriteRule(Device& device, int id, int ssidIndex, const ScheduleRule& rule) {
    // Shared by adding and editing. The enabled and wireless states are left out on purpose of the
    // split: AppendRule sets them itself and ReplaceRule must not touch them.
    for (const auto& f : kRuleFields) WriteSetting(device, f.setting, TreeFieldValue(&rule, f.field), id);
    WriteSetting(device, "schedule.ssid", std::to_string(ssidIndex), id);
    // All seven days are written, so an edit also clears days: bits 3 give "1" for Sunday and
    // Monday and "0" for the other five, while bits 0 give "1" for all.
    for (const Day& day : kDays) WriteSetting(device, day.setting, HasDay(rule.days, day) ? "1" : "0", id);
}

// A new rule is enabled with its SSID's wireless on; Set State changes it.
int AppendRule(Device& device, int ssidIndex, const ScheduleRule& rule) {
    const std::vector<TiXmlElement*> rules = Rules(device.state);
    // The list is sorted, so its last rule has the highest id: after 1, 2, 3 the new rule is 4,
    // and the first rule of an empty table is 1.
    const int id = rules.empty() ? 1 : RuleId(rules.back()) + 1;
    WriteRule(device, id, ssidIndex, rule);
    WriteSetting(device, "schedule.itemenable", "1", id);
    WriteSetting(device, "schedule.wireless", std::to_string(kLibraryWirelessOn), id);
    return AP_OK;
}

// An edit keeps the rule's enabled state and wireless state.
int ReplaceRule(Device& device, int position, const ScheduleRule& rule) {
    // Positions count from 0 and ids from 1, so position 2 edits rule 3. This holds as long as the
    // ids run without gaps, which RemoveRule keeps up.
    const int id = position + 1;
    // A position with no rule is refused before any setting is written, so an edit cannot begin a
    // new rule.
    if (!FindPath(device.state.RootElement(), SettingPath("schedule.rule", id), false)) return AP_ERR_BAD_VALUE;
    WriteRule(device, id, rule.ssidIndex, rule);
    return AP_OK;
}

// Removes the SSID's rule; the rules after it move up one index.
int RemoveRule(Device& device, int ssidIndex) {
    const std::vector<TiXmlElement*> rules = Rules(device.state);
    // The rule is looked up by its SSID, not its position. If several rules name the SSID, the one
    // with the lowest id goes.
    auto it = std::find_if(rules.begin(), rules.end(), [&](const TiXmlElement* rule) {
        return ReadSettingInt(device.state, "schedule.ssid", RuleId(rule), 0, -1) == ssidIndex;
    });
    if (it == rules.end()) return AP_ERR_BAD_VALUE;
    // The id is read first because RemoveChild deletes the element.
    const int id = RuleId(*it);
    (*it)->Parent()->RemoveChild(*it);
    // The elements are collected afresh, since the earlier list still holds the deleted one.
    // Removing rule 2 of 1, 2, 3 turns 3 into 2.
    for (TiXmlElement* rule : SettingElements(device.state, kRules))
        if (RuleId(rule) > id) rule->SetAttribute(kIdAttribute, RuleId(rule) - 1);
    device.writes.push_back(SettingPath("schedule.rule", id) + "=(deleted)");
    return AP_OK;
}

int SetEnabledStates(Device& device, const std::vector<int32_t>& states) {
    // The states go by position: entry 0 belongs to rule 1. Entries beyond the last rule are
    // passed over, and rules beyond the last entry keep their state.
    for (size_t i = 0; i < states.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        if (FindPath(device.state.RootElement(), SettingPath("schedule.rule", id), false))
            WriteSetting(device, "schedule.itemenable", std::to_string(states[i]), id);
    }
    return AP_OK;
}

}  // namespace

AP_API int AP_CALL apAdvScheduleList(AP_HANDLE handle, int* enable, ScheduleListInfo* info) {
    Journal("apAdvScheduleList");
    Object* object = ScheduleObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    const TiXmlDocument& doc = object->fetched;
    if (enable) *enable = ReadSettingInt(doc, "schedule.enable");
    // A caller may ask for the switch alone by passing no list.
    if (!info) return AP_OK;
    const BlockWriter out(info, sizeof *info);
    out.Text(offsetof(ScheduleListInfo, band1Mode), sizeof info->band1Mode, BandMode(doc, 1));
    out.Text(offsetof(ScheduleListInfo, band2Mode), sizeof info->band2Mode, BandMode(doc, 2));
    const std::vector<std::string> names = SsidNames(doc);
    // Needs kScheduleSsidCount to be no larger than the two bands' names together, 2 *
    // kSsidsPerBand.
    for (int i = 0; i < kScheduleSsidCount; ++i)
        out.Text(offsetof(ScheduleListInfo, ssidNames) + i * sizeof info->ssidNames[0], sizeof info->ssidNames[0],
                 names[static_cast<size_t>(i)]);
    const std::vector<TiXmlElement*> rules = Rules(doc);
    int32_t filled = static_cast<int32_t>(rules.size());
    // Without a record array the call still fills the modes and names and reports how many rules
    // there are. With one, count is its capacity on entry: room for 2 of 5 rules fills and reports
    // 2.
    if (info->records) {
        if (info->count < filled) filled = info->count < 0 ? 0 : info->count;
        auto* records = static_cast<ScheduleRule*>(info->records);
        for (int32_t i = 0; i < filled; ++i) FillRule(records[i], doc, RuleId(rules[static_cast<size_t>(i)]), names);
    }
    info->count = filled;
    return AP_OK;
}

AP_API int AP_CALL apAdvScheduleAdd(AP_HANDLE handle, int ssidIndex, ScheduleRule rule) {
    Journal("apAdvScheduleAdd");
    Object* object = ScheduleObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // The SSID is tested at the call. The new rule's id is worked out when the action runs, so
    // several queued additions get ids one after another.
    if (!IsSsidIndex(ssidIndex)) return AP_ERR_BAD_VALUE;
    object->actions.push_back([ssidIndex, rule](Device& device) { return AppendRule(device, ssidIndex, rule); });
    return AP_OK;
}

AP_API int AP_CALL apAdvScheduleEdit(AP_HANDLE handle, ScheduleRule rule, int position) {
    Journal("apAdvScheduleEdit");
    Object* object = ScheduleObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // An edit takes the SSID from the record, so it can move the rule to another one; the position
    // says which rule is meant.
    if (!IsSsidIndex(rule.ssidIndex)) return AP_ERR_BAD_VALUE;
    object->actions.push_back([position, rule](Device& device) { return ReplaceRule(device, position, rule); });
    return AP_OK;
}

AP_API int AP_CALL apAdvScheduleDelete(AP_HANDLE handle, int ssidIndex) {
    Journal("apAdvScheduleDelete");
    Object* object = ScheduleObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // That the SSID has no rule shows when the action runs, not in this call's result.
    object->actions.push_back([ssidIndex](Device& device) { return RemoveRule(device, ssidIndex); });
    return AP_OK;
}

AP_API int AP_CALL apAdvScheduleSetState(AP_HANDLE handle, int enable, const ScheduleListInfo* info) {
    Journal("apAdvScheduleSetState");
    Object* object = ScheduleObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Tested before anything is staged, so a refused list leaves the object unchanged. A count of
    // 0 needs no record array.
    if (info && (info->count < 0 || (info->count > 0 && !info->records))) return AP_ERR_BAD_VALUE;
    StageSetting(*object, "schedule.enable", std::to_string(enable));
    if (!info) return AP_OK;
    std::vector<int32_t> states;
    const auto* records = static_cast<const ScheduleRule*>(info->records);
    // Just the enabled states are copied out, so the caller's records need not outlive the call,
    // and other changes in them are not written.
    for (int32_t i = 0; i < info->count; ++i) states.push_back(records[i].enabled);
    object->actions.push_back([states](Device& device) { return SetEnabledStates(device, states); });
    return AP_OK;
}
