#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"

// On a stage mesh: keeps what the mesh's materials and its baked lightmap looked like, and when
// the stage is built rebuilds the mesh's materials from that with the mobile shadow-mask shader,
// the lightmap as its shadow texture. The per-material lists are indexed alike: entry i belongs
// to the mesh's material i.
class TextureExporterImporter : public Engine::Component {
public:
    static constexpr const char* kShader = "Mobile/DiffuseShadowMask";
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kOpaqueQueue = 2000;

    std::shared_ptr<Engine::Texture2D> myLightMap;
    float shadowIntensity = 0.0f;
    std::vector<std::shared_ptr<Engine::Texture2D>> myNormalMap;
    float bumpIntensity = 0.0f;
    std::vector<std::shared_ptr<Engine::Texture2D>> myEmisionMap;
    float emissionIntensity = 0.0f;
    std::vector<std::shared_ptr<Engine::Texture2D>> mainTexture;  // one per material made
    int myLightMapID = 0;
    float shadowTilingX = 0.0f;
    float shadowTilingY = 0.0f;
    float shadowOffsetX = 0.0f;
    float shadowOffsetY = 0.0f;
    std::vector<float> mainTilingX;
    std::vector<float> mainTilingY;
    std::vector<float> mainOffsetX;
    std::vector<float> mainOffsetY;
    std::string path;  // folder part of the lightmap's resource name
    std::string fileNameA = "Lightmap-";
    std::string fileNameB = "_comp_light";
    std::string extension = ".exr";
    std::shared_ptr<Engine::Material> mat;  // the material made last
    Engine::Ref<Engine::MeshRenderer> myMeshRenderer;
    bool renderQueue = false;  // true: queue 3000, false: 2000

    void Awake() override;

    // Reads the renderer's lightmap and materials into the fields.
    void GetMyLightMapData();
    // Gives the renderer new shadow-mask materials made from the fields.
    void SetMyLightMapData();
    // Reads the intensities back from the material made last.
    void SaveParameters();
    // Gives the material made last the intensities and the render queue.
    void LoadParameters();
    void ChangeRenderQueue();

private:
    std::string LightMapName() const;
};
