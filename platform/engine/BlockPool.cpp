#include "platform/engine/BlockPool.h"

#include <vector>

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

constexpr std::size_t kGrain = 16;  // keeps every block aligned as operator new's are
constexpr std::size_t kLargestBlock = 512;
constexpr std::size_t kClasses = kLargestBlock / kGrain;
constexpr std::size_t kSlabBytes = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* first = nullptr;
    FreeBlock* last = nullptr;  // reused in order of freeing under AddressSanitizer
    char* unused = nullptr;     // the rest of the newest slab
    char* end = nullptr;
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
        pools.slabs.push_back(nullptr);
        char* slab = static_cast<char*>(::operator new(kSlabBytes));
        pools.slabs.back() = slab;
        c.unused = slab;
        c.end = slab + kSlabBytes;
        POOL_POISON(slab, kSlabBytes);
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
        ::operator delete(block, size);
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
