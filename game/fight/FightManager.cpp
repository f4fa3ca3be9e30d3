/*
 * Prepares a fight in steps: both fighters, then the stage, then the change to the scene
 * "FenraPreloader". RequestFight resets the state and starts a routine that asks the catalogues
 * and looks once a frame whether the answers are in. The catalogues' events set the counter and
 * the flag it waits for, and phase_ decides which answers count, Idle meaning that none is
 * awaited. Failures go through Fail, which stops the routine before it reports them.
 */
#include "game/fight/FightManager.h"

#include <fmt/format.h>

#include "foundation/system/IntegerExtensions.h"
#include "game/content/CharacterManager.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"

using Extensions::System::ClampTo;

namespace {

// GetCharacter returns a reference, but the fight needs shared ownership, so the list is searched
// for the entry with the same address. Null means that the list does not hold it.
std::shared_ptr<GameCharacter> Lookup(CharacterManager& catalogue, int id) {
    // Throws for an identifier the catalogue lacks: requesters pass catalogue identifiers only.
    GameCharacter& character = catalogue.GetCharacter(id);
    for (const auto& entry : catalogue.GetAllCharacters())
        if (entry.get() == &character)
            return entry;
    return nullptr;
}

}  // namespace

// Called for their side effect: both accessors subscribe to the catalogue's events. If a catalogue
// does not exist yet, the next call tries again.
void FightManager::Awake() {
    Characters();
    Stages();
}

void FightManager::OnDestroy() {
    // Uses the stored reference, not Characters(), which could look the catalogue up and subscribe
    // again. The handlers must go because the catalogue may outlive this object and would call
    // into it.
    if (CharacterManager* c = characters_.Get()) {
        c->OnCharacterDefinitionDownloadSuccess.Remove(
            this, &FightManager::CharacterManager_OnCharacterDefinitionDownloadSuccess);
        c->OnCharacterDefinitionDownloadFail.Remove(
            this, &FightManager::CharacterManager_OnCharacterDefinitionDownloadFail);
    }
    if (StageManager* s = stages_.Get()) {
        s->OnStageLoadSuccess.Remove(this, &FightManager::StageManager_OnStageLoadSuccess);
        s->OnStageLoadFail.Remove(this, &FightManager::StageManager_OnStageLoadFail);
    }
}

CharacterManager* FightManager::Characters() {
    // While the stored catalogue lives, the early return keeps the handlers from being added
    // twice. Once it is gone, the next call finds its successor and subscribes there.
    if (CharacterManager* c = characters_.Get())
        return c;
    GameManager* game = GameManager::Instance();
    CharacterManager* c = game != nullptr ? game->Get<CharacterManager>() : nullptr;
    if (c == nullptr)
        return nullptr;
    characters_ = c;
    c->OnCharacterDefinitionDownloadSuccess.Add(
        this, &FightManager::CharacterManager_OnCharacterDefinitionDownloadSuccess);
    c->OnCharacterDefinitionDownloadFail.Add(
        this, &FightManager::CharacterManager_OnCharacterDefinitionDownloadFail);
    return c;
}

StageManager* FightManager::Stages() {
    if (StageManager* s = stages_.Get())
        return s;
    GameManager* game = GameManager::Instance();
    StageManager* s = game != nullptr ? game->Get<StageManager>() : nullptr;
    if (s == nullptr)
        return nullptr;
    stages_ = s;
    s->OnStageLoadSuccess.Add(this, &FightManager::StageManager_OnStageLoadSuccess);
    s->OnStageLoadFail.Add(this, &FightManager::StageManager_OnStageLoadFail);
    return s;
}

void FightManager::RequestFight(int characterId0, int characterId1, int stageId,
                                float playerStartingLife) {
    // The older routine has to stop before the fields are reset, or it could go on with the values
    // of the new request. The latest request wins.
    StopAllRoutines();
    playerStartingLife_ = playerStartingLife;
    phase_ = Phase::Idle;
    requesting_ = false;
    loadedStage = false;
    loadedCharacters = 0;
    StartRoutine(StartPreparingFight(characterId0, characterId1, stageId));
}

Engine::Routine FightManager::StartPreparingFight(int characterId0, int characterId1, int stageId) {
    // Held as Refs across the waits: a catalogue destroyed meanwhile ends the preparation as a
    // missing one does here.
    const Engine::Ref<CharacterManager> characters = Characters();
    const Engine::Ref<StageManager> stages = Stages();
    auto cataloguesMissing = [&] {
        if (characters && stages)
            return false;
        phase_ = Phase::Idle;
        Engine::Log::Error("The fight cannot be prepared: the catalogues are missing.");
        return true;
    };
    if (cataloguesMissing())
        co_return;

    // A handler of a failure raised inside a request may already have started another one.
    const int preparation = ++preparations_;
    auto ended = [&] { return phase_ == Phase::Idle || preparations_ != preparation; };
    requestedCharacters_ = {characterId0, characterId1};
    readyCharacters_ = {false, false};
    // -1 stands for no request made; the failure checks accept only numbers from 0 up.
    characterRequests_ = {-1, -1};
    stageRequest_ = -1;
    // Set before the first request, because an answer can arrive inside the call and would be
    // ignored in another phase.
    phase_ = Phase::WaitingForCharacters;
    for (std::size_t side = 0; side < 2; ++side) {
        if (readyCharacters_[side])
            continue;  // the same fighter, already answered for the other side
        if (characters->IsCharacterDownloaded(requestedCharacters_[side])) {
            readyCharacters_[side] = true;
            ++loadedCharacters;
        } else {
            // The request number is not stored until the call returns, so this flag marks a
            // failure raised during the call as our own.
            requesting_ = true;
            characterRequests_[side] =
                characters->RetrieveFullCharacter(requestedCharacters_[side]);
            requesting_ = false;
            if (ended())
                co_return;  // failed inside the call
        }
    }
    while (loadedCharacters < 2) {
        co_await Engine::NextFrame();
        if (ended() || cataloguesMissing())
            co_return;
    }

    phase_ = Phase::WaitingForStage;
    requestedStage_ = stageId;
    requesting_ = true;
    stageRequest_ = stages->LoadStageDefinition(stageId);
    requesting_ = false;
    if (ended())
        co_return;
    // If the stage was answered inside the call, the flag is already set and no frame is spent
    // waiting.
    while (!loadedStage) {
        co_await Engine::NextFrame();
        if (ended() || cataloguesMissing())
            co_return;
    }

    // From here on, late answers from the catalogues are ignored.
    phase_ = Phase::Idle;
    playerGameCharacter = Lookup(*characters, characterId0);
    foeGameCharacter = Lookup(*characters, characterId1);
    Engine::SceneManager::LoadScene("FenraPreloader");
}

void FightManager::MarkReady(int characterId) {
    // One definition serves both sides when one fighter stands on both.
    for (std::size_t side = 0; side < 2; ++side) {
        // A side that is already ready is skipped, so a repeated report is not counted twice and
        // the counter stops at 2. With fighter 7 on both sides a single report raises it from 0 to
        // 2.
        if (readyCharacters_[side] || requestedCharacters_[side] != characterId)
            continue;
        readyCharacters_[side] = true;
        ++loadedCharacters;
    }
}

void FightManager::CharacterManager_OnCharacterDefinitionDownloadSuccess(int characterId) {
    if (phase_ == Phase::WaitingForCharacters)
        MarkReady(characterId);
}

// Relies on the catalogue no longer listing a failed request as pending when it raises the event.
bool FightManager::OwnCharacterLoadFailed() const {
    // The report names no fighter: a load of ours that is no longer pending, for a side still
    // waiting, is the one that failed.
    const CharacterManager* characters = characters_.Get();
    if (characters == nullptr)
        return false;
    for (std::size_t side = 0; side < 2; ++side)
        if (!readyCharacters_[side] && characterRequests_[side] >= 0 &&
            !characters->IsRequestPending(characterRequests_[side]))
            return true;
    return false;
}

// The same test for the single stage request, which no longer counts once the stage is loaded.
bool FightManager::OwnStageLoadFailed() const {
    const StageManager* stages = stages_.Get();
    return !loadedStage && stageRequest_ >= 0 && stages != nullptr &&
           !stages->IsRequestPending(stageRequest_);
}

void FightManager::CharacterManager_OnCharacterDefinitionDownloadFail(const std::string& message) {
    // Failures of loads that others asked for (a menu's, say) are theirs to handle.
    if (phase_ != Phase::WaitingForCharacters || !(requesting_ || OwnCharacterLoadFailed()))
        return;
    Fail(fmt::format("One of the characters was not loaded. {0}", message));
}

void FightManager::StageManager_OnStageLoadSuccess(
    const std::shared_ptr<StageDefinition>& definition) {
    // The report names no stage: only the definition the requested entry now holds counts, so a
    // load of an earlier request cannot stand in for this one.
    if (phase_ != Phase::WaitingForStage || !definition)
        return;
    StageManager* stages = stages_.Get();
    const GameStage* stage = stages != nullptr ? stages->GetGameStage(requestedStage_) : nullptr;
    // Compares the objects themselves, not their contents.
    if (stage == nullptr || stage->StageDefinition() != definition)
        return;
    stageDefinition = definition;
    loadedStage = true;
}

void FightManager::StageManager_OnStageLoadFail(const std::string& message) {
    // As with the fighters, a failure counts if it was raised inside our call or if our stored
    // request has ended without a result.
    if (phase_ != Phase::WaitingForStage || !(requesting_ || OwnStageLoadFailed()))
        return;
    Fail(fmt::format("The stage was not loaded. {0}", message));
}

// The listeners are called last, when the state is already Idle: one of them may start a new
// fight, and nothing here may overwrite its fields afterwards.
void FightManager::Fail(const std::string& message) {
    StopAllRoutines();
    phase_ = Phase::Idle;
    requesting_ = false;
    OnFightPreparationFail(message);
}

// The level is held between 0 and kMaxLevel. The override survives a new RequestFight and lasts
// until SetFoeRegularLevel is called.
void FightManager::SetFoeCustomLevel(int level) {
    isFoeLevelOverriden = true;
    foeLevelOverrideValue = ClampTo(level, 0, kMaxLevel);
}

void FightManager::SetFoeRegularLevel() {
    // Only the switch is cleared; the stored value stays but is no longer read.
    isFoeLevelOverriden = false;
}

void FightManager::SetPlayerCustomLevel(int level) {
    isPlayerLevelOverriden = true;
    playerLevelOverrideValue = ClampTo(level, 0, kMaxLevel);
}

void FightManager::SetPlayerRegularLevel() {
    isPlayerLevelOverriden = false;
}

// The override goes before the fighter's own level, and without a fighter the level is 0. The
// launch works out the life points from this value.
int FightManager::PlayerEffectiveLevel() const {
    if (isPlayerLevelOverriden)
        return playerLevelOverrideValue;
    return playerGameCharacter ? playerGameCharacter->Level() : 0;
}

int FightManager::FoeEffectiveLevel() const {
    if (isFoeLevelOverriden)
        return foeLevelOverrideValue;
    return foeGameCharacter ? foeGameCharacter->Level() : 0;
}
