/*
 * Checks the MD5 routines against known digests, then checks the digest text the template engine
 * builds. Each vector goes through Md5Of, which takes one context through Md5Init, Md5Update and
 * Md5Final in that order and compares the result as lower-case hex. Two further tests look at the
 * state left after Md5Final and at the byte order of the word conversion. The engine's text is the
 * same digest in upper case with the two digits of each byte exchanged: 90 01 50 for "abc" becomes
 * 09 10 05.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Md5.h"
#include "TemplateEngine.h"

namespace {

std::string Hex(const unsigned char digest[16]) {
    std::string hex;
    // Two digits and the terminating NUL. The digest bytes are unsigned, so they promote to 0..255
    // and %02x cannot print more than two digits.
    char two[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(two, sizeof(two), "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// Chunk must not be zero, or the loop would not advance. An empty text makes no Md5Update call, so
// its digest comes from Init and Final alone. With 65 bytes and chunk 7 there are nine full
// updates and a last one of 2 bytes.
std::string Md5Of(const std::string& text, size_t chunk) {
    Md5Context context;
    Md5Init(&context);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t at = 0; at < text.size(); at += chunk)
        Md5Update(&context, bytes + at, std::min(chunk, text.size() - at));
    unsigned char digest[16];
    Md5Final(digest, &context);
    return Hex(digest);
}

struct DigestCase {
    std::string text;
    const char* md5;
};

class Md5VectorTest : public ::testing::TestWithParam<DigestCase> {};

// Whole, byte by byte and in uneven chunks across the 64-byte blocks.
TEST_P(Md5VectorTest, GivesTheDigestInAnyChunking) {
    // 100000 is longer than the longest text, so that round hands over the whole text in one
    // update.
    for (size_t chunk : {size_t(100000), size_t(1), size_t(7), size_t(64)})
        EXPECT_EQ(GetParam().md5, Md5Of(GetParam().text, chunk)) << "chunk " << chunk;
}

INSTANTIATE_TEST_SUITE_P(Rfc1321AndPadding, Md5VectorTest, ::testing::Values(
    DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
    DigestCase{"a", "0cc175b9c0f1b6a831c399e269772661"},
    DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
    DigestCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    DigestCase{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
               "d174ab98d277d9f5a5611c2c9f419d9f"},
    DigestCase{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
               "57edf4a22be3c955ac49da2e2107b67a"},
    // The lengths around the padding boundary (56 bytes) and the block size.
    DigestCase{std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
    DigestCase{std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
    DigestCase{std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
    DigestCase{std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
    DigestCase{std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
    DigestCase{std::string(1000, 'x'), "398533d48111e9f664b1f64cb10c4b63"}));

TEST(Md5Test, FinalZeroesTheContext) {
    Md5Context context;
    Md5Init(&context);
    Md5Update(&context, reinterpret_cast<const unsigned char*>("abc"), 3);
    unsigned char digest[16];
    Md5Final(digest, &context);
    Md5Context zero;
    std::memset(&zero, 0, sizeof(zero));
    // Compares the raw bytes of the whole struct, so a single field left unwiped fails the test.
    EXPECT_EQ(0, std::memcmp(&zero, &context, sizeof(context)));
}

TEST(Md5Test, EncodeAndDecodeAreLittleEndian) {
    // The length arguments below count bytes, 8 for these two words. The second word has its top
    // bit set, which would expose sign extension while decoding.
    const uint32_t words[2] = {0x04030201u, 0xA0B0C0D0u};
    unsigned char bytes[8];
    Md5Encode(bytes, words, 8);
    const unsigned char expected[8] = {0x01, 0x02, 0x03, 0x04, 0xD0, 0xC0, 0xB0, 0xA0};
    EXPECT_EQ(0, std::memcmp(expected, bytes, 8));
    uint32_t back[2] = {};
    Md5Decode(back, bytes, 8);
    EXPECT_EQ(words[0], back[0]);
    EXPECT_EQ(words[1], back[1]);
}

struct SwappedCase {
    std::string text;
    const char* expected;
};

class SwappedHexTest : public ::testing::TestWithParam<SwappedCase> {};

TEST_P(SwappedHexTest, SwapsTheDigitsOfEveryByte) {
    CTemplateEngine engine;
    CString text(GetParam().text.data(), static_cast<int>(GetParam().text.size()));
    // The result is checked both as the return value and in m_strDigest, where the engine keeps
    // it.
    EXPECT_STREQ(GetParam().expected, engine.DigestToSwappedHex(text));
    EXPECT_STREQ(GetParam().expected, engine.m_strDigest);
}

INSTANTIATE_TEST_SUITE_P(Texts, SwappedHexTest, ::testing::Values(
    SwappedCase{"abc", "09100589C32DF40B6D69F3D7821EF727"},
    SwappedCase{"", "4DD1C89DF8002B409E089089CE8F24E7"},
    SwappedCase{std::string(64, 'a'), "1084244D085B1794A5A4303697F33776"}));

}  // namespace
