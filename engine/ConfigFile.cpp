/*
 * Converts between the .qcf configuration file and the XML text file. Unpacking finds the gzip
 * body behind the header, inflates it in memory and writes the text with CR LF line ends; packing
 * turns them back to LF, compresses into a work file and puts the root element's name and the
 * separator in front. The file-to-file helpers keep the work file's name in workPath while it may
 * exist, and their CTemplateEngine callers catch exceptions and remove the file by that name. A
 * CGzipFile is opened in one mode, used in that mode only, then closed.
 */
#include "ConfigFile.h"

#include <zlib.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "EngineFiles.h"
#include "TemplateEngine.h"
#include "XmlInputChecks.h"
#include "XmlRuleDocument.h"

namespace {

const int kHeaderScanLength = 32;
const char kSeparator = '0';
const unsigned char kGzipMagic[2] = {0x1F, 0x8B};
const char kWorkFileSuffix[] = "__tmpFile.tmp";
const int kReplacedExtensionLength = 10;
const long kMaxReadChunk = 1L << 20;

// Gives -1 when the file cannot be opened or measured, which Open tells apart from an empty file's
// 0.
long DiskLength(LPCTSTR path) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return -1;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    std::fclose(file);
    return length;
}

// The body starts after the "0" that is followed by the gzip magic, or after
// the last "0" of the header's first 32 bytes.
size_t FindBodyStart(const std::string& file) {
    // The caller has made sure of at least 32 bytes. A "0" inside the root name is passed over: in
    // "Cfg010" followed by 1F 8B, the one at index 3 is followed by "1", the one at index 5 by 1F,
    // so the body starts at 6.
    int separator = -1;
    for (int i = 0; i < kHeaderScanLength; ++i) {
        if (file[i] != kSeparator) continue;
        separator = i;
        if (i + 1 < kHeaderScanLength && static_cast<unsigned char>(file[i + 1]) == kGzipMagic[0]) break;
    }
    return separator >= 0 ? static_cast<size_t>(separator) + 1 : 1;
}

bool StartsWithGzipMagic(const std::string& file, size_t start) {
    // The size is compared first because the start can be 32 in a file of just 32 bytes.
    return file.size() >= start + 2 && static_cast<unsigned char>(file[start]) == kGzipMagic[0] &&
           static_cast<unsigned char>(file[start + 1]) == kGzipMagic[1];
}

// dev.xml -> dev__tmpFile.tmp: from the last "." on, up to ten characters
// give way to the suffix. Empty when the path has no ".".
CString MakeUnpackWorkPath(const CString& xmlPath) {
    int dot = xmlPath.ReverseFind('.');
    if (dot < 0) return CString();
    // The ten characters count from the dot itself, so a longer extension keeps its tail:
    // "a.configuration" becomes "a__tmpFile.tmption".
    return xmlPath.Left(dot) + kWorkFileSuffix + xmlPath.Mid(dot + kReplacedExtensionLength);
}

bool SamePath(const CString& a, LPCTSTR b) { return a.CompareNoCase(b) == 0; }

// Goes through the source once and never looks at inserted text again, so replacing "\n" by "\r\n"
// ends. from must not be empty, or position would stop advancing.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    size_t position = 0;
    for (;;) {
        size_t hit = text.find(from, position);
        if (hit == std::string::npos) break;
        result.append(text, position, hit - position);
        result += to;
        position = hit + from.size();
    }
    result.append(text, position, std::string::npos);
    return result;
}

// Steps up to the XML text: the body copied to the work file, which goes
// again as it is closed, and the same bytes inflated as the gzip file
// functions read that file (the text as the body holds it, line ends
// unchanged). workPath is the work file's name.
bool UnpackBodyThroughWorkFile(LPCTSTR configPath, LPCTSTR xmlPath, CString& workPath, std::string& text) {
    std::string file;
    if (!configPath || !xmlPath || !ReadFileBytes(configPath, file)) return false;
    if (file.size() < static_cast<size_t>(kHeaderScanLength)) return false;
    size_t bodyStart = FindBodyStart(file);
    if (!StartsWithGzipMagic(file, bodyStart)) return false;

    workPath = MakeUnpackWorkPath(xmlPath);
    // A work file with the configuration's own name would overwrite the source, so that case is
    // refused before anything is written.
    if (workPath.IsEmpty() || SamePath(workPath, configPath) || !PathFits(workPath) || !PathFits(xmlPath))
        return false;
    const char* body = file.data() + bodyStart;
    const size_t bodyLength = file.size() - bodyStart;
    if (!WriteFileAndRemove(workPath, body, bodyLength)) return false;
    return GunzipBytes(body, bodyLength, text);
}

// The text goes to the xml path through the work file's name. workPath
// names a work file that may be left while one exists.
int UnpackThroughWorkFile(LPCTSTR configPath, LPCTSTR xmlPath, CString& workPath) {
    std::string text;
    CString work;
    if (!UnpackBodyThroughWorkFile(configPath, xmlPath, work, text)) return 0;
    text = ReplaceAll(text, "\n", "\r\n");
    // Set just before the write, so that the caller also removes the file if an exception
    // interrupts it, and emptied afterwards because WriteFileReplacing has then moved the file or
    // tried to remove it.
    workPath = work;
    const bool written = WriteFileReplacing(xmlPath, work, text);
    workPath.Empty();
    return written ? 1 : 0;
}

// Compresses into the work file, reads it back, rewrites it with the header in front and moves it
// over the target. The target is not touched before that move.
int PackThroughWorkFile(LPCTSTR xmlPath, LPCTSTR configPath, CString& workPath) {
    if (!xmlPath || !configPath) return 0;
    CString work = CString(configPath) + kWorkFileSuffix;
    if (SamePath(work, xmlPath) || !PathFits(work) || !PathFits(configPath)) return 0;
    CString rootName;
    {
        // Loading proves that the XML can be read and supplies the root name; the block frees the
        // document before the text is read again as plain bytes.
        CXmlRuleDocument document;
        if (!document.LoadXmlFile(xmlPath)) return 0;
        rootName = document.GetRootName();
    }
    if (rootName.IsEmpty()) return 0;

    std::string text;
    if (!ReadFileBytes(xmlPath, text)) return 0;
    text = ReplaceAll(text, "\r\n", "\n");

    workPath = work;
    {
        // The block ends the gzip object's life before the work file is read. On an early return
        // its destructor closes the file, so the caller can remove it.
        CGzipFile gzip;
        if (!gzip.Open(work, CCompressedFile::MODE_WRITE)) return 0;
        if (!gzip.WriteString(text.c_str())) return 0;
        // Closing writes out the buffered data and the gzip trailer; the read below needs both.
        if (!gzip.Close()) return 0;
    }
    std::string body;
    if (!ReadFileBytes(work, body)) return 0;
    std::string result(rootName.GetString(), rootName.GetLength());
    result += kSeparator;
    result += body;
    if (!WriteFileBytes(work, result)) return 0;
    if (!MoveTempFileIntoPlace(work, configPath)) return 0;
    // The work file has become the target, so nothing is left for the caller to remove.
    workPath.Empty();
    return 1;
}

}  // namespace

bool GunzipBytes(const char* bytes, size_t length, std::string& text) {
    text.clear();
    if (length < 2 || static_cast<unsigned char>(bytes[0]) != kGzipMagic[0] ||
        static_cast<unsigned char>(bytes[1]) != kGzipMagic[1])
        return false;
    z_stream stream = {};
    // Adding 16 to the window bits makes zlib accept only the gzip wrapper and check its trailer.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    size_t left = length;
    std::vector<char> chunk(static_cast<size_t>(1) << 16);
    bool ok = false;
    for (;;) {
        // Fed in pieces that fit the library's counter.
        if (stream.avail_in == 0 && left > 0) {
            stream.avail_in = static_cast<uInt>(left < (1u << 30) ? left : (1u << 30));
            left -= stream.avail_in;
        }
        if (stream.avail_in == 0) break;  // the member is cut short
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const size_t got = chunk.size() - stream.avail_out;
        // Checked before appending, so the text never grows past the limit, however far a small
        // input expands.
        if (text.size() + got > kMaxConfigXmlBytes) break;
        text.append(chunk.data(), got);
        if (status == Z_STREAM_END) {
            // Another member follows only where its magic does; other bytes
            // after a member are ignored.
            const size_t rest = stream.avail_in + left;
            const Bytef* next = stream.next_in;
            // next[1] may lie past avail_in when a piece ends there, but the pieces are adjacent
            // in one buffer and rest counts both.
            if (rest >= 2 && next[0] == kGzipMagic[0] && next[1] == kGzipMagic[1]) {
                // The reset keeps next_in and avail_in, so the next member is read on from here
                // and its text is appended.
                if (inflateReset(&stream) != Z_OK) break;
                continue;
            }
            ok = true;
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR) break;
    }
    inflateEnd(&stream);
    // Text from before a damaged or cut spot is dropped rather than handed out as a part.
    if (!ok) text.clear();
    return ok && !text.empty();
}

CGzipFile::~CGzipFile() {
    if (IsOpen()) Close();
}

bool CGzipFile::Open(LPCTSTR path, int mode) {
    if (IsOpen() || !path) return false;
    if (mode == MODE_WRITE) {
        m_hFile = gzopen(path, "wb");
        if (m_hFile) {
            SetMode(MODE_WRITE);
            // Must follow SetMode, because ApplyParams refuses any mode but writing.
            ApplyParams();
        }
    } else if (mode == MODE_READ) {
        m_nDiskLength = DiskLength(path);
        if (m_nDiskLength >= 0) m_hFile = gzopen(path, "rb");
        if (m_hFile) SetMode(MODE_READ);
    } else {
        return false;
    }
    if (!m_hFile) {
        SetMode(MODE_CLOSED);
        m_nDiskLength = 0;
    }
    return IsOpen();
}

bool CGzipFile::Close() {
    if (!IsOpen()) return false;
    // The handle is forgotten even when gzclose reports an error, so the file is not closed a
    // second time by the destructor.
    int result = gzclose(m_hFile);
    m_hFile = nullptr;
    SetMode(MODE_CLOSED);
    m_nDiskLength = 0;
    return result == Z_OK;
}

bool CGzipFile::Write(const void* bytes, int length) {
    if (!IsOpen() || m_nMode != MODE_WRITE || length < 0) return false;
    if (length == 0) return true;
    // gzwrite returns 0 on an error, which differs from the length because zero lengths have
    // returned above.
    return gzwrite(m_hFile, bytes, static_cast<unsigned>(length)) == length;
}

bool CGzipFile::WriteString(LPCTSTR text) {
    CString value(text);
    return Write(value.GetString(), value.GetLength());
}

int CGzipFile::Read(void* buffer, int length) {
    if (!IsOpen() || m_nMode != MODE_READ || length < 0) return 0;
    return gzread(m_hFile, buffer, static_cast<unsigned>(length));
}

bool CGzipFile::ReadAll(std::string& bytes) {
    bytes.clear();
    if (!IsOpen() || m_nMode != MODE_READ || m_nDiskLength == 0) return false;
    // Sized by the compressed length, at most 1048576 bytes: a 5000-byte file is read in pieces of
    // 5000 until its content ends. A length of 0 was refused above, as it would leave no buffer.
    std::vector<char> chunk(static_cast<size_t>(m_nDiskLength < kMaxReadChunk ? m_nDiskLength : kMaxReadChunk));
    for (;;) {
        int got = Read(chunk.data(), static_cast<int>(chunk.size()));
        if (got < 0) {
            bytes.clear();
            return false;
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<size_t>(got) > kMaxConfigXmlBytes) {
            bytes.clear();
            return false;
        }
        bytes.append(chunk.data(), static_cast<size_t>(got));
    }
    return !bytes.empty();
}

bool CGzipFile::ReadAllText(CString& text) {
    std::string bytes;
    text.Empty();
    if (!ReadAll(bytes)) return false;
    text = CString(bytes.c_str(), static_cast<int>(bytes.size()));
    return true;
}

int CGzipFile::ApplyParams() {
    if (!IsOpen() || m_nMode != MODE_WRITE) return Z_STREAM_ERROR;
    return gzsetparams(m_hFile, m_nLevel, m_nStrategy);
}

CString CTemplateEngine::UnpackWorkPathFor(LPCTSTR xmlPath) { return MakeUnpackWorkPath(xmlPath ? xmlPath : ""); }

int CTemplateEngine::UnpackConfigFile(LPCTSTR configPath, LPCTSTR xmlPath) {
    CString workPath;
    int result = 0;
    try {
        result = UnpackThroughWorkFile(configPath, xmlPath, workPath);
    } catch (...) {
        result = 0;
    }
    // workPath is declared outside the try so that it outlives an exception. A work file that
    // cannot be removed turns the result into failure.
    if (!workPath.IsEmpty() && !RemoveFileIfPresent(workPath)) result = 0;
    return result;
}

int CTemplateEngine::UnpackConfigText(LPCTSTR configPath, LPCTSTR xmlPath, std::string& xmlText) {
    xmlText.clear();
    CString workPath;
    int result = 0;
    try {
        result = UnpackBodyThroughWorkFile(configPath, xmlPath, workPath, xmlText) ? 1 : 0;
    } catch (...) {
        result = 0;
    }
    // An exception can leave part of the text behind; the caller gets either the whole text or
    // none. The work file needs no removal here, since WriteFileAndRemove does that itself.
    if (!result) xmlText.clear();
    return result;
}

int CTemplateEngine::PackConfigFile(LPCTSTR xmlPath, LPCTSTR configPath) {
    CString workPath;
    int result = 0;
    try {
        result = PackThroughWorkFile(xmlPath, configPath, workPath);
    } catch (...) {
        result = 0;
    }
    if (!workPath.IsEmpty() && !RemoveFileIfPresent(workPath)) result = 0;
    return result;
}
