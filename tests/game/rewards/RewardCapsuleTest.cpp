/*
 * Checks the random contents of reward capsules and the lower limit of the counts in a reward set.
 * Two tests seed the shared random source, make the expected draws by hand, seed it again and
 * compare the generated capsules, which fixes the order of the draws as well as the values.
 * Another generates many capsules from one seed and checks that the amounts stay within their
 * tables and that the expected values turn up. A change to a table, or an extra draw in a
 * generator, has to be matched here.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/engine/RandomUtil.h"
#include "foundation/system/collections/IListExtensions.h"
#include "game/rewards/RewardCapsule.h"
#include "game/rewards/RewardSet.h"

namespace {

using Extensions::Engine::RandomUtil;
using Type = RewardCapsuleItemType;

// Large enough for the rarer amounts to turn up as well, which the set comparisons at the end of
// the test need.
constexpr int kDraws = 400;

TEST(RewardCapsuleTest, FirstItemOfAnEmptyCapsuleIsAnError) {
    // An empty capsule has no first item to return, so the call throws instead of giving a
    // default.
    EXPECT_THROW(RewardCapsule().FirstItem(), Extensions::ArgumentOutOfRangeException);
    RandomUtil::SetSeed(3);
    const RewardCapsule items = RewardCapsule::GenerateItemCapsule();
    ASSERT_EQ(items.items.size(), 2u);
    EXPECT_EQ(items.FirstItem().ItemType(), Type::HealCpasule);
    EXPECT_EQ(items.items[1].ItemType(), Type::PlutoniumCapsule);
}

// The hero capsules draw the fighter amount, the second amount, its chance, then the energy.
TEST(RewardCapsuleTest, HeroCapsulesDrawInTheirOrderFromTheSharedSource) {
    // Chances are expressed by repeated entries: six 0s, three 1s and one 2 among ten make 0 the
    // usual fighter amount and 2 the rare one.
    const std::array<int, 10> characters{0, 0, 0, 0, 0, 0, 1, 1, 1, 2};
    const std::array<int, 6> capsules{1, 1, 1, 2, 2, 3};
    const std::array<int, 10> energy{1, 1, 1, 1, 1, 1, 3, 3, 3, 5};
    for (int seed = 1; seed <= 50; ++seed) {
        // Seeding twice with the same number replays one sequence, first by hand and then inside
        // the generator. A draw added, dropped or moved there would shift the later values.
        RandomUtil::SetSeed(seed);
        const int character = RandomUtil::NextInRange(characters);
        const int amount = RandomUtil::NextInRange(capsules);
        const bool heal = RandomUtil::Chance(0.7f);
        const int energyAmount = RandomUtil::NextInRange(energy);
        RandomUtil::SetSeed(seed);
        const RewardCapsule capsule = RewardCapsule::GenerateRegularHeroCapsule();
        ASSERT_EQ(capsule.items.size(), 3u);
        EXPECT_EQ(capsule.items[0], RewardCapsuleItem(Type::RandomCharacter, character));
        // The chance decides the type of the second item, while the amount was drawn before it and
        // holds for either type.
        EXPECT_EQ(capsule.items[1],
                  RewardCapsuleItem(heal ? Type::HealCpasule : Type::PlutoniumCapsule, amount));
        EXPECT_EQ(capsule.items[2], RewardCapsuleItem(Type::EnergyCapsule, energyAmount));
    }
}

TEST(RewardCapsuleTest, GeneratedAmountsComeFromTheirTables) {
    // One seed serves the whole loop, so the results are the same on each run, yet they depend on
    // the order in which the generators are called.
    RandomUtil::SetSeed(11);
    std::set<int> regularCharacters, special, last;
    std::set<Type> dailyTypes, secondTypes;
    for (int i = 0; i < kDraws; ++i) {
        const RewardCapsule regular = RewardCapsule::GenerateRegularHeroCapsule();
        // Stops the test before the indexing below could read past the end of a shorter capsule.
        ASSERT_EQ(regular.items.size(), 3u);
        regularCharacters.insert(regular.FirstItem().ItemAmount());
        secondTypes.insert(regular.items[1].ItemType());

        const RewardCapsule hero = RewardCapsule::GenerateSpecialHeroCapsule();
        ASSERT_EQ(hero.items.size(), 3u);
        EXPECT_EQ(hero.FirstItem().ItemType(), Type::RandomCharacter);
        EXPECT_GE(hero.FirstItem().ItemAmount(), 3);
        EXPECT_LE(hero.FirstItem().ItemAmount(), 5);
        special.insert(hero.items[2].ItemAmount());

        const RewardCapsule daily = RewardCapsule::GenerateDailyRewardCapsule();
        ASSERT_EQ(daily.items.size(), 1u);
        const RewardCapsuleItem& prize = daily.FirstItem();
        dailyTypes.insert(prize.ItemType());
        // Each type has its own permitted amounts: gems 150 or 300, two heal capsules, one
        // plutonium capsule, and 0 for a random character.
        switch (prize.ItemType()) {
            case Type::Gem:
                EXPECT_TRUE(prize.ItemAmount() == 150 || prize.ItemAmount() == 300);
                break;
            case Type::HealCpasule:
                EXPECT_EQ(prize.ItemAmount(), 2);
                break;
            case Type::PlutoniumCapsule:
                EXPECT_EQ(prize.ItemAmount(), 1);
                break;
            case Type::RandomCharacter:
                EXPECT_EQ(prize.ItemAmount(), 0);
                break;
            default:
                ADD_FAILURE() << "a daily prize of energy";
        }

        const RewardCapsule lastCapsule = RewardCapsule::GenerateDailyRewardCapsuleLast();
        ASSERT_EQ(lastCapsule.items.size(), 1u);
        const RewardCapsuleItem& lastPrize = lastCapsule.FirstItem();
        EXPECT_TRUE((lastPrize.ItemType() == Type::Gem && lastPrize.ItemAmount() == 300) ||
                    (lastPrize.ItemType() == Type::RandomCharacter && lastPrize.ItemAmount() == 0));
        last.insert(static_cast<int>(lastPrize.ItemType()));
    }
    // Equality asks for both directions: no amount outside the table, and each of 0, 1 and 2 drawn
    // at least once.
    EXPECT_EQ(regularCharacters, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(secondTypes, (std::set<Type>{Type::HealCpasule, Type::PlutoniumCapsule}));
    EXPECT_EQ(special, (std::set<int>{3, 6, 10}));
    // The four types handled in the switch must all have come up.
    EXPECT_EQ(dailyTypes.size(), 4u);
    // The last daily capsule is either 300 gems or a random character, and both must have been
    // seen.
    EXPECT_EQ(last.size(), 2u);
}

TEST(RewardCapsuleTest, TheDailySetHoldsOneCapsuleOfEachKindInShuffledOrder) {
    std::set<std::vector<Type>> orders;
    for (int seed = 1; seed <= 60; ++seed) {
        // Amounts and shuffling use separate random sources, so both are seeded here and again
        // before the generated set.
        RandomUtil::SetSeed(seed);
        Extensions::System::Colections::IListExtensions::SetSeed(seed);
        const std::array<int, 6> gems{150, 150, 150, 200, 200, 300};
        const std::array<int, 6> energy{2, 2, 2, 3, 3, 5};
        // Gems are drawn before energy; the other order would take different numbers from the same
        // seed.
        const int gemAmount = RandomUtil::NextInRange(gems);
        const int energyAmount = RandomUtil::NextInRange(energy);
        std::vector<Type> expected{Type::RandomCharacter, Type::Gem, Type::EnergyCapsule};
        // The list before the shuffle has to be in the generator's own starting order, or the same
        // seed would lead to a different result.
        Extensions::System::Colections::Shuffle(expected, 2);

        RandomUtil::SetSeed(seed);
        Extensions::System::Colections::IListExtensions::SetSeed(seed);
        const std::vector<RewardCapsule> set = RewardCapsule::GenerateDailyRewardCapsuleSet();
        ASSERT_EQ(set.size(), 3u);
        std::vector<Type> order;
        // The capsules come in shuffled order, so the amount to expect is chosen by type and not
        // by position.
        for (const RewardCapsule& capsule : set) {
            ASSERT_EQ(capsule.items.size(), 1u);
            const RewardCapsuleItem& item = capsule.FirstItem();
            order.push_back(item.ItemType());
            if (item.ItemType() == Type::Gem)
                EXPECT_EQ(item.ItemAmount(), gemAmount);
            else if (item.ItemType() == Type::EnergyCapsule)
                EXPECT_EQ(item.ItemAmount(), energyAmount);
            else
                EXPECT_EQ(item.ItemAmount(), 0);
        }
        EXPECT_EQ(order, expected);
        orders.insert(order);
    }
    // A shuffle that left the list alone would satisfy one fixed order; more than one over 60
    // seeds shows that the order varies.
    EXPECT_GT(orders.size(), 1u);
}

TEST(RewardSetTest, CountsSetThroughTheirPropertiesAreNeverNegative) {
    RewardSet set;
    // A negative count is stored as 0, while 0 and positive counts are kept as given.
    set.SetGemCount(-5);
    set.SetEnergyCount(3);
    set.SetPlutoniumCapsuleCount(-1);
    set.SetLifeCapsuleCount(0);
    EXPECT_EQ(set.GemCount(), 0);
    EXPECT_EQ(set.EnergyCount(), 3);
    EXPECT_EQ(set.PlutoniumCapsuleCount(), 0);
    EXPECT_EQ(set.LifeCapsuleCount(), 0);
    set.SetGemCount(20);
    // Reads the field itself, to show that the setter writes to it.
    EXPECT_EQ(set.gemCount, 20);
}

}  // namespace
