/*
 * Asks the engine to open the address held in androidGameURI.
 */
#include "ui/MoreGames.h"

void MoreGames::GoStore() {
    Engine::Application::OpenURL(androidGameURI);
}
