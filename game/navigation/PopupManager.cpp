#include "game/navigation/PopupManager.h"

Popup* PopupManager::ShowPopup(int popupIndex) {
    return Open(popupWindowTemplates[popupIndex]);
}

Popup* PopupManager::Open(const PopupTemplate& entry) {
    Engine::GameObject* root = Engine::Resources::Instantiate(entry.name());
    if (root == nullptr) {
        Engine::Log::ErrorFormat("PopupManager: there is no popup template named {0}",
                                 entry.name());
        return nullptr;
    }
    Popup* popup = root->GetComponent<Popup>();
    if (popup == nullptr)
        popup = root->GetComponentInChildren<Popup>(true);
    // The creation step has run; now the popup goes over the ones opened before it.
    if (Engine::Canvas* canvas = childCanvas.Get())
        root->transform().SetParent(&canvas->transform(), false);
    OnPopupOpen.Invoke(popup);
    return popup;
}

bool PopupManager::MarkShownOnce(const std::string& identifier) {
    const std::string key = kOneTimeKeyPrefix + identifier;
    if (Engine::StoredSettings::HasKey(key))
        return false;
    Engine::StoredSettings::SetInt(key, 1);
    // Written at once: the popup is shown once per installation, even if the run ends badly.
    if (!Engine::StoredSettings::Save())
        Engine::Log::WarningFormat("PopupManager: could not store {0}", key);
    return true;
}
