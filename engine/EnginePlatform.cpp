/*
 * Keeps one shared platform pointer that is never null: it starts at a built-in silent object, and
 * installing null puts that object back, so callers can use the reference without a check.
 */
#include "EnginePlatform.h"

namespace {

struct CSilentPlatform : IEnginePlatform {
    bool IsMultiPlantMode() override { return false; }
    void ReportToHost(const CString&) override {}
};

CSilentPlatform g_silentPlatform;
IEnginePlatform* g_pPlatform = &g_silentPlatform;

}  // namespace

CString IEnginePlatform::AnsiToUtf8(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Codes from 0x80 up take two bytes: 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

IEnginePlatform* SetEnginePlatform(IEnginePlatform* platform) {
    // The silent object is reported as null, so handing the result back later restores it.
    IEnginePlatform* previous = g_pPlatform == &g_silentPlatform ? nullptr : g_pPlatform;
    g_pPlatform = platform ? platform : &g_silentPlatform;
    return previous;
}

IEnginePlatform& GetEnginePlatform() { return *g_pPlatform; }

bool IsEnginePlatformSilent() { return g_pPlatform == &g_silentPlatform; }
