// Builds the fighter and stage bundles from the catalogues, so that every bundle a catalogue
// names by a scheme-less address exists under the output folder.
//
//   bundlegen <catalogue folder> <output folder>
//
// The catalogue's unassigned fields are listed in <output folder>/bundlegen-warnings.txt; the
// build itself shows one line that counts them.
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/DefinitionRecords.h"
#include "game/content/FieldDescriptions.h"
#include "platform/engine/AssetData.h"
#include "platform/engine/Files.h"

namespace {

// The contents gathered for one output file. Several catalogue entries, even from different
// catalogues, may add to the same bundle.
struct Bundle {
    std::vector<Engine::AssetData> assets;
    // Keys of the assets already added, so that a record shared by several entries is stored once.
    std::set<std::pair<std::string, std::string>> names;  // (type, name)
};

bool HasScheme(std::string_view uri) {
    return uri.find("://") != std::string_view::npos;
}

// Adds the entries of one catalogue; false when it cannot be read.
template <typename Records>
bool Collect(const std::filesystem::path& file, const char* root, const char* list,
             const char* entry, Records records, std::map<std::string, Bundle>& bundles) {
    pugi::xml_document doc;
    const auto result = doc.load_file(file.c_str());
    // A file that parses but lacks the expected root element is refused too, with its own message.
    if (!result || !doc.child(root)) {
        std::fprintf(stderr, "bundlegen: cannot read %s: %s\n", file.c_str(),
                     result ? "not a catalogue" : result.description());
        return false;
    }
    for (const auto& node : doc.child(root).child(list).children(entry)) {
        // pugixml returns null nodes and empty attributes for what is absent, so an entry without
        // a definition path simply fails the location test below.
        const pugi::xml_node android = node.child("definitionPath").child("android");
        if (std::string_view(android.attribute("location").value()) != "AssetBundle")
            continue;
        const std::string uri = android.attribute("bundleUri").value();
        if (uri.empty() || HasScheme(uri))
            continue;  // served from elsewhere
        // Creates the bundle on first use, so the address gets a file even if the entry yields no
        // new records.
        Bundle& bundle = bundles[uri];
        // The first record with a given type and name wins. The pair is copied into the set before
        // the record is moved, so its strings are still intact when read.
        for (auto& record : records(node, std::string(android.attribute("assetName").value())))
            if (bundle.names.insert({record.type, record.name}).second)
                bundle.assets.push_back(std::move(record));
    }
    return true;
}

constexpr const char* kWarningsFile = "bundlegen-warnings.txt";

// The catalogue's fields left unassigned, as the editor would warn about them: one line per
// record.
std::vector<std::string> UnassignedFields(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str()))
        return lines;
    auto warn = [&](const std::string& where, const std::vector<std::string>& warnings) {
        if (warnings.empty())
            return;
        std::string line = file.filename().string() + ": " + where + ":";
        for (const auto& w : warnings)
            line += " " + w;
        lines.push_back(std::move(line));
    };
    const pugi::xml_node set = doc.child("characterSet");
    warn("character set", FieldDescriptions::Warnings(FieldDescriptions::CharacterSet(), set));
    for (const auto& node : set.child("characters").children("character"))
        warn(std::string("character ") + node.attribute("id").value() + " \"" +
                 node.attribute("name").value() + "\"",
             FieldDescriptions::Warnings(FieldDescriptions::GameCharacter(), node));
    return lines;
}

// Writes the lines to the output folder's warnings file (removed when there are none) and
// prints one line that counts them; false when the file cannot be written.
bool ReportUnassignedFields(const std::vector<std::string>& lines,
                            const std::filesystem::path& out) {
    const std::filesystem::path target = out / kWarningsFile;
    if (lines.empty()) {
        std::error_code ec;
        std::filesystem::remove(target, ec);
        return true;
    }
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    Engine::Files::CreateDirectory(out.string());
    std::string error;
    if (!Engine::Files::WriteAllBytesAtomic(target.string(), text, &error)) {
        std::fprintf(stderr, "bundlegen: %s\n", error.c_str());
        return false;
    }
    std::fprintf(stderr, "bundlegen: warning: %zu catalogue records have fields that are not "
                 "assigned (listed in %s)\n", lines.size(), target.c_str());
    return true;
}

// The story chapters' identifiers must lie within their annotated limits; false, with one line
// per fault, when one does not.
bool CheckStoryChapters(const std::filesystem::path& file) {
    // A missing file passes, since the story list is optional; a file that exists but does not
    // parse fails. Faults do not stop the loop, so one run lists them all.
    pugi::xml_document doc;
    if (!std::filesystem::exists(file))
        return true;
    if (!doc.load_file(file.c_str())) {
        std::fprintf(stderr, "bundlegen: %s: not a chapter list\n", file.filename().c_str());
        return false;
    }
    bool ok = true;
    auto fail = [&](const std::string& where, const std::vector<std::string>& faults) {
        for (const auto& f : faults) {
            std::fprintf(stderr, "bundlegen: %s: %s: %s\n", file.filename().c_str(),
                         where.c_str(), f.c_str());
            ok = false;
        }
    };
    for (const auto& chapter : doc.child("storyChapters").children("chapter")) {
        // Builds the place named in each message: node 3 of chapter 2 is reported as "chapter 2
        // node 3".
        const std::string where = std::string("chapter ") + chapter.attribute("identifier").value();
        fail(where, FieldDescriptions::Warnings(FieldDescriptions::StoryChapter(), chapter));
        for (const auto& node : chapter.child("nodes").children())
            fail(where + " node " + node.attribute("identifier").value(),
                 FieldDescriptions::Warnings(FieldDescriptions::StoryNode(), node));
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bundlegen <catalogue folder> <output folder>\n");
        return 2;
    }
    const std::filesystem::path catalogues = argv[1];
    const std::filesystem::path out = argv[2];
    std::map<std::string, Bundle> bundles;
    if (!ReportUnassignedFields(UnassignedFields(catalogues / "characters.xml"), out))
        return 1;
    if (!CheckStoryChapters(catalogues / "story.xml"))
        return 1;
    if (!Collect(catalogues / "characters.xml", "characterSet", "characters", "character",
                 DefinitionRecords::Character, bundles) ||
        !Collect(catalogues / "stages.xml", "stageSet", "stages", "stage", DefinitionRecords::Stage,
                 bundles))
        return 1;
    for (const auto& [uri, bundle] : bundles) {
        const std::filesystem::path target = out / uri;
        Engine::Files::CreateDirectory(target.parent_path().string());
        std::string error;
        if (!Engine::Files::WriteAllBytesAtomic(
                target.string(), Engine::AssetBundleFormat::Encode(bundle.assets), &error)) {
            std::fprintf(stderr, "bundlegen: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("bundlegen: %zu bundles in %s\n", bundles.size(), out.c_str());
    return 0;
}
