// The MD5 message digest of RFC 1321.
#pragma once

#include <cstddef>
#include <cstdint>

struct Md5Context {
    uint32_t state[4];   // A, B, C, D
    uint64_t bitCount;   // number of bits hashed so far
    unsigned char buffer[64];
};

void Md5Init(Md5Context* context);
void Md5Update(Md5Context* context, const unsigned char* input, size_t count);
// Writes the 16-byte digest and zeroes the context.
void Md5Final(unsigned char digest[16], Md5Context* context);

// Little-endian conversion between 32-bit words and bytes; count in bytes
// (a multiple of 4).
void Md5Encode(unsigned char* output, const uint32_t* input, size_t count);
void Md5Decode(uint32_t* output, const unsigned char* input, size_t count);
