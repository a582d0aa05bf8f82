// The emulated library's log-settings object: the log settings and the
// e-mail record from the last read and staged for the next set, the password
// kept out of the write journal, the clear, and the log sent by real TFTP to a
// receiver on loopback.
#include <winsock2.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StandInSessionTest.h"
#include "TestSupport.h"
#include "kvTftp.h"

namespace {

// Wine sends every loopback datagram from 127.0.0.1, whatever address the
// socket was bound to: a device that sends from its own address is tested there.
const char kDevice[] = "127.0.0.1";
// Names the file in the transfer request and, below the receiver's folder, the file that arrives.
const char kLogFile[] = "LogFile.RD";
// The last field used starts at 1056, which leaves it 256 bytes up to the end of the record.
const size_t kEmailRecordSize = 1312;

// The receiver's callback is a plain function without a context, so it reaches the running test
// through these globals. SetUp points g_seen at the fixture's vector and TearDown clears it.
std::vector<KvTFTPMsg>* g_seen = nullptr;
bool g_refuse = false;

// Stores a copy of every message, and touches accept only to refuse; otherwise the receiver's own
// value stands.
void RecordTransfer(KvTFTPMsg* msg, bool& accept) {
    if (g_seen) g_seen->push_back(*msg);
    if (g_refuse) accept = false;
}

// Not reset between tests, so compare two orders with each other and not with a fixed number.
int g_completions = 0;

// Its address is the request's context, so it must stay in place until the completion has run or
// the request is cancelled. The code -1 marks a completion that has not come.
struct Done {
    bool called = false;
    int code = -1;
    std::string message;
    int order = 0;  // of the completions since the test began
};

int AP_CALL OnDone(DWORD, int code, const char* message, DWORD context, const char*) {
    // The context is a DWORD, so this round trip needs 32-bit pointers.
    auto* done = reinterpret_cast<Done*>(context);
    done->called = true;
    done->order = ++g_completions;
    done->code = code;
    done->message = message ? message : "";
    return 0;
}

// A file that cannot be opened also gives an empty text. Binary mode keeps the CR LF pairs as they
// arrived.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Also writes the terminating zero, and does not check the field's room: "2.5" at 772 takes bytes
// 772 to 775, well before the next field at 784.
void PutText(std::vector<char>& record, size_t offset, const char* text) {
    std::strcpy(&record[offset], text);
}

void PutInt(std::vector<char>& record, size_t offset, int32_t value) {
    std::memcpy(&record[offset], &value, sizeof value);
}

int32_t IntAt(const std::vector<char>& record, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, &record[offset], sizeof value);
    return value;
}

// Runs a real TFTP receiver in the test's own thread beside the emulated device. Its messages have
// to be pumped for a transfer to move on, which the waits below do.
class LogSettingsTest : public StandInSessionTest {
protected:
    LogSettingsTest() : StandInSessionTest(kDevice) {}
    void SetUp() override {
        StandInSessionTest::SetUp();
        log = apSysLogSettingsOpen(session, 0);
        ASSERT_NE(log, nullptr);
        folder = testing_support::MakeTempFolder("stand_in_log");
        // Set before the receiver runs, so that its first message already finds this test's vector
        // and no refusal is left from an earlier test.
        g_seen = &seen;
        g_refuse = false;
        receiver.SetTimeout(500, 3);
        receiver.SetTransferringMsgCallback(RecordTransfer);
        ASSERT_TRUE(receiver.Run(folder.c_str(), 0));
        // The receiver is started with port 0 and its real port is known only after Run, so the
        // library is told here, before any log is sent.
        apEmuSetTftpPort(receiver.GetPort());
    }
    void TearDown() override {
        // Stopped first, because its callback writes through g_seen and its transfers write into
        // the folder removed below.
        receiver.Stop();
        g_seen = nullptr;
        testing_support::RemoveTree(folder);
        StandInSessionTest::TearDown();
    }
    int Read() { return apSnmpSendGetRequest(log, nullptr, 0, AP_MODE_SYNC, 0); }
    int Write() { return apSnmpSendSetRequest(log, nullptr, 0, AP_MODE_SYNC, 0); }
    // An asynchronous set request, its completion awaited.
    Done WriteAndWait() {
        Done done;
        EXPECT_EQ(apSnmpSendSetRequest(log, &OnDone, reinterpret_cast<DWORD>(&done), AP_MODE_ASYNC, 0), 0);
        // Pumps messages while it waits, which both the completion and the receiver need.
        EXPECT_TRUE(testing_support::PumpUntil([&] { return done.called; }, 15000));
        return done;
    }
    // Appends lines to the device's log.
    void AddLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            // The counter lives in the fixture, so a second call in the same test appends instead
            // of overwriting; the first line gets id 101.
            const std::string path = "syslog/line[id=" + std::to_string(++lastLineId) + "]";
            ASSERT_TRUE(apEmuSetValue(kDevice, path.c_str(), line.c_str()));
        }
    }
    std::string Received() const { return FileText(folder + "\\" + kLogFile); }
    std::vector<char> EmailRecord() {
        // The record starts as zeros so that whole records can be compared. The second buffer gets
        // a pattern that would show a single changed byte.
        std::vector<char> record(kEmailRecordSize, 0), second(508, '\x5A');
        EXPECT_EQ(apSysLogSettingsEmailNtfGet(log, second.data(), record.data()), 0);
        EXPECT_EQ(second, std::vector<char>(508, '\x5A')) << "the second buffer is left as it was";
        return record;
    }

    AP_HANDLE log = nullptr;
    int lastLineId = 100;
    std::string folder;
    std::vector<KvTFTPMsg> seen;
    // Declared last and so destroyed first, while the vector and folder name it works with still
    // exist.
    KvTFTPServer receiver{nullptr};
};

TEST_F(LogSettingsTest, LogSettingsComeFromTheLastReadAndWaitForTheSetRequest) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/log/logserver", "10.1.2.3"));
    ASSERT_TRUE(apEmuSetValue(kDevice, "security/log/apsystemInfo", "0"));
    ASSERT_EQ(Read(), 0);
    // Differs from the value just read, so the get below shows that it answers from the object.
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/log/logserver", "10.9.9.9"));
    char server[24];
    // Filled with a non-zero character, so the terminator can only come from the call.
    std::memset(server, 'x', sizeof server);
    int system = -1, wireless = -1, notice = -1;
    EXPECT_EQ(apSysLogSettingsParaGet(log, server, &system, &wireless, &notice), 0);
    EXPECT_STREQ(server, "10.1.2.3");
    EXPECT_EQ(system, 0);
    EXPECT_EQ(wireless, 1);
    EXPECT_EQ(notice, 1);

    // The two ones end in remoteinfo and apsystemInfo, the zeros in WirelessInfo and apnoticeInfo.
    // The get above has no output for remoteinfo.
    EXPECT_EQ(apSysLogSettingsParaSet(log, "10.4.4.4", 1, 0, 0, 1), 0);
    EXPECT_EQ(Value("sys/log/logserver"), "10.9.9.9") << "staged only";
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("sys/log/logserver"), "10.4.4.4");
    EXPECT_EQ(Value("security/log/remoteinfo"), "1");
    EXPECT_EQ(Value("security/log/apsystemInfo"), "1");
    EXPECT_EQ(Value("security/log/WirelessInfo"), "0");
    EXPECT_EQ(Value("security/log/apnoticeInfo"), "0");
}

TEST_F(LogSettingsTest, TheServerTextStaysWithinItsTwentyBytes) {
    // This text has 23 characters. The field keeps 19 and a zero in byte 19, so bytes 20 to 23
    // must still be x.
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/log/logserver", "123.123.123.123.4567890"));
    ASSERT_EQ(Read(), 0);
    char server[24];
    std::memset(server, 'x', sizeof server);
    // Outputs the caller does not want may be null.
    EXPECT_EQ(apSysLogSettingsParaGet(log, server, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(std::string(server), "123.123.123.123.456");
    EXPECT_EQ(std::string(server + 20, 4), "xxxx") << "nothing past the field";
}

TEST_F(LogSettingsTest, TheEmailRecordTravelsWholeAndThePasswordOnlyAsChanged) {
    std::vector<char> record(kEmailRecordSize, 0);
    PutText(record, 0, "smtp.example.com");
    PutInt(record, 256, 1);
    PutText(record, 260, "mailer");
    PutText(record, 516, "p4ss-w0rd");
    PutText(record, 772, "2.5");
    PutInt(record, 784, 587);
    PutInt(record, 788, 1);
    PutInt(record, 792, 3);  // the kind argument wins
    PutInt(record, 796, 1);
    PutText(record, 800, "ap@example.com");
    PutText(record, 1056, "admin@example.com");
    ASSERT_EQ(apSysLogSettingsEmailNtfSet(log, 2, record.data()), 0);
    ASSERT_EQ(Write(), 0);
    const struct {
        const char* path;
        const char* value;
    } written[] = {
        {"sys/log/email/smtpserver", "smtp.example.com"}, {"sys/log/email/authentication", "1"},
        {"sys/log/email/username", "mailer"},             {"sys/log/email/password", "p4ss-w0rd"},
        {"sys/log/email/schedule", "2.5"},                {"sys/log/email/port", "587"},
        {"sys/log/email/ssl", "1"},                       {"sys/log/email/smtpkind", "2"},
        {"sys/log/email/enable", "1"},                    {"sys/log/email/from", "ap@example.com"},
        {"sys/log/email/to", "admin@example.com"},
    };
    for (const auto& w : written) EXPECT_EQ(Value(w.path), w.value) << w.path;
    // The journal tells that the password was written and whether it differs from the stored one,
    // but not its text. Setting the same record again below gives "(unchanged)".
    EXPECT_NE(WriteJournal().find("sys/log/email/password=(changed)"), std::string::npos) << WriteJournal();
    EXPECT_EQ(WriteJournal().find("p4ss-w0rd"), std::string::npos);

    ASSERT_EQ(Read(), 0);
    std::vector<char> read = EmailRecord();
    // The kind argument 2 was stored instead of the record's 3, so the expected record is adjusted
    // before the comparison of all 1312 bytes.
    PutInt(record, 792, 2);
    EXPECT_EQ(read, record) << "what was set reads back field for field";

    apEmuClearJournals();
    ASSERT_EQ(apSysLogSettingsEmailNtfSet(log, 2, record.data()), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_NE(WriteJournal().find("sys/log/email/password=(unchanged)"), std::string::npos) << WriteJournal();
}

TEST_F(LogSettingsTest, TheKindAloneChangesNothingElse) {
    ASSERT_TRUE(apEmuSetValue(kDevice, "sys/log/email/smtpserver", "kept.example.com"));
    // Without a record only the kind is staged, which the journal's single line proves.
    ASSERT_EQ(apSysLogSettingsEmailNtfSet(log, 3, nullptr), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(WriteJournal(), "sys/log/email/smtpkind=3\n");
    EXPECT_EQ(Value("sys/log/email/smtpserver"), "kept.example.com");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(IntAt(EmailRecord(), 792), 3);
}

TEST_F(LogSettingsTest, TheLogArrivesByTftpFromTheDevicesOwnAddress) {
    // Enough lines for several blocks, one with a CR of its own.
    std::vector<std::string> lines;
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        lines.push_back("2016/05/30 12:00:" + std::to_string(10 + i) + " | [Notice]entry " + std::to_string(i));
        // A lone CR inside a line must pass unchanged; only the line ends are added as CR LF.
        if (i == 7) lines.back() += "\rwith a CR";
    }
    // The clear has to reach the device before the lines are added, or it would remove them as
    // well.
    ASSERT_EQ(apSysLogSettingsClearLog(log), 0);
    ASSERT_EQ(Write(), 0);
    AddLines(lines);
    for (const std::string& line : lines) expected += line + "\r\n";
    // TFTP sends 512 bytes a block by default, so more than 1024 bytes take at least three blocks.
    ASSERT_GT(expected.size(), 1024u);

    ASSERT_EQ(apSysLogSettingsGetLog(log, "127.0.0.1", kLogFile), 0);
    EXPECT_TRUE(seen.empty()) << "nothing is sent before the set request";
    const Done done = WriteAndWait();
    EXPECT_EQ(done.code, 0) << done.message;
    EXPECT_EQ(Received(), expected);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().event, KVTFTP_WRITE_REQUEST);
    EXPECT_STREQ(seen.front().peerAddress, kDevice);
    EXPECT_STREQ(seen.front().fileName, kLogFile);
    EXPECT_EQ(seen.back().event, KVTFTP_TRANSFER_END);

    // A synchronous request waits for its transfer, this thread's messages
    // dispatched meanwhile (the receiver lives in it).
    AddLines({"2016/05/30 13:00:00 | [Info]one more"});
    ASSERT_EQ(apSysLogSettingsGetLog(log, "127.0.0.1", kLogFile), 0);
    EXPECT_EQ(Write(), 0);
    // The whole log is sent again and replaces the file: the 40 earlier lines and then the new
    // one.
    EXPECT_EQ(Received(), expected + "2016/05/30 13:00:00 | [Info]one more\r\n");
}

TEST_F(LogSettingsTest, AnEmptyLogSendsAnEmptyFile) {
    // The temporary stream closes at the end of this statement, so the file is complete and free
    // before the transfer. Its old text shows whether the transfer really empties it.
    std::ofstream(folder + "\\" + kLogFile) << "old lines";
    ASSERT_EQ(apSysLogSettingsClearLog(log), 0);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Value("syslog/line"), "") << "no line is left";
    EXPECT_NE(WriteJournal().find("syslog/line=(cleared)"), std::string::npos);
    ASSERT_EQ(apSysLogSettingsGetLog(log, "127.0.0.1", kLogFile), 0);
    EXPECT_EQ(WriteAndWait().code, 0);
    EXPECT_EQ(Received(), "");
}

TEST_F(LogSettingsTest, APcAddressOffLoopbackFailsAndSendsNothing) {
    for (const char* pc : {"", "10.0.0.5", "127.0.0", "localhost"}) {
        SCOPED_TRACE(pc);
        // The address is accepted here even when it is unusable; the failure comes with the
        // completion of the set request.
        ASSERT_EQ(apSysLogSettingsGetLog(log, pc, kLogFile), 0);
        const Done done = WriteAndWait();
        EXPECT_EQ(done.code, AP_ERR_NO_SERVER);
        EXPECT_NE(done.message.find("No TFTP server"), std::string::npos) << done.message;
    }
    // Gives a stray datagram time to arrive before the test claims that nothing was sent.
    testing_support::PumpFor(100);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(testing_support::FolderNames(folder), std::vector<std::string>{});
}

TEST_F(LogSettingsTest, ARefusedTransferFailsWithTheServersMessage) {
    // Read by the callback at the next message. SetUp switches it off again for the following
    // test.
    g_refuse = true;
    ASSERT_EQ(apSysLogSettingsGetLog(log, "127.0.0.1", kLogFile), 0);
    const Done done = WriteAndWait();
    EXPECT_EQ(done.code, AP_ERR_NO_SERVER);
    EXPECT_EQ(done.message, "TFTP error 2: Access violation");
    EXPECT_EQ(testing_support::FolderNames(folder), std::vector<std::string>{});
}

TEST_F(LogSettingsTest, RequestsOfTheObjectWaitForTheTransferAndACloseCancelsIt) {
    ASSERT_EQ(apSysLogSettingsGetLog(log, "127.0.0.1", kLogFile), 0);
    Done sent, read;
    ASSERT_EQ(apSnmpSendSetRequest(log, &OnDone, reinterpret_cast<DWORD>(&sent), AP_MODE_ASYNC, 0), 0);
    ASSERT_EQ(apSnmpSendGetRequest(log, &OnDone, reinterpret_cast<DWORD>(&read), AP_MODE_ASYNC, 0), 0);
    // Waits for both, since the orders can be compared only after both completions have run.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return sent.called && read.called; }));
    EXPECT_LT(sent.order, read.order) << "the read waits for the transfer";
    EXPECT_EQ(sent.code, 0) << sent.message;

    // A transfer that cannot finish (nothing answers) is cancelled by a close.
    receiver.Stop();
    // Outlives every pump below, so a completion that came in spite of the close would still write
    // to a living object.
    Done cancelled;
    ASSERT_EQ(apSysLogSettingsGetLog(log, "127.0.0.1", kLogFile), 0);
    ASSERT_EQ(apSnmpSendSetRequest(log, &OnDone, reinterpret_cast<DWORD>(&cancelled), AP_MODE_ASYNC, 0), 0);
    ASSERT_TRUE(testing_support::PumpUntil([] { return apEmuPendingCount() == 1; }));
    // With the receiver stopped nothing answers, so the request must still be pending after this
    // time.
    testing_support::PumpFor(100);
    EXPECT_EQ(apEmuPendingCount(), 1) << "pending while its transfer runs";
    EXPECT_EQ(apHandleClose(log), 0);
    // The handle is closed and must not be used again by the fixture.
    log = nullptr;
    EXPECT_EQ(apEmuPendingCount(), 0);
    testing_support::PumpFor(100);
    EXPECT_FALSE(cancelled.called);
}

}  // namespace
