#pragma once

#include <array>

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"

// Components that give materials the shaders of this build, by name.

// Its sprite renderer's shared material takes the default sprite shader.
class AssignShader : public Engine::Component {
public:
    static constexpr const char* kShader = "Sprites/Default";

    void Start() override;
};

// Its mesh renderer's shared material takes the emissive specular shader.
class AssignShader2 : public Engine::Component {
public:
    static constexpr const char* kShader = "Mobile/Specular emissive";

    void Start() override;
};

// Binds materials again to the build's shaders of their shaders' names: its own renderers' at
// creation, and those of the stage's named parts every frame.
class ReassignShader : public Engine::Component {
public:
    static constexpr std::array<const char*, 9> kRebound = {
        "cotenedores",        "pared_breazo",    "suelo_consolas",
        "suelo_consolas (1)", "edificio_assets", "helicoptero_helipuertos",
        "background",         "coche_carretera", "assets"};
    static constexpr const char* kWalls = "paredes";
    static constexpr const char* kRobots = "robots";
    static constexpr const char* kWallShader = "Mobile/Diffuse";
    static constexpr const char* kWallOutline = "Hidden/Velka Shade 2/Variants/Mobile Outline";

    void Awake() override;
    void Update() override;
};
