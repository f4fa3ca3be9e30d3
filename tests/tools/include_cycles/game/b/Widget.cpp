#include "game/b/Widget.h"

#include "game/a/Screen.h"
