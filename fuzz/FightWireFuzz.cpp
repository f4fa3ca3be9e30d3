// Reads arbitrary bytes as the two messages of a network fight: whatever is accepted encodes
// back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/fight/FightWire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (auto state = Fight::FightState::Decode(bytes)) {
        const auto again = state->Encode();
        if (again.size() != size || !std::equal(again.begin(), again.end(), data))
            std::abort();
    }
    if (auto pad = Fight::PadInput::Decode(bytes)) {
        const auto again = pad->Encode();
        if (again.size() != size || !std::equal(again.begin(), again.end(), data))
            std::abort();
    }
    return 0;
}
