#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace Engine {

class GameObject;
class Material;

// The lighting a scene is rendered with (RenderSettings works on the active scene's).
struct SceneLighting {
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    int environmentUpdates = 0;        // times the environment lighting was recomputed
    std::shared_ptr<Material> skybox;  // none: the camera's background colour
};

class Scene {
public:
    SceneLighting lighting;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool IsPersistent() const { return persistent_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_ = -1;
    bool persistent_ = false;
    // The last live root, dropping the emptied slots after it.
    GameObject* LastRoot();
    std::vector<std::unique_ptr<GameObject>> roots_;  // emptied slots until the frame's end
    bool rootsDirty_ = false;
};

// Builds a scene's objects; runs with hooks held back until the whole scene exists.
using SceneBuilder = std::function<void()>;

class SceneManager {
public:
    // Registers a scene; its build index is the order of registration unless given.
    static void RegisterScene(const std::string& name, SceneBuilder builder, int buildIndex = -1);
    static bool HasScene(const std::string& name);
    // Loads at the end of the frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static const Scene& GetActiveScene();
    static std::string ActiveSceneName();
    static int sceneCountInBuildSettings();
    // Raised after a scene's objects are built and awake.
    static Event<const Scene&>& sceneLoaded();
};

}  // namespace Engine
