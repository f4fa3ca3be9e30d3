#pragma once

#include <cstddef>
#include <string>

#include "services/storage/PlatformStorage.h"
#include "support/EngineFixture.h"
#include "tests/services/storage/StorageTestSupport.h"

namespace StorageTestSupport {

// A fresh engine with the storage back ends a test makes, each answer written down as a line.
class StorageFixture : public EngineFixture {
protected:
    static constexpr float kTimeout = 5.0f;

    // A back end on an object of its own, its answers recorded.
    template <typename T>
    T* MakeStorage(const std::string& fileName) {
        T* made = Engine::GameObject::Create("Storage")->template AddComponent<T>();
        made->fileName = fileName;
        made->timeout = kTimeout;
        answers.Attach(*made);
        return made;
    }
    // Frames until an answer comes after the first `before` ones; the answer.
    std::string Answer(std::size_t before) {
        runtime->RunUntil([&] { return answers.lines.size() > before; }, 2 * kTimeout);
        return answers.lines.size() > before ? answers.lines.back() : "no answer";
    }
    std::string LoadNow(TesmaroSystem::PlatformStorage* storage) {
        const std::size_t before = answers.lines.size();
        storage->Load(TesmaroSystem::RecordType::Of<FooPlayerData>());
        return Answer(before);
    }
    std::string SaveNow(TesmaroSystem::PlatformStorage* storage, const std::string& text) {
        const std::size_t before = answers.lines.size();
        storage->Save(Foo(text));
        return Answer(before);
    }

    StorageAnswers answers;
};

}  // namespace StorageTestSupport
