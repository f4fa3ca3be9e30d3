/*
 * Swings the marker's alpha on each fixed tick while its player is to pick and the grid is
 * visible, and holds it opaque otherwise.
 */
#include "game/pick/PlayerSelectorMark.h"

#include <algorithm>

#include "game/pick/CharacterButton.h"
#include "game/pick/CharacterPickScreenBase.h"

namespace {

constexpr float kLowest = 0.49f;
constexpr float kTurnDownBelow = 0.5f;
constexpr float kTurnUpAbove = 0.99f;

}  // namespace

void PlayerSelectorMark::Start() {
    if (!myImage)
        myImage = GetComponent<Engine::Image>();
}

void PlayerSelectorMark::FixedUpdate() {
    Engine::Image* image = myImage.Get();
    if (image == nullptr)
        return;
    const bool myTurn = player ? !CharacterButton::player2turn : CharacterButton::player2turn;
    const CharacterPickScreenBase* screen = CharacterPickScreenBase::Of(*this);
    const bool gridShown = screen != nullptr && screen->characterScrollView &&
                           screen->characterScrollView->activeInHierarchy();
    if (!myTurn || !gridShown) {
        image->color.a = 1.0f;
        return;
    }
    const float alpha = image->color.a;
    // From 1.0 the step turns negative, giving 0.985 and so on down to about 0.49, where it turns
    // back up. One step must leave either turning zone, so `amount` has to stay above 0.01; with
    // 0.005 the alpha would flicker between 1.0 and 0.995.
    if (alpha < kTurnDownBelow || alpha > kTurnUpAbove)
        amount = -amount;
    image->color.a = std::clamp(alpha + amount, kLowest, 1.0f);
}
