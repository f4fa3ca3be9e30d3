#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

class CharacterPortrait;
class StageDefinition;

// A developer screen that picks the mode and the fighters, downloads them and leaves for the
// scene at build index 2.
class TestingSelectionScreen : public Engine::Component {
public:
    static constexpr int kMatchSceneIndex = 2;

    Engine::Ref<Engine::CanvasGroup> characterSelectionScreen;
    Engine::Ref<Engine::CanvasGroup> stageSelectionScreen;
    Engine::Ref<Engine::CanvasGroup> onlineScreen;
    Engine::Ref<Engine::Transform> selectionButtonHolder;
    std::string selectionButtonTemplate;
    Engine::Ref<Engine::GameObject> playerOneLabel;
    Engine::Ref<CharacterPortrait> playerOne;
    Engine::Ref<Engine::GameObject> playerTwoLabel;
    Engine::Ref<CharacterPortrait> playerTwo;
    std::vector<Engine::Ref<Engine::Button>> stageButtons;
    Engine::Ref<Engine::Toggle> onlineActive;
    bool selectingPlayerTwo = false;
    int loadedCharacters = 0;

    void NormalButton();
    void HostOnlineButton();
    void JoinOnlineButton();
    void StageButtonPressed(int index);
    // A tapped fighter: the release of its button.
    void OnPointerUp(int characterId);

    // The fighters picked for player 1 and 2; -1 while none is.
    int PlayerOneCharacter() const { return playerOneCharacter_; }
    int PlayerTwoCharacter() const { return playerTwoCharacter_; }

    void Awake() override;
    void OnDestroy() override;

    void CharacterManager_OnCharacterDefinitionDownloadSuccess(int characterId);
    void CharacterManager_OnCharacterDefinitionDownloadFail(const std::string& message);
    void StageManager_OnStageLoadSuccess(const std::shared_ptr<StageDefinition>& definition);
    void StageManager_OnStageLoadFail(const std::string& message);

private:
    void StartMatch();
    void StartOnline(bool host);
    Engine::Routine StartDownloading(std::vector<int> characters);
    static void Show(const Engine::Ref<Engine::CanvasGroup>& group, bool shown);

    int playerOneCharacter_ = -1;
    int playerTwoCharacter_ = -1;
    // Downloads asked for by the running match and not answered yet.
    std::vector<int> awaited_;
};
