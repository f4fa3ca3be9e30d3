#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/AssetData.h"
#include "platform/engine/Resources.h"

namespace Engine {

class AssetSource;
class GameObject;
class Transform;

// An object template held as an asset (a fighter's model, a stage), so that definitions can
// carry one. Made from code or from template data.
//
// Template data is a node record: fields `tag`, `layer`, `position`, `rotation` (Euler degrees)
// and `scale` (three numbers each); children of type "GameObject" are child nodes, every other
// child is a component of that type name with its fields, built by the builder registered for
// it. The root object takes the template's name.
class TemplateAsset {
public:
    static constexpr std::string_view kAssetType = "ObjectTemplate";
    static constexpr std::string_view kNodeType = "GameObject";

    std::string name;
    ObjectTemplate build;

    // A new object tree, its hooks run at once (as for a template of the resources).
    GameObject* Instantiate(Transform* parent = nullptr) const;

    static std::shared_ptr<TemplateAsset> FromCode(std::string name, ObjectTemplate build);
    static std::shared_ptr<TemplateAsset> FromAssetData(const AssetData& data, const AssetSource&);
};

// Builders of the components that template data names. A component type nobody registered is
// left out of the object, with a warning.
class ComponentFactory {
public:
    using Builder = std::function<void(GameObject& object, const AssetData& fields)>;
    // For components that refer to other assets (materials, textures): run once when the
    // template is loaded, while the assets it came with can still be reached through `source`;
    // what it returns adds the component to each new object.
    using Adder = std::function<void(GameObject& object)>;
    using Loader = std::function<Adder(const AssetData& fields, const AssetSource& source)>;

    static void Register(const std::string& type, Builder builder);
    static void RegisterLoader(const std::string& type, Loader loader);
    static bool Has(const std::string& type);
    static void Unregister(const std::string& type);
};

}  // namespace Engine
