/*
 * Turns the XML catalogues of fighters and stages into run-time sets and fills the engine's
 * resources with the built-in definitions. The reading functions walk a parsed document and pass
 * its nodes to helpers that build moves, animations, pictures and paths. Registration parses the
 * text again, turns each built-in entry into records, loads them through a short-lived bundle and
 * registers them by name. A missing element or attribute is no error here: a null pugixml node
 * answers with empty text, zero or the given default.
 */
#include "game/content/CatalogueLoader.h"

#include <pugixml.hpp>

#include <cmath>
#include <map>

#include "foundation/system/StringExtensions.h"
#include "game/content/DefinitionRecords.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/Engine.h"
#include "platform/ui/AssetCodecs.h"

#ifndef FIGHTGAME_BUNDLE_ROOT
#define FIGHTGAME_BUNDLE_ROOT ""
#endif

namespace {

bool HasScheme(std::string_view uri) {
    const std::size_t colon = uri.find("://");
    if (colon == std::string_view::npos || colon == 0)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = uri[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return false;
    }
    return true;
}

// Percent-encodes what a URI path may not hold as it is (spaces and the like).
std::string EncodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep both table indexes within 0 to 15, even above 0x7F. A space (0x20)
    // becomes %20. '%' is escaped too, so the input has to be a path that is not yet encoded.
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

// Also rejects XML whose top-level element has another name, so callers can rely on
// doc.child(root). load_buffer copies the text, so the view need not outlive the call; `error` is
// written only on failure.
bool Parse(pugi::xml_document& doc, std::string_view xml, const char* root, std::string* error) {
    const auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        if (error != nullptr)
            *error = std::string("not XML: ") + result.description();
        return false;
    }
    if (!doc.child(root)) {
        if (error != nullptr)
            *error = std::string("no <") + root + "> element";
        return false;
    }
    return true;
}

// Any location but exactly "AssetBundle", a missing one included, means the resources, and
// bundleUri is then not filled. A null node gives a resources path with an empty asset name.
ResourcePath ReadPath(const pugi::xml_node& node, const std::string& bundleRoot) {
    ResourcePath p;
    p.location = std::string_view(node.attribute("location").value()) == "AssetBundle"
                     ? ResourceLocation::AssetBundle
                     : ResourceLocation::Resources;
    p.assetName = node.attribute("assetName").value();
    if (p.location == ResourceLocation::AssetBundle)
        p.bundleUri =
            CatalogueLoader::ResolveBundleUri(node.attribute("bundleUri").value(), bundleRoot);
    return p;
}

// An empty name gives null, so a missing attribute can be passed straight in. The resources are
// tried before Sprite::Named.
std::shared_ptr<Engine::Sprite> Picture(const std::string& name) {
    if (name.empty())
        return nullptr;
    if (auto sprite = Engine::Resources::Load<Engine::Sprite>(name))
        return sprite;
    return Engine::Sprite::Named(name);
}

std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name) {
    if (name.empty())
        return nullptr;
    if (auto clip = Engine::Resources::Load<Engine::AnimationClip>(name))
        return clip;
    return Engine::AnimationClip::Create(name);
}

// Null when the element is absent; when it is there, each clip it leaves out is null on its own.
std::shared_ptr<GameCharacterAnimations> ReadAnimations(const pugi::xml_node& node) {
    if (!node)
        return nullptr;
    auto a = std::make_shared<GameCharacterAnimations>();
    a->mainIdle = Clip(node.attribute("mainIdle").value());
    a->secondaryIdle = Clip(node.attribute("secondaryIdle").value());
    a->moveForward = Clip(node.attribute("moveForward").value());
    a->moveBackward = Clip(node.attribute("moveBackward").value());
    a->crouching = Clip(node.attribute("crouching").value());
    a->jumping = Clip(node.attribute("jumping").value());
    return a;
}

Fight::Button ButtonOf(std::string_view input) {
    // The last part names the button; the parts before it are directions.
    const std::size_t plus = input.rfind('+');
    // "F+K" yields "K" and so Button2; without a plus the whole input is the button. Anything else
    // than K, S1 or S2, empty included, falls to Button1.
    const std::string_view button = plus == std::string_view::npos ? input : input.substr(plus + 1);
    if (button == "K")
        return Fight::Button::Button2;
    if (button == "S1")
        return Fight::Button::Button3;
    if (button == "S2")
        return Fight::Button::Button4;
    return Fight::Button::Button1;
}

// A move record; the moves its frame links lead to go into `owned`.
Fight::MovePtr ReadMove(const pugi::xml_node& node, std::vector<Fight::MovePtr>& owned) {
    auto move = std::make_shared<Fight::MoveInfo>();
    move->moveName = node.attribute("name").value();
    move->objectName = node.attribute("clip").value();
    move->description = node.child_value("description");
    move->button = ButtonOf(node.attribute("input").value());
    // From here on the field's own initial value is the default, so an attribute left out keeps
    // what MoveInfo starts with.
    move->damage = node.attribute("damage").as_float(move->damage);
    move->reach = node.attribute("reach").as_float(move->reach);
    move->startUpFrames = node.attribute("startup").as_int(move->startUpFrames);
    move->activeFrames = node.attribute("active").as_int(move->activeFrames);
    move->recoveryFrames = node.attribute("recovery").as_int(move->recoveryFrames);
    move->blockable = node.attribute("blockable").as_bool(move->blockable);
    move->gaugeCost = node.attribute("gaugeCost").as_float(move->gaugeCost);
    // By name: the fight launch hands the fighter's own template over with its definition.
    move->projectile.name = node.attribute("projectile").value();
    move->projectileSpeed = node.attribute("projectileSpeed").as_float(move->projectileSpeed);
    // Written as a negated comparison so that NaN is caught too, as it would slip past a `<= 0`
    // test. Infinity needs the second check.
    if (!(move->projectileSpeed > 0) || !std::isfinite(move->projectileSpeed))
        move->projectileSpeed = Fight::kDefaultProjectileSpeed;
    // Stays below the frame attributes, since a created clip takes its length from the move's
    // TotalFrames(): 30 frames give 30 * 0.02 = 0.6 seconds. Without a clip name no animation is
    // set.
    if (!move->objectName.empty()) {
        auto clip = Engine::Resources::Load<Engine::AnimationClip>(move->objectName);
        if (clip == nullptr)  // as long as the move plays, one frame per fixed step
            clip = Engine::AnimationClip::Create(move->objectName,
                                                 static_cast<float>(move->TotalFrames()) * 0.02f);
        move->animation = {clip->name, clip};
    }
    for (const auto& link : node.children("link")) {
        Fight::FrameLink frameLink;
        frameLink.activeFramesBegins = link.attribute("from").as_int();
        frameLink.activeFramesEnds = link.attribute("to").as_int();
        for (const auto& next : link.children("move")) {
            // Follow-ups may have links of their own, and the inner call adds those to `owned`
            // first. If A leads to B and B to C, the order is C, B; A is left to the caller.
            Fight::MovePtr followUp = ReadMove(next, owned);
            frameLink.linkableMoves.push_back(followUp);
            owned.push_back(followUp);
        }
        move->frameLinks.push_back(std::move(frameLink));
    }
    return move;
}

// Links predecessors in a second pass because `previous` may name a move further down the list.
// Follow-ups reached through frame links go to `owned`, not to this list, so `previous` cannot
// name them.
MoveInfoReorderableList ReadMoves(const pugi::xml_node& node, std::vector<Fight::MovePtr>& owned) {
    MoveInfoReorderableList moves;
    for (const auto& m : node.children("move"))
        moves.Add(ReadMove(m, owned));
    // `previous` names moves of the same list.
    std::int32_t i = 0;
    for (const auto& m : node.children("move")) {
        const std::string previous = m.attribute("previous").value();
        // The index matches the node because the first pass added one move per element; it must
        // advance before the `continue` below.
        Fight::MoveInfo& move = *moves[i++];
        if (previous.empty())
            continue;
        // "Jab; Hook" is tried as two names. Moves that share a name are all linked, and a name
        // without a match is skipped.
        for (const std::string& name : Extensions::System::SplitAndTrim(previous, ";"))
            for (const auto& candidate : moves)
                if (candidate->moveName == name)
                    move.previousMoves.push_back(candidate);
    }
    return moves;
}

// An absent element gives null, an empty one a set without moves, so callers can tell the two
// apart.
template <typename Set>
std::shared_ptr<Set> ReadMoveSet(const pugi::xml_node& node) {
    if (!node)
        return nullptr;
    auto set = std::make_shared<Set>();
    set->moveSequence = ReadMoves(node, set->followUpMoves);
    return set;
}

std::shared_ptr<GameCharacterSignatureMoves> ReadSignatureMoves(const pugi::xml_node& node) {
    if (!node)
        return nullptr;
    auto s = std::make_shared<GameCharacterSignatureMoves>();
    // Takes the slot's first move. A missing slot passes through as a null node and gives a null
    // move. Follow-ups of all three slots gather in one list.
    auto one = [&](const char* slot) -> Fight::MovePtr {
        const pugi::xml_node move = node.child(slot).child("move");
        return move ? ReadMove(move, s->followUpMoves) : nullptr;
    };
    s->intro = one("intro");
    s->special = one("special");
    s->ultimate = one("ultimate");
    return s;
}

// Registers each record of a built-in definition under its name and type.
void RegisterRecords(std::vector<Engine::AssetData> records) {
    // Copied out first, because `records` is moved into the bundle and cannot be read afterwards.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& r : records)
        entries.emplace_back(r.type, r.name);
    // One bundle holds all the records of an entry, so the definition at the front can refer to
    // templates and pictures further back.
    Engine::AssetBundle bundle("built-in", std::move(records));
    using namespace Engine;
    for (const auto& [type, name] : entries) {
        if (type == CharacterDefinition::kAssetType)
            Resources::Register(name, bundle.LoadAsset<CharacterDefinition>(name));
        else if (type == StageDefinition::kAssetType)
            Resources::Register(name, bundle.LoadAsset<StageDefinition>(name));
        else if (type == TemplateAsset::kAssetType) {
            auto t = bundle.LoadAsset<TemplateAsset>(name);
            Resources::Register(name, t);
            Resources::RegisterTemplate(name, t->build);
        } else if (type == Avatar::kAssetType)
            Resources::Register(name, bundle.LoadAsset<Avatar>(name));
        else if (type == AssetCodec<Sprite>::kType)
            Resources::Register(name, bundle.LoadAsset<Sprite>(name));
        else if (type == AssetCodec<Texture2D>::kType)
            Resources::Register(name, bundle.LoadAsset<Texture2D>(name));
        else if (type == AssetCodec<AudioClip>::kType)
            Resources::Register(name, bundle.LoadAsset<AudioClip>(name));
        else if (type == AssetCodec<Material>::kType)
            Resources::Register(name, bundle.LoadAsset<Material>(name));
    }
    bundle.Unload();
}

// Makes the same test as ReadPath, but on the android path alone. An entry without that path
// counts as built in.
bool IsBuiltIn(const pugi::xml_node& entry) {
    return std::string_view(
               entry.child("definitionPath").child("android").attribute("location").value()) !=
           "AssetBundle";
}

// The same name ReadPath stores as the android assetName, so the definition is registered under
// the name its path holds.
std::string BuiltInName(const pugi::xml_node& entry) {
    return entry.child("definitionPath").child("android").attribute("assetName").value();
}

}  // namespace

std::string CatalogueLoader::DefaultBundleRoot() {
    return FIGHTGAME_BUNDLE_ROOT;
}

// Strips the slashes on both sides of the joint and puts one back: root "/b/" and address "/x y"
// give the path /b/x%20y. An empty address stays empty and does not turn into the root.
std::string CatalogueLoader::ResolveBundleUri(const std::string& uri,
                                              const std::string& bundleRoot) {
    if (uri.empty() || HasScheme(uri))
        return uri;
    std::string root = bundleRoot;
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    std::string relative = uri;
    while (!relative.empty() && relative.front() == '/')
        relative.erase(0, 1);
    // Joined as written, without percent-encoding, so both parts must already be fit for a web
    // address.
    if (HasScheme(root))
        return root + "/" + relative;
    // The root should be absolute here: in a file URI, text between "//" and the next slash is the
    // host.
    return "file://" + EncodePath(root + "/" + relative);
}

// Fighters keep their document order. A catalogue without a `characters` element gives an empty
// set, not a failure, and repeated identifiers are not checked for.
std::shared_ptr<CharacterSet> CatalogueLoader::ReadCharacterSet(std::string_view xml,
                                                                const std::string& bundleRoot,
                                                                std::string* error) {
    pugi::xml_document doc;
    if (!Parse(doc, xml, "characterSet", error))
        return nullptr;
    const pugi::xml_node root = doc.child("characterSet");
    auto set = std::make_shared<CharacterSet>();
    set->defaultAnimations = ReadAnimations(root.child("defaultAnimations"));
    set->defaultRegularMoveSet =
        ReadMoveSet<GameCharacterRegularMoveSet>(root.child("defaultRegularMoveSet"));
    for (const auto& node : root.child("characters").children("character")) {
        auto c = std::make_shared<GameCharacter>(node.attribute("id").as_int(),
                                                 node.attribute("name").value());
        c->SetLevel(node.attribute("level").as_int());
        c->SetStoredSettingKey(node.attribute("storedSettingKey").value());
        // Everything is gathered first and handed over in one Author call; move sets the entry
        // lacks stay null.
        GameCharacter::Authoring a;
        a.portrait = Picture(node.attribute("portrait").value());
        a.animations = ReadAnimations(node.child("animations"));
        a.regularMoveSet = ReadMoveSet<GameCharacterRegularMoveSet>(node.child("regularMoveSet"));
        a.punchingComboSet = ReadMoveSet<GameCharacterComboSet>(node.child("punchingComboSet"));
        a.kickingComboSet = ReadMoveSet<GameCharacterComboSet>(node.child("kickingComboSet"));
        a.signatureMoves = ReadSignatureMoves(node.child("signatureMoves"));
        const pugi::xml_node paths = node.child("definitionPath");
        a.definitionPath.androidResourcePath = ReadPath(paths.child("android"), bundleRoot);
        a.definitionPath.iosResourcePath = ReadPath(paths.child("ios"), bundleRoot);
        c->Author(std::move(a));
        set->gameCharacters.Add(std::move(c));
    }
    return set;
}

// Works like ReadCharacterSet, except that a stage gets all its data through the constructor, so
// its paths are read first.
std::shared_ptr<StageSet> CatalogueLoader::ReadStageSet(std::string_view xml,
                                                        const std::string& bundleRoot,
                                                        std::string* error) {
    pugi::xml_document doc;
    if (!Parse(doc, xml, "stageSet", error))
        return nullptr;
    auto set = std::make_shared<StageSet>();
    for (const auto& node : doc.child("stageSet").child("stages").children("stage")) {
        StageResourcePath path;
        const pugi::xml_node paths = node.child("definitionPath");
        path.androidResourcePath = ReadPath(paths.child("android"), bundleRoot);
        path.iosResourcePath = ReadPath(paths.child("ios"), bundleRoot);
        set->gameStages.Add(std::make_shared<GameStage>(
            node.attribute("id").as_int(), node.attribute("name").value(),
            Picture(node.attribute("preview").value()), std::move(path)));
    }
    return set;
}

// Counts catalogue entries, not the several records each one produces. 0 is a normal result, when
// every fighter lies in a bundle; only -1 means failure.
int CatalogueLoader::RegisterBuiltInCharacters(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    if (!Parse(doc, xml, "characterSet", error))
        return -1;
    int count = 0;
    for (const auto& node : doc.child("characterSet").child("characters").children("character")) {
        if (!IsBuiltIn(node))
            continue;
        RegisterRecords(DefinitionRecords::Character(node, BuiltInName(node)));
        ++count;
    }
    return count;
}

int CatalogueLoader::RegisterBuiltInStages(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    if (!Parse(doc, xml, "stageSet", error))
        return -1;
    int count = 0;
    for (const auto& node : doc.child("stageSet").child("stages").children("stage")) {
        if (!IsBuiltIn(node))
            continue;
        RegisterRecords(DefinitionRecords::Stage(node, BuiltInName(node)));
        ++count;
    }
    return count;
}

std::optional<CatalogueLoader::Catalogues> CatalogueLoader::LoadShipped(
    const std::string& bundleRoot) {
    auto characters = Engine::Resources::LoadText(kCharacterCatalogue);
    auto stages = Engine::Resources::LoadText(kStageCatalogue);
    if (characters == nullptr || stages == nullptr) {
        Engine::Log::Error("[CatalogueLoader] The shipped catalogues are missing.");
        return std::nullopt;
    }
    std::string error;
    Catalogues out;
    out.characters = ReadCharacterSet(characters->text, bundleRoot, &error);
    // Stages are read only if the fighters were, so `error` holds the message of the catalogue
    // that failed.
    if (out.characters != nullptr)
        out.stages = ReadStageSet(stages->text, bundleRoot, &error);
    if (out.characters == nullptr || out.stages == nullptr) {
        Engine::Log::ErrorFormat("[CatalogueLoader] A shipped catalogue cannot be read: {}", error);
        return std::nullopt;
    }
    // Done only after both sets are read, so a failure above registers nothing. The results can be
    // ignored: these texts have just passed the same parse and root check.
    RegisterBuiltInCharacters(characters->text);
    RegisterBuiltInStages(stages->text);
    return out;
}
