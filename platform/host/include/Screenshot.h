// Pictures of windows for a person to look at: PrintWindow into a bitmap,
// saved as .bmp or .png (by the file's extension).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top-down, 3 bytes a pixel

    // The colour at (x, y) as RGB(r, g, b).
    COLORREF At(int x, int y) const;
};

// The window as PrintWindow draws it (the whole window with its non-client area).
bool CaptureWindow(HWND window, WindowImage& image);
bool SaveBmp(const WindowImage& image, const std::string& path);
bool SavePng(const WindowImage& image, const std::string& path);
// .png files as PNG, everything else as BMP.
bool SaveImage(const WindowImage& image, const std::string& path);

// The top-level window of this thread with the title, or null.
HWND FindThreadWindow(const char* title);

}  // namespace host
