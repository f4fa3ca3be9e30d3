#include "platform/engine/BlockPool.h"

#include <vector>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_ASAN 1
#endif
#endif

#ifdef ENGINE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::detail {
namespace {

// Blocks whose size is a multiple of 16 are aligned to 16 as operator new's are; the others
// hold only types of smaller alignment (a type's size is a multiple of its alignment).
constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargestBlock = 512;
constexpr std::size_t kClasses = kLargestBlock / kGrain;
// A size class's first slab is small, so a size few entities have keeps little room; the next
// ones are huge pages, whose one address translation covers thousands of entities (over
// ordinary pages, a pass misses the translation cache and restarts the processor's
// prefetching every few dozen).
constexpr std::size_t kFirstSlabBytes = 64 * 1024;
constexpr std::size_t kLargestSlabBytes = 2 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* first = nullptr;
    FreeBlock* last = nullptr;  // reused in order of freeing under AddressSanitizer
    char* unused = nullptr;     // the rest of the newest slab
    char* end = nullptr;
    std::size_t nextSlabBytes = kFirstSlabBytes;
};

struct Pools {
    SizeClass classes[kClasses];
    std::vector<void*> slabs;  // never given back: blocks may outlive any static
};

Pools& ThePools() {
    static Pools* pools = new Pools();
    return *pools;
}

FreeBlock* NextOf(FreeBlock* block) {
    POOL_UNPOISON(block, sizeof(FreeBlock));
    FreeBlock* next = block->next;
    POOL_POISON(block, sizeof(FreeBlock));
    return next;
}

void SetNext(FreeBlock* block, FreeBlock* next) {
    POOL_UNPOISON(block, sizeof(FreeBlock));
    block->next = next;
    POOL_POISON(block, sizeof(FreeBlock));
}

}  // namespace

void* PoolAllocate(std::size_t size) {
    if (size == 0)
        size = 1;
    if (size > kLargestBlock)
        return ::operator new(size);
    const std::size_t index = (size - 1) / kGrain;
    Pools& pools = ThePools();
    SizeClass& c = pools.classes[index];
    if (FreeBlock* block = c.first) {
        c.first = NextOf(block);
        if (c.first == nullptr)
            c.last = nullptr;
        POOL_UNPOISON(block, size);
        return block;
    }
    const std::size_t blockBytes = (index + 1) * kGrain;
    if (static_cast<std::size_t>(c.end - c.unused) < blockBytes) {
        const std::size_t bytes = c.nextSlabBytes;
        pools.slabs.push_back(nullptr);
        char* slab = static_cast<char*>(::operator new(bytes, std::align_val_t(bytes)));
        pools.slabs.back() = slab;
#ifdef MADV_HUGEPAGE
        if (bytes == kLargestSlabBytes)
            madvise(slab, bytes, MADV_HUGEPAGE);  // a hint: without it, ordinary pages
#endif
        c.nextSlabBytes = kLargestSlabBytes;
        c.unused = slab;
        c.end = slab + bytes;
        POOL_POISON(slab, bytes);
    }
    void* block = c.unused;
    c.unused += blockBytes;
    POOL_UNPOISON(block, size);
    return block;
}

void PoolFree(void* block, std::size_t size) noexcept {
    if (block == nullptr)
        return;
    if (size == 0)
        size = 1;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = (size - 1) / kGrain;
    SizeClass& c = ThePools().classes[index];
    auto* freed = static_cast<FreeBlock*>(block);
    POOL_POISON(block, (index + 1) * kGrain);
#ifdef ENGINE_POOL_ASAN
    SetNext(freed, nullptr);
    if (c.last != nullptr)
        SetNext(c.last, freed);
    else
        c.first = freed;
    c.last = freed;
#else
    SetNext(freed, c.first);
    c.first = freed;
#endif
}

}  // namespace Engine::detail
