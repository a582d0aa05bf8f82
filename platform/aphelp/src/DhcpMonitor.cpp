// The DHCP monitor (kind 5): the server's dynamic and static leases as its
// last refresh fetched them, handed out with two counts.
#include "Blocks.h"

namespace aphelp {

namespace {

const TreeField kDynamicLeaseFields[] = {
    {4, 1024, "name"}, {1028, 20, "mac"}, {1048, 20, "ip"}, {1068, 2092 - 1068, "time"},
};
const TreeField kStaticLeaseFields[] = {{4, 1024, "name"}, {1028, 20, "mac"}, {1048, 20, "ip"}};

const RecordList kDynamicLeases = {"dhcp.leases.dynamic", 2092, kDynamicLeaseFields,
                                   sizeof kDynamicLeaseFields / sizeof kDynamicLeaseFields[0]};
const RecordList kStaticLeases = {"dhcp.leases.static", 1068, kStaticLeaseFields,
                                  sizeof kStaticLeaseFields / sizeof kStaticLeaseFields[0]};

}  // namespace

int QueryDhcpLeases(const TiXmlDocument& fetched, void* query) {
    return QueryTwoRecordLists(fetched, kDynamicLeases, kStaticLeases, query);
}

}  // namespace aphelp
