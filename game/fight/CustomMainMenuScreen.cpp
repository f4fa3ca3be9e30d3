/*
 * Turns the fight scene's menu into a launcher: showing it starts a coroutine that carries the
 * prepared fight from FightManager into the package's configuration. The fighters, stage, levels
 * and starting life come from FightManager, the mode from GameManager. SetCharacter and SetStage
 * write into records that are used again by the next launch, so they replace or clear what an
 * earlier fight left there. All records must be complete before the last step, one frame later,
 * starts, hosts or joins the fight. If nothing was prepared, the player gets a message box and the
 * main menu instead.
 */
#include "game/fight/CustomMainMenuScreen.h"

#include <array>

#include "foundation/system/IntegerExtensions.h"
#include "foundation/system/StringExtensions.h"
#include "game/content/CharacterManager.h"
#include "game/content/GameCharacter.h"
#include "game/content/Localization.h"
#include "game/content/StageDefinition.h"
#include "game/core/GameManager.h"
#include "game/core/LeaveForMainMenu.h"
#include "game/fight/FightManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "platform/fight/Package.h"

using Extensions::System::ClampTo;
using Extensions::System::ContainsIgnoreCase;

namespace {

// Life points by opponent level minus own level, from -5 to 5.
constexpr std::array<int, 11> kHealthByDifference{1920, 1600, 1280, 992, 896, 800,
                                                  760,  720,  680,  640, 600};

// Every move the launch adds carries the catalogue's tag, so the next launch removes it again.
void AppendTagged(std::vector<Fight::MovePtr>& moves, const Fight::MovePtr& move) {
    // Skipping null here lets callers pass optional moves unchecked, such as a missing ultimate or
    // a link whose target is gone.
    if (!move)
        return;
    // The move is shared through its pointer, so the tag is written on the object itself, not on a
    // copy. A description that already contains the tag, in whatever case, is kept; another one is
    // replaced whole.
    if (!ContainsIgnoreCase(move->description, GameCharacter::MoveTag()))
        move->description = GameCharacter::MoveTag();
    moves.push_back(move);
}

void AppendAll(std::vector<Fight::MovePtr>& moves, const std::vector<Fight::MovePtr>& added) {
    for (const auto& move : added)
        AppendTagged(moves, move);
}

// A fighter without a portrait gives an empty reference, which also wipes the picture of the
// fighter who used the record before.
Fight::AssetRef PictureOf(const std::shared_ptr<Engine::Sprite>& sprite) {
    return sprite ? Fight::AssetRef::Of(sprite->texture) : Fight::AssetRef{};
}

}  // namespace

// The lower level gets fewer points and the higher one more. Level 2 against level 4 gives d = 2,
// index 7 and 720 points; the opponent's own call gives d = -2, index 3 and 992. The clamp keeps
// the index within 0 to 10 however far apart the levels are.
int CustomMainMenuScreen::GetHealth(int levelOfCharacterToSet, int opponentLevel) {
    const int d = ClampTo(opponentLevel - levelOfCharacterToSet, -5, 5);
    return kHealthByDifference[static_cast<std::size_t>(d + 5)];
}

void CustomMainMenuScreen::OnShow() {
    Fight::MainMenuScreen::OnShow();
    SelectFirstOption();
    StartRoutine(StartLaunchingFight());
}

void CustomMainMenuScreen::DoFixedUpdate() {
    Fight::MainMenuScreen::DoFixedUpdate();
    DefaultNavigationSystem(Fight::AssetRef::Of(moveCursorSound), Fight::AssetRef::Of(selectSound),
                            Fight::AssetRef::Of(cancelSound));
}

// Rewrites one package record for this fighter. Life points are not set here, because they depend
// on both levels and the mode; the launch sets them afterwards.
void CustomMainMenuScreen::SetCharacter(Fight::CharacterInfo& record,
                                        const GameCharacter& fighter) {
    GameManager* game = GameManager::Instance();
    CharacterManager* catalogue = game != nullptr ? game->Get<CharacterManager>() : nullptr;
    const auto& definition = fighter.CharacterDefinition();

    record.characterName = fighter.Name();
    // Without a definition the template and avatar are emptied rather than left, so the record
    // cannot keep those of an earlier fighter.
    record.characterTemplate =
        definition ? Fight::AssetRef::Of(definition->characterTemplate) : Fight::AssetRef{};
    record.avatar = definition ? Fight::AssetRef::Of(definition->avatar) : Fight::AssetRef{};
    record.profilePictureSmall = PictureOf(fighter.Portrait());
    record.profilePictureBig = PictureOf(fighter.Portrait());

    // Only the first move set is filled, and it is created if the record has none. The reference
    // taken next stays valid because record.moves does not change size after this point.
    if (record.moves.empty())
        record.moves.emplace_back();
    Fight::MoveSetData& set = record.moves.front();

    // The fighter's own animations come first, then the catalogue's default. If neither exists,
    // the clips already in the record stay.
    auto animations = fighter.Animations();
    if (!animations && catalogue != nullptr)
        animations = catalogue->DefaultAnimations();
    if (animations) {
        set.basicMoves.idle.clip1 = Fight::AssetRef::Of(animations->MainIdle());
        set.basicMoves.idle.clip2 = Fight::AssetRef::Of(animations->SecondaryIdle());
        set.basicMoves.jumpStraight.clip1 = Fight::AssetRef::Of(animations->Jumping());
        set.basicMoves.moveForward.clip1 = Fight::AssetRef::Of(animations->MoveForward());
        set.basicMoves.moveBack.clip1 = Fight::AssetRef::Of(animations->MoveBackward());
        set.basicMoves.crouching.clip1 = Fight::AssetRef::Of(animations->Crouching());
    }

    // Cleared first because only a signature set with an intro assigns it again; otherwise the
    // previous fighter's intro would stay in the record.
    set.cinematicIntro = nullptr;

    // The moves added for an earlier fight go; the package's own moves stay.
    std::erase_if(set.attackMoves, [](const Fight::MovePtr& move) {
        // This must run before the appends below, since the new moves carry the same tag and would
        // be removed as well. Null entries go too.
        return !move || ContainsIgnoreCase(move->description, GameCharacter::MoveTag());
    });

    // Only the regular moves fall back to a catalogue default; a fighter without a punching or
    // kicking combo set simply gets none of those moves.
    auto regular = fighter.RegularMoveSet();
    if (!regular && catalogue != nullptr)
        regular = catalogue->DefaultRegularMoveSet();
    if (regular)
        AppendAll(set.attackMoves, regular->Moves());
    if (const auto& punching = fighter.PunchingComboSet())
        AppendAll(set.attackMoves, punching->ComboMoves());
    if (const auto& kicking = fighter.KickingComboSet())
        AppendAll(set.attackMoves, kicking->ComboMoves());

    if (const auto& signature = fighter.SignatureMoves()) {
        if (auto intro = signature->Intro())
            set.cinematicIntro = intro;
        // A special brings along the moves its frame links lead to, since they have to be in the
        // move set as well. This goes one level deep: the links of those moves are not followed. A
        // link that has expired locks to null and is skipped.
        if (auto special = signature->Special()) {
            AppendTagged(set.attackMoves, special);
            for (const auto& link : special->frameLinks)
                for (const auto& linkable : link.linkableMoves)
                    AppendTagged(set.attackMoves, linkable.lock());
        }
        AppendTagged(set.attackMoves, signature->Ultimate());
    }

    // What the moves fire is the fighter's own, downloaded with its definition.
    for (const auto& move : set.attackMoves) {
        // Runs after all appends so that it covers each move in the set, the package's own
        // included. A projectile name the definition doesn't know leaves the move's reference as
        // it was.
        if (!move || move->projectile.name.empty() || !definition)
            continue;
        if (auto projectile = definition->ProjectileTemplate(move->projectile.name))
            move->projectile = Fight::AssetRef::Of(projectile);
    }
}

void CustomMainMenuScreen::SetStage(Fight::StageOptions& record,
                                    const StageDefinition& definition) {
    record.stageName.clear();
    record.stageTemplate = Fight::AssetRef::Of(definition.stageTemplate);
    record.screenshot = Fight::AssetRef::Of(definition.screenshot);
    record.music = Fight::AssetRef::Of(definition.music);
    record.leftBoundary = definition.leftBoundary;
    record.rightBoundary = definition.rightBoundary;
    record.groundFriction = definition.groundFriction;
}

// The menu is loaded even when no popup manager or box is available; the message is the optional
// part.
void CustomMainMenuScreen::ReturnToMainMenu() {
    // The box lives on the popup manager, which outlives the scene load.
    if (PopupManager* popups = PopupManager::Instance()) {
        if (MessageBoxPopup* box = popups->ShowPopup<MessageBoxPopup>()) {
            box->SetTitleText("Error");
            box->SetCaptionText(kNothingPreparedCaption);
            box->SetButtonText(Localization::GetString("UI.Button.OK"));
        }
    }
    LoadMainMenuOn(GameScreen::Main);
}

Engine::Routine CustomMainMenuScreen::StartLaunchingFight() {
    co_await Engine::NextFrame();

    globalInfo = Fight::Package::Config();
    GameManager* game = GameManager::Instance();
    FightManager* fights = game != nullptr ? game->Get<FightManager>() : nullptr;
    // The fighters and the stage are dereferenced further down, so all three must be present
    // before any record is touched.
    if (fights == nullptr || fights->PlayerGameCharacter() == nullptr ||
        fights->FoeGameCharacter() == nullptr || !fights->stageDefinition) {
        Engine::Log::Error("The fight cannot be launched: no fight has been prepared.");
        ReturnToMainMenu();
        co_return;
    }
    // Checked before the first write, so a configuration short of records is left as it was.
    if (globalInfo->characters.size() < 2 || !globalInfo->characters[0] ||
        !globalInfo->characters[1] || globalInfo->stages.empty() || !globalInfo->stages[0]) {
        Engine::Log::Error(
            "The fight cannot be launched: the package needs two character records and a stage.");
        co_return;
    }
    const PlayMode mode = game->gameMode;
    const bool online = mode == PlayMode::Online;

    globalInfo->roundOptions.totalRounds = mode == PlayMode::Survival ? 1 : 3;

    Fight::CharacterInfo& player1 = *globalInfo->characters[0];
    Fight::CharacterInfo& player2 = *globalInfo->characters[1];
    SetCharacter(player1, *fights->PlayerGameCharacter());
    SetCharacter(player2, *fights->FoeGameCharacter());

    // Each side is measured against the other. With p = 5 and f = 2 the player gets 1280 points
    // and the foe 680. Online both sides get the same fixed amount, whatever their levels.
    const int p = fights->PlayerEffectiveLevel();
    const int f = fights->FoeEffectiveLevel();
    player1.lifePoints = online ? kOnlineLifePoints : GetHealth(p, f);
    player2.lifePoints = online ? kOnlineLifePoints : GetHealth(f, p);

    SetStage(*globalInfo->stages[0], *fights->stageDefinition);

    // The records are handed over only now that their contents are final.
    Fight::Package::SetPlayer1(globalInfo->characters[0]);
    Fight::Package::SetPlayer2(globalInfo->characters[1]);
    Fight::Package::SetStage(globalInfo->stages[0]);

    Engine::RenderSettings::SetAmbientSkyColor(fights->stageDefinition->ambientLightColor);
    Engine::DynamicGI::UpdateEnvironment();

    switch (mode) {
        case PlayMode::Online:
            Fight::Package::SetGameMode(Fight::GameMode::NetworkGame);
            break;
        case PlayMode::Practice:
            Fight::Package::SetGameMode(Fight::GameMode::TrainingRoom);
            break;
        // Story, Survival and the other remaining modes run as a versus fight; what sets them
        // apart here is the round count and the starting life.
        default:
            Fight::Package::SetGameMode(Fight::GameMode::VersusMode);
            break;
    }
    Fight::Package::SetCPU(1, false);
    // The second side belongs to a person online and to nobody's computer in practice; in the
    // other modes the computer plays it.
    Fight::Package::SetCPU(2, !online && mode != PlayMode::Practice);
    // A network fight starts whole on both devices.
    globalInfo->startingLifeFraction = {online ? 1.0f : fights->PlayerStartingLife(), 1.0f};

    co_await Engine::NextFrame();

    // Looked up again because the manager found earlier may be gone after the wait. Online without
    // a manager counts as a client, and the address is an empty string when no provider has been
    // set.
    game = GameManager::Instance();
    if (online && game != nullptr && game->isNetworkHost)
        Fight::Package::HostGame();
    else if (online)
        Fight::Package::JoinGame(networkHostAddress ? networkHostAddress() : std::string());
    else
        Fight::Package::StartGame();
}
