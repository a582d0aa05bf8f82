// The settings of an emulated device: each object family's field, named once
// with its place in the device's configuration tree and its value form.
#pragma once

#include <string>
#include <vector>

#include "Codes.h"
#include "Internal.h"

namespace aphelp {

struct Setting {
    const char* name;  // "family.field": what the families call it
    // Its place in the tree. Each "%d" takes a number, in order: the band's
    // interface id (1: 2.4 GHz, 2: 5 GHz), then an entry's index.
    const char* path;
    const ValueCodes* codes;  // null: the value as it stands
    // A fact of the device rather than configuration: a configuration file
    // the device loads leaves it as it is.
    bool status;
};

// The table (SettingsTable.cpp).
extern const Setting kSettings[];
extern const size_t kSettingCount;

// The row of the name; null for a name the table does not know.
const Setting* FindSetting(const std::string& name);
// The setting's path with its numbers filled in; empty for an unknown name.
std::string SettingPath(const char* name, int first = 0, int second = 0);

// The value in the library's form (empty when missing).
std::string ReadSetting(const TiXmlDocument& doc, const char* name, int first = 0, int second = 0);
int ReadSettingInt(const TiXmlDocument& doc, const char* name, int first = 0, int second = 0, int fallback = 0);
// What the object's last get request fetched.
std::string FetchedSetting(const Object& object, const char* name, int first = 0, int second = 0);
// Writes a library value into the device's tree and its write journal.
void WriteSetting(Device& device, const char* name, const std::string& value, int first = 0, int second = 0);
// Stages a library value for the object's next set request.
void StageSetting(Object& object, const char* name, const std::string& value, int first = 0, int second = 0);

// The elements of a repeated setting ("monitor/station"), in document order.
std::vector<TiXmlElement*> SettingElements(const TiXmlDocument& doc, const char* name, int first = 0,
                                           int second = 0);

// The device takes a configuration as its state; what the table marks as the
// device's own facts stays as it was.
void AdoptConfiguration(Device& device, const TiXmlDocument& config);

}  // namespace aphelp
