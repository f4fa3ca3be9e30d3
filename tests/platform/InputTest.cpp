/*
 * Samples the Escape key through a component that records held, down and up in its Update, then
 * compares that record with the expected rows. Keys change only between frames, so each change
 * shows in the next frame that runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Notes, frame by frame, what a component sees of the Escape key.
struct KeyWatcher : Component {
    struct Seen {
        bool held, down, up;
    };
    std::vector<Seen> frames;
    void Update() override {
        frames.push_back({Input::GetKey(KeyCode::Escape), Input::GetKeyDown(KeyCode::Escape),
                          Input::GetKeyUp(KeyCode::Escape)});
    }
};

using InputTest = EngineFixture;

TEST_F(InputTest, ChangesBetweenFramesAreSeenForOneFrame) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Frames(1);
    Input::PressKey(KeyCode::Escape);
    Input::PressKey(KeyCode::Escape);  // already held: no second press
    Frames(2);
    Input::ReleaseKey(KeyCode::Escape);
    Frames(2);
    // 1 + 2 + 2 frames ran. This must stop the test on failure, as the loop below indexes one
    // entry per expected row.
    ASSERT_EQ(watcher->frames.size(), 5u);
    // One row per frame, as held, down, up: the frame before the press, two with the key held, two
    // after the release.
    const std::vector<std::vector<bool>> expected{{false, false, false},
                                                  {true, true, false},
                                                  {true, false, false},
                                                  {false, false, true},
                                                  {false, false, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(watcher->frames[i].held, expected[i][0]);
        EXPECT_EQ(watcher->frames[i].down, expected[i][1]);
        EXPECT_EQ(watcher->frames[i].up, expected[i][2]);
    }
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
}

TEST_F(InputTest, AReleaseWithoutAPressIsNothing) {
    Input::ReleaseKey(KeyCode::Escape);
    Frames(1);
    // Checked after a frame, since a release would show only in the frame that follows it.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

}  // namespace
