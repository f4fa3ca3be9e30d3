#pragma once

#include "platform/ui/Text.h"

// The last fight's statistics in the result views' three labels: hits, accuracy (both with the
// rival's beside) and the longest combo. `client`: this device played player 2 of an online
// fight, whose "own" and "rival" sides swap. Nothing changes without a statistics manager.
void ShowBattleStatsTexts(Engine::Text* left, Engine::Text* right, Engine::Text* combo,
                          bool client);
