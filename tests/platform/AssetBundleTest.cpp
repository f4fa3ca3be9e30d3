/*
 * Exercises asset bundles from raw bytes to live objects. Sample records are encoded and decoded
 * first without a runtime, to test the format and its refusal of bad input; the fixture tests then
 * open such bytes from memory or from a file and ask the bundle for typed assets. Template records
 * go one step further and are instantiated as object trees, with components made by registered
 * factory functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/ui/AssetCodecs.h"
#include "support/EngineFixture.h"

namespace {

using Engine::AssetBundle;
using Engine::AssetData;
namespace Format = Engine::AssetBundleFormat;

// Four top-level records that cover the cases used below: a sprite that refers to a texture by
// name, a clip with a number, and a model whose children nest two levels deep (hand_R_target, then
// weapon). The model stays last because the template test reaches it through back().
std::vector<AssetData> SampleAssets() {
    AssetData texture("Texture2D", "portrait_tex");
    texture.Set("width", "8").Set("height", "2").Set("color", "1 0 0 1");
    AssetData sprite("Sprite", "portrait");
    sprite.Set("texture", "portrait_tex").Set("pivot", "0 1");
    AssetData clip("AudioClip", "theme");
    clip.Set("length", "95.5");
    AssetData model("ObjectTemplate", "FighterModel");
    model.Set("tag", "Player");
    AssetData hand("GameObject", "hand_R_target");
    hand.Set("position", "0.5 1 0");
    hand.children.push_back(AssetData("GameObject", "weapon"));
    model.children.push_back(hand);
    return {texture, sprite, clip, model};
}

TEST(AssetBundleFormatTest, RoundTripKeepsEveryRecordFieldAndChild) {
    const auto assets = SampleAssets();
    const std::string bytes = Format::Encode(assets);
    std::string error;
    auto decoded = Format::Decode(bytes, &error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(*decoded, assets);
    // An empty list is a valid bundle, unlike the empty string that is refused below.
    EXPECT_TRUE(Format::Decode(Format::Encode({})).has_value());
}

TEST(AssetBundleFormatTest, DamagedOrForeignBytesAreRefused) {
    const std::string good = Format::Encode(SampleAssets());
    // Every cut of a good file is refused, never half read.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(Format::Decode(good.substr(0, n)).has_value()) << "cut at " << n;

    std::string version = good;
    // Only the first byte after the magic changes, so the refusal has to come from that byte.
    version[Format::kMagic.size()] = 9;
    std::string hugeCount = good;
    // Fills four bytes, starting four past the magic, with 0xFF. Read as an unsigned 32-bit count
    // they give 4294967295, far more records than the data holds, so the decoder has to refuse it
    // without relying on the count.
    for (int i = 0; i < 4; ++i)
        hugeCount[Format::kMagic.size() + 4 + i] = '\xFF';
    const std::vector<std::string> bad = {
        "", "not a bundle at all", good + "x", version, hugeCount, "<?xml version=\"1.0\"?><a/>"};
    for (const auto& bytes : bad) {
        std::string error;
        // Every refusal must also explain itself, so the error text is checked for each input.
        EXPECT_FALSE(Format::Decode(bytes, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(AssetBundleFormatTest, DeepNestingIsRefused) {
    AssetData root("ObjectTemplate", "deep");
    AssetData* node = &root;
    // Builds a single chain that reaches kMaxDepth + 2 levels below the root, which is past the
    // limit.
    for (int i = 0; i < Format::kMaxDepth + 2; ++i) {
        node->children.push_back(AssetData("GameObject", "n"));
        // The pointer into children stays valid because each node gets just one child, so no later
        // push_back can move it.
        node = &node->children.back();
    }
    // Encoding accepts the deep tree; the depth limit is checked here on the decoding side.
    EXPECT_FALSE(Format::Decode(Format::Encode({root})).has_value());
}

TEST(AssetDataTest, NumbersFallBackWhenAbsentOrBad) {
    AssetData d("T", "n");
    d.Set("a", "2.5").Set("b", "x").Set("c", "1 2 oops");
    EXPECT_FLOAT_EQ(d.FloatOr("a", 0), 2.5f);
    EXPECT_FLOAT_EQ(d.FloatOr("b", 7), 7);
    EXPECT_FLOAT_EQ(d.FloatOr("missing", 3), 3);
    // "2.5" is not a whole number, so the fallback 9 comes back instead of a truncated 2.
    EXPECT_EQ(d.IntOr("a", 9), 9);
    // Four values are asked for: 1 and 2 parse, while the unreadable third and the absent fourth
    // both become -1.
    EXPECT_EQ(d.FloatsOr("c", 4, -1), (std::vector<float>{1, 2, -1, -1}));
}

class AssetBundleTest : public EngineFixture {};

TEST_F(AssetBundleTest, AssetsLoadByNameAndDeclaredType) {
    auto bundle = AssetBundle::LoadFromMemory(Format::Encode(SampleAssets()), "sample");
    ASSERT_NE(bundle, nullptr);
    auto sprite = bundle->LoadAsset<Engine::Sprite>("portrait");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->width(), 8);
    EXPECT_EQ(sprite->texture->GetPixel(0, 0), Engine::Color::Red());
    // The pivot field is "0 1", x before y.
    EXPECT_EQ(sprite->pivot.y, 1.0f);
    // The texture the sprite refers to is the bundle's one, not a second copy.
    EXPECT_EQ(bundle->LoadAsset<Engine::Texture2D>("portrait_tex"), sprite->texture);
    // A second request returns the same object, so callers share one instance per asset.
    EXPECT_EQ(bundle->LoadAsset<Engine::Sprite>("portrait"), sprite);
    EXPECT_FLOAT_EQ(bundle->LoadAsset<Engine::AudioClip>("theme")->length, 95.5f);

    // Another declared type, or no such name, is not found.
    EXPECT_EQ(bundle->LoadAsset<Engine::AudioClip>("portrait"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<Engine::Sprite>("nothing"), nullptr);
    // Only the four top-level records count; the nested hand_R_target and weapon are not assets of
    // their own.
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 4u);
}

TEST_F(AssetBundleTest, UnloadClosesTheBundleAndKeepsTakenAssets) {
    // The count is compared with its starting value, so bundles that are already open do not
    // disturb the test.
    const int before = AssetBundle::OpenCount();
    auto bundle = AssetBundle::LoadFromMemory(Format::Encode(SampleAssets()), "sample");
    EXPECT_EQ(AssetBundle::OpenCount(), before + 1);
    auto clip = bundle->LoadAsset<Engine::AudioClip>("theme");
    bundle->Unload();
    // The second call must change nothing; if it counted again, OpenCount would fall to before -
    // 1.
    bundle->Unload();
    EXPECT_EQ(AssetBundle::OpenCount(), before);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(bundle->LoadAsset<Engine::AudioClip>("theme"), nullptr);
    // The clip was taken before the unload and outlives it, though the bundle itself no longer
    // hands it out.
    EXPECT_EQ(clip->name, "theme");
}

TEST_F(AssetBundleTest, ReferencesFallBackToTheBuiltInResources) {
    auto shared = std::make_shared<Engine::Texture2D>(3, 3);
    // The bundle holds no texture of this name, so the sprite can only get it from the registered
    // resources.
    Engine::Resources::Register<Engine::Texture2D>("shared_tex", shared);
    AssetData sprite("Sprite", "s");
    sprite.Set("texture", "shared_tex");
    AssetData named("Sprite", "only_a_name");
    auto bundle = AssetBundle::LoadFromMemory(Format::Encode({sprite, named}), "b");
    EXPECT_EQ(bundle->LoadAsset<Engine::Sprite>("s")->texture, shared);
    auto loose = bundle->LoadAsset<Engine::Sprite>("only_a_name");
    // A sprite without a texture field still loads; its texture is just null.
    EXPECT_EQ(loose->texture, nullptr);
    EXPECT_EQ(loose->name, "only_a_name");
}

TEST_F(AssetBundleTest, FileOpensInTheNextFrame) {
    const std::string good = Engine::Files::Combine(dataDir, "good.bundle");
    const std::string bad = Engine::Files::Combine(dataDir, "bad.bundle");
    Engine::Files::WriteAllBytes(good, Format::Encode(SampleAssets()));
    Engine::Files::WriteAllBytes(bad, "garbage");
    auto ok = AssetBundle::LoadFromFileAsync(good);
    auto damaged = AssetBundle::LoadFromFileAsync(bad);
    auto missing = AssetBundle::LoadFromFileAsync(Engine::Files::Combine(dataDir, "none"));
    // Even a readable file is not done at once, so callers have to wait for a frame before they
    // use the result.
    EXPECT_FALSE(ok->isDone);
    Frames(1);
    // Failed requests finish too: isDone says that the attempt is over, and a null assetBundle
    // tells failure from success.
    ASSERT_TRUE(ok->isDone && damaged->isDone && missing->isDone);
    ASSERT_NE(ok->assetBundle, nullptr);
    EXPECT_TRUE(ok->assetBundle->Contains("FighterModel"));
    EXPECT_EQ(damaged->assetBundle, nullptr);
    EXPECT_FALSE(damaged->error.empty());
    EXPECT_EQ(missing->assetBundle, nullptr);
}

struct Marker : Engine::Component {
    std::string label;
};

TEST_F(AssetBundleTest, TemplateDataBuildsTheObjectTreeWithRegisteredComponents) {
    // The factory function gets the object under construction and the child record, and copies the
    // record's fields into the new component. The registration is taken back at the end of the
    // test.
    Engine::ComponentFactory::Register("Marker", [](Engine::GameObject& o, const AssetData& d) {
        o.AddComponent<Marker>()->label = d.FieldOr("label");
    });
    auto assets = SampleAssets();
    // A reference, so the children added below land in assets itself; this has to happen before
    // Encode.
    AssetData& model = assets.back();
    model.children.push_back(AssetData("Marker", "").Set("label", "root"));
    model.children.push_back(AssetData("Unregistered", ""));
    auto bundle = AssetBundle::LoadFromMemory(Format::Encode(assets), "b");
    auto model1 = bundle->LoadAsset<Engine::TemplateAsset>("FighterModel");
    // The bundle is closed before the template is used, which shows that the template holds all it
    // needs to build its tree.
    bundle->Unload();
    ASSERT_NE(model1, nullptr);

    Engine::LogCapture log;
    Engine::GameObject* root = model1->Instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "FighterModel");
    EXPECT_EQ(root->tag(), "Player");
    ASSERT_NE(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponent<Marker>()->label, "root");
    Engine::Transform* hand = root->transform().Find("hand_R_target");
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->localPosition.x, 0.5f);
    EXPECT_NE(root->transform().Find("hand_R_target/weapon"), nullptr);
    // A child record of an unknown type costs a warning that names it, not the whole tree.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Unregistered"));
    // Each instantiation is a new tree.
    EXPECT_NE(model1->Instantiate(), root);
    Engine::ComponentFactory::Unregister("Marker");
}

TEST_F(AssetBundleTest, EmptyResourceNameMakesNoRequest) {
    // An empty name gives no request object at all, while an unknown name gives a request that can
    // be waited on.
    EXPECT_EQ(Engine::Resources::LoadAsync<Engine::Texture2D>(""), nullptr);
    EXPECT_NE(Engine::Resources::LoadAsync<Engine::Texture2D>("x"), nullptr);
}

}  // namespace
