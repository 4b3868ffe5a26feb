#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// Small blocks handed out from free lists by size class, for what is made and dropped by the
// thousand a volley (a ball's routine frames and their states, its tweens): no trip to malloc once
// the pool holds as many as were ever alive at once. Blocks are kept for reuse, never given back;
// larger sizes go to the ordinary allocator. One pool per thread: a world runs on one thread, and
// a block may only be given back on the thread that took it.
//
// Under the address sanitizer every block is an ordinary allocation, so that a block used after
// it was given back is still caught.
class SmallBlockPool {
public:
    static constexpr std::size_t granule = 16;
    static constexpr std::size_t largest = 1024;

    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t classCount = largest / granule;
    static constexpr std::size_t chunkBytes = 64 * 1024;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct Lists {
        std::array<FreeBlock*, classCount> free{};
        std::vector<std::unique_ptr<std::byte[]>> chunks;
        std::byte* cursor = nullptr;  // the untouched rest of the newest chunk
        std::size_t left = 0;
    };

    static std::size_t ClassOf(std::size_t size) { return (size + granule - 1) / granule - 1; }
    static Lists& ThisThread();
    static void* Carve(Lists& lists, std::size_t bytes);
};

// An allocator of the pool, for std::allocate_shared and the like.
template <class T>
struct SmallBlockAllocator {
    using value_type = T;
    SmallBlockAllocator() = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(SmallBlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { SmallBlockPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept {
        return true;
    }
};
