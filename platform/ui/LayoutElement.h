#pragma once

#include "platform/engine/Object.h"

namespace Engine {

// The sizes an object asks of the layout group that places it (negative: no wish).
class LayoutElement : public Component {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;
};

}  // namespace Engine
