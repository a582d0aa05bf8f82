// The echo probe: the request it sends, which datagrams count as answers,
// and a real probe of loopback.
#include "NetFakes.h"

#include "TestSupport.h"

namespace {

using namespace net_fakes;

// Tests the echo probe at the level of bytes and attempts. A fake socket records the requests
// CPing sends and plays one scripted answer per attempt, while the two helpers here decode the
// recorded bytes without using the code under test. This one reads a big-endian word and needs
// offset + 1 to lie inside the data. The last test sends through the system's raw socket, behind a
// guard that refuses targets outside loopback.
WORD WordAt(const std::vector<BYTE>& bytes, size_t offset) {
    return static_cast<WORD>((bytes[offset] << 8) | bytes[offset + 1]);
}

// RFC 1071 check, written out independently: the one's complement sum of the
// big-endian words (odd last byte padded) is all ones.
bool ChecksumHolds(const std::vector<BYTE>& bytes) {
    unsigned long sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 2)
        sum += (bytes[i] << 8) | (i + 1 < bytes.size() ? bytes[i + 1] : 0);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return sum == 0xFFFF;
}

// The 32 pattern bytes start at offset 13 and count up from 32 to 63, which gives the length of 13
// + 32 = 45. Because that length is odd, the checksum test here also covers the padded last byte.
TEST(EchoRequestTest, LayoutAndNumbering) {
    FakeEchoSocket socket({kReply, kReply});
    CPing ping;
    ASSERT_TRUE(ping.Ping(2, "127.0.0.1"));
    ASSERT_EQ(socket.sent.size(), 2u);
    for (const std::vector<BYTE>& request : socket.sent) {
        ASSERT_EQ(request.size(), 45u);
        EXPECT_EQ(request[0], 8) << "echo request";
        EXPECT_EQ(request[1], 0);
        EXPECT_EQ(request[8], 0);
        EXPECT_TRUE(ChecksumHolds(request));
        for (int i = 0; i < 32; ++i) ASSERT_EQ(request[13 + i], 32 + i) << "pattern byte " << i;
    }
    EXPECT_EQ(WordAt(socket.sent[1], 4), WordAt(socket.sent[0], 4) + 1) << "identifier grows per request";
    EXPECT_EQ(WordAt(socket.sent[1], 6), WordAt(socket.sent[0], 6) + 1) << "sequence grows per request";
    EXPECT_EQ(socket.pauses, (std::vector<DWORD>{500, 500})) << "a pause after each answer";
    // One socket serves all attempts of a call, so two requests still mean a single close.
    EXPECT_EQ(socket.closes, 1);
}

// For the even bytes the words 0x4500 and 0x001C add up to 0x451C, whose complement is 0xBAE3. The
// odd byte counts as the word 0x0100, so that sum is 0x461C and the complement 0xB9E3.
TEST(EchoRequestTest, ChecksumAddsAnOddLastByteAlone) {
    const BYTE even[] = {0x45, 0x00, 0x00, 0x1c};
    const BYTE odd[] = {0x45, 0x00, 0x00, 0x1c, 0x01};
    WORD e = InternetChecksum(even, 4), o = InternetChecksum(odd, 5);
    std::vector<BYTE> withEven(even, even + 4), withOdd(odd, odd + 5);
    // The checksum is copied as it lies in memory, as a sender would store it, so the test also
    // fixes its byte order.
    withEven.insert(withEven.end(), reinterpret_cast<BYTE*>(&e), reinterpret_cast<BYTE*>(&e) + 2);
    // Inserted before the odd byte, the checksum stays on a word boundary and the odd byte stays
    // last. Appended at the end, it would be split across two words.
    withOdd.insert(withOdd.begin() + 4, reinterpret_cast<BYTE*>(&o), reinterpret_cast<BYTE*>(&o) + 2);
    EXPECT_TRUE(ChecksumHolds(withEven));
    EXPECT_TRUE(ChecksumHolds(withOdd));
}

struct AnswerCase {
    const char* name;
    std::vector<EchoAnswer> answers;
    bool reachable;
    // Differs from the number of answers when a failed wait ends the attempts early.
    size_t requestsSent;
};

class EchoAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(EchoAnswerTest, OnlyAReplyFromTheDeviceToThisRequestCounts) {
    const AnswerCase& c = GetParam();
    FakeEchoSocket socket(c.answers);
    CPing ping;
    // As many attempts are asked for as there are answers. Comparing with FALSE turns the BOOL
    // into a bool for the check.
    EXPECT_EQ(ping.Ping(static_cast<unsigned>(c.answers.size()), "127.0.0.50") != FALSE, c.reachable);
    EXPECT_EQ(socket.sent.size(), c.requestsSent);
    EXPECT_EQ(socket.closes, 1) << "the socket is closed";
}

// Silence moves on to the next attempt, but a failed wait ends the call. An earlier reply still
// counts then: reply, failed wait, reply gives reachable after two requests, and the third is not
// sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, EchoAnswerTest,
    ::testing::Values(AnswerCase{"Reply", {kReply}, true, 1},
                      AnswerCase{"Silence", {kSilence}, false, 1},
                      AnswerCase{"OwnRequestIsNoAnswer", {kOwnRequestOnly}, false, 1},
                      AnswerCase{"ReplyFromAnotherAddress", {kReplyFromElsewhere}, false, 1},
                      AnswerCase{"WrongIdentifier", {kWrongIdentifier}, false, 1},
                      AnswerCase{"WrongSequence", {kWrongSequence}, false, 1},
                      AnswerCase{"OtherDatagramsAreReadPast", {kNoiseThenReply}, true, 1},
                      AnswerCase{"AnyAnsweredAttemptCounts", {kReply, kReply, kSilence}, true, 3},
                      AnswerCase{"LastAttemptAnswered", {kSilence, kSilence, kReply}, true, 3},
                      AnswerCase{"NoAttemptAnswered", {kSilence, kSilence, kSilence}, false, 3},
                      AnswerCase{"FailedWaitStopsTheAttempts", {kWaitFails, kReply, kReply}, false, 1},
                      AnswerCase{"AnswerBeforeAFailedWaitCounts", {kReply, kWaitFails, kReply}, true, 2}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(PingTest, EmptyOrUnknownHostOrNoSocketIsNotReachable) {
    FakeEchoSocket socket({kReply});
    CPing ping;
    EXPECT_FALSE(ping.Ping(3, ""));
    EXPECT_EQ(socket.opens, 0) << "an empty address is not probed";
    EXPECT_FALSE(ping.Ping(3, "no.such.host"));
    socket.openSucceeds = false;
    EXPECT_FALSE(ping.Ping(3, "127.0.0.50"));
    // Covers all three calls: although a reply was waiting, none of them got as far as sending.
    EXPECT_TRUE(socket.sent.empty());
}

// The system's raw socket, allowed to send to loopback only.
class LoopbackOnlySocket : public CRawEchoSocket {
public:
    // Installs itself as the socket that CPing uses and remembers the former one, which the
    // destructor puts back. The object therefore has to outlive the pings made through it.
    LoopbackOnlySocket() { m_previous = SetEchoSocket(this); }
    ~LoopbackOnlySocket() override { SetEchoSocket(m_previous); }
    bool SendTo(const BYTE* data, int length, const in_addr& to) override {
        // The refusal comes before the count and the real send, so a wrong target fails the test
        // without a packet leaving the PC.
        if (!IsLoopback(to)) {
            ADD_FAILURE() << "an echo to a non-loopback address";
            return false;
        }
        ++sent;
        return CRawEchoSocket::SendTo(data, length, to);
    }
    int sent = 0;

private:
    CEchoSocket* m_previous = nullptr;
};

// Uses a real raw socket, which Windows opens only for processes with administrator rights.
TEST(RawPingTest, LoopbackAnswers) {
    LoopbackOnlySocket socket;
    CPing ping;
    EXPECT_TRUE(ping.Ping(2, "127.0.0.1"));
    EXPECT_EQ(socket.sent, 2);
    EXPECT_TRUE(ping.Ping(1, "127.0.0.77")) << "every loopback address answers";
}

}  // namespace
