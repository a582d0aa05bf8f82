// The QoS object: the switch and the two priority classifiers, and the table
// of 64 rule slots, used slots first.
#include "Blocks.h"

#include <cstdlib>

using namespace aphelp;

namespace {

// Slot indexes run from 1 to kSlots, so 0 is never listed and WriteRule will not create it.
const int kSlots = 64;
// This value and the next are the choices of apAdvQosRuleEdit's what: 0 writes the full rule, 1
// just its enabled field.
const int kEditRule = 0;
const int kEditEnabledState = 1;
const char kRules[] = "qos.rules";
const char kRule[] = "qos.rule";
const char kIndexAttribute[] = "index";

// The children of a rule's element.
const TreeField kRuleFields[] = {
    {offsetof(QoSRule, enabled), 0, "enable"},
    {offsetof(QoSRule, name), sizeof QoSRule::name, "name"},
    {offsetof(QoSRule, priority), 0, "priority"},
    {offsetof(QoSRule, protocol), 0, "protocol"},
    {offsetof(QoSRule, protocolKind), 0, "kind"},
    {offsetof(QoSRule, host1First), sizeof QoSRule::host1First, "h1first"},
    {offsetof(QoSRule, host1Last), sizeof QoSRule::host1Last, "h1last"},
    {offsetof(QoSRule, host1Count), 0, "h1count"},
    {offsetof(QoSRule, host1FirstPort), 0, "h1firstport"},
    {offsetof(QoSRule, host1LastPort), 0, "h1lastport"},
    {offsetof(QoSRule, host1PortCount), 0, "h1portcount"},
    {offsetof(QoSRule, host2First), sizeof QoSRule::host2First, "h2first"},
    {offsetof(QoSRule, host2Last), sizeof QoSRule::host2Last, "h2last"},
    {offsetof(QoSRule, host2Count), 0, "h2count"},
    {offsetof(QoSRule, host2FirstPort), 0, "h2firstport"},
    {offsetof(QoSRule, host2LastPort), 0, "h2lastport"},
    {offsetof(QoSRule, host2PortCount), 0, "h2portcount"},
};
// WriteEnabledState writes through this reference, so the enable row has to stay first in
// kRuleFields; another row in its place would be written instead.
const TreeField& kEnabledField = kRuleFields[0];

// Gives null both for a handle the lookup does not find and for an object of another family, so
// the exported calls answer AP_ERR_BAD_HANDLE to either.
Object* QosObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::Qos ? object : nullptr;
}

// A null out pointer means the caller does not want that value, and it is skipped.
void SetInt(int* out, const Object& object, const char* name) {
    if (out) *out = ReadSettingInt(object.fetched, name);
}

// The const_cast is there because the tree search works on non-const elements. The false asks for
// a lookup that adds nothing, so null stands for an unused slot or a document with no root.
TiXmlElement* RuleElement(const TiXmlDocument& doc, int index) {
    TiXmlElement* root = const_cast<TiXmlDocument&>(doc).RootElement();
    return root ? FindPath(root, SettingPath(kRule, index), false) : nullptr;
}

// The slots the device lists, in index order: all 64 (null for an unused
// one), or the used ones alone.
std::vector<std::pair<int, const TiXmlElement*>> ListedSlots(const TiXmlDocument& doc) {
    // With rules in slots 1 to 3, the value 1 gives three pairs; another value, or none, gives 64
    // pairs with null for slots 4 to 64.
    const bool usedOnly = ReadSettingInt(doc, "qos.usedonly") == 1;
    std::vector<std::pair<int, const TiXmlElement*>> slots;
    for (int index = 1; index <= kSlots; ++index) {
        const TiXmlElement* rule = RuleElement(doc, index);
        if (rule || !usedOnly) slots.emplace_back(index, rule);
    }
    return slots;
}

// The record is reset before it is filled, so nothing the caller left in it survives, and an
// unused slot comes back with its index alone.
void FillRule(QoSRule& out, int index, const TiXmlElement* rule) {
    out = QoSRule{};
    BlockWriter writer(&out, sizeof out);
    writer.Int(offsetof(QoSRule, index), index);
    if (!rule) return;
    for (const TreeField& field : kRuleFields)
        PutTreeValue(writer, field, ElementText(rule->FirstChildElement(field.name)));
}

// Counts up to the first gap: with slots 1 and 2 used it gives 3. When all are used it gives 65,
// which the range test in WriteRule refuses.
int FirstFreeSlot(const TiXmlDocument& doc) {
    int index = 1;
    while (index <= kSlots && RuleElement(doc, index)) ++index;
    return index;
}

// Changes the tree and the write journal together, so the two agree on each field. The field's
// element is added if the rule does not have it yet.
void WriteField(Device& device, TiXmlElement* rule, int index, const TreeField& field, const std::string& value) {
    SetElementText(FindPath(rule, field.name, true), value);
    device.writes.push_back(SettingPath(kRule, index) + "/" + field.name + "=" + value);
}

// The rule takes its slot: a used one, or the first free one.
int WriteRule(Device& device, const QoSRule& rule) {
    TiXmlElement* element = RuleElement(device.state, rule.index);
    if (!element) {
        // A new rule may go nowhere but directly after the used run: with slots 1 to 3 used, index
        // 4 is accepted and 5 refused. The test comes before the element is created, so a refused
        // rule leaves the tree as it was.
        if (rule.index < 1 || rule.index > kSlots || rule.index != FirstFreeSlot(device.state))
            return AP_ERR_BAD_VALUE;
        element = FindPath(device.state.RootElement(), SettingPath(kRule, rule.index), true);
    }
    // Every field of the table is overwritten, so an edit needs a complete record, not just the
    // changed members.
    for (const TreeField& field : kRuleFields)
        WriteField(device, element, rule.index, field, TreeFieldValue(&rule, field));
    return AP_OK;
}

// Takes just the index and the enabled member from the record; unlike WriteRule it never creates a
// slot.
int WriteEnabledState(Device& device, const QoSRule& rule) {
    TiXmlElement* element = RuleElement(device.state, rule.index);
    if (!element) return AP_ERR_BAD_VALUE;
    WriteField(device, element, rule.index, kEnabledField, TreeFieldValue(&rule, kEnabledField));
    return AP_OK;
}

// Frees the slot; the rules after it move up one index.
int RemoveRule(Device& device, int index) {
    TiXmlElement* element = RuleElement(device.state, index);
    if (!element) return AP_ERR_BAD_VALUE;
    // RemoveChild deletes the element, so the pointer is dead after this line. It goes before the
    // renumbering so that its index is free when the next rule moves into it.
    element->Parent()->RemoveChild(element);
    for (TiXmlElement* rule : SettingElements(device.state, kRules)) {
        const char* attribute = rule->Attribute(kIndexAttribute);
        const int at = attribute ? std::atoi(attribute) : 0;
        // Deleting slot 2 of 1, 2, 3, 4 turns 3 into 2 and 4 into 3. This keeps the used slots
        // free of gaps, which FirstFreeSlot and the index test in WriteRule build on.
        if (at > index) rule->SetAttribute(kIndexAttribute, at - 1);
    }
    device.writes.push_back(SettingPath(kRule, index) + "=(deleted)");
    return AP_OK;
}

}  // namespace

AP_API int AP_CALL apAdvQosParaGet(AP_HANDLE handle, int* enable, int* http, int* automatic, int* mode) {
    Journal("apAdvQosParaGet");
    Object* object = QosObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    SetInt(enable, *object, "qos.enable");
    SetInt(http, *object, "qos.http");
    SetInt(automatic, *object, "qos.automatic");
    // The mode handed out is one above the stored one for band 1: a stored 0 becomes 1, and so
    // does a missing value.
    if (mode) *mode = ReadSettingInt(object->fetched, "wlan.apmode", 1) + 1;
    return AP_OK;
}

AP_API int AP_CALL apAdvQosParaSet(AP_HANDLE handle, int enable, int http, int automatic) {
    Journal("apAdvQosParaSet");
    Object* object = QosObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    StageSetting(*object, "qos.enable", std::to_string(enable));
    StageSetting(*object, "qos.http", std::to_string(http));
    StageSetting(*object, "qos.automatic", std::to_string(automatic));
    return AP_OK;
}

// The query starts with a 32-bit count, followed directly by the pointer to the caller's records.
// The count is read as the capacity and written back as the result.
AP_API int AP_CALL apAdvQosListGet(AP_HANDLE handle, void* query) {
    Journal("apAdvQosListGet");
    Object* object = QosObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!query) return AP_ERR_BAD_VALUE;
    int32_t count = 0;
    QoSRule* rules = nullptr;
    // Both members are copied bytewise because the pointer sits at offset 4, which is not aligned
    // for a 64-bit pointer.
    std::memcpy(&count, query, sizeof count);
    std::memcpy(&rules, static_cast<char*>(query) + sizeof count, sizeof rules);
    const auto slots = ListedSlots(object->fetched);
    int32_t filled = static_cast<int32_t>(slots.size());
    // A null record pointer asks for the number of slots alone, so a caller can size its array
    // first. With records, a capacity of 10 for 64 slots fills 10 and reports 10; a negative
    // capacity fills none.
    if (rules) {
        if (count < filled) filled = count < 0 ? 0 : count;
        for (int32_t i = 0; i < filled; ++i) FillRule(rules[i], slots[i].first, slots[i].second);
    }
    std::memcpy(query, &filled, sizeof filled);
    return AP_OK;
}

AP_API int AP_CALL apAdvQosRuleEdit(AP_HANDLE handle, QoSRule rule, int what) {
    Journal("apAdvQosRuleEdit");
    Object* object = QosObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // The edit is queued with its own copy of the rule. The index is tested when the action runs
    // on the device, so AP_OK here means queued, not written.
    if (what == kEditRule) {
        object->actions.push_back([rule](Device& device) { return WriteRule(device, rule); });
    } else if (what == kEditEnabledState) {
        object->actions.push_back([rule](Device& device) { return WriteEnabledState(device, rule); });
    } else {
        return AP_ERR_BAD_VALUE;
    }
    return AP_OK;
}

AP_API int AP_CALL apAdvQosRuleDel(AP_HANDLE handle, int index) {
    Journal("apAdvQosRuleDel");
    Object* object = QosObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // As with an edit, an unused index is found out when the action runs, against the rules as
    // they stand by then.
    object->actions.push_back([index](Device& device) { return RemoveRule(device, index); });
    return AP_OK;
}
