#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class CharacterPickScreenBase;

// The stage carousel that the fighter pick brings in after both picks. Its current stage is
// both the carousel position and the stage identifier the fight screen loads.
class StagePanel : public Engine::Component {
public:
    // The panel of the latest pick screen.
    static inline Engine::Ref<StagePanel> me;

    Engine::Ref<Engine::Text> stageNameText;
    Engine::Ref<Engine::Image> stagePreview;
    int currentStage = 0;
    Engine::Ref<Engine::Button> prev;
    Engine::Ref<Engine::Button> next;
    Engine::Ref<Engine::GameObject> imageHolder;

    // Moves the carousel by `side` (wrapping at both ends) and shows that stage; a move (side
    // not 0) plays the pick screen's selection sound.
    void ClickNextStage(int side);
    // Locks the carousel and the pick screen's back button, and hands over to the fight screen.
    void ReadyButtonAction();

    void Awake() override;

private:
    CharacterPickScreenBase* PickScreen() const;
};
