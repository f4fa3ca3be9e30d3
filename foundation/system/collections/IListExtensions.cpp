/*
 * Keeps the one random source behind the list draws; seeding assigns into it, so references stay
 * valid.
 */
#include "foundation/system/collections/IListExtensions.h"

namespace Extensions::System::Colections {

RandomSource& IListExtensions::Source() {
    static RandomSource shared;
    return shared;
}

void IListExtensions::SetSeed(std::int32_t seed) {
    Source() = RandomSource(seed);
}

}  // namespace Extensions::System::Colections
