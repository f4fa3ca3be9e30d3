// The pool behind components and routine frames: its blocks fit any type of their size, are
// reused, and under AddressSanitizer a destroyed entity's memory stays off limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Engine.h"

using namespace Engine;

namespace {

TEST(BlockPoolTest, BlocksFitEveryTypeOfTheirSize) {
    // A type's size is a multiple of its alignment: a size that is a multiple of 16 may hold a
    // type aligned to 16, any other one needs at most 8.
    for (std::size_t size : {1u, 8u, 12u, 16u, 24u, 40u, 48u, 72u, 104u, 128u, 512u, 513u, 4096u}) {
        SCOPED_TRACE(size);
        std::vector<void*> blocks;
        for (int i = 0; i < 5; ++i) {
            void* b = detail::PoolAllocate(size);
            const auto address = reinterpret_cast<std::uintptr_t>(b);
            EXPECT_EQ(address % (size % 16 == 0 ? 16 : 8), 0u);
            std::memset(b, 0xab, size);  // all of it is usable
            blocks.push_back(b);
        }
        for (void* b : blocks)
            detail::PoolFree(b, size);
    }
}

TEST(BlockPoolTest, AFreedBlockServesALaterRequestOfItsSize) {
    constexpr std::size_t kSize = 56;
    void* freed = detail::PoolAllocate(kSize);
    detail::PoolFree(freed, kSize);
    // At once, or (under AddressSanitizer) once the blocks freed before it are taken.
    std::vector<void*> taken;
    bool reused = false;
    for (int i = 0; i < 100000 && !reused; ++i) {
        taken.push_back(detail::PoolAllocate(kSize));
        reused = taken.back() == freed;
    }
    EXPECT_TRUE(reused);
    for (void* b : taken)
        detail::PoolFree(b, kSize);
}

#if defined(__SANITIZE_ADDRESS__)
struct Marker : Component {
    int value = 7;
    Routine Once() { co_await NextFrame(); }
};

TEST(BlockPoolDeathTest, TouchingADestroyedEntityIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Runtime runtime;
            auto* marker = GameObject::Create("m")->AddComponent<Marker>();
            DestroyImmediate(&marker->gameObject());
            runtime.Tick();  // freed at the frame's end
            volatile int value = marker->value;
            (void)value;
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            Runtime runtime;
            auto* marker = GameObject::Create("m")->AddComponent<Marker>();
            Routine routine = marker->Once();
            Routine::Handle frame = routine.Release();
            frame.destroy();
            volatile bool running = frame.promise().running;
            (void)running;
        },
        "use-after-poison");
}
#endif

}  // namespace
