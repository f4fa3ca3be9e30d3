#pragma once

#include <cstdint>
#include <optional>

enum class PackType { Gold = 0, Silver = 1, Bronze = 2 };

// What a pack gives: a fighter at a card level, or gems back when that fighter is held already
// at that level or higher.
struct HeroPack {
    int id = 0;
    int level = 0;
    int gemsToReturn = 0;
};

// A pack type's row of the table: its price, the card level it gives, the stars shown and the
// refund of a duplicate.
struct PackTerms {
    std::int32_t price;
    int level;
    int stars;
    std::int32_t refund;
};

// None for a value outside the enumeration.
std::optional<PackTerms> TermsOf(PackType type);
