// Helpers shared by the Win32 tests.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Pumps this thread's messages until the condition holds or the limit passes.
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000) {
    DWORD start = GetTickCount();
    while (!done()) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) break;
        if (static_cast<int>(GetTickCount() - start) > limitMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Pumps every message already queued, plus those that arrive within a short while.
inline void PumpFor(int ms) {
    DWORD start = GetTickCount();
    PumpUntil([&] { return static_cast<int>(GetTickCount() - start) >= ms; }, ms + 1000);
}

// The 32-bit pixels, rows top-down, of a bitmap of that size after draw has
// drawn into a memory device context that holds it.
inline std::vector<DWORD> PixelsDrawnBy(int width, int height, const std::function<void(HDC)>& draw) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> pixels;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        draw(memory);
        GdiFlush();
        const DWORD* first = static_cast<const DWORD*>(bits);
        pixels.assign(first, first + static_cast<size_t>(width) * height);
        SelectObject(memory, old);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

// The folder of the running test program.
inline std::string ProgramFolder() {
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of("\\/") + 1);
}

// A fresh folder under the temporary folder.
inline std::string MakeTempFolder(const char* tag) {
    char base[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, base);
    std::string folder = std::string(base) + "zrx_" + tag + "_" + std::to_string(GetCurrentProcessId()) + "_" +
                         std::to_string(GetTickCount());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

inline std::string Journal(int (__stdcall* read)(char*, int)) {
    int n = read(nullptr, 0);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    read(&text[0], n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
}

// The journal's lines, oldest first.
inline std::vector<std::string> JournalLines(int (__stdcall* read)(char*, int)) {
    std::vector<std::string> lines;
    const std::string text = Journal(read);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The names in a folder without "." and "..", sorted; with filesOnly, no
// folders.
inline std::vector<std::string> FolderNames(const std::string& folder, bool filesOnly = false) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name != "." && name != ".." && !(filesOnly && isFolder)) names.push_back(name);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

// Removes a folder with everything in it.
inline void RemoveTree(const std::string& folder) {
    for (const std::string& name : FolderNames(folder)) {
        const std::string path = folder + "\\" + name;
        if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(path);
        else
            DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace testing_support
