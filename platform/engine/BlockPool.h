#pragma once

#include <cstddef>
#include <new>

namespace Engine::detail {

// Memory for the engine's many small entities (components, routine frames), by size class,
// carved from large slabs: entities of one size made one after another lie side by side, so a
// frame's passes over thousands of them stream through memory instead of reaching into a heap
// scattered with everything else. Main thread only, as the engine is. Freed blocks are kept
// for the next entity of their size. Under AddressSanitizer a free block is poisoned and reused
// as late as possible, so a use after destruction is still reported.
void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;

// The allocation functions of a class whose objects come from the pool (over-aligned ones go
// to the global heap).
struct PooledAllocation {
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PoolFree(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
};

}  // namespace Engine::detail
