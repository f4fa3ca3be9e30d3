// Bundle files come from the network: decoding any bytes must end in a bundle or a refusal, and
// what decodes must encode back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/AssetData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto assets = Engine::AssetBundleFormat::Decode(bytes);
    if (!assets)
        return 0;
    if (Engine::AssetBundleFormat::Encode(*assets) != bytes)
        std::abort();
    return 0;
}
