/*
 * A routine compares the label's outline with the target on each fixed step and moves it by
 * growSpeed, without clamping.
 */
#include "game/effects/OutlineGrow.h"

void OutlineGrow::Awake() {
    myText = GetComponent<Engine::RichText>();
    if (myText)
        StartRoutine(Grow());
}

Engine::Routine OutlineGrow::Grow() {
    for (;;) {
        if (Engine::RichText* label = myText.Get()) {
            // From 0 towards 0.25 by 0.1, the width goes 0.1, 0.2, 0.3, 0.2, 0.3.
            if (label->outlineWidth > toThickness)
                label->outlineWidth -= growSpeed;
            else
                label->outlineWidth += growSpeed;
        }
        co_await Engine::NextFixedStep();
    }
}
