/*
 * Reads the fight's record through the game manager, turns its ratios into percentages, puts this
 * device's side first and writes localized text into the labels it was given.
 */
#include "game/fight/BattleStatsTexts.h"

#include <utility>

#include "foundation/system/StringExtensions.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fight/BattleStatsManager.h"

void ShowBattleStatsTexts(Engine::Text* left, Engine::Text* right, Engine::Text* combo,
                          bool client) {
    GameManager* game = GameManager::Instance();
    const BattleStatsManager* stats = game != nullptr ? game->Get<BattleStatsManager>() : nullptr;
    if (stats == nullptr)
        return;
    const BattleStats& record = stats->BattleStats();
    // These are copies, so the swap for the client leaves the shared record alone.
    int ownHits = record.selfSuccessfulHits;
    int foeHits = record.foeSuccessfulHits;
    // Nine hits in 20 moves give 0.45, so 45 here; a side without moves gets 0.
    float ownRatio = record.SelfHitRatio() * 100.0f;
    float foeRatio = record.FoeHitRatio() * 100.0f;
    // The record counts from player 1's side; the client plays player 2.
    if (client) {
        std::swap(ownHits, foeHits);
        std::swap(ownRatio, foeRatio);
    }
    const std::string& language = Localization::CurrentLanguage();
    // A null label is skipped without affecting the others.
    if (left != nullptr)
        left->text = Extensions::System::UnescapeBasic(Localization::GetStringFormatted(
            language, "BattleStats.Hits", Localization::Args(ownHits, foeHits)));
    if (right != nullptr)
        right->text = Extensions::System::UnescapeBasic(Localization::GetStringFormatted(
            language, "BattleStats.Accuracy", Localization::Args(ownRatio, foeRatio)));
    // The combo is a single number without sides, so the client's swap does not apply to it.
    if (combo != nullptr)
        combo->text = Localization::GetStringFormatted("BattleStats.Combos",
                                                       Localization::Args(record.maximumCombo));
}
