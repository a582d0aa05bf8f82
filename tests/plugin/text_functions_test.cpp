// Path, assignment and trace helpers, and the module's string table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "TextFunctions.h"
#include "afxwin.h"
#include "resource.h"

namespace {

// A backslash takes precedence over a colon, which is used as the cut when the path has no
// backslash: "C:\x:y\z.txt" gives "C:\x:y", while "C:a.bin" gives "C" without its colon. With
// neither separator the whole text comes back, so a bare "a.bin" is returned as its own folder. A
// leading backslash gives an empty folder, and a trailing one is cut off.
TEST(FolderOfPathTest, CutsAtTheLastBackslashThenColon) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {{"C:\\files\\a.bin", "C:\\files"}, {"C:a.bin", "C"}, {"a.bin", "a.bin"}, {"\\a.bin", ""},
                 {"C:\\x:y\\z.txt", "C:\\x:y"}, {"", ""}, {"C:\\files\\", "C:\\files"}};
    for (const auto& c : cases) EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
}

TEST(AssignStringTest, AssignsAndReturnsTheTarget) {
    CString target("old");
    CString& result = AssignString("new", target);
    // Compares addresses, because equal texts would also pass if a copy were returned.
    EXPECT_EQ(&result, &target);
    EXPECT_EQ(target, "new");
    // A null source is allowed and empties the target, which still held "new" from the call above.
    EXPECT_EQ(AssignString(nullptr, target), "");
}

// What the debugger would receive: OutputDebugString raises an exception
// that a vectored handler sees first.
std::vector<std::string>* g_traced = nullptr;

// A vectored handler is called for exceptions of other kinds and other threads too, so the code
// and the parameter count are checked before the parameters are read. The null check on g_traced
// covers the time when no fixture is collecting.
LONG CALLBACK TraceCatcher(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (g_traced && record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        // For "7-x-BEEF\n" the length is 10 and 9 characters are kept. A length of 0 must not
        // reach the subtraction, because the unsigned value would wrap to a huge count.
        ULONG_PTR length = record->ExceptionInformation[0];  // with the terminator
        const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
        g_traced->push_back(std::string(text, length ? length - 1 : 0));
    }
    // The catcher just listens. Passing the exception on lets the handler inside OutputDebugString
    // finish the call, so DebugPrint returns normally.
    return EXCEPTION_CONTINUE_SEARCH;
}

// Collects traces for the length of one test. The vector is published before the handler is
// registered and withdrawn after the handler is removed, so the handler doesn't see a pointer to a
// destroyed vector.
class DebugPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_traced = &traced;
        // A nonzero first argument puts the catcher at the front of the handler chain, ahead of
        // handlers registered earlier.
        handler = AddVectoredExceptionHandler(1, TraceCatcher);
    }
    void TearDown() override {
        RemoveVectoredExceptionHandler(handler);
        g_traced = nullptr;
    }
    std::vector<std::string> traced;
    PVOID handler = nullptr;
};

TEST_F(DebugPrintTest, FormatsLikePrintf) {
    DebugPrint("%d-%s-%04X\n", 7, "x", 0xBEEF);
    // One call must give exactly one trace. This is an ASSERT because the next line indexes the
    // vector.
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0], "7-x-BEEF\n");
}

TEST_F(DebugPrintTest, CutsALongTextToTheBuffer) {
    // The text exceeds the buffer by 5000 characters, before the two brackets are counted.
    std::string longText(kDebugPrintBufferSize + 5000, 'a');
    DebugPrint("<%s>", longText.c_str());
    ASSERT_EQ(traced.size(), 1u);
    // One place of the buffer goes to the terminator. With a buffer of N, the text kept is "<" and
    // N - 2 letters, N - 1 characters together, and the closing ">" is lost. The remainder must
    // not arrive as a second trace either.
    ASSERT_EQ(traced[0].size(), static_cast<size_t>(kDebugPrintBufferSize - 1));
    EXPECT_EQ(traced[0], "<" + std::string(kDebugPrintBufferSize - 2, 'a'));
}

// The module's validator messages, exactly as shown to the operator.
const struct {
    UINT name;  // as resource.h calls it
    // The number is written out beside the symbol, so a renumbering in resource.h shows up as a
    // difference between the two.
    UINT id;
    // Compared character for character, so doubled and trailing blanks count. %1 and %2 are still
    // unfilled here; the validators put their limits in when they show the message.
    const char* text;
} kMessages[] = {
    {IDS_FIELD_NOT_BLANK, 61446, "The filed can not be blank"},
    {IDS_RADIUS_SECRET_EMPTY, 61447, "The Shared Secret of RADIUS Server can not be empty"},
    {IDS_KEY_LENGTH, 61448, "The Lenth of key must be %1 %2 number "},
    {IDS_KEY_NOT_MATCHED, 61449, "The Network Key and Confirm Key are not matched."},
    {IDS_WRONG_EMAIL, 61450, "Wrong Email Address !"},
    {IDS_INVALID_CHARACTERS, 61451, "There are some invalid characters !"},
    {IDS_EDGE_BLANK, 61452, "The first character and last character can't be blank."},
    {IDS_PASSPHRASE_LENGTH, 61716, "The length of the passphrase should be %1~%2"},
    {IDS_PASSPHRASE_NOT_MATCHED, 61717, "The PassPhrase and Confirm PassPhrase are not matched "},
    {IDS_RADIUS_SECRET_EMPTY2, 61718, "The shared secret of RADIUS server can not be empty"},
    {IDS_INVALID_IP, 61719, "Invalid IP Address!"},
    {IDS_INVALID_TIME_INTERVAL, 61720, "Invalid Time Internal Range!"},
    {IDS_INVALID_GATEWAY, 61721, "Invalid Gateway Address!"},
    {IDS_INVALID_SUBNET_MASK, 61722, "Invalid Subnet Mask!"},
    {IDS_STATIC_POOL_ADDING, 61729, "Static IP Pool Adding"},
    {IDS_STATIC_POOL_SETTING, 61730, "Static IP Pool Setting"},
    {IDS_DYNAMIC_IP_INVALID, 61731, "The dynamic ip address is invalid"},
    {IDS_DYNAMIC_MASK_INVALID, 61732, "The dynamic submask is invalid"},
    {IDS_DYNAMIC_WINS_INVALID, 61733, "The dynamic wins is invalid"},
    {IDS_DYNAMIC_GATEWAY_INVALID, 61734, "The dynamic geteway is invalid"},
    {IDS_DYNAMIC_DNS_INVALID, 61735, "The dynamic dns is invalid"},
    {IDS_DYNAMIC_POOL_RANGE, 61736, "The range of  dynamic pool  should be %1~%2"},
    {IDS_DYNAMIC_LEASE_RANGE, 61737, "The lease Time of dynamic  should be %1~%2"},
    {IDS_DYNAMIC_POOL_INVALID, 61738, "The range of  dynamic pool  is invalid"},
    {IDS_DYNAMIC_COVERS_STATIC, 61739, "The dhcp dynamic ip pool will cover Static ip"},
    {IDS_STATIC_IP_INVALID, 61740, "The static ip address is invalid"},
    {IDS_STATIC_WINS_INVALID, 61741, "The static wins is invalid"},
    {IDS_STATIC_MASK_INVALID, 61742, "The static mask is invalid"},
    {IDS_STATIC_GATEWAY_INVALID, 61743, "The static geteway is invalid"},
    {IDS_STATIC_DNS_INVALID, 61744, "The static dns is invalid"},
    {IDS_STATIC_IP_EXISTS, 61745, "The static ip address has already existed"},
    {IDS_STATIC_MAC_EXISTS, 61746, "The static mac address has already existed"},
    {IDS_STATIC_MAC_INVALID, 61747, "The static mac is invalid"},
    {IDS_STATIC_COVERS_DYNAMIC, 61748, "The dhcp static IP pool will cover dynamic ip"},
    {IDS_NAME_LENGTH, 61749, "The length of the name should be %1~%2"},
    {IDS_PASSWORD_LENGTH, 61750, "The length of the password should be %1~%2"},
    {IDS_ACCOUNT_EXISTS, 61751, "The account name have been exists already"},
    {IDS_VLAN_NAME_BLANK, 61752, "The VLAN name field can not be blank"},
    {IDS_PVID_RANGE, 61753, "The PVID value range is 1~4094."},
    {IDS_ARRAY_NAME_BLANK, 61754, "The Array Name can not be blank"},
    {IDS_NAME_BLANK, 61755, "The Name field can not be blank."},
    {IDS_SELECT_DAYS, 61756, "Please Select Day(s) !"},
    {IDS_INVALID_HOUR, 61757, "Invalid Hour !"},
    {IDS_INVALID_MINUTE, 61758, "Invalid Minute !"},
    {IDS_INVALID_TIME_FRAME, 61759, "Invalid Time Frame!"},
    {IDS_QOS_NAME_BLANK, 61760, "The QOS name field can not be blank!"},
    {IDS_INVALID_IP2, 61761, "Invalid IP Address!"},
};

TEST(StringTableTest, TextsLoadThroughTheResourceHandle) {
    for (const auto& m : kMessages) {
        EXPECT_EQ(m.name, m.id);
        CString text;
        // These are EXPECTs, so one missing text doesn't hide the state of the others, and the id
        // in the output tells which one failed.
        EXPECT_TRUE(text.LoadString(m.id)) << m.id;
        EXPECT_EQ(text, m.text) << m.id;
    }
}

TEST(StringTableTest, TheModuleCarriesTheTexts) {
    std::string path = testing_support::ProgramFolder() + "ZRX4410.plx";
    // Loading as a data file maps the module without running its entry point or resolving its
    // imports, which is enough for reading resources.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << path;
    for (const auto& m : kMessages) {
        // A text must be shorter than 256 characters including the terminator. LoadStringA would
        // cut a longer one and the comparison would fail.
        char buffer[256] = {0};
        int n = LoadStringA(module, m.id, buffer, sizeof buffer);
        // LoadStringA returns 0 for an id it doesn't find. The result is then an empty string,
        // reported as a mismatch for that id.
        EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), m.text) << m.id;
    }
    FreeLibrary(module);
}

}  // namespace
