// Scenes: their roots, the persistent scene, searches over the loaded objects and scene loads.
#include "platform/engine/Runtime.h"

#include "platform/engine/Log.h"

namespace Engine {

// Lists the object before its children, depth first, inactive ones included.
void Runtime::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    Transform& t = object->transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectSubtree(&t.GetChild(i)->gameObject(), out);
}

// Hands the root over through out, which stays empty if the object has no scene or its slot holds
// something else.
void Runtime::DetachRoot(GameObject* root, std::unique_ptr<GameObject>& out) {
    Scene* scene = root->scene_;
    if (scene == nullptr)
        return;
    // The slot is emptied and the list closed up at the frame's end, so a root leaves in
    // constant time and the others keep their order.
    auto& roots = scene->roots_;
    if (root->rootIndex_ < roots.size() && roots[root->rootIndex_].get() == root) {
        out = std::move(roots[root->rootIndex_]);
        scene->rootsDirty_ = true;
    }
}

void Runtime::CompactRoots(Scene& scene) {
    if (!scene.rootsDirty_)
        return;
    // Closing the gaps shifts the later roots, and DetachRoot depends on rootIndex_, so the
    // indexes are renewed.
    std::erase(scene.roots_, nullptr);
    for (std::size_t i = 0; i < scene.roots_.size(); ++i)
        scene.roots_[i]->rootIndex_ = i;
    scene.rootsDirty_ = false;
}

// The scene is set on every object of the tree, while only the root gets a slot and is owned by
// the scene directly.
void Runtime::AddRoot(Scene* scene, std::unique_ptr<GameObject> root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root.get(), subtree);
    for (GameObject* g : subtree)
        g->scene_ = scene;
    root->rootIndex_ = scene->roots_.size();
    scene->roots_.push_back(std::move(root));
}

// Moves the whole tree the object belongs to, since scenes own only roots. Nothing happens if it
// is already there or its root is destroyed.
void Runtime::MoveToPersistent(GameObject* object) {
    GameObject* root = &object->transform().root()->gameObject();
    if (root->scene_ == persistent_.get() || root->destroyed_)
        return;
    std::unique_ptr<GameObject> owned;
    DetachRoot(root, owned);
    if (owned)
        AddRoot(persistent_.get(), std::move(owned));
}

namespace {
// Depth first in child order, as the subtree lists are, without building them.
GameObject* FindIn(GameObject* g, std::string_view name) {
    if (g->activeInHierarchy() && g->name() == name)
        return g;
    Transform& t = g->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* found = FindIn(&t.GetChild(i)->gameObject(), name))
            return found;
    return nullptr;
}
}  // namespace

// The active scene is searched before the persistent one, and the first active object of that name
// wins.
GameObject* Runtime::Find(std::string_view name) const {
    for (const Scene* scene : {active_.get(), persistent_.get()})
        for (const auto& r : scene->roots_)
            if (r && !r->destroyed_)
                if (GameObject* found = FindIn(r.get(), name))
                    return found;
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* root : AllRoots()) {
        std::vector<GameObject*> subtree;
        CollectSubtree(root, subtree);
        for (GameObject* g : subtree)
            if (g->activeInHierarchy() && g->CompareTag(tag))
                out.push_back(g);
    }
    return out;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    // Builds the full list to return its first entry, so it costs a walk over all loaded objects.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Runtime::AllRoots() const {
    std::vector<GameObject*> out;
    for (const Scene* scene : {active_.get(), persistent_.get()})
        for (const auto& r : scene->roots_)
            if (r && !r->destroyed_)
                out.push_back(r.get());
    return out;
}

// A negative index takes the lowest free one: with 0, 1 and 3 in use it becomes 2. An explicit
// index already in use has its entry replaced.
void Runtime::RegisterScene(const std::string& name, SceneBuilder builder, int buildIndex) {
    if (buildIndex < 0) {
        buildIndex = 0;
        while (sceneOrder_.count(buildIndex))
            ++buildIndex;
    }
    sceneOrder_[buildIndex] = {name, std::move(builder)};
}

bool Runtime::HasScene(const std::string& name) const {
    for (const auto& [i, e] : sceneOrder_)
        if (e.name == name)
            return true;
    return false;
}

// Only notes the request; Tick carries it out. A later valid request in the same frame replaces
// this one, while an unknown name leaves an earlier request standing.
void Runtime::RequestLoad(const std::string& name) {
    for (const auto& [i, e] : sceneOrder_) {
        if (e.name == name) {
            pendingLoad_ = i;
            return;
        }
    }
    Log::ErrorFormat(
        "Scene '{0}' couldn't be loaded because it has not been added to the build settings.",
        name);
}

void Runtime::RequestLoad(int buildIndex) {
    if (!sceneOrder_.count(buildIndex)) {
        Log::ErrorFormat("Cannot load scene: Invalid scene build index {0}.", buildIndex);
        return;
    }
    pendingLoad_ = buildIndex;
}

// Tears the active scene down completely before the next one exists, then builds, wakes and
// announces the new one.
void Runtime::LoadPendingScene() {
    const int index = *pendingLoad_;
    // Reset first, so a load requested by the hooks, the builder or a sceneLoaded handler is kept
    // for the next frame.
    pendingLoad_.reset();
    const SceneEntry& entry = sceneOrder_.at(index);
    while (GameObject* root = active_->LastRoot())
        DestroyNow(root);
    // The old components are about to be freed, so the start queue must let go of them first.
    std::erase_if(pendingStart_, [](Component* c) { return c->IsDestroyed(); });
    graveyard_.clear();
    componentGraveyard_.clear();
    active_ = std::make_unique<Scene>();
    // Makes timeSinceLevelLoad begin again at zero.
    clock.sceneLoadTime = clock.time;
    active_->name_ = entry.name;
    active_->buildIndex_ = index;
    // A copy, so the builder can register a scene under its own index without replacing the
    // function being run.
    SceneBuilder builder = entry.builder;
    building_ = active_.get();
    BeginBuild();
    if (builder)
        builder();
    building_ = nullptr;
    // Runs the held-back Awake and OnEnable calls, so handlers of the event below find the objects
    // awake. Their Start comes only with the next Tick.
    EndBuild();
    sceneLoaded.Invoke(*active_);
}

// ---------------------------------------------------------------------------------------------
// Scene and SceneManager

GameObject* Scene::LastRoot() {
    // DestroyNow leaves an empty slot behind; dropping those at the end lets a loop of LastRoot
    // and DestroyNow finish. With slots A, B and an empty one, B is returned.
    while (!roots_.empty() && !roots_.back())
        roots_.pop_back();
    return roots_.empty() ? nullptr : roots_.back().get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_)
        if (r && !r->IsDestroyed())
            out.push_back(r.get());
    return out;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder, int buildIndex) {
    // Like the other SceneManager calls, this needs a live runtime, as Current() throws without
    // one.
    Runtime::Current().RegisterScene(name, std::move(builder), buildIndex);
}
bool SceneManager::HasScene(const std::string& name) {
    return Runtime::Current().HasScene(name);
}
void SceneManager::LoadScene(const std::string& name) {
    Runtime::Current().RequestLoad(name);
}
void SceneManager::LoadScene(int buildIndex) {
    Runtime::Current().RequestLoad(buildIndex);
}
const Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().ActiveScene();
}
std::string SceneManager::ActiveSceneName() {
    return Runtime::Current().ActiveScene().name();
}
int SceneManager::sceneCountInBuildSettings() {
    return Runtime::Current().SceneCount();
}
Event<const Scene&>& SceneManager::sceneLoaded() {
    return Runtime::Current().sceneLoaded;
}

}  // namespace Engine
