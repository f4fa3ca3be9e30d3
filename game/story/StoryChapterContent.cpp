/*
 * Turns the story chapter XML into object templates in two stages. Read parses and checks the
 * whole list into plain Chapter data, with the helpers throwing ParseError, which Read catches and
 * turns into an error text. RegisterTemplates then stores one factory per chapter, and
 * BuildChapter creates the objects when such a factory is called. LoadShipped runs the chain on
 * the shipped catalogue and logs what goes wrong.
 */
#include "game/story/StoryChapterContent.h"

#include <charconv>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "game/story/StoryChapter.h"
#include "platform/engine/Engine.h"

namespace {

// Thrown by the reading helpers and caught in Read, so callers see an empty result instead of an
// exception.
struct ParseError {
    std::string message;
};

// A missing attribute and an empty one both read as empty text and give the fallback.
int ReadInt(const pugi::xml_node& node, const char* field, int fallback = 0) {
    const std::string_view text = node.attribute(field).value();
    if (text.empty())
        return fallback;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" stops early, "3000000000" is out of range for an int,
    // and both are rejected, as is a leading space or plus sign.
    if (ec != std::errc{} || end != text.data() + text.size())
        throw ParseError{
            fmt::format("{} \"{}\" of {} is not a whole number.", field, text, node.name())};
    return value;
}

// An absent element gives a default RewardSet, and an absent count inside a present one reads as
// 0.
RewardSet ReadReward(const pugi::xml_node& node) {
    RewardSet r;
    if (!node)
        return r;
    r.SetEnergyCount(ReadInt(node, "energyCount"));
    r.SetGemCount(ReadInt(node, "gemCount"));
    r.SetPlutoniumCapsuleCount(ReadInt(node, "plutoniumCapsuleCount"));
    r.SetLifeCapsuleCount(ReadInt(node, "lifeCapsuleCount"));
    return r;
}

// Splits on whitespace: "3 4 7" gives 3, 4, 7, and a missing attribute gives no links. "3,4" is a
// single word that stops at the comma, so it is an error.
std::vector<int> ReadLinks(const pugi::xml_node& node) {
    std::vector<int> out;
    std::istringstream words(node.attribute("previous").value());
    std::string word;
    while (words >> word) {
        int value = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc{} || end != word.data() + word.size())
            throw ParseError{fmt::format("previous \"{}\" is not a node identifier.", word)};
        out.push_back(value);
    }
    return out;
}

StoryChapterContent::Chapter ReadChapter(const pugi::xml_node& node) {
    StoryChapterContent::Chapter c;
    c.identifier = ReadInt(node, "identifier");
    c.name = node.attribute("name").value();
    if (c.name.empty())
        throw ParseError{fmt::format("Chapter {} has no template name.", c.identifier)};
    c.stageIdentifier = ReadInt(node, "stageIdentifier");
    c.perCombatExperience = ReadInt(node, "perCombatExperience");
    c.perCombatReward = ReadReward(node.child("perCombatReward"));
    c.partialFinalReward = ReadReward(node.child("partialFinalReward"));
    c.fullFinalReward = ReadReward(node.child("fullFinalReward"));
    std::set<int> seen;
    for (const pugi::xml_node& n : node.child("nodes").children()) {
        const std::string_view kind = n.name();
        // Other elements are skipped without an error, so a misspelled kind drops its node.
        if (kind != "combat" && kind != "reward")
            continue;
        StoryChapterContent::Node out;
        out.combat = kind == "combat";
        out.identifier = ReadInt(n, "identifier");
        out.name = n.attribute("name").value();
        if (out.name.empty())
            out.name = fmt::format("StoryNode{}", out.identifier);
        // Identifiers must be unique because links and BuildChapter's lookup go by them. A missing
        // identifier reads as 0, so two nodes without one collide here.
        if (!seen.insert(out.identifier).second)
            throw ParseError{
                fmt::format("Chapter {} repeats node {}.", c.identifier, out.identifier)};
        out.previous = ReadLinks(n);
        if (out.combat) {
            out.enemyIdentifier = ReadInt(n, "enemyIdentifier");
            out.enemyLevel = ReadInt(n, "enemyLevel");
            // Only the exact text "true" counts; "True" or "1" leaves the node not final.
            out.isFinal = std::string_view(n.attribute("isFinal").value()) == "true";
        } else {
            out.rewardSet = ReadReward(n.child("rewardSet"));
        }
        c.nodes.push_back(std::move(out));
    }
    // Checked after all nodes are read, so a node may name one that stands later in the file.
    for (const auto& n : c.nodes)
        for (int link : n.previous)
            if (!seen.contains(link))
                throw ParseError{
                    fmt::format("Chapter {} node {} leads from node {}, which it "
                                "does not have.",
                                c.identifier, n.identifier, link)};
    return c;
}

// Works on data that ReadChapter has checked. It creates the nodes in one pass and links them in a
// second, since a link may point to a node that is created later.
Engine::GameObject* BuildChapter(const StoryChapterContent::Chapter& data) {
    auto* root = Engine::GameObject::Create(data.name);
    auto* chapter = root->AddComponent<StoryChapter>();
    chapter->identifier = data.identifier;
    chapter->stageIdentifier = data.stageIdentifier;
    chapter->perCombatExperience = data.perCombatExperience;
    chapter->perCombatReward = data.perCombatReward;
    chapter->partialFinalReward = data.partialFinalReward;
    chapter->fullFinalReward = data.fullFinalReward;
    std::map<int, Engine::Ref<StoryNode>> byId;
    for (const auto& n : data.nodes) {
        auto* go = Engine::GameObject::Create(n.name, &root->transform());
        StoryNode* node = nullptr;
        if (n.combat) {
            auto* combat = go->AddComponent<StoryCombatNode>();
            combat->enemyIdentifier = n.enemyIdentifier;
            combat->enemyLevel = n.enemyLevel;
            combat->isFinal = n.isFinal;
            node = combat;
        } else {
            auto* reward = go->AddComponent<StoryRewardNode>();
            reward->rewardSet = n.rewardSet;
            node = reward;
        }
        node->identifier = n.identifier;
        byId[n.identifier] = node;
        // Keeps the file's order, which the searches in StoryChapter follow.
        chapter->storyNodes.emplace_back(node);
    }
    // A node 5 with previous 3 and 4 gets references to those two. Both lookups find an entry,
    // because unknown links were refused while reading; otherwise the brackets would insert an
    // empty reference.
    for (const auto& n : data.nodes)
        for (int link : n.previous)
            byId[n.identifier]->previousNodes.push_back(byId[link]);
    return root;
}

}  // namespace

// One bad chapter fails the whole list. A list without chapters is valid and gives an empty
// vector, not nullopt. The error pointer may be null, and its text is written only on failure.
std::optional<std::vector<StoryChapterContent::Chapter>> StoryChapterContent::Read(
    std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    const auto result = doc.load_buffer(xml.data(), xml.size());
    const pugi::xml_node list = doc.child("storyChapters");
    if (!result || !list) {
        if (error)
            *error = result ? "not a chapter list" : result.description();
        return std::nullopt;
    }
    std::vector<Chapter> out;
    std::set<std::string> names;
    try {
        for (const pugi::xml_node& node : list.children("chapter")) {
            out.push_back(ReadChapter(node));
            // The name becomes the key under which the chapter's template is registered, so two
            // chapters may not share it.
            if (!names.insert(out.back().name).second)
                throw ParseError{fmt::format("Template name {} is used twice.", out.back().name)};
        }
    } catch (const ParseError& e) {
        if (error)
            *error = e.message;
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<std::string>> StoryChapterContent::RegisterTemplates(std::string_view xml,
                                                                               std::string* error) {
    // Everything is read before the first registration, so a faulty file registers nothing.
    auto chapters = Read(xml, error);
    if (!chapters)
        return std::nullopt;
    std::vector<std::string> names;
    for (auto& chapter : *chapters) {
        // The name is copied before the chapter is moved into the factory below, because the move
        // may leave it empty.
        names.push_back(chapter.name);
        // The factory owns its chapter data, so it can build the chapter after this function and
        // the XML text are gone.
        Engine::Resources::RegisterTemplate(
            names.back(), [data = std::move(chapter)] { return BuildChapter(data); });
    }
    return names;
}

// Missing and unreadable content both give an empty list, so the caller cannot tell them apart
// except through the log.
std::vector<std::string> StoryChapterContent::LoadShipped() {
    auto text = Engine::Resources::LoadText(kStoryCatalogue);
    if (text == nullptr) {
        Engine::Log::Error("[StoryChapterContent] The shipped story chapters are missing.");
        return {};
    }
    std::string error;
    auto names = RegisterTemplates(text->text, &error);
    if (!names) {
        Engine::Log::ErrorFormat("[StoryChapterContent] The story chapters cannot be read: {}",
                                 error);
        return {};
    }
    return *names;
}
