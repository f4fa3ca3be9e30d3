#pragma once

#include "platform/engine/Object.h"

namespace Engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a drawn interface.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;
    Ref<Camera> worldCamera;
};

// One opacity and two input switches for a whole branch of the interface.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one no longer count for its branch.
    bool ignoreParentGroups = false;

    // Over the groups on the object and its ancestors (up to one that ignores its parents):
    // the product of their opacities, whether all allow interaction, whether all catch input.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowInteraction(const GameObject& object);
    static bool AllowRaycasts(const GameObject& object);
};

}  // namespace Engine
