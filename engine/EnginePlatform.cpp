#include "EnginePlatform.h"

namespace {

struct CSilentPlatform : IEnginePlatform {
    bool IsMultiPlantMode() override { return false; }
    void ReportToHost(const CString&) override {}
};

CSilentPlatform g_silentPlatform;
IEnginePlatform* g_pPlatform = &g_silentPlatform;

}  // namespace

IEnginePlatform* SetEnginePlatform(IEnginePlatform* platform) {
    IEnginePlatform* previous = g_pPlatform == &g_silentPlatform ? nullptr : g_pPlatform;
    g_pPlatform = platform ? platform : &g_silentPlatform;
    return previous;
}

IEnginePlatform& GetEnginePlatform() { return *g_pPlatform; }
