#include "platform/fight/Autopilot.h"

namespace Fight {

void Autopilot::Feed(InputState& input, const Battle& battle, const Fighter& self) {
    const Command command = ai_.Think(battle, self);
    input.SetAxis(Axis::Horizontal, command.horizontal);
    input.SetAxis(Axis::Vertical, command.vertical);
    if (command.press)
        input.Press(*command.press);
}

}  // namespace Fight
