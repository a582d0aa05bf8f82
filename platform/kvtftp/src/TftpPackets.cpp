/*
 * Builds and takes apart TFTP packets held in plain byte buffers, without touching a socket or a
 * file. Two-byte numbers pass through one pair of helpers, high byte first, and the readers check
 * the size before each access, so a short packet gives 0, false or an empty string. The packet
 * functions keep no state between calls. The netascii decoder does: it has to see the blocks of
 * one transfer in order through Decode, followed by one Finish.
 */
#include "TftpPackets.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace kvtftp {

namespace {

// The casts matter where char is signed, as a byte from 0x80 up would otherwise turn negative and
// spoil the sum. Bytes 0x01 0x02 give 258. The caller makes sure that two bytes are there.
uint16_t Word(const char* at) {
    return static_cast<uint16_t>((static_cast<unsigned char>(at[0]) << 8) | static_cast<unsigned char>(at[1]));
}

void PutWord(std::vector<char>& out, uint16_t value) {
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
}

// A NUL-terminated text inside the packet from pos; false when unterminated.
bool TakeText(const char* packet, size_t size, size_t& pos, std::string& text) {
    const char* start = packet + pos;
    // The search is bounded by the rest of the packet, so pos may equal size (nothing is found)
    // but must not exceed it. On success pos lands just behind the NUL, ready for the next text.
    const void* nul = std::memchr(start, 0, size - pos);
    if (!nul) return false;
    text.assign(start, static_cast<const char*>(nul) - start);
    pos += text.size() + 1;
    return true;
}

const char* const kDeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONIN$", "CONOUT$"};

bool IsDeviceName(const std::string& name) {
    // Only the part before the first dot counts, less its trailing blanks: "con.txt" and "nul
    // .log" are both device names.
    std::string base = name.substr(0, name.find('.'));
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::toupper(c); });
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (const char* device : kDeviceNames)
        if (base == device) return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

}  // namespace

uint16_t OpcodeOf(const char* packet, size_t size) { return size >= 2 ? Word(packet) : 0; }

uint16_t BlockOf(const char* packet, size_t size) { return size >= 4 ? Word(packet + 2) : 0; }

bool ParseRequest(const char* packet, size_t size, Request& request) {
    // The opcode is skipped, not checked. Bytes after the mode's NUL are ignored, and on failure
    // the request may already hold a file name.
    size_t pos = 2;
    if (size < 4) return false;
    if (!TakeText(packet, size, pos, request.fileName) || !TakeText(packet, size, pos, request.mode)) return false;
    std::transform(request.mode.begin(), request.mode.end(), request.mode.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return true;
}

std::vector<char> WriteRequestPacket(const std::string& fileName, const std::string& mode) {
    std::vector<char> out;
    PutWord(out, kWrq);
    out.insert(out.end(), fileName.begin(), fileName.end());
    out.push_back(0);
    out.insert(out.end(), mode.begin(), mode.end());
    out.push_back(0);
    return out;
}

std::vector<char> DataPacket(uint16_t block, const char* data, size_t size) {
    std::vector<char> out;
    PutWord(out, kData);
    PutWord(out, block);
    out.insert(out.end(), data, data + std::min(size, kBlockSize));
    return out;
}

std::vector<char> AckPacket(uint16_t block) {
    std::vector<char> out;
    PutWord(out, kAck);
    PutWord(out, block);
    return out;
}

std::vector<char> ErrorPacket(uint16_t code, const std::string& message) {
    std::vector<char> out;
    PutWord(out, kError);
    PutWord(out, code);
    out.insert(out.end(), message.begin(), message.end());
    out.push_back(0);
    return out;
}

std::string ErrorMessageOf(const char* packet, size_t size) {
    if (size <= 4) return std::string();
    return std::string(packet + 4, strnlen(packet + 4, size - 4));
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
        // strchr also finds the terminating NUL of its list, but a zero byte has been refused just
        // above.
        if (std::strchr("\\/:*?\"<>|", c)) return false;
    }
    if (name.back() == '.' || name.back() == ' ') return false;
    return !IsDeviceName(name);
}

std::string NetasciiEncode(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    // A CR LF already in the text becomes CR NUL CR LF, since each character is translated by
    // itself.
    for (char c : text) {
        if (c == '\n') out += "\r\n";
        else if (c == '\r') out += std::string("\r\0", 2);
        else out += c;
    }
    return out;
}

std::string NetasciiDecoder::Decode(const char* data, size_t size) {
    std::string out;
    out.reserve(size + 1);
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        // The CR held back is written now that its follower is known. After CR LF both come out,
        // after CR NUL just the CR, and in CR CR NUL the second CR is held back in its turn.
        if (m_pendingCr) {
            m_pendingCr = false;
            out += '\r';
            if (c == '\0') continue;  // CR NUL: a bare CR
        }
        if (c == '\r') m_pendingCr = true;
        else out += c;
    }
    return out;
}

std::string NetasciiDecoder::Finish() {
    std::string out;
    if (m_pendingCr) out = "\r";
    m_pendingCr = false;
    return out;
}

}  // namespace kvtftp
