#include "CallbackArena.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

int g_liveBlocks = 0;

}  // namespace

void* AllocateHostBlock(size_t size) {
    void* block = std::calloc(1, size ? size : 1);
    if (!block) throw std::bad_alloc();
    ++g_liveBlocks;
    return block;
}

void FreeHostBlock(void* block) {
    if (!block) return;
    std::free(block);
    --g_liveBlocks;
}

CCallbackArena::~CCallbackArena() {
    for (void* block : m_blocks) FreeHostBlock(block);
}

void* CCallbackArena::Allocate(size_t size) {
    // Room first, so that a block is never allocated without its place;
    // the room grows by doubling: a callback of thousands of records keeps
    // tens of thousands of blocks.
    if (m_blocks.size() == m_blocks.capacity()) m_blocks.reserve(m_blocks.empty() ? 16 : 2 * m_blocks.size());
    void* block = AllocateHostBlock(size);
    m_blocks.push_back(block);
    return block;
}

char* CCallbackArena::Copy(const char* text) {
    if (!text) return nullptr;
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(Allocate(length + 1));
    std::memcpy(copy, text, length);
    return copy;
}

int CCallbackArena::LiveBlocks() { return g_liveBlocks; }
