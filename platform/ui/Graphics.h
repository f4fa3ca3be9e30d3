#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

enum class TextureFormat { RGB24, RGBA32 };

// A picture held in memory: width by height pixels, row 0 at the bottom.
class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }

    // Coordinates outside the picture are clamped to its edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    const std::vector<Color>& GetPixels() const { return pixels_; }
    // Throws std::invalid_argument unless there is exactly one colour per pixel.
    void SetPixels(const std::vector<Color>& pixels);
    // Copies a block of the headless screen, which is black, into the picture.
    void ReadPixels(Rect source, int destX, int destY);
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }

    // PNG bytes of the picture (8 bits per channel).
    std::string EncodeToPNG() const;
    // Replaces size and pixels with a decoded PNG; false (picture unchanged) when it is not one.
    bool LoadImage(const std::string& pngBytes);

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<Color> pixels_;
    int applyCount_ = 0;
};

// A region of a texture drawn by images.
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // A sprite with no texture, known only by its name (scene data and tests).
    static std::shared_ptr<Sprite> Named(std::string name);
};

// A shader of the build, known by name, with the material properties it declares.
class Shader {
public:
    explicit Shader(std::string name, std::vector<std::string> properties = {})
        : name_(std::move(name)), properties_(std::move(properties)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::string>& properties() const { return properties_; }
    bool HasProperty(const std::string& property) const;

    // The build's shader of that name (the same object on every call); nullptr when the build
    // holds none of that name. The build's shaders are the ones registered as resources and
    // those the text asset kBuildList names, one a line: "name: property property ...".
    static std::shared_ptr<Shader> Find(const std::string& name);
    static constexpr const char* kBuildList = "Shaders";

private:
    std::string name_;
    std::vector<std::string> properties_;
};

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader = nullptr) : shader(std::move(shader)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    std::shared_ptr<Shader> shader;
    Color color = Color::White();
    std::shared_ptr<Texture2D> mainTexture;
    int renderQueue = 2000;

    // Drawn as meant: it has a shader (a lookup of an unknown shader leaves none).
    bool HasValidShader() const { return shader != nullptr; }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const;
    // "_MainTex" is `mainTexture`.
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 scale) { scales_[property] = scale; }
    Vector2 GetTextureScale(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 offset) {
        offsets_[property] = offset;
    }
    Vector2 GetTextureOffset(const std::string& property) const;
    // Whether its shader declares the property (values set for others are kept, unused).
    bool HasProperty(const std::string& property) const;

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    std::map<std::string, Vector2> scales_;
    std::map<std::string, Vector2> offsets_;
};

}  // namespace Engine
