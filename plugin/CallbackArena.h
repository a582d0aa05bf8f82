// Memory handed to the host for one callback: records and text copies that
// the arena frees when it goes, after the host's callback has returned.
#pragma once

#include <cstddef>
#include <vector>

#include "afxstr.h"

class CCallbackArena {
public:
    CCallbackArena() = default;
    ~CCallbackArena();
    CCallbackArena(const CCallbackArena&) = delete;
    CCallbackArena& operator=(const CCallbackArena&) = delete;

    // A zeroed block.
    void* Allocate(size_t size);
    template <class T>
    T* New() {
        return static_cast<T*>(Allocate(sizeof(T)));
    }
    // A NUL-terminated copy; null stays null.
    char* Copy(const char* text);
    char* Copy(const CString& text) { return Copy(static_cast<const char*>(text)); }

    // Blocks allocated for the host and not yet freed, across all arenas
    // and request tags.
    static int LiveBlocks();

private:
    std::vector<void*> m_blocks;
};

// Blocks that outlive one callback (request tags) use the same allocator.
void* AllocateHostBlock(size_t size);
void FreeHostBlock(void* block);
