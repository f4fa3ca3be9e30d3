/*
 * Opens the address held in androidGameURI when the link is used.
 */
#include "game/menus/MoreGames.h"

void MoreGames::GoStore() {
    Engine::Application::OpenURL(androidGameURI);
}
