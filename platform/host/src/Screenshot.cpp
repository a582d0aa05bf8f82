/*
 * Takes a picture of a window and writes it to a file as PNG or BMP. CaptureWindow fills a
 * WindowImage with packed pixels, three bytes each in the order red, green, blue, top row first,
 * and the lookup and both writers rely on that layout. SaveImage picks the format from the file
 * name. Each writer builds the complete file in memory before WriteFile puts it on disk.
 */
#include "Screenshot.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace host {

namespace {

// Appends the most significant byte first, as PNG requires: 0x12345678 becomes 12 34 56 78.
void Put32be(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32be(out, static_cast<uint32_t>(data.size()));
    // Taken after the length has been written, because a PNG chunk's checksum covers its type and
    // data but not its length. For the empty IEND chunk it covers just the four type bytes.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32be(out, static_cast<uint32_t>(crc));
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed
    // write. The close stands first in the condition so that it also runs after a short write.
    return std::fclose(f) == 0 && ok;
}

struct FindData {
    const char* title;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first window with exactly this title wins; case
// counts. With no match, found keeps its initial null.
BOOL CALLBACK FindByTitle(HWND window, LPARAM param) {
    auto* data = reinterpret_cast<FindData*>(param);
    char text[256] = {0};
    GetWindowTextA(window, text, sizeof text);
    if (std::strcmp(text, data->title) == 0) {
        data->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// Gives CLR_INVALID outside the picture. With a width of 100, the pixel at (5, 2) starts at byte
// (2 * 100 + 5) * 3 = 615.
COLORREF WindowImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return RGB(p[0], p[1], p[2]);
}

// The image may already be overwritten when this returns false because PrintWindow failed, so use
// it only after true.
bool CaptureWindow(HWND window, WindowImage& image) {
    RECT rect;
    if (!window || !GetWindowRect(window, &rect)) return false;
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bitmap && bits;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // Gives the parts that the window does not paint a defined white.
        PatBlt(memory, 0, 0, width, height, WHITENESS);
        ok = PrintWindow(window, memory, 0) != FALSE;
        // GDI may batch its drawing; the flush completes it before the bitmap's memory is read
        // directly.
        GdiFlush();
        image.width = width;
        image.height = height;
        image.rgb.resize(static_cast<size_t>(width) * height * 3);
        const uint8_t* src = static_cast<const uint8_t*>(bits);
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
            // The bitmap stores blue, green, red and an unused byte, so the order is reversed
            // here. Rows of 32-bit pixels have no padding, which lets one running index cover the
            // picture.
            image.rgb[i * 3 + 0] = src[i * 4 + 2];
            image.rgb[i * 3 + 1] = src[i * 4 + 1];
            image.rgb[i * 3 + 2] = src[i * 4 + 0];
        }
        // A bitmap still selected into a device context cannot be deleted, so the old one goes
        // back first.
        SelectObject(memory, old);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

bool SaveBmp(const WindowImage& image, const std::string& path) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16, a
    // width of 4 needs 12 and stays at 12.
    int stride = (image.width * 3 + 3) & ~3;
    uint32_t dataSize = static_cast<uint32_t>(stride) * image.height;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + dataSize;
    info.biSize = sizeof info;
    info.biWidth = image.width;
    info.biHeight = image.height;  // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = dataSize;
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(&file), reinterpret_cast<uint8_t*>(&file) + sizeof file);
    bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&info), reinterpret_cast<uint8_t*>(&info) + sizeof info);
    std::vector<uint8_t> row(static_cast<size_t>(stride), 0);
    // The positive height in the header means that the bottom row comes first. The padding at the
    // end of the row buffer is never written and stays zero.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
            row[x * 3 + 0] = p[2];
            row[x * 3 + 1] = p[1];
            row[x * 3 + 2] = p[0];
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return WriteFile(path, bytes);
}

bool SavePng(const WindowImage& image, const std::string& path) {
    std::vector<uint8_t> raw;
    raw.reserve((static_cast<size_t>(image.width) * 3 + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        const uint8_t* row = &image.rgb[static_cast<size_t>(y) * image.width * 3];
        raw.insert(raw.end(), row, row + static_cast<size_t>(image.width) * 3);
    }
    // Goes in as the capacity of the buffer and comes back from compress2 as the size used, hence
    // the resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32be(header, static_cast<uint32_t>(image.width));
    Put32be(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    PngChunk(bytes, "IHDR", header);
    PngChunk(bytes, "IDAT", packed);
    PngChunk(bytes, "IEND", {});
    return WriteFile(path, bytes);
}

bool SaveImage(const WindowImage& image, const std::string& path) {
    size_t dot = path.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    // Makes "shot.PNG" a PNG as well. A name without a dot has an empty extension and becomes a
    // BMP.
    for (char& c : extension) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return extension == ".png" ? SavePng(image, path) : SaveBmp(image, path);
}

// Searches only the top-level windows of the calling thread, so call it on the thread that created
// the window. Returns null if none has the title.
HWND FindThreadWindow(const char* title) {
    FindData data = {title, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindByTitle, reinterpret_cast<LPARAM>(&data));
    return data.found;
}

}  // namespace host
