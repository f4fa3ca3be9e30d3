/*
 * The tests check that a listed manager template is built only when no object carries its tag.
 * Each case clears the scene, places a number of tagged objects, runs the instantiator and
 * compares the number of builds and the warning.
 */
#include <gtest/gtest.h>

#include "game/core/ManagerInstantiator.h"
#include "support/EngineFixture.h"

namespace {

class ManagerInstantiatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The factory counts its runs and tags what it builds, as a real manager template would be
        // recognised by its tag.
        Engine::Resources::RegisterTemplate("SoundRig", [this] {
            ++built;
            auto* go = Engine::GameObject::Create("SoundRig");
            go->SetTag("SoundManager");
            return go;
        });
    }
    void Instantiate() {
        auto* go = Engine::GameObject::Create("Instantiator");
        runtime->BeginBuild();  // scene data fills the list before the creation hook
        go->AddComponent<ManagerInstantiator>()->templatesToInstantiate = {
            {"SoundRig", "SoundManager"}};
        runtime->EndBuild();
    }
    void Clear() {
        for (auto* go : runtime->AllRoots())
            Engine::DestroyImmediate(go);
        // The count starts again with each case, so builds do not add up across the table.
        built = 0;
    }
    void Tagged(int count) {
        for (int i = 0; i < count; ++i)
            Engine::GameObject::Create("Existing")->SetTag("SoundManager");
    }
    int built = 0;
};

TEST_F(ManagerInstantiatorTest, BuildsOnlyAMissingManager) {
    struct Case {
        int existing;
        int built;
        bool warns;
    };
    // With no tagged object one is built; with one, nothing happens; with two, nothing is built
    // and the duplicate is warned about.
    for (const Case& c : {Case{0, 1, false}, Case{1, 0, false}, Case{2, 0, true}}) {
        Clear();
        Tagged(c.existing);
        Engine::LogCapture log;
        Instantiate();
        EXPECT_EQ(built, c.built) << c.existing;
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning,
                               "More than one manager found with tag SoundManager"),
                  c.warns);
    }
}

}  // namespace
