/*
 * Allocate pops a block from its size class's free list and falls back to Carve, which cuts a new
 * one from the current chunk; Free pushes it back. Free finds the list from the size alone, so it
 * must be given the size that was allocated.
 */
#include "platform/memory/SmallBlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define PYRAMID_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PYRAMID_POOL_BYPASS 1
#endif
#endif

// Never destroyed: a block may still be given back while the program shuts down (a world that
// is a static object, say), after this thread's locals would be gone.
SmallBlockPool::Lists& SmallBlockPool::ThisThread() {
    static thread_local Lists* lists = new Lists;
    return *lists;
}

void* SmallBlockPool::Allocate(std::size_t size) {
#ifdef PYRAMID_POOL_BYPASS
    return ::operator new(size);
#else
    // Zero must not reach ClassOf, where 15 / 16 - 1 would wrap around.
    if (size == 0 || size > largest) return ::operator new(size);
    Lists& lists = ThisThread();
    // 40 bytes give 55 / 16 - 1 = 2, the class of 48-byte blocks.
    const std::size_t k = ClassOf(size);
    if (FreeBlock* block = lists.free[k]) {
        lists.free[k] = block->next;
        return block;
    }
    return Carve(lists, (k + 1) * granule);
#endif
}

void SmallBlockPool::Free(void* block, std::size_t size) noexcept {
#ifdef PYRAMID_POOL_BYPASS
    ::operator delete(block, size);
#else
    if (!block) return;
    if (size == 0 || size > largest) {
        ::operator delete(block, size);
        return;
    }
    Lists& lists = ThisThread();
    auto* freed = static_cast<FreeBlock*>(block);
    const std::size_t k = ClassOf(size);
    // The link overwrites the block's first bytes.
    freed->next = lists.free[k];
    lists.free[k] = freed;
#endif
}

void* SmallBlockPool::Carve(Lists& lists, std::size_t bytes) {
    // A tail too short is abandoned: with 32 bytes left, a 48-byte request opens a new chunk.
    if (lists.left < bytes) {
        lists.chunks.push_back(std::make_unique<std::byte[]>(chunkBytes));
        lists.cursor = lists.chunks.back().get();
        lists.left = chunkBytes;
    }
    void* block = lists.cursor;
    lists.cursor += bytes;
    lists.left -= bytes;
    return block;
}
