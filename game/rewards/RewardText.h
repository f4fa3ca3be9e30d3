#pragma once

#include "platform/engine/Engine.h"

// Marks the amount label of a daily-reward slot; the label is on the same object.
class RewardText : public Engine::Component {};
