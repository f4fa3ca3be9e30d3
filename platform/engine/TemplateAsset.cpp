/*
 * Turns template data into object trees and holds the tables that say how each component type is
 * built. Loading walks the data once and runs the loaders while the asset source can still be
 * reached; building walks the same data again for each new object, using the adders that loading
 * kept. Both walks go through the children in the same order and must agree on which of them are
 * nodes. A loader has to be registered before the template is loaded, a builder only before the
 * object is built.
 */
#include "platform/engine/TemplateAsset.h"

#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"

namespace Engine {
namespace {

// Code, not state: registered once on the main thread, like the component types themselves.
std::map<std::string, ComponentFactory::Builder, std::less<>>& AllBuilders() {
    // Made on the first call, so a registration that runs during static initialisation of another
    // source file still finds a live table.
    static std::map<std::string, ComponentFactory::Builder, std::less<>> builders;
    return builders;
}

std::map<std::string, ComponentFactory::Loader, std::less<>>& AllLoaders() {
    static std::map<std::string, ComponentFactory::Loader, std::less<>> loaders;
    return loaders;
}

// Hands back a copy, empty for an unknown type; callers test it as a bool before calling it.
ComponentFactory::Builder FindBuilder(const std::string& type) {
    auto it = AllBuilders().find(type);
    return it == AllBuilders().end() ? ComponentFactory::Builder{} : it->second;
}

Vector3 ReadVector(const AssetData& node, std::string_view key, Vector3 fallback) {
    // The fallback stands in only for an absent field. A field that is there is read with 0 as the
    // default, even for a scale, whose fallback is one.
    if (node.Field(key) == nullptr)
        return fallback;
    auto v = node.FloatsOr(key, 3, 0.0f);
    return {v[0], v[1], v[2]};
}

// A node of the template data with the components that were made ready when it was loaded
// (by their index among the node's children) and its child nodes in order.
struct LoadedNode {
    // Points into the AssetData tree without owning it, so that tree must outlive this node.
    const AssetData* data = nullptr;
    std::map<std::size_t, ComponentFactory::Adder> ready;
    std::vector<LoadedNode> nodes;
};

LoadedNode LoadNode(const AssetData& data, const AssetSource& source) {
    LoadedNode node;
    node.data = &data;
    for (std::size_t i = 0; i < data.children.size(); ++i) {
        const AssetData& child = data.children[i];
        if (child.type == TemplateAsset::kNodeType) {
            node.nodes.push_back(LoadNode(child, source));
        } else if (auto it = AllLoaders().find(child.type); it != AllLoaders().end()) {
            // A loader may return an empty adder. The child then gets no entry here, and BuildNode
            // goes on to a plain builder of that type or to the warning.
            if (auto adder = it->second(child, source))
                node.ready[i] = std::move(adder);
        }
    }
    return node;
}

GameObject* BuildNode(const LoadedNode& loaded, const std::string& name, Transform* parent) {
    const AssetData& node = *loaded.data;
    GameObject* object = GameObject::Create(name, parent);
    if (const std::string* tag = node.Field("tag"))
        object->SetTag(*tag);
    object->SetLayer(node.IntOr("layer", 0));
    Transform& t = object->transform();
    t.localPosition = ReadVector(node, "position", Vector3::Zero());
    const Vector3 euler = ReadVector(node, "rotation", Vector3::Zero());
    t.localRotation = Quaternion::Euler(euler.x, euler.y, euler.z);
    t.localScale = ReadVector(node, "scale", Vector3::One());
    // Counts node children only, since loaded.nodes has no entries for components. With the
    // children component, node, component, node, the nodes at i = 1 and i = 3 take entries 0 and
    // 1.
    std::size_t childNode = 0;
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const AssetData& child = node.children[i];
        if (child.type == TemplateAsset::kNodeType) {
            BuildNode(loaded.nodes[childNode++], child.name, &t);
        } else if (auto ready = loaded.ready.find(i); ready != loaded.ready.end()) {
            ready->second(*object);
        } else if (auto builder = FindBuilder(child.type)) {
            builder(*object, child);
        } else {
            Log::WarningFormat("Template '{}' names the unknown component '{}'; left out.", name,
                               child.type);
        }
    }
    return object;
}

}  // namespace

GameObject* TemplateAsset::Instantiate(Transform* parent) const {
    if (!build)
        return nullptr;
    Runtime& rt = Runtime::Current();
    // The tree is built and put under its parent before EndBuild, so the build closes on an object
    // that already has its final place.
    rt.BeginBuild();
    GameObject* root = build();
    if (root != nullptr && parent != nullptr)
        root->transform().SetParent(parent, false);
    rt.EndBuild();
    return root;
}

std::shared_ptr<TemplateAsset> TemplateAsset::FromCode(std::string name, ObjectTemplate build) {
    auto asset = std::make_shared<TemplateAsset>();
    asset->name = std::move(name);
    asset->build = std::move(build);
    return asset;
}

std::shared_ptr<TemplateAsset> TemplateAsset::FromAssetData(const AssetData& data,
                                                            const AssetSource& source) {
    // The builder keeps its own copy of the data: the bundle it came from is unloaded soon.
    auto node = std::make_shared<const AssetData>(data);
    // Loaded from the copy and not from the parameter, because the LoadedNode keeps pointers into
    // what it is given. The lambda below holds both, so those pointers stay valid as long as the
    // template can build.
    auto loaded = std::make_shared<const LoadedNode>(LoadNode(*node, source));
    return FromCode(data.name, [node, loaded] { return BuildNode(*loaded, node->name, nullptr); });
}

void ComponentFactory::Register(const std::string& type, Builder builder) {
    // A second registration under the same type replaces the first. Builders are looked up at
    // build time, so this also affects templates that are already loaded.
    AllBuilders()[type] = std::move(builder);
}

void ComponentFactory::RegisterLoader(const std::string& type, Loader loader) {
    AllLoaders()[type] = std::move(loader);
}

bool ComponentFactory::Has(const std::string& type) {
    return static_cast<bool>(FindBuilder(type)) || AllLoaders().count(type) > 0;
}

// Templates loaded earlier keep the adders their loaders made; components that go through a
// builder are left out from the next build on.
void ComponentFactory::Unregister(const std::string& type) {
    AllBuilders().erase(type);
    AllLoaders().erase(type);
}

}  // namespace Engine
