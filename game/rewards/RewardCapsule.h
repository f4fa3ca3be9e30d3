#pragma once

#include <cstdint>
#include <vector>

enum class RewardCapsuleItemType {
    Gem = 0,
    EnergyCapsule = 1,
    HealCpasule = 2,
    PlutoniumCapsule = 3,
    RandomCharacter = 4
};

// One reward of a capsule: an amount of gems, of a kind of capsule, or a random fighter.
class RewardCapsuleItem {
public:
    RewardCapsuleItem(RewardCapsuleItemType itemType, std::int32_t itemAmount)
        : itemType(itemType), itemAmount(itemAmount) {}

    RewardCapsuleItemType ItemType() const { return itemType; }
    std::int32_t ItemAmount() const { return itemAmount; }

    bool operator==(const RewardCapsuleItem&) const = default;

private:
    RewardCapsuleItemType itemType;
    std::int32_t itemAmount;
};

// The items a reward-capsule popup shows one after another, and the generators of the game's
// reward kinds. Uniform picks and chances draw from the shared RandomUtil source, the daily
// prize type from a weighted list of its own, the set's order from the list operations' source;
// the draws come in the order the items are listed.
class RewardCapsule {
public:
    std::vector<RewardCapsuleItem> items;

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    // ArgumentOutOfRangeException on an empty capsule.
    const RewardCapsuleItem& FirstItem() const;

    // Healing capsules, then plutonium capsules.
    static RewardCapsule GenerateItemCapsule();
    // A fighter amount, healing or plutonium capsules (0.7 healing), energy capsules.
    static RewardCapsule GenerateRegularHeroCapsule();
    static RewardCapsule GenerateSpecialHeroCapsule();
    // One prize: gems (weight 40), plutonium (25), healing (25) or a fighter (10).
    static RewardCapsule GenerateDailyRewardCapsule();
    // One prize: 300 gems (weight 15) or a fighter (10).
    static RewardCapsule GenerateDailyRewardCapsuleLast();
    // A fighter, gems and energy capsules, one capsule each, in shuffled order.
    static std::vector<RewardCapsule> GenerateDailyRewardCapsuleSet();
};
