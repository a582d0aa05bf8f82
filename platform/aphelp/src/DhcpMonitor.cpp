// The DHCP monitor (kind 5): the server's dynamic and static leases as its
// last refresh fetched them, handed out with two counts.
#include <cstdlib>

#include "Blocks.h"

namespace aphelp {

namespace {

struct LeaseList {
    const char* setting;  // the repeated element of the list
    size_t recordSize;
    const TreeField* fields;  // children of the element
    size_t fieldCount;
    size_t countOffset;    // in the query
    size_t pointerOffset;  // in the query
};

const TreeField kDynamicLeaseFields[] = {
    {4, 1024, "name"}, {1028, 20, "mac"}, {1048, 20, "ip"}, {1068, 2092 - 1068, "time"},
};
const TreeField kStaticLeaseFields[] = {{4, 1024, "name"}, {1028, 20, "mac"}, {1048, 20, "ip"}};

const LeaseList kLeaseLists[] = {
    {"dhcp.leases.dynamic", 2092, kDynamicLeaseFields, sizeof kDynamicLeaseFields / sizeof kDynamicLeaseFields[0],
     0, 8},
    {"dhcp.leases.static", 1068, kStaticLeaseFields, sizeof kStaticLeaseFields / sizeof kStaticLeaseFields[0], 4,
     8 + sizeof(void*)},
};

// One list of the query: a null pointer gets the count, an array at most its
// count of records.
void QueryList(const TiXmlDocument& fetched, const LeaseList& list, char* query) {
    int32_t count = 0;
    char* records = nullptr;
    std::memcpy(&count, query + list.countOffset, sizeof count);
    std::memcpy(&records, query + list.pointerOffset, sizeof records);
    const std::vector<TiXmlElement*> leases = SettingElements(fetched, list.setting);
    int32_t filled = static_cast<int32_t>(leases.size());
    if (records) {
        if (count < filled) filled = count < 0 ? 0 : count;
        for (int32_t i = 0; i < filled; ++i) {
            BlockWriter out(records + i * list.recordSize, list.recordSize);
            const char* index = leases[i]->Attribute("index");
            out.Int(0, index ? std::atoi(index) : 0);
            for (size_t f = 0; f < list.fieldCount; ++f)
                PutTreeValue(out, list.fields[f], ElementText(leases[i]->FirstChildElement(list.fields[f].name)));
        }
    }
    std::memcpy(query + list.countOffset, &filled, sizeof filled);
}

}  // namespace

int QueryDhcpLeases(const TiXmlDocument& fetched, void* query) {
    for (const LeaseList& list : kLeaseLists) QueryList(fetched, list, static_cast<char*>(query));
    return AP_OK;
}

}  // namespace aphelp
