/*
 * Counts and sets the active flags of direct children; a count of 0 or less hides them all.
 */
#include "game/widgets/ChildEnabler.h"

int ChildEnabler::CurrentEnabledChildCount() const {
    int count = 0;
    for (int i = 0; i < transform().childCount(); ++i)
        if (transform().GetChild(i)->gameObject().activeSelf())
            ++count;
    return count;
}

void ChildEnabler::SetEnabledChildCount(int count) {
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(i < count);
}
