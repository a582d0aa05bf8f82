// TFTP packets (RFC 1350) and the checks on what a peer asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvtftp {

enum Opcode : uint16_t { kRrq = 1, kWrq = 2, kData = 3, kAck = 4, kError = 5 };

enum ErrorCode : uint16_t {
    kNotDefined = 0,
    kFileNotFound = 1,
    kAccessViolation = 2,
    kDiskFull = 3,
    kIllegalOperation = 4,
    kUnknownTransferId = 5,
    kFileExists = 6,
};

const size_t kBlockSize = 512;
const uint16_t kMaxBlocks = 65535;

uint16_t OpcodeOf(const char* packet, size_t size);  // 0 when too short
uint16_t BlockOf(const char* packet, size_t size);

struct Request {
    std::string fileName;
    std::string mode;  // lower case
};
// The name and mode of a read or write request; false when malformed.
bool ParseRequest(const char* packet, size_t size, Request& request);

std::vector<char> WriteRequestPacket(const std::string& fileName, const std::string& mode);
// A data block: at most kBlockSize bytes of the data.
std::vector<char> DataPacket(uint16_t block, const char* data, size_t size);
std::vector<char> AckPacket(uint16_t block);
std::vector<char> ErrorPacket(uint16_t code, const std::string& message);
// The message of an error packet (empty when it has none).
std::string ErrorMessageOf(const char* packet, size_t size);

// A name the server may write in its folder: a plain file name, no folder,
// drive, wildcard, control character, device name, trailing dot or blank.
bool IsPlainFileName(const std::string& name);

// Text to netascii: a line end "\n" is CR LF, a CR of the text CR NUL.
std::string NetasciiEncode(const std::string& text);

// Netascii to the PC's text: CR NUL is a CR, CR LF stays. A CR at the end
// of one block is decided by the next.
class NetasciiDecoder {
public:
    std::string Decode(const char* data, size_t size);
    std::string Finish();

private:
    bool m_pendingCr = false;
};

}  // namespace kvtftp
