#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace TesmaroSystem {

// The identity test scene's small test record; stored under a file name of its own.
struct FooPlayerData {
    static constexpr std::string_view kTypeName = "FooPlayerData";
    static constexpr std::string_view kFullTypeName =
        "TesmaroSystem.TesmaroIdentityTest+FooPlayerData";

    float fieldA = 0;
    float fieldB = 0;
    std::optional<std::string> fieldC;

    template <class V>
    void Visit(V& v) {
        v.Field("fieldA", fieldA);
        v.Field("fieldB", fieldB);
        v.Field("fieldC", fieldC);
    }

    bool operator==(const FooPlayerData&) const = default;
};

}  // namespace TesmaroSystem
