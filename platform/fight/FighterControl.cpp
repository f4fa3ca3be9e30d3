/*
 * Finds a scene object's side in the running fight by player number and character record, and
 * falls back to the stored clip name without one.
 */
#include "platform/fight/FighterControl.h"

#include "platform/fight/Fighter.h"
#include "platform/fight/Package.h"

namespace Fight {

Fighter* FighterControl::Controls() const {
    if (playerNumber != 1 && playerNumber != 2)
        return nullptr;
    Fighter* fighter = Package::GetControls(playerNumber);
    // Compares the record itself, not its contents, so an equal copy does not match.
    if (fighter == nullptr || fighter->Character() != character)
        return nullptr;
    return fighter;
}

std::string FighterControl::CurrentClipName() const {
    if (const Fighter* fighter = Controls())
        return fighter->CurrentClip().name;
    return playingClip;
}

}  // namespace Fight
