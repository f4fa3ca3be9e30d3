/*
 * Holds the price table of the packs; each refund is half the price, as 125 for Silver's 250.
 */
#include "game/shop/PackType.h"

std::optional<PackTerms> TermsOf(PackType type) {
    switch (type) {
        case PackType::Gold:
            return PackTerms{500, 8, 5, 250};
        case PackType::Silver:
            return PackTerms{250, 6, 3, 125};
        case PackType::Bronze:
            return PackTerms{100, 4, 1, 50};
    }
    return std::nullopt;
}
