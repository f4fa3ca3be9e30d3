#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/content/CharacterSet.h"
#include "game/content/StageSet.h"

// Reads the shipped fighter and stage catalogues (assets/catalogue, XML) into their sets, and
// registers the definitions that lie in the built-in resources.
//
// A bundle address without a scheme names a bundle the build writes under the bundle root, so
// the game runs offline; it becomes a file URI there. A root with a scheme (a test server) is
// joined as a web address. Addresses with a scheme are taken as they are.
class CatalogueLoader {
public:
    static constexpr const char* kCharacterCatalogue = "catalogue/characters";
    static constexpr const char* kStageCatalogue = "catalogue/stages";

    // Where the build put the bundles.
    static std::string DefaultBundleRoot();
    static std::string ResolveBundleUri(const std::string& uri, const std::string& bundleRoot);

    // nullptr and `error` set when the text is not a catalogue.
    static std::shared_ptr<CharacterSet> ReadCharacterSet(std::string_view xml,
                                                          const std::string& bundleRoot,
                                                          std::string* error = nullptr);
    static std::shared_ptr<StageSet> ReadStageSet(std::string_view xml,
                                                  const std::string& bundleRoot,
                                                  std::string* error = nullptr);

    // Registers every built-in definition of the catalogue, with the assets it names, in the
    // resources; the number registered, or -1 when the text is not a catalogue.
    static int RegisterBuiltInCharacters(std::string_view xml, std::string* error = nullptr);
    static int RegisterBuiltInStages(std::string_view xml, std::string* error = nullptr);

    struct Catalogues {
        std::shared_ptr<CharacterSet> characters;
        std::shared_ptr<StageSet> stages;
    };
    // Both shipped catalogues from the text assets, built-in definitions registered. Logs and
    // gives nothing when one cannot be read.
    static std::optional<Catalogues> LoadShipped(
        const std::string& bundleRoot = DefaultBundleRoot());
};
