// The PC's interfaces, the gateway adapter and the choice of the local
// address for a device, with lists that the tests choose.
#include "NetFakes.h"

#include "HostSettings.h"
#include "NetInterface.h"
#include "PluginHost.h"
#include "ZRX4410App.h"

namespace {

using namespace net_fakes;

// Checks the choice of the PC's own address from the bottom up: the interface records, the address
// picked from the gateway adapter, the selection for one device, and the fallback used when no
// device is involved. The fakes are local objects holding the lists of one test, so each has to be
// built before the call it feeds and to live past the checks that read its counters. The selection
// tests combine interfaces, adapters and echo answers, because a device outside the interfaces'
// networks leads on to the gateway adapter and a probe. One test reads the real system list
// instead.
const ULONG kUp = 0x01, kBroadcast = 0x02, kLoopback = 0x04, kPointToPoint = 0x08, kMulticast = 0x10;

TEST(NetInterfaceTest, FillsOneRecordPerInterface) {
    FakeInterfaces pc({{"127.0.0.1", "255.0.0.0", kUp | kLoopback},
                       {"192.168.0.10", "255.255.255.0", kUp | kBroadcast | kMulticast},
                       {"10.1.2.3", "255.255.0.0", kPointToPoint}});
    KvNetInterface records[kMaxNetInterfaces] = {};
    // ASSERT ends the test on a wrong count, so the loop below does not compare records that were
    // not filled.
    ASSERT_EQ(KvGetNetInterfaceInfo(records), 3);
    struct Expected {
        const char *address, *broadcast, *network, *mask;
        bool up, broadcastFlag, loopback, pointToPoint, multicast;
    };
    const Expected expected[] = {
        {"127.0.0.1", "127.255.255.255", "127.0.0.0", "255.0.0.0", true, false, true, false, false},
        {"192.168.0.10", "192.168.0.255", "192.168.0.0", "255.255.255.0", true, true, false, false, true},
        {"10.1.2.3", "10.1.255.255", "10.1.0.0", "255.255.0.0", false, false, false, true, false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].m_strAddress, expected[i].address);
        EXPECT_EQ(records[i].m_strBroadcast, expected[i].broadcast);
        EXPECT_EQ(records[i].m_strNetwork, expected[i].network);
        EXPECT_EQ(records[i].m_strNetmask, expected[i].mask);
        EXPECT_EQ(records[i].m_bUp, expected[i].up);
        EXPECT_EQ(records[i].m_bBroadcast, expected[i].broadcastFlag);
        EXPECT_EQ(records[i].m_bLoopback, expected[i].loopback);
        EXPECT_EQ(records[i].m_bPointToPoint, expected[i].pointToPoint);
        EXPECT_EQ(records[i].m_bMulticast, expected[i].multicast);
    }
    EXPECT_EQ(records[3].m_strAddress, "") << "records past the count are untouched";
}

// Twelve interfaces meet an array of kMaxNetInterfaces records. The result is capped at 10, so a
// caller can use it directly as the loop bound for its array.
TEST(NetInterfaceTest, MoreThanTenGiveTheFirstTen) {
    // All texts are stored before the first c_str() is taken below. Growing this vector can move
    // the strings, which would leave earlier pointers dangling.
    std::vector<std::string> addresses;
    for (int i = 1; i <= 12; ++i) addresses.push_back("10.0.0." + std::to_string(i));
    std::vector<Interface> list;
    for (const std::string& a : addresses) list.push_back({a.c_str(), "255.255.255.0", kUp});
    FakeInterfaces pc(list);
    KvNetInterface records[kMaxNetInterfaces] = {};
    ASSERT_EQ(KvGetNetInterfaceInfo(records), 10);
    EXPECT_EQ(records[0].m_strAddress, "10.0.0.1");
    EXPECT_EQ(records[9].m_strAddress, "10.0.0.10");
}

TEST(NetInterfaceTest, SocketsErrorGivesZeroAndLeavesTheRecords) {
    FakeInterfaces pc({{"10.0.0.5", "255.0.0.0", kUp}}, true);
    KvNetInterface records[kMaxNetInterfaces] = {};
    // A marker text tells an untouched record from one that was cleared; an empty record could not
    // show the difference.
    records[0].m_strAddress = "kept";
    EXPECT_EQ(KvGetNetInterfaceInfo(records), 0);
    EXPECT_EQ(records[0].m_strAddress, "kept");
}

// No fake is installed here, so the result depends on the machine. The checks are therefore
// limited to a count above zero and to texts from which sscanf can read four numbers.
TEST(NetInterfaceTest, SystemListHasDottedAddresses) {
    KvNetInterface records[kMaxNetInterfaces] = {};
    int count = KvGetNetInterfaceInfo(records);
    ASSERT_GT(count, 0) << "the system lists at least one interface";
    for (int i = 0; i < count; ++i) {
        unsigned a, b, c, d;
        EXPECT_EQ(std::sscanf(records[i].m_strAddress, "%u.%u.%u.%u", &a, &b, &c, &d), 4)
            << records[i].m_strAddress.GetString();
        EXPECT_EQ(std::sscanf(records[i].m_strNetmask, "%u.%u.%u.%u", &a, &b, &c, &d), 4);
    }
}

struct GatewayCase {
    const char* name;
    // Each adapter is given as its kind, its address and mask pairs, and its gateway.
    std::vector<Adapter> adapters;
    const char* expected;
};

const UINT kEthernet = MIB_IF_TYPE_ETHERNET;
const UINT kOther = MIB_IF_TYPE_PPP;

class GatewayAdapterTest : public ::testing::TestWithParam<GatewayCase> {};

TEST_P(GatewayAdapterTest, PicksTheAddressOnTheGatewaysNetwork) {
    FakeAdapters pc(GetParam().adapters);
    EXPECT_EQ(FindAdapterAddressForGateway(), GetParam().expected);
    // Guards the index on the next line, which would be undefined if the adapter list had not been
    // asked for.
    ASSERT_FALSE(pc.offeredSizes.empty());
    EXPECT_EQ(pc.offeredSizes[0], 640u) << "the first call offers 640 bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GatewayAdapterTest,
    ::testing::Values(
        GatewayCase{"FirstAddressOnTheGatewaysNetwork",
                    {{kEthernet, {{"192.168.1.20", "255.255.255.0"}}, "192.168.1.1"}},
                    "192.168.1.20"},
        GatewayCase{"FurtherAddressOnTheGatewaysNetwork",
                    {{kEthernet,
                      {{"10.0.0.5", "255.0.0.0"}, {"172.16.0.9", "255.255.0.0"}, {"192.168.1.20", "255.255.255.0"}},
                      "192.168.1.1"}},
                    "192.168.1.20"},
        GatewayCase{"OtherKindsAreSkipped",
                    {{kOther, {{"10.8.0.2", "255.255.255.0"}}, "10.8.0.1"},
                     {kEthernet, {{"192.168.1.20", "255.255.255.0"}}, "192.168.1.1"}},
                    "192.168.1.20"},
        GatewayCase{"AdapterWithoutGatewayGivesWayToTheNext",
                    {{kEthernet, {{"10.0.0.5", "255.0.0.0"}}, "0.0.0.0"},
                     {kEthernet, {{"192.168.1.20", "255.255.255.0"}}, "192.168.1.1"}},
                    "192.168.1.20"},
        GatewayCase{"NoResultGivesTheLastEthernetFirstAddress",
                    {{kEthernet, {{"10.0.0.5", "255.0.0.0"}}, ""},
                     {kEthernet, {{"172.16.0.9", "255.255.0.0"}}, "192.168.9.1"},
                     {kOther, {{"10.8.0.2", "255.255.255.0"}}, "10.8.0.1"}},
                    "172.16.0.9"},
        GatewayCase{"NoEthernetAdapter", {{kOther, {{"10.8.0.2", "255.255.255.0"}}, "10.8.0.1"}}, ""},
        GatewayCase{"NoAdapters", {}, ""}),
    [](const ::testing::TestParamInfo<GatewayCase>& info) { return std::string(info.param.name); });

// Two records do not fit in 640 bytes, so the first call fails and reports the size needed.
// Exactly one more call follows, with room for both records, and the match is found in the second
// one.
TEST(GatewayAdapterListTest, AListLargerThan640BytesIsReadWithTheSizeAskedFor) {
    FakeAdapters pc({{kEthernet, {{"10.0.0.5", "255.0.0.0"}}, ""},
                     {kEthernet, {{"192.168.1.20", "255.255.255.0"}}, "192.168.1.1"}});
    EXPECT_EQ(FindAdapterAddressForGateway(), "192.168.1.20");
    ASSERT_EQ(pc.offeredSizes.size(), 2u);
    EXPECT_EQ(pc.offeredSizes[1], 2 * sizeof(IP_ADAPTER_INFO));
}

// A PC with 10.0.0.5/8 and 192.168.0.10/24 and the gateway adapter
// 10.0.0.5; an echo socket that answers as each case says.
struct SelectCase {
    const char* name;
    const char* deviceAddress;
    const char* deviceMask;
    // Answers are used up in order, one per echo. Echoes beyond the end of the list stay
    // unanswered, so an empty list is a silent device.
    std::vector<EchoAnswer> answers;
    bool selected;
    // Holds "unchanged" where no address is selected, because the output text must then keep its
    // earlier value.
    const char* result;
    size_t echoes;
};

class SelectLocalAddressTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectLocalAddressTest, ChoosesByNetworkThenByEcho) {
    const SelectCase& c = GetParam();
    FakeInterfaces interfaces({{"10.0.0.5", "255.0.0.0", kUp}, {"192.168.0.10", "255.255.255.0", kUp}});
    FakeAdapters adapters({{kEthernet, {{"10.0.0.5", "255.0.0.0"}}, "10.0.0.1"}});
    FakeEchoSocket echo(c.answers);
    CString result("unchanged");
    EXPECT_EQ(SelectLocalAddress(result, c.deviceAddress, c.deviceMask), c.selected);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(echo.sent.size(), c.echoes);
    for (const in_addr& target : echo.targets) EXPECT_EQ(target.s_addr, Address(c.deviceAddress).s_addr);
}

// One reply among three echoes is enough, and a reply does not cut the probe short: three requests
// go out even when the first is answered. The last case has a reply waiting, so its count of zero
// shows that an empty address ends the selection before any probe.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectLocalAddressTest,
    ::testing::Values(
        SelectCase{"InterfaceOnTheDevicesSubnetWithoutEcho", "192.168.0.50", "255.255.255.0", {}, true,
                   "192.168.0.10", 0},
        SelectCase{"GatewayAdapterWhenTheDeviceAnswers", "127.0.0.50", "255.255.255.0", {kReply}, true,
                   "10.0.0.5", 3},
        SelectCase{"ThirdEchoLostStillReachable", "127.0.0.50", "255.255.255.0", {kReply, kReply, kSilence},
                   true, "10.0.0.5", 3},
        SelectCase{"SilentDeviceGivesNoAddress", "127.0.0.50", "255.255.255.0", {}, false, "unchanged", 3},
        SelectCase{"EmptyDeviceAddressIsNotProbed", "", "", {kReply}, false, "unchanged", 0}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST(SelectLocalAddressForCurrentDeviceTest, UsesTheStoredDeviceAddress) {
    FakeInterfaces interfaces({{"10.0.0.5", "255.0.0.0", kUp}, {"192.168.0.10", "255.255.255.0", kUp}});
    FakeAdapters adapters({});
    FakeEchoSocket echo({});
    g_strDeviceIpAddress = "10.20.30.40";
    g_strDeviceNetmask = "255.0.0.0";
    CString result;
    EXPECT_TRUE(SelectLocalAddressForCurrentDevice(result));
    EXPECT_EQ(result, "10.0.0.5");
    // Emptying both globals recreates the state before a device is known, and also keeps these
    // values from reaching later tests.
    g_strDeviceIpAddress.Empty();
    g_strDeviceNetmask.Empty();
    result = "unchanged";
    EXPECT_FALSE(SelectLocalAddressForCurrentDevice(result)) << "before the first Home read";
    EXPECT_EQ(result, "unchanged");
    EXPECT_TRUE(echo.sent.empty());
}

TEST(SelectLocalAddressEdgeTest, GatewayAdapterOfNoAddressGivesFalse) {
    FakeInterfaces interfaces({{"10.0.0.5", "255.0.0.0", kUp}});
    FakeAdapters adapters({{kEthernet, {{"0.0.0.0", "0.0.0.0"}}, ""}});
    FakeEchoSocket echo({kReply});
    CString result("unchanged");
    EXPECT_FALSE(SelectLocalAddress(result, "127.0.0.50", "255.255.255.0"));
    EXPECT_EQ(result, "unchanged");
}

// Points the application at a registry key of its own, so that settings stored on the PC cannot
// decide the result.
class GetLocalAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test processes that run at the same time.
        root = "Software\\ZrxTests\\Local" + std::to_string(GetCurrentProcessId());
        // A key left by an earlier run with the same process id would otherwise supply a stored
        // address.
        host::DeleteHostKey(root);
        theApp.m_strRegistryRoot = root.c_str();
    }
    void TearDown() override { host::DeleteHostKey(root); }
    std::string root;
};

// With nothing stored, the first interface in list order wins. Once RemoteFtpIpAddress is written,
// that text is returned instead.
TEST_F(GetLocalAddressTest, RemoteFtpAddressFirstThenTheFirstInterface) {
    FakeInterfaces interfaces({{"192.168.0.10", "255.255.255.0", kUp}, {"10.0.0.5", "255.0.0.0", kUp}});
    EXPECT_EQ(GetLocalAddress(), "192.168.0.10");
    host::WriteHostText(root, "RemoteFtpIpAddress", "127.0.0.8");
    // The count is taken after the first call, which did read the interfaces, so any further read
    // would show as a difference.
    int reads = interfaces.reads;
    EXPECT_EQ(GetLocalAddress(), "127.0.0.8");
    EXPECT_EQ(interfaces.reads, reads) << "the interfaces are not asked";
}

TEST_F(GetLocalAddressTest, NoInterfaceGivesAnEmptyText) {
    FakeInterfaces interfaces({}, true);
    EXPECT_EQ(GetLocalAddress(), "");
}

}  // namespace
