/*
 * Computes MD5 digests piece by piece and turns the digest of a string into nibble-swapped hex. A
 * context goes through Md5Init, then Md5Update as often as needed, then one Md5Final, after which
 * it needs Md5Init again. Md5Update collects input in the 64-byte buffer and hands full blocks to
 * Md5Transform, which folds them into the four state words. Md5Final sends its padding and length
 * through Md5Update too.
 */
#include "Md5.h"

#include <cstdio>
#include <cstring>

#include "TemplateEngine.h"

namespace {

// Shift amounts of the four rounds.
const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The sine table: floor(abs(sin(i + 1)) * 2^32).
const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must stay within 1 to 31, because shifting a 32-bit value by 32 is undefined; kShift holds 4
// to 23.
inline uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void Md5Transform(uint32_t state[4], const unsigned char block[64]) {
    uint32_t x[16];
    Md5Decode(x, block, 64);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        int round = i / 16;
        uint32_t f;
        int word;
        switch (round) {
        // Each round visits all 16 words in its own order: i = 17 takes word (5 * 17 + 1) % 16 =
        // 6, and i = 49 takes word 343 % 16 = 7.
        case 0: f = (b & c) | (~b & d); word = i; break;
        case 1: f = (b & d) | (c & ~d); word = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; word = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); word = (7 * i) % 16; break;
        }
        // The sums rely on unsigned wrap-around modulo 2^32. The result waits in next because b is
        // still needed for c.
        uint32_t next = b + RotateLeft(a + f + x[word] + kSine[i], kShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The block's result is added to the old state, not stored over it, so every earlier block
    // keeps its influence.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    std::memset(x, 0, sizeof(x));
}

}  // namespace

void Md5Encode(unsigned char* output, const uint32_t* input, size_t count) {
    for (size_t i = 0, j = 0; j < count; ++i, j += 4) {
        // Shifts instead of a memory copy keep the byte order independent of the host: 0x67452301
        // becomes 01 23 45 67.
        output[j] = static_cast<unsigned char>(input[i] & 0xff);
        output[j + 1] = static_cast<unsigned char>((input[i] >> 8) & 0xff);
        output[j + 2] = static_cast<unsigned char>((input[i] >> 16) & 0xff);
        output[j + 3] = static_cast<unsigned char>((input[i] >> 24) & 0xff);
    }
}

void Md5Decode(uint32_t* output, const unsigned char* input, size_t count) {
    for (size_t i = 0, j = 0; j < count; ++i, j += 4) {
        output[i] = static_cast<uint32_t>(input[j]) | (static_cast<uint32_t>(input[j + 1]) << 8) |
                    (static_cast<uint32_t>(input[j + 2]) << 16) | (static_cast<uint32_t>(input[j + 3]) << 24);
    }
}

void Md5Init(Md5Context* context) {
    context->bitCount = 0;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    std::memset(context->buffer, 0, sizeof(context->buffer));
}

void Md5Update(Md5Context* context, const unsigned char* input, size_t count) {
    // Bytes already waiting in the buffer, 0 to 63. This must be read before bitCount grows.
    size_t index = static_cast<size_t>((context->bitCount >> 3) & 0x3f);
    context->bitCount += static_cast<uint64_t>(count) << 3;
    size_t partLength = 64 - index;
    size_t i = 0;
    // With 60 bytes waiting and 70 arriving, 4 complete the buffer, input[4] to input[67] are
    // hashed in place, and the last 2 are kept.
    if (count >= partLength) {
        std::memcpy(&context->buffer[index], input, partLength);
        Md5Transform(context->state, context->buffer);
        for (i = partLength; i + 63 < count; i += 64) Md5Transform(context->state, &input[i]);
        index = 0;
    }
    if (count > i) std::memcpy(&context->buffer[index], &input[i], count - i);
}

void Md5Final(unsigned char digest[16], Md5Context* context) {
    static const unsigned char kPadding[64] = {0x80};
    // The length is taken before padding, since the Md5Update calls below raise bitCount as well.
    uint32_t countWords[2] = {static_cast<uint32_t>(context->bitCount),
                              static_cast<uint32_t>(context->bitCount >> 32)};
    unsigned char bits[8];
    Md5Encode(bits, countWords, 8);
    size_t index = static_cast<size_t>((context->bitCount >> 3) & 0x3f);
    // Padding runs up to byte 56 of a block, leaving 8 for the length. It is 1 to 64 bytes long:
    // index 55 needs 1, index 56 needs 64.
    size_t padLength = index < 56 ? 56 - index : 120 - index;
    Md5Update(context, kPadding, padLength);
    Md5Update(context, bits, 8);
    Md5Encode(digest, context->state, 16);
    std::memset(context, 0, sizeof(*context));
}

// Keeps both the input and the result in members. The length in characters is passed as a count of
// bytes, which needs a one-byte TCHAR.
CString CTemplateEngine::DigestToSwappedHex(const CString& text) {
    m_strDigestInput = text;
    Md5Context context;
    Md5Init(&context);
    Md5Update(&context, reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(text)),
              static_cast<size_t>(text.GetLength()));
    unsigned char digest[16];
    Md5Final(digest, &context);

    // Upper-case hex, each byte with its two digits the other way round, as
    // the device stores it.
    static const char kDigits[] = "0123456789ABCDEF";
    char swapped[2 * sizeof digest];
    for (size_t i = 0; i < sizeof digest; ++i) {
        // The low nibble goes first, so 0x3A is written as "A3".
        swapped[2 * i] = kDigits[digest[i] & 0x0F];
        swapped[2 * i + 1] = kDigits[digest[i] >> 4];
    }
    // swapped has no terminating zero, so the length must be given.
    m_strDigest = CString(swapped, static_cast<int>(sizeof swapped));
    return m_strDigest;
}
