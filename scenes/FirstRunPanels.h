#pragma once

#include "platform/engine/Engine.h"

// The first-run panels that follow the language panel, all hidden until their turn: the game
// services question, the questionnaire and the starter choice. Returns the services panel,
// which the language panel shows next.
Engine::GameObject* BuildFirstRunPanels(Engine::Transform* parent);
