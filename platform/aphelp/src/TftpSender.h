// The device's side of a TFTP write (RFC 1350): it sends a file to the PC's
// server, from its own address, and waits for each acknowledgement.
#pragma once

#include <atomic>
#include <string>

namespace aphelp {

struct TftpUpload {
    std::string localAddress;   // the device's own
    std::string serverAddress;  // the PC's
    int port = 69;
    std::string fileName;
    std::string mode;  // "netascii" or "octet"
    std::string data;  // as sent: netascii data already has its line ends
};

// Empty when the server took the whole file; otherwise what went wrong. Gives
// up soon once stop is set.
std::string SendByTftp(const TftpUpload& upload, const std::atomic<bool>& stop);

}  // namespace aphelp
