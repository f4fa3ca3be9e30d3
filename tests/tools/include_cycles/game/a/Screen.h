#pragma once

#include "game/b/Widget.h"
