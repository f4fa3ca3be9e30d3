/*
 * Start copies the image's colour; after the delay each fixed step takes 0.02 off the copy's alpha
 * and writes it back, 50 steps from opaque to clear.
 */
#include "game/fight/RoundsFadeOff.h"

#include "platform/ui/Image.h"

void RoundsFadeOff::Start() {
    if (auto* image = GetComponent<Engine::Image>())
        color = image->color;
}

void RoundsFadeOff::FixedUpdate() {
    time += Engine::Time::fixedDeltaTime();
    if (time <= kDelay)
        return;
    color.a -= kAlphaStep;
    if (auto* image = GetComponent<Engine::Image>())
        image->color = color;
}
