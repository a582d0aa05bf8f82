// The command-interface requests of the emulated library: the refresh with a
// text, disconnecting a station, the firmware version, the alive probe and
// the transfers against the PC's transfer folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TarArchive.h"
#include "TemplateEngine.h"
#include "TestSupport.h"
#include "apEmu.h"

using testing_support::PumpUntil;

namespace {

// Runs the library's command requests against an emulated device and checks their completions, the
// device's values and journals, and the files exchanged through a temporary folder that plays the
// PC. Requests start with a recording callback, WaitDone pumps messages until g_done is long
// enough, and the test then checks the entries by position. A start that returns 0 means only that
// the request was accepted; a transfer's own success or failure is the code in its completion. The
// second fixture builds on the first to check configuration archives, which are prepared, sent,
// fetched and applied in separate actions.
const char kDevice[] = "127.0.0.40";

// The first five fields come from Record. The last two stay empty and 0 unless one of the
// specialised callbacks below fills them in.
struct Done {
    DWORD data;
    int code;
    std::string message;
    DWORD context;
    std::string address;
    std::string text;
    int32_t number;
};
std::vector<Done> g_done;

int __stdcall Record(DWORD data, int code, const char* message, DWORD context, const char* address) {
    g_done.push_back({data, code, message ? message : "", context, address ? address : "", "", 0});
    return 0;
}

// For requests whose data is a pointer to text. It is followed only when the code is 0, and the
// text is copied while the callback runs.
int __stdcall RecordText(DWORD data, int code, const char* message, DWORD context, const char* address) {
    Record(data, code, message, context, address);
    if (code == 0) g_done.back().text = reinterpret_cast<const char*>(data);
    return 0;
}

// For requests whose data points to a 32-bit number; after a failure or with null data the number
// stays 0.
int __stdcall RecordNumber(DWORD data, int code, const char* message, DWORD context, const char* address) {
    Record(data, code, message, context, address);
    if (code == 0 && data) g_done.back().number = *reinterpret_cast<const int32_t*>(data);
    return 0;
}

// Has a sixth argument for the caller's text. A null is recorded as "(null)", so a test can tell a
// lost text from an empty one.
int __stdcall RecordEx(DWORD data, int code, const char* message, DWORD context, const char* address,
                       const char* text) {
    Record(data, code, message, context, address);
    g_done.back().text = text ? text : "(null)";
    return 0;
}

// These two fix the device address so that the journal functions fit the buffer-and-size shape
// that testing_support::Journal is given.
int __stdcall DeviceWrites(char* buffer, int size) { return apEmuWriteJournal(kDevice, buffer, size); }
int __stdcall FetchedMembers(char* buffer, int size) { return apEmuFetchedArchiveMembers(kDevice, buffer, size); }

// Counts all entries since the last clear, not new ones: a second request needs WaitDone(2) unless
// the list was cleared in between.
bool WaitDone(size_t n = 1) { return PumpUntil([n] { return g_done.size() >= n; }); }

class CommandRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        apEmuReset();
        g_done.clear();
        ASSERT_EQ(apInitSnmpLibrary(nullptr), 0);
        ASSERT_TRUE(apEmuCreateDevice(kDevice));
        session = apSnmpOpenSession(56, "ZRX4410");
        apSnmpSetSession(session, 1, "public", "private", 100, kDevice, 1, 0);
        // Four kinds of object share one session. The tests also pass the wrong kind on purpose,
        // because the library tells them apart.
        command = apSysCommandObjOpen(session, 0);
        monitor = apSysMonitorOpen(session, 2, 0);
        filter = apAdvFilterOpen(session, 0);
        deviceInfo = apSysDeviceInforOpen(session, 0);
        folder = testing_support::MakeTempFolder("transfer");
        apEmuSetTransferFolder(folder.c_str());
    }
    void TearDown() override {
        apSnmpCloseSession(session);
        apUninitSnmpLibrary();
        apEmuReset();
        // Removed last, once the session is closed and the library is shut down.
        testing_support::RemoveTree(folder);
    }
    // A missing path gives "(none)", which keeps it distinct from a value that exists but is
    // empty.
    std::string Value(const char* path) {
        char buffer[256] = {0};
        return apEmuGetValue(kDevice, path, buffer, sizeof buffer) < 0 ? "(none)" : buffer;
    }
    // The defaults describe a transfer that can succeed; failure cases override the PC address or
    // the file name. The call is asynchronous, so its result says only whether it started.
    int Transfer(int action, const char* file, DeviceAccessCallback callback = Record, const char* pc = "127.0.0.1") {
        return apPlugSysUpGradeFTPEx(command, action, pc, "ftpuser", "ftppass", file, 3000, callback, 9, AP_MODE_ASYNC);
    }
    AP_HANDLE session = nullptr, command = nullptr, monitor = nullptr, filter = nullptr, deviceInfo = nullptr;
    std::string folder;
};

TEST_F(CommandRequestsTest, RefreshNewHandsBackItsText) {
    const char text[] = "host text";
    ASSERT_EQ(apSysMonitorRefreshNew(monitor, 2, RecordEx, 31, AP_MODE_ASYNC, text), 0);
    EXPECT_TRUE(g_done.empty());
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(g_done[0].code, 0);
    EXPECT_EQ(g_done[0].data, reinterpret_cast<DWORD>(monitor));
    EXPECT_EQ(g_done[0].context, 31u);
    EXPECT_EQ(g_done[0].text, "host text");

    // Fails in the completion, not at the start, which is why the call below still returns 0.
    apEmuFailNext(5, "refresh failed", FALSE);
    ASSERT_EQ(apSysMonitorRefreshNew(monitor, 2, RecordEx, 32, AP_MODE_ASYNC, text), 0);
    ASSERT_TRUE(WaitDone(2));
    EXPECT_EQ(g_done[1].code, 5);
    EXPECT_EQ(g_done[1].text, "host text") << "a failure hands the text back too";
    EXPECT_NE(apSysMonitorRefreshNew(command, 2, RecordEx, 0, AP_MODE_ASYNC, text), 0) << "not a monitor";
}

TEST_F(CommandRequestsTest, KickOffDisconnectsTheStation) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "monitor/station[index=7]/mac", "00AABBCC0077"));
    // The address is given in lower case with colons but stored in upper case without them. The
    // station is still found, and the journal shows the stored form.
    ASSERT_EQ(apPlugSysFilterKickOff(filter, Record, "00:aa:bb:cc:00:77", 4, AP_MODE_ASYNC, 1), 0);
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(g_done[0].code, 0);
    EXPECT_EQ(Value("monitor/station[index=7]/mac"), "(none)");
    char journal[256];
    apEmuWriteJournal(kDevice, journal, sizeof journal);
    EXPECT_STREQ(journal, "kickoff=00AABBCC0077\n");

    // The row is gone by now, yet the request still starts; the error arrives in the completion.
    ASSERT_EQ(apPlugSysFilterKickOff(filter, Record, "00AABBCC0077", 4, AP_MODE_ASYNC, 1), 0);
    ASSERT_TRUE(WaitDone(2));
    EXPECT_EQ(g_done[1].code, AP_ERR_NO_SUCH_CLIENT) << "no longer associated";
}

TEST_F(CommandRequestsTest, FirmwareVersionOrNoSuchName) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/fwver", "2.10b07"));
    // Synchronous, so the entry is checked without waiting.
    ASSERT_EQ(apPlugGetFWVervion(command, RecordText, 1, AP_MODE_SYNC), 0);
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0].text, "2.10b07");

    // An empty version counts as no version: the completion carries an error, and RecordText then
    // leaves the data alone.
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/fwver", ""));
    ASSERT_EQ(apPlugGetFWVervion(command, RecordText, 1, AP_MODE_ASYNC), 0);
    ASSERT_TRUE(WaitDone(2));
    EXPECT_EQ(g_done[1].code, AP_ERR_NO_SUCH_NAME);
}

struct Alive {
    int status;
    std::string message, address, payload, context;
};
std::vector<Alive> g_alive;

// Uses the default calling convention, unlike the __stdcall callbacks above. It is handed over as
// a plain void pointer, so the compiler cannot check the match and the signature has to be kept in
// step by hand. Payload and context must both be non-null texts here, because they are turned into
// strings directly.
void RecordAlive(ApHostResult* result, void* payload, void* context) {
    g_alive.push_back({result->status, result->message ? result->message : "", result->address ? result->address : "",
                       static_cast<const char*>(payload), static_cast<const char*>(context)});
}

TEST_F(CommandRequestsTest, AliveProbeCallsTheRecordsCallback) {
    g_alive.clear();
    ASSERT_TRUE(apEmuCreateDevice("127.0.0.41"));
    apEmuSetSilent("127.0.0.41", TRUE);
    std::string address = kDevice, first = "first", second = "second";
    ApAliveRequest request = {address.c_str(), first.c_str(), second.c_str(), reinterpret_cast<void*>(RecordAlive)};
    ASSERT_EQ(apPlugSysDeviceIsActive(deviceInfo, 2000, &request), 0);
    address = "127.0.0.41";  // the record and its texts may go: the library copied them
    request.address = address.c_str();
    // The second probe goes to the silent device with a timeout of 60. The checks below expect the
    // answering device's result first, while the journal lists the probes in the order they were
    // started.
    ASSERT_EQ(apPlugSysDeviceIsActive(deviceInfo, 60, &request), 0);
    ASSERT_TRUE(PumpUntil([] { return g_alive.size() >= 2; }));
    EXPECT_EQ(g_alive[0].status, 0);
    EXPECT_EQ(g_alive[0].address, kDevice);
    EXPECT_EQ(g_alive[0].payload, "first");
    EXPECT_EQ(g_alive[0].context, "second");
    EXPECT_EQ(g_alive[1].status, 1) << "a silent device is not active";
    EXPECT_EQ(g_alive[1].address, "127.0.0.41");
    EXPECT_EQ(testing_support::Journal(apEmuCommandJournal),
              "alive address=127.0.0.40 timeout=2000\nalive address=127.0.0.41 timeout=60\n");
    EXPECT_NE(apPlugSysDeviceIsActive(command, 60, &request), 0) << "not a device information object";
}

TEST_F(CommandRequestsTest, ConfigurationFileGoesToTheTransferFolder) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/name", "backup-me"));
    // Action 3 sends the device's configuration to the PC, where it lands in the transfer folder
    // under the given name.
    ASSERT_EQ(Transfer(3, "backup.qcf"), 0);
    ASSERT_TRUE(WaitDone());
    ASSERT_EQ(g_done[0].code, 0) << g_done[0].message;
    const std::string qcf = folder + "\\backup.qcf", xml = folder + "\\backup.xml";
    // The file is packed, so it is unpacked to XML before the device name can be searched for; 1
    // means success.
    ASSERT_EQ(CTemplateEngine::UnpackConfigFile(qcf.c_str(), xml.c_str()), 1);
    std::ifstream in(xml);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<name>backup-me</name>"), std::string::npos);
    EXPECT_EQ(testing_support::Journal(apEmuCommandJournal),
              "transfer action=3 pc=127.0.0.1 file=backup.qcf timeout=3000\n");
    // The account is checked by a yes-or-no question, since the journal line above contains
    // neither the user nor the password.
    EXPECT_TRUE(apEmuLastTransferAccountIs("ftpuser", "ftppass"));
    EXPECT_FALSE(apEmuLastTransferAccountIs("ftpuser", "other"));
}

TEST_F(CommandRequestsTest, FilesFromThePcAndTheNumbersAboutThem) {
    std::ofstream(folder + "\\cert.pem") << "-----BEGIN CERTIFICATE-----";
    // Action 18 brings a file from the PC to the device, which lists it by name with its size. The
    // text is 5 + 5 + 1 + 11 + 5 = 27 characters long.
    ASSERT_EQ(Transfer(18, "cert.pem"), 0);
    ASSERT_TRUE(WaitDone());
    ASSERT_EQ(g_done[0].code, 0) << g_done[0].message;
    EXPECT_EQ(Value("files/file[name=cert.pem]/size"), "27");
    // Both queries are started before either is waited for, so the checks by position also rely on
    // completions arriving in starting order.
    ASSERT_EQ(Transfer(16, "", RecordNumber), 0);
    ASSERT_EQ(Transfer(17, "", RecordNumber), 0);
    ASSERT_TRUE(WaitDone(3));
    EXPECT_EQ(g_done[1].number, 1) << "files held";
    EXPECT_EQ(g_done[2].number, 27) << "size of the last file";
}

TEST_F(CommandRequestsTest, FirmwareImageIsKeptThenApplied) {
    std::ofstream(folder + "\\fw.bin") << "ZRX-4410 firmware 2.10b07\r\nimage";
    // Action 7 only stores the image and action 8 puts it into effect. The new version is the text
    // after "firmware " on the image's first line.
    ASSERT_EQ(Transfer(7, "fw.bin"), 0);
    ASSERT_TRUE(WaitDone());
    ASSERT_EQ(g_done[0].code, 0) << g_done[0].message;
    EXPECT_EQ(Value("sys/fwver"), "1.00") << "not before the update action";
    ASSERT_EQ(Transfer(8, ""), 0);
    ASSERT_TRUE(WaitDone(2));
    EXPECT_EQ(g_done[1].code, 0);
    EXPECT_EQ(Value("sys/fwver"), "2.10b07");
    ASSERT_EQ(Transfer(8, ""), 0);
    ASSERT_TRUE(WaitDone(3));
    EXPECT_EQ(Value("sys/fwver"), "2.10b07") << "an update without a new image changes nothing";
}

TEST_F(CommandRequestsTest, FilesThatAreNoFirmwareImage) {
    // In turn: an empty file, a missing version, a version containing a space, another model, the
    // right model in lower case, and a version of 34 characters. Each must be refused, so the
    // header match is strict about case and form.
    const char* const images[] = {"", "ZRX-4410 firmware \n", "ZRX-4410 firmware 2.0 beta\n",
                                  "ZRX-9999 firmware 2.00\n", "zrx-4410 firmware 2.00\n",
                                  "ZRX-4410 firmware 0123456789012345678901234567890123\n"};
    for (const char* image : images) {
        SCOPED_TRACE(image);
        g_done.clear();
        // Binary mode keeps the line ends as written, and truncation removes the previous image
        // from the same file.
        std::ofstream(folder + "\\bad.bin", std::ios::binary | std::ios::trunc) << image;
        ASSERT_EQ(Transfer(7, "bad.bin"), 0);
        ASSERT_TRUE(WaitDone());
        EXPECT_EQ(g_done[0].code, AP_ERR_FILE_REJECTED);
        EXPECT_EQ(g_done[0].message, "The device rejected the file");
    }
    ASSERT_EQ(Transfer(8, ""), 0);
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Value("sys/fwver"), "1.00");
}

struct FailureCase {
    int action;
    const char* file;
    const char* pc;
    bool folderSet;
    int code;
};

// Each of these starts normally and fails in its completion with a code and a text. The same
// missing file gives a different code by action: not found for action 18, rejected for the
// firmware action 7. Names containing a path separator are refused, as is an empty name where a
// file is needed.
TEST_F(CommandRequestsTest, TransfersThatCannotBeDone) {
    std::ofstream(folder + "\\empty.bin").close();
    const FailureCase cases[] = {
        {3, "backup.qcf", "", true, AP_ERR_NO_SERVER},
        {3, "backup.qcf", "127.0.0.1", false, AP_ERR_NO_SERVER},
        {3, "..\\escape.qcf", "127.0.0.1", true, AP_ERR_BAD_FILE_NAME},
        {3, "sub/escape.qcf", "127.0.0.1", true, AP_ERR_BAD_FILE_NAME},
        {3, "", "127.0.0.1", true, AP_ERR_BAD_FILE_NAME},
        {18, "missing.bin", "127.0.0.1", true, AP_ERR_FILE_NOT_FOUND},
        {7, "empty.bin", "127.0.0.1", true, AP_ERR_FILE_REJECTED},
        {7, "missing.bin", "127.0.0.1", true, AP_ERR_FILE_REJECTED},
        {99, "", "127.0.0.1", true, AP_ERR_BAD_ACTION},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " " + c.file);
        g_done.clear();
        // Set for every case, because the folder setting lasts from one transfer to the next.
        apEmuSetTransferFolder(c.folderSet ? folder.c_str() : "");
        ASSERT_EQ(Transfer(c.action, c.file, Record, c.pc), 0);
        ASSERT_TRUE(WaitDone());
        EXPECT_EQ(g_done[0].code, c.code);
        EXPECT_FALSE(g_done[0].message.empty());
    }
    // Windows returns this value when a path does not exist. The path checked is next to the
    // transfer folder, where the first escaping name would have put its file.
    EXPECT_EQ(GetFileAttributesA((folder + "\\..\\escape.qcf").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(CommandRequestsTest, CommandActionsReachTheDevice) {
    // Action 8 has no stored image here but still succeeds and is recorded. The journal must show
    // all five in the order they were started.
    for (int action : {8, 9, 15, 20, 21}) ASSERT_EQ(Transfer(action, ""), 0);
    ASSERT_TRUE(WaitDone(5));
    for (const Done& d : g_done) EXPECT_EQ(d.code, 0);
    EXPECT_EQ(testing_support::Journal(DeviceWrites),
              "command=transfer action 8\ncommand=transfer action 9\ncommand=transfer action 15\n"
              "command=transfer action 20\ncommand=transfer action 21\n");
}

}  // namespace

// Configuration archives: what the batch configuration of a device asks of it.
class ConfigArchiveTest : public CommandRequestsTest {
protected:
    std::string In(const char* name) const { return folder + "\\" + name; }
    // A configuration file of the device's state with its name changed.
    std::string ConfigBytes(const char* name) {
        // Works on a saved copy of the state, so the device keeps its own name and a test can tell
        // whether the result was applied. EXPECT is used because googletest's ASSERT macros need a
        // function that returns void.
        const std::string xml = In("state.xml");
        EXPECT_TRUE(apEmuSaveState(kDevice, xml.c_str()));
        std::string text;
        EXPECT_TRUE(tar::ReadFile(xml, text));
        const std::string from = "<name>" + Value("sys/name") + "</name>";
        // The current name must appear in the saved file exactly as the device reports it. If the
        // search found nothing, replace would throw std::out_of_range.
        text.replace(text.find(from), from.size(), std::string("<name>") + name + "</name>");
        EXPECT_TRUE(tar::WriteFile(xml, text));
        EXPECT_EQ(CTemplateEngine::PackConfigFile(xml.c_str(), In("made.qcf").c_str()), 1);
        std::string bytes;
        EXPECT_TRUE(tar::ReadFile(In("made.qcf"), bytes));
        return bytes;
    }
    void WriteArchive(const char* file, const std::vector<tar::Member>& members) {
        std::string archive;
        ASSERT_TRUE(tar::BuildArchive(members, archive));
        ASSERT_TRUE(tar::WriteFile(In(file), archive));
    }
    // Waits for one entry more than there were before, so calls can follow each other without
    // clearing the list. The result is the completion's code, not the start's.
    int Run(int action, const char* file) {
        const size_t before = g_done.size();
        EXPECT_EQ(Transfer(action, file), 0);
        EXPECT_TRUE(WaitDone(before + 1));
        return g_done.back().code;
    }
};

TEST_F(ConfigArchiveTest, PreparedFilePutThenArchiveFetchedAndApplied) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/name", "before"));
    // Action 11 sends what action 10 prepared, so it fails when it comes first. Its file name
    // stays empty because the name was already given to action 10.
    EXPECT_NE(Run(11, ""), 0) << "nothing prepared";
    EXPECT_EQ(Run(10, "dev_.qcf"), 0);
    EXPECT_EQ(GetFileAttributesA(In("dev_.qcf").c_str()), INVALID_FILE_ATTRIBUTES) << "only prepared";
    EXPECT_EQ(Run(11, ""), 0);
    EXPECT_EQ(CTemplateEngine::UnpackConfigFile(In("dev_.qcf").c_str(), In("dev.xml").c_str()), 1);

    // The configuration is the second member, so the device has to look past the first one. The
    // journal lists both members in archive order, and the inner page.tar appears only under its
    // own name.
    WriteArchive("u.tar", {{"page.tar", "html"}, {"udev_.qcf", ConfigBytes("after")}});
    EXPECT_EQ(Run(19, "u.tar"), 0);
    EXPECT_EQ(testing_support::Journal(FetchedMembers), "page.tar\nudev_.qcf\n");
    EXPECT_EQ(Value("sys/name"), "before") << "taken, not yet applied";
    EXPECT_EQ(Run(12, ""), 0);
    EXPECT_EQ(Value("sys/name"), "after");
    // Applying uses up the fetched configuration; another action 12 needs a new fetch first.
    EXPECT_NE(Run(12, ""), 0) << "applied once";
}

TEST_F(ConfigArchiveTest, FilesTheDeviceCannotUseLeaveItAsItWas) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/name", "kept"));
    const std::string config = ConfigBytes("changed");
    ASSERT_TRUE(tar::WriteFile(In("plain.qcf"), config));
    WriteArchive("noconfig.tar", {{"page.html", "<html/>"}});
    // The name is that of a configuration file, but the content is not, so the extension alone is
    // not enough.
    WriteArchive("badconfig.tar", {{"u.qcf", "cfg44100 not gzip"}});
    std::string truncated;
    ASSERT_TRUE(tar::BuildArchive({{"u.qcf", config}}, truncated));
    // A tar member starts with a 512-byte header, so 700 bytes keep the header and only 188 bytes
    // of what follows it.
    ASSERT_TRUE(tar::WriteFile(In("truncated.tar"), truncated.substr(0, 700)));
    const struct {
        const char* file;
        int code;
    } cases[] = {
        {"plain.qcf", AP_ERR_FILE_REJECTED},  {"noconfig.tar", AP_ERR_FILE_REJECTED},
        {"badconfig.tar", AP_ERR_FILE_REJECTED}, {"truncated.tar", AP_ERR_FILE_REJECTED},
        {"absent.tar", AP_ERR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(19, c.file), c.code) << c.file;
        // A rejected or missing archive must leave nothing behind that action 12 could apply, and
        // the device keeps its name.
        EXPECT_NE(Run(12, ""), 0) << c.file << ": nothing to apply";
        EXPECT_EQ(Value("sys/name"), "kept") << c.file;
    }
}

TEST_F(ConfigArchiveTest, WithheldFilesNeverReachThePc) {
    const struct {
        int action;
        const char* file;
    } cases[] = {{11, "dev_.qcf"}, {3, "backup.qcf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // The next transfer of this action reports success without writing its file, so a caller
        // cannot rely on the code alone and has to look for the file.
        apEmuWithholdTransferFile(c.action, 1);
        // Needed for action 11 only. One preparation is enough for both runs below, so sending the
        // file does not use it up.
        EXPECT_EQ(Run(10, "dev_.qcf"), 0);
        EXPECT_EQ(Run(c.action, c.file), 0) << "a success";
        EXPECT_EQ(GetFileAttributesA(In(c.file).c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(Run(c.action, c.file), 0);
        EXPECT_NE(GetFileAttributesA(In(c.file).c_str()), INVALID_FILE_ATTRIBUTES) << "only the next one";
    }
}

TEST_F(ConfigArchiveTest, InjectedFailuresOfOneActionThenSuccess) {
    // Action 10 fails twice with code 21 and this text; the third run succeeds, so the injected
    // failure ends by itself after the given count.
    apEmuFailTransferAction(10, 2, 21, "busy");
    EXPECT_EQ(Run(10, "a.qcf"), 21);
    EXPECT_EQ(g_done.back().message, "busy");
    EXPECT_EQ(Run(10, "a.qcf"), 21);
    EXPECT_EQ(Run(10, "a.qcf"), 0);
}
