// PlugCmdAPI through the real ZRX4410.plx against emulated devices: each
// command's callback form, status, message and payload.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PluginHost.h"
#include "TemplateEngine.h"
#include "TestSupport.h"
#include "apEmu.h"

namespace {

const char kDevice[] = "127.0.0.10";
const char kRoot[] = "SoftWare\\Korvane\\Halvard II";

// Makes a null text visible in comparisons, so that tests can tell it from an empty one; building
// a std::string from null would be undefined.
std::string Text(const char* text) { return text ? text : "(null)"; }

// What the host's callbacks received, whatever their form.
struct Received {
    std::string form;  // "result", "list" or "host"
    // The numbers start at -1 so that a value the callback did not deliver is not mistaken for a
    // real 0.
    int zero = -1;
    int status = -1;
    std::string message, address, model, extra;
    std::string payloadText;
    int32_t payloadNumber = 0;
    bool payloadNull = false;
    int32_t count = -1;
    bool recordsNull = false;
    std::vector<PlugClientInfo> clients;
    std::vector<PlugClientInfoV1> clientsV1;
    std::vector<std::vector<std::string>> clientTexts;  // copies of the first seven texts
    void* context = nullptr;
    std::string contextText;
};
// The callbacks are plain functions without a place for test state, so results and switches are
// globals. Entries accumulate in order of arrival until a test or SetUp clears them.
std::vector<Received> g_received;
// The three switches tell the callbacks how to read untyped pointers. A test must set them before
// it sends the command, and SetUp puts them back to false.
bool g_numberPayload = false;
bool g_contextIsText = false;
bool g_olderClientForm = false;

// Copies the texts while the callback runs, so that the checks made later do not depend on the
// plug-in's memory. The extra pointer is read as text in both callback forms.
void TakeResult(Received& r, const PlugResult* result) {
    r.status = result->status;
    r.message = Text(result->message);
    r.address = Text(result->address);
    r.model = Text(result->model);
    r.extra = Text(static_cast<const char*>(result->extra));
}

void ResultCallback(PlugResult* result, void* payload, void* context) {
    Received r;
    r.form = "result";
    TakeResult(r, result);
    r.payloadNull = payload == nullptr;
    // A payload carries no type of its own. Reading a number as text would run on to the next zero
    // byte, hence the switch.
    if (payload && g_numberPayload) r.payloadNumber = *static_cast<int32_t*>(payload);
    if (payload && !g_numberPayload) r.payloadText = static_cast<const char*>(payload);
    r.context = context;
    // By default the context is the value 0x77, which cannot be dereferenced; it is read as text
    // only when the test passed real text.
    if (g_contextIsText) r.contextText = Text(static_cast<const char*>(context));
    g_received.push_back(r);
}

template <class Form>
std::vector<std::string> ClientTexts(const Form& f) {
    // The order here fixes the order of kFirstNeighbour. Both record forms have these seven fields
    // by name, so one template serves them although their layouts are separate types.
    return {Text(f.classification), Text(f.channel), Text(f.bssid), Text(f.text12),
            Text(f.bandText),       Text(f.ssid),    Text(f.text24)};
}

void HostCallback(int32_t zero, PlugResult* result, int32_t count, void** records, void* context) {
    Received r;
    r.form = "host";
    r.zero = zero;
    TakeResult(r, result);
    r.count = count;
    r.recordsNull = records == nullptr;
    // The null check lets a reply with no record array pass without touching it, whatever its
    // count says.
    for (int32_t i = 0; records && i < count; ++i) {
        // The records do not say which form they have, so the test must choose the one its host
        // settings lead to; the wrong type would read fields at the wrong places.
        if (g_olderClientForm) {
            r.clientTexts.push_back(ClientTexts(*static_cast<PlugClientInfoV1*>(records[i])));
        } else {
            PlugClientInfo info = *static_cast<PlugClientInfo*>(records[i]);
            r.clientTexts.push_back(ClientTexts(info));
            // The newer form's address becomes an eighth text, copied here because the pointer is
            // dropped on the next line.
            r.clientTexts.back().push_back(Text(info.address));
            info.address = nullptr;  // valid only during the call
            r.clients.push_back(info);
        }
    }
    r.context = context;
    g_received.push_back(r);
}

bool WaitReceived(size_t n = 1) {
    // Waits for the total number of results, not for new ones: a test that has received one and
    // sends another command without clearing waits for 2. PumpUntil gives up after its default
    // 5000 ms and the result is then false.
    return testing_support::PumpUntil([n] { return g_received.size() >= n; });
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends and zero bytes as stored. A file that cannot be opened reads as
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a reset emulator with one device, a newly loaded plug-in and known host values.
// A test sends commands through Command, waits with WaitReceived and then inspects g_received and
// the emulator's journals.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        apEmuReset();
        g_received.clear();
        g_numberPayload = false;
        g_contextIsText = false;
        g_olderClientForm = false;
        // The key is removed before it is written so that values left by an earlier run cannot
        // influence this one.
        host::DeleteHostKey(kRoot);
        // The backup test expects this user name and password as the transfer account, and the
        // address below as the pc field of the command journal.
        host::WriteHostText(kRoot, "FtpUserName", "ftpuser");
        host::WriteHostText(kRoot, "FtpPasswordTmp", "ftpsecret");
        host::WriteHostText(kRoot, "RemoteFtpIpAddress", "127.0.0.1");
        // A starting folder unlike those the file tests use, so that a change of the home
        // directory shows. The time-out test backs up into this same folder.
        windows.homeDir = "C:\\old";
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        ASSERT_TRUE(plugin.Load(testing_support::ProgramFolder() + "ZRX4410.plx"));
        ASSERT_NE(plugin.exports.CmdAPI, nullptr);
        plugin.exports.ReplaceSnmpObject(nullptr);
        // The backup journal shows this 1000 unchanged, while the file and action commands are
        // expected to run with longer times of their own.
        SetTimeout(1000);
    }
    void TearDown() override {
        // The plug-in is unloaded while the emulator's device still exists; the reset comes after
        // it.
        plugin.Unload();
        apEmuReset();
        host::DeleteHostKey(kRoot);
    }
    void SetTimeout(int timeoutMs) {
        plugin.exports.SetSnmpParameter(host::AddressFromText(kDevice), "public", "private", 1, timeoutMs, 0);
    }
    int Command(unsigned command, const char* text1 = "", const char* text2 = "", void* callback = nullptr,
                void* context = reinterpret_cast<void*>(0x77)) {
        // The argument block is a member of the fixture, so it outlives this call, but the next
        // Command overwrites it. It holds only pointers: a test's texts must stay alive until the
        // result has arrived.
        args = {kDevice, text1, text2};
        // The callback travels as an untyped pointer because its signature depends on the command.
        // ResultCallback is the default, and tests of commands that report in the host form pass
        // HostCallback themselves.
        return plugin.exports.CmdAPI(command, &args, callback ? callback : reinterpret_cast<void*>(ResultCallback),
                                     context);
    }
    std::string CommandJournal() { return testing_support::Journal(apEmuCommandJournal); }

    // Declared before the plug-in and therefore destroyed after it.
    host::HostWindows windows;
    host::PluginHost plugin;
    PlugCmdArgs args = {};
};

void AddNeighbours() {
    struct Field {
        const char* path;
        const char* value;
    };
    const Field fields[] = {
        {"monitor/neighbor[index=1]/band", "1"},          {"monitor/neighbor[index=1]/channel", "11"},
        {"monitor/neighbor[index=1]/bssid", "0050F2000001"}, {"monitor/neighbor[index=1]/bandtext", "2.4GHz"},
        {"monitor/neighbor[index=1]/ssid", "cafe"},       {"monitor/neighbor[index=1]/type", "Rogue AP"},
        {"monitor/neighbor[index=2]/band", "2"},          {"monitor/neighbor[index=2]/channel", "44"},
        {"monitor/neighbor[index=2]/bssid", "0050F2000002"}, {"monitor/neighbor[index=2]/bandtext", "5GHz"},
        {"monitor/neighbor[index=2]/ssid", "lab"},        {"monitor/neighbor[index=2]/type", "Neighborhood"},
    };
    // A failed assertion here returns from this helper only; the calling test goes on, with the
    // neighbours set so far.
    for (const Field& f : fields) ASSERT_TRUE(apEmuSetValue(kDevice, f.path, f.value));
}

// What the first neighbour of AddNeighbours must come back as, in the order of ClientTexts. The
// type "Rogue AP" arrives in lower case, and the two "Not Suport" texts, for which the device has
// no value set, are compared letter by letter.
const std::vector<std::string> kFirstNeighbour = {"rogue ap", "11",   "0050F2000001", "Not Suport",
                                                  "2.4GHz",   "cafe", "(Not Suport) 0"};

TEST_F(CommandTest, NeighbourListInTheNewerFormForAMultiPlantHost) {
    host::FakeHostSettings settings;  // context non-zero, interface version 2
    plugin.exports.InitForMultiPlants(&settings);
    AddNeighbours();
    // The return value 0 says nothing about the outcome, which comes in the callback; a failed
    // refresh returns 0 as well.
    ASSERT_EQ(Command(0, "host tag", "", reinterpret_cast<void*>(HostCallback)), 0);
    ASSERT_TRUE(WaitReceived());
    const Received& r = g_received[0];
    EXPECT_EQ(r.form, "host");
    EXPECT_EQ(r.zero, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.address, kDevice);
    EXPECT_EQ(r.model, "ZRX-4410");
    EXPECT_EQ(r.extra, "host tag");
    EXPECT_EQ(r.context, reinterpret_cast<void*>(0x77));
    ASSERT_EQ(r.count, 2);
    // The newer form adds the device address after the seven shared texts, so the expected list
    // grows by one.
    std::vector<std::string> first = kFirstNeighbour;
    first.push_back(kDevice);
    EXPECT_EQ(r.clientTexts[0], first);
    EXPECT_EQ(r.clientTexts[1][0], "neighborhood");
    EXPECT_EQ(r.clients[0].band, 1);
    EXPECT_EQ(r.clients[0].index, 1);
    EXPECT_EQ(r.clients[1].band, 2);
    EXPECT_EQ(r.clients[1].index, 2);
    EXPECT_EQ(r.clients[0].zero28, 0);
    EXPECT_EQ(r.clients[0].zero32, 0);
}

TEST_F(CommandTest, NeighbourListInTheOlderFormForAHostWhoseContextIsZero) {
    host::FakeHostSettings settings;
    settings.context = 0;  // the host reports version 2 all the same
    plugin.exports.InitForMultiPlants(&settings);
    AddNeighbours();
    // Must be set before the command, since the callback would otherwise read the records as the
    // newer form.
    g_olderClientForm = true;
    const char hostValue[] = "older host's context";
    ASSERT_EQ(Command(0, "host tag", hostValue, reinterpret_cast<void*>(HostCallback)), 0);
    ASSERT_TRUE(WaitReceived());
    const Received& r = g_received[0];
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.extra, "(null)") << "no copy of the first text";
    // Pointers are compared, not contents: the host gets back the very address it passed, in place
    // of the 0x77 given as context.
    EXPECT_EQ(r.context, static_cast<const void*>(hostValue)) << "the second command text";
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.clientTexts[0], kFirstNeighbour);
}

TEST_F(CommandTest, FailedNeighbourRefreshReportsStatusOneWithoutRecords) {
    // The failure is armed before the command so that the request it sends meets it.
    apEmuFailNext(7, "refresh failed", FALSE);
    ASSERT_EQ(Command(0, "", "", reinterpret_cast<void*>(HostCallback)), 0);
    ASSERT_TRUE(WaitReceived());
    EXPECT_EQ(g_received[0].status, 1);
    EXPECT_EQ(g_received[0].message, "refresh failed");
    EXPECT_EQ(g_received[0].count, 0);
    EXPECT_TRUE(g_received[0].recordsNull);
}

TEST_F(CommandTest, KickOffReportsThroughTheResultForm) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "monitor/station[index=9]/mac", "001122AABBCC"));
    ASSERT_EQ(Command(1, "", "001122AABBCC"), 0);
    // Sent before the first result is awaited. The expected results rely on the commands being
    // carried out in order: the first removes the station, so the second finds none.
    ASSERT_EQ(Command(1, "", "001122AABBCC"), 0);
    ASSERT_TRUE(WaitReceived(2));
    EXPECT_EQ(g_received[0].form, "result");
    EXPECT_EQ(g_received[0].status, 0);
    EXPECT_EQ(g_received[0].address, kDevice);
    EXPECT_TRUE(g_received[0].payloadNull);
    EXPECT_EQ(g_received[1].status, 1) << "the station is gone";
    EXPECT_EQ(g_received[1].message, "No such client");
}

TEST_F(CommandTest, AliveProbeWithTheTimeOutFloor) {
    // With 50 ms set, the probe is expected to go out with 2000 and the later backup with 200, so
    // neither uses the value as given.
    SetTimeout(50);
    const char first[] = "first text", second[] = "second text";
    g_contextIsText = true;
    // Both texts come back, the first as payload and the second as context, which is why they are
    // named arrays that live through the wait.
    ASSERT_EQ(Command(2, first, second), 0);
    ASSERT_TRUE(WaitReceived());
    EXPECT_EQ(CommandJournal(), "alive address=127.0.0.10 timeout=2000\n");
    const Received& r = g_received[0];
    EXPECT_EQ(r.form, "result");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.address, kDevice);
    EXPECT_EQ(r.payloadText, "first text");
    EXPECT_EQ(r.contextText, "second text");

    // the floor stays for later requests: the backup's time-out is 200 now
    apEmuClearJournals();
    // The first result is still in g_received, so the wait below asks for two. The folder equals
    // the starting home directory.
    ASSERT_EQ(Command(3, "x|backup|C:\\old\\", "", reinterpret_cast<void*>(HostCallback)), 0);
    ASSERT_TRUE(WaitReceived(2));
    EXPECT_NE(CommandJournal().find("timeout=200\n"), std::string::npos) << CommandJournal();
}

TEST_F(CommandTest, ConfigurationBackupIntoTheFolderItMadeTheHomeDirectory) {
    CreateDirectoryA("C:\\cfg", nullptr);
    DeleteFileA("C:\\cfg\\backup.qcf");
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/name", "backup-of-10"));
    // The text's parts are divided by bars: the second names the file, which gets the extension
    // .qcf, and the third is the folder.
    ASSERT_EQ(Command(3, "x|backup|C:\\cfg\\", "", reinterpret_cast<void*>(HostCallback)), 0);
    // Checked before any waiting, so the home directory must change during the call itself. It is
    // stored without the closing backslash.
    EXPECT_EQ(windows.homeDir, "C:\\cfg");
    EXPECT_EQ(windows.HomeDirChangedNotices(), 1);
    ASSERT_TRUE(WaitReceived());
    const Received& r = g_received[0];
    EXPECT_EQ(r.form, "host");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.message, "OK!");
    EXPECT_EQ(r.address, kDevice);
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(r.recordsNull);
    EXPECT_EQ(CommandJournal(), "transfer action=3 pc=127.0.0.1 file=backup.qcf timeout=1000\n");
    // The account is asked for separately, as the journal line does not contain it.
    EXPECT_TRUE(apEmuLastTransferAccountIs("ftpuser", "ftpsecret"));

    const std::string xml = testing_support::MakeTempFolder("backup") + "\\backup.xml";
    // Unpacking the backup and finding the name set above shows that the file holds this device's
    // configuration, not just that some file arrived.
    ASSERT_EQ(CTemplateEngine::UnpackConfigFile("C:\\cfg\\backup.qcf", xml.c_str()), 1);
    EXPECT_NE(ReadFile(xml).find("<name>backup-of-10</name>"), std::string::npos);
    DeleteFileA("C:\\cfg\\backup.qcf");

    ASSERT_EQ(Command(3, "x|backup|C:\\cfg\\", "", reinterpret_cast<void*>(HostCallback)), 0);
    ASSERT_TRUE(WaitReceived(2));
    EXPECT_EQ(windows.HomeDirChangedNotices(), 1) << "the home directory is already the folder";
    DeleteFileA("C:\\cfg\\backup.qcf");
}

TEST_F(CommandTest, BackupPathThatLeavesItsFolderIsRefused) {
    // Two names climb out of the folder, one with backslashes and one with slashes behind a
    // harmless first step: a/../../evil goes one down and two up. The other two texts lack the
    // folder part or have no parts at all.
    for (const char* text : {"x|..\\..\\evil|C:\\cfg\\", "x|a/../../evil|C:\\cfg\\", "x|backup", "nothing"}) {
        SCOPED_TRACE(text);
        g_received.clear();
        ASSERT_EQ(Command(3, text, "", reinterpret_cast<void*>(HostCallback)), 0);
        // No waiting here: the refusal must have been reported by the time the command returns,
        // and exactly once.
        ASSERT_EQ(g_received.size(), 1u);
        EXPECT_EQ(g_received[0].status, 1);
        EXPECT_EQ(g_received[0].message, "Invalid file path!");
    }
    EXPECT_EQ(windows.HomeDirChangedNotices(), 0);
    EXPECT_EQ(CommandJournal(), "") << "no transfer started";
}

struct VersionCase {
    const char* name;
    const char* version;  // the device's; null: the request fails with code
    int code;
    // The status expected in the callback, which differs from the request's own code: code 2 still
    // ends in status 0.
    int status;
    std::string payload;
};

TEST_F(CommandTest, FirmwareVersionPayloads) {
    // A named string, because the table keeps only a pointer into it.
    const std::string longVersion(60, 'v');
    // Long versions keep their first 39 characters. An empty version and a request failing with
    // code 2 both count as success with the payload 3.00rc000, while code 9 is reported as a
    // failure without payload.
    const VersionCase cases[] = {
        {"plain", "2.10b07", 0, 0, "2.10b07"},
        {"cut to 39", longVersion.c_str(), 0, 0, std::string(39, 'v')},
        {"no such name", "", 0, 0, "3.00rc000"},
        {"code 2", nullptr, 2, 0, "3.00rc000"},
        {"other failure", nullptr, 9, 1, ""},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_received.clear();
        if (c.version) apEmuSetValue(kDevice, "sys/fwver", c.version);
        else apEmuFailNext(c.code, "version failed", FALSE);
        ASSERT_EQ(Command(5), 0);
        ASSERT_TRUE(WaitReceived());
        EXPECT_EQ(g_received[0].form, "result");
        EXPECT_EQ(g_received[0].status, c.status);
        EXPECT_EQ(g_received[0].payloadText, c.payload);
        EXPECT_EQ(g_received[0].address, kDevice);
        if (c.status) {
            EXPECT_EQ(g_received[0].message, "version failed");
        }
    }
}

TEST_F(CommandTest, FileForTheDeviceFromItsPath) {
    CreateDirectoryA("C:\\ssl", nullptr);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command is sent.
    std::ofstream("C:\\ssl\\cert.pem") << "certificate";
    // The part after the bar is a full path. Its folder becomes the home directory, and the
    // journal shows just the file name going to the device.
    ASSERT_EQ(Command(6, "x|C:\\ssl\\cert.pem"), 0);
    ASSERT_EQ(Command(6, "x|C:\\ssl\\missing.pem"), 0);
    ASSERT_TRUE(WaitReceived(2));
    EXPECT_EQ(windows.homeDir, "C:\\ssl");
    EXPECT_EQ(g_received[0].status, 0);
    EXPECT_EQ(g_received[0].message, "(null)") << "no message on success";
    EXPECT_EQ(g_received[0].payloadText, "File received");
    EXPECT_EQ(g_received[1].status, 1);
    EXPECT_EQ(g_received[1].message, "File not found on the server");
    // On failure the same text is expected as message and as payload; on success it is in the
    // payload alone.
    EXPECT_EQ(g_received[1].payloadText, "File not found on the server");
    EXPECT_EQ(CommandJournal(),
              "transfer action=18 pc=127.0.0.1 file=cert.pem timeout=6000\n"
              "transfer action=18 pc=127.0.0.1 file=missing.pem timeout=6000\n");
    DeleteFileA("C:\\ssl\\cert.pem");
}

// One row per command: the transfer action and time-out it must lead to, and which optional parts
// of its result are filled.
struct ActionCase {
    unsigned command;
    int action;
    int timeoutMs;
    bool messageOnSuccess;
    bool model;
    bool number;
};

TEST_F(CommandTest, ActionCommandsAndTheirResults) {
    const ActionCase cases[] = {
        {7, 8, 30000, false, true, false},  {8, 9, 6000, true, false, false},  {10, 15, 6000, true, false, false},
        {11, 16, 6000, false, false, true}, {12, 17, 6000, false, false, true}, {13, 20, 6000, false, true, false},
        {14, 21, 6000, false, true, false},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.command);
        // Set for each row before its commands, since commands 11 and 12 deliver a number where
        // the others deliver text.
        g_numberPayload = c.number;
        for (bool fails : {false, true}) {
            g_received.clear();
            // The journal is compared as a whole, so entries of the previous run have to go first.
            apEmuClearJournals();
            if (fails) apEmuFailNext(21, "action failed", FALSE);
            ASSERT_EQ(Command(c.command), 0);
            ASSERT_TRUE(WaitReceived());
            const Received& r = g_received[0];
            // The pc and file fields stay empty because these actions name no file to move.
            EXPECT_EQ(CommandJournal(), "transfer action=" + std::to_string(c.action) +
                                            " pc= file= timeout=" + std::to_string(c.timeoutMs) + "\n");
            EXPECT_EQ(r.form, "result");
            EXPECT_EQ(r.status, fails ? 1 : 0);
            EXPECT_EQ(r.address, kDevice);
            EXPECT_EQ(r.model, c.model ? "ZRX-4410" : "(null)");
            // A failure has a message for each row, a success only where the row says so: command
            // 7 succeeds with a null message, command 8 with a text.
            EXPECT_EQ(r.message != "(null)", fails || c.messageOnSuccess);
            if (fails) {
                EXPECT_EQ(r.message, "action failed");
            }
            if (c.number) {
                // A number is delivered on success only. In the other branch an empty payloadText
                // covers a null payload as well as an empty text.
                EXPECT_EQ(r.payloadNull, fails);
            } else {
                EXPECT_EQ(r.payloadText, "");
            }
        }
    }
}

TEST_F(CommandTest, NumberActionsCopyTheFirstWordOfTheData) {
    CreateDirectoryA("C:\\ssl", nullptr);
    std::ofstream("C:\\ssl\\key.pem") << "0123456789";
    ASSERT_EQ(Command(6, "x|C:\\ssl\\key.pem"), 0);
    ASSERT_TRUE(WaitReceived());
    // Switched only now, because the payload of command 6 received above is text.
    g_numberPayload = true;
    ASSERT_EQ(Command(11), 0);
    ASSERT_TRUE(WaitReceived(2));
    ASSERT_EQ(Command(12), 0);
    ASSERT_TRUE(WaitReceived(3));
    EXPECT_EQ(g_received[1].payloadNumber, 1) << "files the device holds";
    // Ten characters were written to key.pem, so command 12 reports 10, while command 11 reports
    // the single file sent.
    EXPECT_EQ(g_received[2].payloadNumber, 10) << "size of the last file";
    DeleteFileA("C:\\ssl\\key.pem");
}

TEST_F(CommandTest, CommandsFourAndFifteenDoNothing) {
    // Removes what loading and setting up may have recorded, so that the empty journal below
    // speaks for these three calls alone.
    apEmuClearJournals();
    EXPECT_EQ(Command(4), 0);
    EXPECT_EQ(Command(15), 0);
    // A null argument block is accepted too, even with command 0, which otherwise asks for the
    // neighbour list.
    EXPECT_EQ(plugin.exports.CmdAPI(0, nullptr, reinterpret_cast<void*>(ResultCallback), nullptr), 0);
    // Gives a late callback 50 ms to arrive before its absence is checked.
    testing_support::PumpFor(50);
    EXPECT_TRUE(g_received.empty());
    EXPECT_EQ(testing_support::Journal(apEmuCallJournal), "");
}

}  // namespace
