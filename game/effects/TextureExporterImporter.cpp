/*
 * Captures a mesh's textures, tilings and lightmap placement into plain fields, and builds new
 * materials from those fields. Awake runs only the second half, so the fields must already be
 * filled by then; GetMyLightMapData is the method that fills them from the renderer. The length of
 * `mainTexture` decides how many materials are made, while the other lists may be shorter. The
 * intensity and queue methods work through `mat`, which the build leaves pointing at its last
 * material.
 */
#include "game/effects/TextureExporterImporter.h"

#include <cstddef>

using Engine::Material;
using Engine::Texture2D;
using Engine::Vector2;

namespace {

constexpr const char* kMainTex = "_MainTex";
constexpr const char* kShadowTex = "_ShadowTex";
constexpr const char* kEmissionTex = "_EmissionTex";
constexpr const char* kBumpMap = "_BumpMap";
constexpr const char* kShadowIntensity = "_ShadowIntensity";
constexpr const char* kEmissionAmount = "_EmissionAmount";
constexpr const char* kBumpAmount = "_BumpAmount";

// Entry i of a per-material list; a list shorter than the materials reads as `fallback` there.
template <typename T>
T At(const std::vector<T>& list, std::size_t i, T fallback = {}) {
    return i < list.size() ? list[i] : fallback;
}

}  // namespace

void TextureExporterImporter::Awake() {
    // The materials come first, because LoadParameters writes to `mat`, which this call sets.
    SetMyLightMapData();
    LoadParameters();
    if (mat != nullptr)
        mat->renderQueue = renderQueue ? kTransparentQueue : kOpaqueQueue;
}

std::string TextureExporterImporter::LightMapName() const {
    // With the path "Maps/" and the id 3 this gives "Maps/Lightmap-3_comp_light". The path is
    // joined as it stands, so it has to bring its own trailing slash.
    return path + "Lightmap-" + std::to_string(myLightMapID) + "_comp_light";
}

void TextureExporterImporter::GetMyLightMapData() {
    myMeshRenderer = GetComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer* renderer = myMeshRenderer.Get();
    if (renderer == nullptr)
        return;
    // An index of -1 leaves the id as it was, and that id then names the lightmap loaded below.
    if (renderer->lightmapIndex != -1)
        myLightMapID = renderer->lightmapIndex;
    // Tiling is packed in x and y, offset in z and w: (0.5, 0.5, 0.25, 0) is half size, shifted a
    // quarter across.
    const Engine::Vector4 so = renderer->lightmapScaleOffset;
    shadowTilingX = so.x;
    shadowTilingY = so.y;
    shadowOffsetX = so.z;
    shadowOffsetY = so.w;
    myLightMap = Engine::Resources::Load<Texture2D>(LightMapName());

    const auto& materials = renderer->sharedMaterials;
    const std::size_t n = materials.size();
    // Every list gets the full material count up front, so a null material keeps its slot with
    // neutral values (no texture, tiling 1, offset 0) and the later entries stay in line with
    // their material index.
    mainTexture.assign(n, nullptr);
    myNormalMap.assign(n, nullptr);
    myEmisionMap.assign(n, nullptr);
    mainTilingX.assign(n, 1.0f);
    mainTilingY.assign(n, 1.0f);
    mainOffsetX.assign(n, 0.0f);
    mainOffsetY.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const Material* m = materials[i].get();
        if (m == nullptr)
            continue;
        mainTexture[i] = m->mainTexture;
        if (m->HasProperty(kBumpMap))
            myNormalMap[i] = m->GetTexture(kBumpMap);
        if (m->HasProperty(kEmissionTex))
            myEmisionMap[i] = m->GetTexture(kEmissionTex);
        const Vector2 scale = m->GetTextureScale(kMainTex);
        const Vector2 offset = m->GetTextureOffset(kMainTex);
        mainTilingX[i] = scale.x;
        mainTilingY[i] = scale.y;
        mainOffsetX[i] = offset.x;
        mainOffsetY[i] = offset.y;
    }
}

void TextureExporterImporter::SetMyLightMapData() {
    // With no main textures the loop makes nothing, `mat` stays as it was and the renderer gets an
    // empty list.
    std::vector<std::shared_ptr<Material>> made(mainTexture.size());
    myMeshRenderer = GetComponent<Engine::MeshRenderer>();
    const auto shader = Engine::Shader::Find(kShader);
    for (std::size_t i = 0; i < made.size(); ++i) {
        mat = std::make_shared<Material>(shader);
        mat->mainTexture = mainTexture[i];
        // This name carries the extension; built-in resources are named without one, so only a
        // lightmap kept in the fields is ever used.
        if (myLightMap == nullptr)
            myLightMap = Engine::Resources::Load<Texture2D>(LightMapName() + ".exr");
        // Missing entries read as tiling 1 and offset 0, which leaves the texture unscaled and
        // unshifted.
        const Vector2 tiling{At(mainTilingX, i, 1.0f), At(mainTilingY, i, 1.0f)};
        const Vector2 offset{At(mainOffsetX, i, 0.0f), At(mainOffsetY, i, 0.0f)};
        // The emission and normal maps follow the main texture's tiling and offset, as no
        // placement of their own is kept.
        if (mat->HasProperty(kEmissionTex)) {
            mat->SetTexture(kEmissionTex, At(myEmisionMap, i));
            mat->SetTextureScale(kEmissionTex, tiling);
            mat->SetTextureOffset(kEmissionTex, offset);
        }
        if (mat->HasProperty(kBumpMap)) {
            mat->SetTexture(kBumpMap, At(myNormalMap, i));
            mat->SetTextureScale(kBumpMap, tiling);
            mat->SetTextureOffset(kBumpMap, offset);
        }
        // The lightmap takes its own placement instead of the main texture's, since it is laid out
        // per mesh and not per material. The slot is filled only in this branch; without the
        // shadow property it stays null.
        if (mat->HasProperty(kShadowTex)) {
            mat->SetTexture(kShadowTex, myLightMap);
            mat->SetTextureScale(kShadowTex, {shadowTilingX, shadowTilingY});
            mat->SetTextureOffset(kShadowTex, {shadowOffsetX, shadowOffsetY});
            mat->SetTextureScale(kMainTex, tiling);
            mat->SetTextureOffset(kMainTex, offset);
            made[i] = mat;
        }
    }
    // The list is replaced whole, after the loop. `mat` still shares the last material with it, so
    // later parameter changes show on the mesh.
    if (Engine::MeshRenderer* renderer = myMeshRenderer.Get())
        renderer->sharedMaterials = std::move(made);
}

void TextureExporterImporter::LoadParameters() {
    if (mat == nullptr)
        return;
    if (mat->HasProperty(kShadowIntensity))
        mat->SetFloat(kShadowIntensity, shadowIntensity);
    if (mat->HasProperty(kEmissionAmount))
        mat->SetFloat(kEmissionAmount, emissionIntensity);
    if (mat->HasProperty(kBumpAmount))
        mat->SetFloat(kBumpAmount, bumpIntensity);
    mat->renderQueue = renderQueue ? kTransparentQueue : kOpaqueQueue;
}

// The reverse of LoadParameters for the intensities; the render queue is not read back. An
// intensity the shader lacks keeps its field's value.
void TextureExporterImporter::SaveParameters() {
    if (mat == nullptr)
        return;
    if (mat->HasProperty(kShadowIntensity))
        shadowIntensity = mat->GetFloat(kShadowIntensity);
    if (mat->HasProperty(kEmissionAmount))
        emissionIntensity = mat->GetFloat(kEmissionAmount);
    if (mat->HasProperty(kBumpAmount))
        bumpIntensity = mat->GetFloat(kBumpAmount);
}

void TextureExporterImporter::ChangeRenderQueue() {
    renderQueue = !renderQueue;
    // The material toggles from its own queue and not from the flag: 3000 becomes 2000, and any
    // other value becomes 3000.
    if (mat != nullptr)
        mat->renderQueue = mat->renderQueue == kTransparentQueue ? kOpaqueQueue : kTransparentQueue;
}
