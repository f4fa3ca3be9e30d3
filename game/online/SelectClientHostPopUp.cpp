/*
 * Records the chosen role in isNetworkHost before loading the online menu, whose controller reads
 * the flag in Awake to start the matching side.
 */
#include "game/online/SelectClientHostPopUp.h"

#include "game/core/GameManager.h"

namespace {

void OpenOnlineMenu(bool host) {
    if (GameManager* gm = GameManager::Instance())
        gm->isNetworkHost = host;
    Engine::SceneManager::LoadScene("OnlineMenu");
}

}  // namespace

void SelectClientHostPopUp::SelectHost() {
    OpenOnlineMenu(true);
    Close();
}

void SelectClientHostPopUp::SelectClient() {
    OpenOnlineMenu(false);
    Close();
}

void SelectClientHostPopUp::ClosePanel() {
    Close();
}
