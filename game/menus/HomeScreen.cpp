/*
 * Writes one formatted warning that names the button first, its destination second.
 */
#include "game/menus/HomeScreen.h"

void HomeScreen::ReportMissingTarget(const char* button, const char* target) {
    Engine::Log::WarningFormat("MainScreen: {0} leads to the {1}, which is not in the game yet",
                               button, target);
}
