#pragma once

#include <string>

#include "platform/engine/Engine.h"

// A store link of the more-games page.
class MoreGames : public Engine::Component {
public:
    std::string androidGameURI;

    void GoStore();
};
