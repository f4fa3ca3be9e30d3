/*
 * Draws the contents of reward capsules from fixed amount tables and weights. Two shapes come up:
 * capsules with one item, built by Single, and hero capsules with three, built by HeroCapsule from
 * the tables its caller passes in. The generators are static and return by value, so they change
 * no existing capsule. FirstItem reads a finished capsule back.
 */
#include "game/rewards/RewardCapsule.h"

#include <array>

#include "foundation/Exceptions.h"
#include "foundation/engine/RandomList.h"
#include "foundation/engine/RandomUtil.h"
#include "foundation/system/collections/IListExtensions.h"

using Extensions::Engine::RandomUtil;
using Type = RewardCapsuleItemType;

namespace {

// Repeated values make the common amounts likelier.
constexpr std::array<std::int32_t, 10> kItemAmounts{1, 1, 1, 1, 1, 1, 2, 2, 2, 3};
// Six of the ten entries are 0, so a regular hero capsule often lists a fighter item with amount
// 0.
constexpr std::array<std::int32_t, 10> kRegularCharacterAmounts{0, 0, 0, 0, 0, 0, 1, 1, 1, 2};
constexpr std::array<std::int32_t, 6> kRegularCapsuleAmounts{1, 1, 1, 2, 2, 3};
constexpr std::array<std::int32_t, 10> kRegularEnergyAmounts{1, 1, 1, 1, 1, 1, 3, 3, 3, 5};
constexpr std::array<std::int32_t, 10> kSpecialCharacterAmounts{3, 3, 3, 3, 3, 3, 4, 4, 4, 5};
// Twice the regular table, entry by entry.
constexpr std::array<std::int32_t, 6> kSpecialCapsuleAmounts{2, 2, 2, 4, 4, 6};
constexpr std::array<std::int32_t, 10> kSpecialEnergyAmounts{3, 3, 3, 3, 3, 3, 6, 6, 6, 10};
constexpr std::array<std::int32_t, 8> kDailyGemAmounts{150, 150, 150, 150, 150, 300, 300, 300};
constexpr std::array<std::int32_t, 6> kSetGemAmounts{150, 150, 150, 200, 200, 300};
constexpr std::array<std::int32_t, 6> kSetEnergyAmounts{2, 2, 2, 3, 3, 5};
constexpr float kHealChance = 0.7f;

RewardCapsule Single(Type type, std::int32_t amount) {
    RewardCapsule capsule;
    capsule.items.emplace_back(type, amount);
    return capsule;
}

template <std::size_t N, std::size_t M, std::size_t K>
RewardCapsule HeroCapsule(const std::array<std::int32_t, N>& characters,
                          const std::array<std::int32_t, M>& capsules,
                          const std::array<std::int32_t, K>& energy) {
    RewardCapsule capsule;
    capsule.items.emplace_back(Type::RandomCharacter, RandomUtil::NextInRange(characters));
    // Drawn in a statement of its own so that the amount comes before the chance; as two arguments
    // of one call their order would be unspecified.
    const std::int32_t amount = RandomUtil::NextInRange(capsules);
    capsule.items.emplace_back(
        RandomUtil::Chance(kHealChance) ? Type::HealCpasule : Type::PlutoniumCapsule, amount);
    capsule.items.emplace_back(Type::EnergyCapsule, RandomUtil::NextInRange(energy));
    return capsule;
}

}  // namespace

const RewardCapsuleItem& RewardCapsule::FirstItem() const {
    // front() on an empty vector is undefined behaviour, hence the check first.
    if (items.empty())
        throw Extensions::ArgumentOutOfRangeException("index", "The capsule holds no item.");
    return items.front();
}

RewardCapsule RewardCapsule::GenerateItemCapsule() {
    RewardCapsule capsule;
    capsule.items.emplace_back(Type::HealCpasule, RandomUtil::NextInRange(kItemAmounts));
    // A second, independent draw from the same table, so the two amounts together lie between 2
    // and 6.
    capsule.items.emplace_back(Type::PlutoniumCapsule, RandomUtil::NextInRange(kItemAmounts));
    return capsule;
}

RewardCapsule RewardCapsule::GenerateRegularHeroCapsule() {
    return HeroCapsule(kRegularCharacterAmounts, kRegularCapsuleAmounts, kRegularEnergyAmounts);
}

RewardCapsule RewardCapsule::GenerateSpecialHeroCapsule() {
    return HeroCapsule(kSpecialCharacterAmounts, kSpecialCapsuleAmounts, kSpecialEnergyAmounts);
}

RewardCapsule RewardCapsule::GenerateDailyRewardCapsule() {
    Extensions::Engine::RandomList<Type> types;
    // The weights add up to 100 and read as percentages: with 3 of 8 gem amounts at 300, a 300-gem
    // prize has a chance of 0.40 * 3 / 8 = 15 %.
    types.Add(Type::Gem, 40);
    types.Add(Type::PlutoniumCapsule, 25);
    types.Add(Type::HealCpasule, 25);
    types.Add(Type::RandomCharacter, 10);
    const Type type = types.NextItem();
    switch (type) {
        case Type::Gem:
            return Single(type, RandomUtil::NextInRange(kDailyGemAmounts));
        case Type::HealCpasule:
            return Single(type, 2);
        case Type::PlutoniumCapsule:
            return Single(type, 1);
        // Of the types added above, RandomCharacter is the one left, and its item carries amount
        // 0.
        default:
            return Single(type, 0);
    }
}

RewardCapsule RewardCapsule::GenerateDailyRewardCapsuleLast() {
    Extensions::Engine::RandomList<Type> types;
    // The weights total 25, so gems come up with 15 / 25 = 60 % and a fighter with 40 %.
    types.Add(Type::Gem, 15);
    types.Add(Type::RandomCharacter, 10);
    const Type type = types.NextItem();
    return Single(type, type == Type::Gem ? 300 : 0);
}

std::vector<RewardCapsule> RewardCapsule::GenerateDailyRewardCapsuleSet() {
    std::vector<RewardCapsule> set;
    set.push_back(Single(Type::RandomCharacter, 0));
    set.push_back(Single(Type::Gem, RandomUtil::NextInRange(kSetGemAmounts)));
    set.push_back(Single(Type::EnergyCapsule, RandomUtil::NextInRange(kSetEnergyAmounts)));
    // Each reward sits in a capsule of its own, so the shuffle moves whole rewards and callers
    // cannot rely on a position.
    Extensions::System::Colections::Shuffle(set, 2);
    return set;
}
