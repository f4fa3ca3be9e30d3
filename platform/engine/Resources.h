#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace Engine {

class GameObject;
class Transform;

// A text asset shipped with the game (assets/<name>.*).
struct TextAsset {
    std::string name;
    std::string text;
};

// Builds an object tree and sets its field values; returns the root.
using ObjectTemplate = std::function<GameObject*()>;

// A load that completes in a later frame.
template <typename T>
struct ResourceRequest {
    bool isDone = false;
    std::shared_ptr<T> asset;
};

class Resources {
public:
    static void RegisterTemplate(const std::string& name, ObjectTemplate builder);
    static bool HasTemplate(const std::string& name);
    // A new object from the template, its hooks run at once. nullptr when there is none.
    static GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

    // Named assets of a type, registered by content code or loaded from assets/.
    template <typename T>
    static void Register(const std::string& name, std::shared_ptr<T> asset) {
        Store()[{std::type_index(typeid(T)), name}] = std::move(asset);
    }
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& name) {
        if constexpr (std::is_same_v<T, TextAsset>) {
            return LoadText(name);
        } else {
            auto it = Store().find({std::type_index(typeid(T)), name});
            if (it == Store().end())
                return nullptr;
            return std::static_pointer_cast<T>(it->second);
        }
    }
    // Whether an asset of that name exists under any type.
    static bool Exists(const std::string& name);

    // Completes in the next frame. An empty name makes no request (nullptr).
    template <typename T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& name) {
        if (name.empty())
            return nullptr;
        auto request = std::make_shared<ResourceRequest<T>>();
        DeferToNextFrame([request, name] {
            request->asset = Load<T>(name);
            request->isDone = true;
        });
        return request;
    }

    // assets/<name>.csv, .txt, .xml or .json from the assets folder.
    static std::shared_ptr<TextAsset> LoadText(const std::string& name);
    static void SetAssetsFolder(const std::string& folder);
    static const std::string& AssetsFolder();

    static void Clear();

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& Store();
    static void DeferToNextFrame(std::function<void()> action);
};

}  // namespace Engine
