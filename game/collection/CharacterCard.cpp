/*
 * Presents one fighter as a two-sided card. UpdateFromCharacterIdentifier stores the identifier
 * and hands the saved level to SetCharacterLevel, which looks the fighter up again through that
 * stored identifier and sets the portrait, name and rotation. FixedUpdate separately decides which
 * side's content is active. The widgets are optional, and those that are not assigned are skipped.
 */
#include "game/collection/CharacterCard.h"

#include "game/content/CharacterManager.h"
#include "game/core/GameManager.h"

namespace {

float Dot(Engine::Vector3 a, Engine::Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

Engine::Transform& CharacterCard::Body() const {
    return cardTransform ? *cardTransform : transform();
}

// Rewrites the portrait and name as well as the level, so values set through SetCharacterName or
// SetCharacterPortrait last only until the next call.
void CharacterCard::SetCharacterLevel(int level) {
    if (characterLevelEnabler)
        characterLevelEnabler->SetEnabledChildCount(level - kFirstStarLevel);
    CharacterManager* catalogue = GameManager::Instance()->Get<CharacterManager>();
    // Stays null when there is no catalogue or the identifier is not available; the card then gets
    // no sprite and an empty name.
    const GameCharacter* fighter =
        catalogue != nullptr && catalogue->IsCharacterAvailable(characterIdentifier)
            ? &catalogue->GetCharacter(characterIdentifier)
            : nullptr;
    if (characterPortraitImage) {
        characterPortraitImage->sprite = fighter != nullptr ? fighter->Portrait() : nullptr;
        characterPortraitImage->color =
            level < kFirstStarLevel ? Engine::Color::Black() : Engine::Color::White();
    }
    if (characterNameText) {
        characterNameText->text = fighter != nullptr ? fighter->Name() : std::string();
        // Below level 2 the name is withheld unless the card serves as a first-time pop-up.
        if (!firstTimePopUp && level < 2)
            characterNameText->text.clear();
    }
    Body().localRotation = Engine::Quaternion::Euler(0, level <= 0 ? kBackFacing : 0.0f, 0);
    characterLevel = level;
}

void CharacterCard::UpdateFromCharacterIdentifier(int identifier) {
    const GameCharacter& fighter =
        GameManager::Instance()->Get<CharacterManager>()->GetCharacter(identifier);
    // Has to be stored before SetCharacterLevel runs, or the portrait and name would come from the
    // previous fighter.
    characterIdentifier = identifier;
    if (characterNameText)
        characterNameText->text = fighter.Name();
    SetCharacterLevel(GameManager::Instance()->savedData().GetCharacterLevel(identifier));
}

bool CharacterCard::Interactable() const {
    const auto* button = GetComponent<Engine::Button>();
    return button != nullptr && button->interactable;
}

void CharacterCard::SetInteractable(bool value) {
    if (auto* button = GetComponent<Engine::Button>())
        button->interactable = value;
}

std::string CharacterCard::CharacterName() const {
    return characterNameText ? characterNameText->text : std::string();
}

void CharacterCard::SetCharacterName(const std::string& value) {
    if (characterNameText)
        characterNameText->text = value;
}

std::shared_ptr<Engine::Sprite> CharacterCard::CharacterPortrait() const {
    return characterPortraitImage ? characterPortraitImage->sprite : nullptr;
}

void CharacterCard::SetCharacterPortrait(std::shared_ptr<Engine::Sprite> sprite) {
    if (!characterPortraitImage)
        return;
    // The colour is chosen before the sprite is moved from, as the moved-from pointer would test
    // as null. With no sprite the image is made transparent.
    characterPortraitImage->color = sprite ? Engine::Color::White() : Engine::Color::Clear();
    characterPortraitImage->sprite = std::move(sprite);
}

void CharacterCard::PressAction() {
    OnPress(this);
}

// The order matters: SetCharacterLevel tints the portrait black or white, so the null portrait
// comes after it to leave the image transparent. Level 0 also turns the card to its back.
void CharacterCard::Clear() {
    characterIdentifier = INT_MIN;
    SetCharacterLevel(0);
    SetCharacterName("");
    SetCharacterPortrait(nullptr);
}

// Slides the card up from 600 below its resting height, 5 units per fixed step, so it arrives at 0
// after 120 steps.
Engine::Routine CharacterCard::ShowMeAnimation() {
    transform().localPosition = Engine::Vector3(0, -600, 0);
    while (transform().localPosition.y < 0) {
        co_await Engine::NextFixedStep();
        transform().localPosition.y += 5;
    }
}

void CharacterCard::FixedUpdate() {
    // An assigned camera takes precedence over the main one; with neither, both sides keep their
    // last state.
    const Engine::Camera* camera = viewingCamera ? viewingCamera.Get() : Engine::Camera::main();
    if (camera == nullptr)
        return;
    const Engine::Transform& body = Body();
    const Engine::Vector3 seen = camera->transform().InverseTransformPoint(body.position());
    const float facing = Dot(seen, body.rotation() * Engine::Vector3::Forward());
    // A product of exactly 0 passes both tests, so both sides are active then, not neither.
    if (frontCardContent)
        frontCardContent->SetActive(facing >= 0);
    if (backCardContent)
        backCardContent->SetActive(facing <= 0);
}
