#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/fight/Types.h"

namespace Fight {

class Fighter;

// The scene object of one fighter of a fight: its record, the player it plays, and the clip its
// model plays. Scripts on the fighter's model find it among their parents.
class FighterControl : public Engine::Component {
public:
    int playerNumber = 0;
    CharacterPtr character;
    // The clip played while no running fight holds this fighter (menus, views, tests).
    std::string playingClip;

    // The running fight's side for this fighter, or null when none runs with its record.
    Fighter* Controls() const;
    // The clip the fighter's model plays now.
    std::string CurrentClipName() const;
};

}  // namespace Fight
