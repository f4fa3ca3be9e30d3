/*
 * Draws one number bounded by length from a RandomSource built anew each call.
 */
#include "foundation/system/ArrayExtensions.h"

#include "foundation/RandomSource.h"

namespace Extensions::System::detail {

std::int32_t FreshRandomIndex(std::int32_t length) {
    RandomSource source;
    return source.Next(length);
}

}  // namespace Extensions::System::detail
