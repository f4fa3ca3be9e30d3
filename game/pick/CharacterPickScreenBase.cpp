/*
 * Finds a widget's pick screen among its parents first, then by a global search; the result can be
 * null.
 */
#include "game/pick/CharacterPickScreenBase.h"

CharacterPickScreenBase* CharacterPickScreenBase::Of(const Engine::Component& component) {
    if (auto* screen = component.GetComponentInParent<CharacterPickScreenBase>())
        return screen;
    return Engine::FindObjectOfType<CharacterPickScreenBase>();
}
