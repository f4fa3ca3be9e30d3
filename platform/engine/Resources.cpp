/*
 * Builds objects from named templates and serves shared assets by type and name. Templates, assets
 * and the folder path all live in the current Runtime. Text is read from disk on first request,
 * then served from the store.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {

void Resources::RegisterTemplate(const std::string& name, ObjectTemplate builder) {
    Runtime::Current().templates[name] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& name) {
    return Runtime::Current().templates.count(name) > 0;
}

GameObject* Resources::Instantiate(const std::string& templateName, Transform* parent) {
    Runtime& rt = Runtime::Current();
    auto it = rt.templates.find(templateName);
    if (it == rt.templates.end())
        return nullptr;
    // A copy keeps the running builder alive even if it registers its own name again.
    ObjectTemplate builder = it->second;
    rt.BeginBuild();
    GameObject* root = builder();
    if (root != nullptr && parent != nullptr)
        root->transform().SetParent(parent, false);
    rt.EndBuild();
    return root;
}

// Keys sort by type first, so a name alone needs a full scan. The fallback also caches the text it
// finds.
bool Resources::Exists(const std::string& name) {
    for (const auto& [key, value] : Store())
        if (key.second == name)
            return true;
    return LoadText(name) != nullptr;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& name) {
    auto& store = Store();
    const Key key{std::type_index(typeid(TextAsset)), name};
    if (auto it = store.find(key); it != store.end())
        return std::static_pointer_cast<TextAsset>(it->second);
    // The first existing file wins: "levels" tries "levels", then "levels.csv". If reading it
    // fails, later extensions aren't tried. Misses aren't stored, so a later call looks again.
    for (const char* ext : {"", ".csv", ".txt", ".xml", ".json"}) {
        const std::string path = Files::Combine(AssetsFolder(), name + ext);
        if (Files::Exists(path) && !Files::DirectoryExists(path)) {
            auto bytes = Files::ReadAllBytes(path);
            if (!bytes)
                return nullptr;
            auto asset = std::make_shared<TextAsset>(TextAsset{name, std::move(*bytes)});
            store[key] = asset;
            return asset;
        }
    }
    return nullptr;
}

void Resources::SetAssetsFolder(const std::string& folder) {
    Runtime::Current().assetsFolder = folder;
}

const std::string& Resources::AssetsFolder() {
    return Runtime::Current().assetsFolder;
}

// Assets still held elsewhere stay alive; templates are kept.
void Resources::Clear() {
    Store().clear();
}

// The type in the key is what makes casting the untyped pointer back valid.
std::map<Resources::Key, std::shared_ptr<void>>& Resources::Store() {
    return Runtime::Current().assets;
}

void Resources::DeferToNextFrame(std::function<void()> action) {
    Runtime::Current().Post(std::move(action));
}

}  // namespace Engine
