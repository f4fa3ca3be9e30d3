#pragma once

#include "platform/engine/Engine.h"

// The hidden cheats panel of developer scenes (its object is tagged "CheatsPanel"): changes the
// saved game and stores it.
class CheatController : public Engine::Component {
public:
    static constexpr const char* kTag = "CheatsPanel";
    static constexpr int kGemsPerObtain = 1000;

    void ObtainGems();
    void RemoveGems();
    void RestoreEnergy();
    void ZeroEnergy();
    void UnlockAllCharacters();
    void SwitchLanguage();
    void DeleteCache();
    void DeleteAllData();
    void Show();
    void Hide();

private:
    static void Save();
};
