/*
 * Both answers end in NoClick, which marks the choice on the running preloader, then either starts
 * its main menu routine or swaps this panel for nextPanel. Without a preloader the panel stays as
 * it is.
 */
#include "game/startup/ServicesMode.h"

#include <string>

#include "game/startup/Preloader.h"

void ServicesMode::YesClick() {
    if (Preloader* preloader = Preloader::me.Get())
        preloader->serviceSelection = true;
    NoClick();
}

void ServicesMode::NoClick() {
    Preloader* preloader = Preloader::me.Get();
    if (preloader == nullptr)
        return;
    preloader->serviceSelection = true;
    Engine::Log::Info(std::string("NO ") + (preloader->playedPreviousVersion ? "True" : "False"));
    if (preloader->playedPreviousVersion) {
        preloader->StartRoutine(preloader->GoMainMenu());
        return;
    }
    gameObject().SetActive(false);
    if (Engine::GameObject* next = nextPanel.Get())
        next->SetActive(true);
}
