// The AP Array object: the function's state, role, name and password, the
// synchronised parameters and the bands' AP modes; and the AP array scan
// (monitor kind 6) with the arrays and members it finds.
#include <algorithm>
#include <cstdlib>

#include "Blocks.h"
#include "Codes.h"

using namespace aphelp;

namespace {

// Callers' arrays must hold at least this many ints, since both the reading and the writing loop
// run on this count without any other length.
const int kParamCount = 33;
const size_t kTextSize = 256;
const int kDefaultScanAllowed = 1;

Object* ApArrayObject(AP_HANDLE handle) {
    Object* object = LookupObject(handle);
    return object && object->family == Family::ApArray ? object : nullptr;
}

// Null buffers are skipped; others must have room for 256 bytes.
void CopyText(const std::string& text, char* buffer) {
    if (buffer) BlockWriter(buffer, kTextSize).Text(0, kTextSize, text);
}

// Puts a comma before each value but the first, so there is no trailing comma and ReadParams gets
// back the same 33 numbers.
std::string ParamsText(const int* values) {
    std::string text;
    for (int i = 0; i < kParamCount; ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

// The comma-separated values into the 33 ints; missing ones are 0.
void ReadParams(const std::string& text, int* values) {
    // Zeroed first because the loop stops early on a short text.
    std::fill(values, values + kParamCount, 0);
    size_t at = 0;
    // An empty item reads as 0 and keeps its place: "3,,7" gives 3, 0, 7 and then zeros. The test
    // on at also keeps substr from throwing once the last item has moved it past the end. Items
    // after the 33rd are ignored.
    for (int i = 0; i < kParamCount && at <= text.size(); ++i) {
        const size_t comma = std::min(text.find(',', at), text.size());
        values[i] = std::atoi(text.substr(at, comma - at).c_str());
        at = comma + 1;
    }
}

// The scan's records.
const TreeField kArrayFields[] = {
    {4, 1024, "name"},    {1028, 20, "masterip"}, {1048, 20, "mac"},  {1068, 0, "masters"},
    {1072, 0, "backups"}, {1076, 0, "slaves"},    {1080, 0, "total"},
};
// Each field starts where the one before ends: 8 + 20 = 28, 28 + 20 = 48. A width of 0 goes with a
// field that takes four bytes, as role does from 4 to 8.
const TreeField kMemberFields[] = {{4, 0, "role"}, {8, 20, "ip"}, {28, 20, "mac"}, {48, 1024, "location"}};

// The record size is the end of the last field, here 1080 + 4 = 1084, and must be changed by hand
// with the table. The number of fields follows from sizeof.
const RecordList kArrays = {"aparray.scan.arrays", 1084, kArrayFields, sizeof kArrayFields / sizeof kArrayFields[0]};
const RecordList kMembers = {"aparray.scan.members", 1072, kMemberFields,
                             sizeof kMemberFields / sizeof kMemberFields[0]};

}  // namespace

namespace aphelp {

int QueryApArrayScan(const TiXmlDocument& fetched, void* query) {
    return QueryTwoRecordLists(fetched, kArrays, kMembers, query);
}

}  // namespace aphelp

AP_API int AP_CALL apAdvAPArrayGet(AP_HANDLE handle, int* enable, int* role, int* scanAllowed, char* name256,
                                   char* password256, int* limitAdmin, int* reserved, char* version256) {
    Journal("apAdvAPArrayGet");
    Object* object = ApArrayObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // State and role are kept in the tree under its own codes and translated to the library's
    // numbers; the setter translates the other way.
    if (enable) *enable = LibraryNumber(kApArrayStateCodes, FetchedSetting(*object, "aparray.state"));
    if (role) *role = LibraryNumber(kApArrayRoleCodes, FetchedSetting(*object, "aparray.role"));
    if (scanAllowed) *scanAllowed = ReadSettingInt(object->fetched, "aparray.scanallowed", 0, 0, kDefaultScanAllowed);
    CopyText(FetchedSetting(*object, "aparray.name"), name256);
    CopyText(FetchedSetting(*object, "aparray.password"), password256);
    // Compares addresses, not contents: the result is 1 unless the lookup yields the very object
    // NoLimitRelation returns. Returning a copy from either function would break the test.
    if (limitAdmin)
        *limitAdmin = &RelationOfText(FetchedSetting(*object, "limitadmin.relation")) != &NoLimitRelation();
    if (reserved) *reserved = 0;
    CopyText(FetchedSetting(*object, "aparray.version"), version256);
    return AP_OK;
}

AP_API int AP_CALL apAdvAPArrayParamatersGet(AP_HANDLE handle, int* values33) {
    Journal("apAdvAPArrayParamatersGet");
    Object* object = ApArrayObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!values33) return AP_ERR_BAD_VALUE;
    ReadParams(FetchedSetting(*object, "aparray.syncparams"), values33);
    return AP_OK;
}

AP_API int AP_CALL apAdvAPArrayParamatersSet(AP_HANDLE handle, const int* values33) {
    Journal("apAdvAPArrayParamatersSet");
    Object* object = ApArrayObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    if (!values33) return AP_ERR_BAD_VALUE;
    // All values share one setting, so changing a single parameter means reading the whole array,
    // editing it and passing it back.
    StageSetting(*object, "aparray.syncparams", ParamsText(values33));
    return AP_OK;
}

AP_API int AP_CALL apAdvAPArrayApModeGet(AP_HANDLE handle, int band, int* mode) {
    Journal("apAdvAPArrayApModeGet");
    Object* object = ApArrayObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // Band 2 on a device with one band is not an error: the mode is then 0 and the call succeeds.
    // Only numbers other than 1 and 2 are refused.
    if ((band != 1 && band != 2) || !mode) return AP_ERR_BAD_VALUE;
    *mode = band > BandCount(object->fetched) ? 0 : ReadSettingInt(object->fetched, "wlan.apmode", band);
    return AP_OK;
}

// Switching the function on switches both limits of the Limit Administrator off.
AP_API int AP_CALL apAdvAPArraySet(AP_HANDLE handle, int enable, int role, const char* name, const char* password) {
    Journal("apAdvAPArraySet");
    Object* object = ApArrayObject(handle);
    if (!object) return AP_ERR_BAD_HANDLE;
    // A role that TreeValue hands back unchanged is taken as unknown and refused. A role code
    // whose tree value equalled its number would therefore be refused too.
    const std::string roleNumber = std::to_string(role);
    if (!name || !password || (enable != 0 && enable != 1) || TreeValue(kApArrayRoleCodes, roleNumber) == roleNumber)
        return AP_ERR_BAD_VALUE;
    StageSetting(*object, "aparray.state", TreeValue(kApArrayStateCodes, std::to_string(enable)));
    StageSetting(*object, "aparray.role", TreeValue(kApArrayRoleCodes, roleNumber));
    StageSetting(*object, "aparray.name", name);
    StageSecret(*object, SettingPath("aparray.password"), password);
    // Switching off leaves the relation as it is, so limits dropped by an earlier switch-on do not
    // come back.
    if (enable) StageSetting(*object, "limitadmin.relation", NoLimitRelation().text);
    return AP_OK;
}
