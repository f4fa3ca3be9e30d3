#pragma once

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

// The foe roulette of the stage choices: 20 fighters drawn from the catalogue, one every
// 0.1 seconds; the last one drawn is the foe, reported with the stage 0.666 seconds later.
namespace FoeRoulette {

constexpr int kDraws = 20;
constexpr double kDrawSeconds = 0.1;
constexpr double kSettleSeconds = 0.666;

// `show` is told each drawn fighter after its portrait is shown, `stage` is asked for the
// chosen stage once the last one is drawn, and `done` gets (foe, stage) at the end.
Engine::Routine Run(Engine::Ref<Engine::Image> foePortrait, Engine::Ref<Engine::GameObject> plate,
                    std::function<void(int)> show, std::function<int()> stage,
                    std::function<void(int, int)> done);

}  // namespace FoeRoulette
