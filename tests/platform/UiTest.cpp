/*
 * Exercises the UI layer and what it draws and plays with: controls, labels, layout, animation,
 * curves, audio, textures and cameras. Most tests build a small object tree, change one thing on
 * it and read the result back. Where an effect needs time or a frame, such as a sound's end or a
 * delayed layout, the test advances the engine itself. The fixture supplies the engine run that
 * the objects live in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class UiTest : public EngineFixture {};

// ---------------------------------------------------------------------------------------------
// Pressing controls

struct PressCase {
    const char* what;
    // Changes the finished tree before the press. The rows use lambdas without captures, since
    // only those convert to a plain function pointer.
    void (*arrange)(GameObject& root, GameObject& panel, GameObject& button);
    bool pressable;
};

// Each row is applied to a new tree of root, panel and button, so a row describes just its
// difference from a button that can be pressed.
const PressCase kPressCases[] = {
    {"plain", [](GameObject&, GameObject&, GameObject&) {}, true},
    {"object inactive", [](GameObject&, GameObject&, GameObject& b) { b.SetActive(false); }, false},
    {"ancestor inactive", [](GameObject& r, GameObject&, GameObject&) { r.SetActive(false); },
     false},
    {"not interactable",
     [](GameObject&, GameObject&, GameObject& b) {
         b.GetComponent<Button>()->interactable = false;
     },
     false},
    {"component disabled",
     [](GameObject&, GameObject&, GameObject& b) { b.GetComponent<Button>()->SetEnabled(false); },
     false},
    {"ancestor group not interactable",
     [](GameObject& r, GameObject&, GameObject&) {
         r.AddComponent<CanvasGroup>()->interactable = false;
     },
     false},
    {"ancestor group lets touches through",
     [](GameObject&, GameObject& p, GameObject&) {
         // The group is on the panel, between the root and the button: touches that pass through
         // it miss the button below it too.
         p.AddComponent<CanvasGroup>()->blocksRaycasts = false;
     },
     false},
    {"group on the button itself",
     [](GameObject&, GameObject&, GameObject& b) {
         b.AddComponent<CanvasGroup>()->interactable = false;
     },
     false},
    {"disabled group does not count",
     [](GameObject& r, GameObject&, GameObject&) {
         auto* g = r.AddComponent<CanvasGroup>();
         g->interactable = false;
         g->SetEnabled(false);
     },
     true},
    {"group ignoring its parents shields the branch",
     [](GameObject& r, GameObject& p, GameObject&) {
         // The root's group would refuse the press. The panel's group ends the search upwards
         // before the root is reached, and is interactable itself.
         r.AddComponent<CanvasGroup>()->interactable = false;
         p.AddComponent<CanvasGroup>()->ignoreParentGroups = true;
     },
     true},
    {"transparent group still takes touches",
     [](GameObject& r, GameObject&, GameObject&) { r.AddComponent<CanvasGroup>()->alpha = 0; },
     true},
};

TEST_F(UiTest, ButtonPressabilityRule) {
    for (const PressCase& c : kPressCases) {
        SCOPED_TRACE(c.what);
        auto* root = GameObject::Create("root");
        auto* panel = GameObject::Create("panel", &root->transform());
        auto* go = GameObject::Create("button", &panel->transform());
        auto* button = go->AddComponent<Button>();
        int clicks = 0;
        // Captures a local by reference, which is sound because the button is destroyed within the
        // same pass of the loop.
        button->onClick.Add([&] { ++clicks; });
        c.arrange(*root, *panel, *go);
        EXPECT_EQ(button->IsPressable(), c.pressable);
        // IsPressable and Press must agree, and a refused press must not raise the click.
        EXPECT_EQ(button->Press(), c.pressable);
        EXPECT_EQ(clicks, c.pressable ? 1 : 0);
        // Removes the whole tree at once, so the next row does not share the scene with it.
        DestroyImmediate(root);
    }
}

TEST_F(UiTest, PressSelectsTheButtonBeforeRaisingClick) {
    auto* go = GameObject::Create("Play");
    auto* button = go->AddComponent<Button>();
    GameObject* selectedDuringClick = nullptr;
    // The selection is read inside the handler, as a check after Press could not tell which came
    // first. No event system was made here, so Press has to provide one before it raises the
    // click.
    button->onClick.Add(
        [&] { selectedDuringClick = EventSystem::current()->currentSelectedGameObject(); });
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(selectedDuringClick, go);
}

TEST_F(UiTest, EventSystemCurrentIsTheLatestEnabled) {
    EXPECT_EQ(EventSystem::current(), nullptr);
    auto* first = GameObject::Create("es1")->AddComponent<EventSystem>();
    auto* second = GameObject::Create("es2")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), second);
    // Deactivating the object is enough to hand the role back to the earlier event system.
    second->gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::current(), first);
    DestroyImmediate(&first->gameObject());
    EXPECT_EQ(EventSystem::current(), nullptr);
    // The only event system left is on an inactive object, so Ensure has to make a new one; the
    // second call finds that one and makes no other.
    EventSystem& made = EventSystem::Ensure();
    EXPECT_EQ(EventSystem::current(), &made);
    EXPECT_EQ(&EventSystem::Ensure(), &made);
    made.SetSelectedGameObject(&second->gameObject());
    DestroyImmediate(&second->gameObject());
    // The selection of a destroyed object reads as null, not as a stale pointer.
    EXPECT_EQ(made.currentSelectedGameObject(), nullptr);
}

TEST_F(UiTest, ToggleRaisesChangesOnly) {
    auto* toggle = GameObject::Create("music")->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool v) { seen.push_back(v); });
    // The first call raises a change, the second does not as the value is the same, and the silent
    // one turns the toggle off unseen. Press then turns it on again, which gives the second true
    // in the list.
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(toggle->Press());
    EXPECT_TRUE(toggle->isOn());
    toggle->interactable = false;
    EXPECT_FALSE(toggle->Press());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    auto* groupObject = GameObject::Create("tabs");
    auto* group = groupObject->AddComponent<ToggleGroup>();
    auto* a = GameObject::Create("a", &groupObject->transform())->AddComponent<Toggle>();
    auto* b = GameObject::Create("b", &groupObject->transform())->AddComponent<Toggle>();
    // Being a child of the group's object is not relied on here: membership is set by this field.
    a->group = group;
    b->group = group;
    a->SetIsOn(true);
    EXPECT_TRUE(b->Press());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // The press is accepted and returns true although the value stays. Otherwise the group would
    // be left with none on.
    EXPECT_TRUE(b->Press());  // may not be switched off
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    b->Press();
    EXPECT_FALSE(b->isOn());
}

// ---------------------------------------------------------------------------------------------
// Labels, images, groups

TEST(RichTextTest, StripsKnownTagsOnly) {
    // Pairs of input and expected text. Known tags go in either case and <br> becomes a line
    // break. Whatever is not a complete known tag stays as text: a lone "<", an unknown name, a
    // colour that is not hexadecimal. Inside <noparse> even known tags are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"<color=black><size=140%>- Rex: </size></color>Hi", "- Rex: Hi"},
        {"<size=75%>x</size>3", "x3"},
        {"<#ff0000>red</color>", "red"},
        {"<COLOR=\"red\">loud</COLOR>", "loud"},
        {"one<br>two", "one\ntwo"},
        {"a < b > c", "a < b > c"},
        {"<3 hearts", "<3 hearts"},
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"<noparse><b>raw</b></noparse>", "<b>raw</b>"},
        {"<b", "<b"},
        {"<sprite name=\"gem\"> 10", " 10"},
        {"<#zz>x", "<#zz>x"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StripRichTextTags(in), out) << in;
}

TEST_F(UiTest, LabelsAndImagesFollowVisibility) {
    auto* root = GameObject::Create("root");
    auto* label = GameObject::Create("label", &root->transform())->AddComponent<RichText>();
    label->text = "<b>Hola</b>";
    EXPECT_EQ(label->DisplayText(), "Hola");
    label->supportRichText = false;
    // The text itself was not changed by stripping: without rich text the tags show again.
    EXPECT_EQ(label->DisplayText(), "<b>Hola</b>");
    EXPECT_TRUE(label->IsVisible());
    auto* group = root->AddComponent<CanvasGroup>();
    group->alpha = 0;
    EXPECT_FALSE(label->IsVisible());
    // The group is visible again, so the next check rests on the label's own alpha alone.
    group->alpha = 0.5f;
    label->color.a = 0;
    EXPECT_FALSE(label->IsVisible());

    auto* image = root->AddComponent<Image>();
    // Fill amounts are clamped to 0..1: 1.5 becomes 1 and -1 becomes 0.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-1);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    image->SetFillAmount(0.25f);
    EXPECT_EQ(image->fillAmount(), 0.25f);
}

TEST_F(UiTest, BackdropBlocksOnlyWhenItCoversTheScreen) {
    auto* canvas = GameObject::Create("canvas");
    // The backdrop fills its parent, so the canvas has to fill the screen for the dialog to do so.
    canvas->AddComponent<RectTransform>()->Stretch();
    auto* dialog = GameObject::Create("dialog", &canvas->transform());
    dialog->AddComponent<RectTransform>()->Stretch();
    auto* backdrop = dialog->AddComponent<Image>();
    backdrop->color.a = 0;  // invisible, still catching touches
    EXPECT_TRUE(backdrop->BlocksWholeScreen());
    backdrop->raycastTarget = false;
    EXPECT_FALSE(backdrop->BlocksWholeScreen());
    backdrop->raycastTarget = true;
    auto* group = dialog->AddComponent<CanvasGroup>();
    // The image still wants touches, but its group lets them through, so it blocks nothing.
    group->blocksRaycasts = false;
    EXPECT_FALSE(backdrop->BlocksWholeScreen());
    group->blocksRaycasts = true;
    // The canvas now spans half the screen's width, and the dialog stretched over it shrinks
    // along.
    canvas->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    EXPECT_FALSE(backdrop->BlocksWholeScreen());
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesDown) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", &root->transform());
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    child->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // 0.5 of the root times 0.5 of the child. Once the child ignores its parents, its own 0.5 is
    // all that counts.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*child), 0.25f);
    child->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*child), 0.5f);
}

TEST_F(UiTest, RectTransformSizesFromAnchors) {
    Screen::SetResolution(1000, 500);
    auto* root = GameObject::Create("canvas");
    auto* rootRect = root->AddComponent<RectTransform>();
    rootRect->Stretch();
    // The rect is relative to the pivot. With the pivot in the middle it starts at minus half of
    // 1000 by 500.
    EXPECT_EQ(rootRect->rect(), Rect(-500, -250, 1000, 500));
    auto* child = GameObject::Create("panel", &root->transform())->AddComponent<RectTransform>();
    child->anchorMin = {0, 0};
    child->anchorMax = {0.5f, 1};
    // Added to the span of the anchors: 0.5 * 1000 - 20 = 480 wide, 1 * 500 + 0 = 500 high. The
    // pivot at 0, 0 puts the rect's origin at zero.
    child->sizeDelta = {-20, 0};
    child->pivot = {0, 0};
    EXPECT_EQ(child->rect(), Rect(0, 0, 480, 500));
    // The anchors stay and span 500, so the size delta has to make up the difference: 100 - 500 =
    // -400.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(child->rect().width, 100);
}

TEST_F(UiTest, VerticalLayoutStacksActiveChildren) {
    auto* panel = GameObject::Create("panel");
    auto* rect = panel->AddComponent<RectTransform>();
    rect->sizeDelta = {200, 400};
    auto* layout = panel->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->padding.top = 5;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* row = GameObject::Create("row", &panel->transform())->AddComponent<RectTransform>();
        row->sizeDelta = {200, 50};
        rows.push_back(row);
    }
    // An inactive row takes up neither height nor spacing.
    rows[1]->gameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_EQ(layout->rebuildCount(), 1);
    // Positions are those of the row centres, with y negative downwards. Row 0: padding 5 + half
    // of 50 = 30. Row 2 follows it directly: 5 + 50 + 10 + 25 = 90. In x the centre is half of
    // 200.
    EXPECT_EQ(rows[0]->anchoredPosition, Vector2(100, -30));
    EXPECT_EQ(rows[2]->anchoredPosition, Vector2(100, -90));

    layout->childAlignment = TextAnchor::LowerCenter;
    // Marking a child reaches the layout group above it. The rebuild itself waits for the frame,
    // unlike the immediate one before.
    LayoutRebuilder::MarkLayoutForRebuild(rows[0]);
    EXPECT_TRUE(layout->dirty());
    Frames(1);
    EXPECT_EQ(layout->rebuildCount(), 2);
    EXPECT_FALSE(layout->dirty());
    // 110 of 400 used: the stack sits at the bottom.
    EXPECT_EQ(rows[2]->anchoredPosition, Vector2(100, -375));
}

TEST_F(UiTest, GridLayoutWrapsByColumnCount) {
    auto* panel = GameObject::Create("grid");
    panel->AddComponent<RectTransform>()->sizeDelta = {1000, 1000};
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(
            GameObject::Create("cell", &panel->transform())->AddComponent<RectTransform>());
    grid->Rebuild();
    // Second column: 100 + 10 + half of 100 = 160. The third cell wraps to the next row: 50 + 20 +
    // half of 50 = 95 down, at x 50 again.
    EXPECT_EQ(cells[1]->anchoredPosition, Vector2(160, -25));
    EXPECT_EQ(cells[2]->anchoredPosition, Vector2(50, -95));
    // The grid gives each cell its own cell size; the cells were added without one.
    EXPECT_EQ(cells[2]->sizeDelta, Vector2(100, 50));
}

// ---------------------------------------------------------------------------------------------
// Animation

TEST_F(UiTest, AnimatorKeepsParametersAndState) {
    auto* animator = GameObject::Create("screen")->AddComponent<Animator>();
    EXPECT_FALSE(animator->GetBool("Shown"));
    // Asking for a parameter that was not set gives the default and does not create it.
    EXPECT_FALSE(animator->HasParameter("Shown"));
    animator->SetBool("Shown", true);
    animator->SetInteger("Level", 4);
    animator->SetFloat("Blend", 0.5f);
    animator->SetTrigger("Fight");
    // Setting a trigger that is already set is still counted.
    animator->SetTrigger("Fight");
    EXPECT_TRUE(animator->GetBool("Shown"));
    EXPECT_EQ(animator->GetInteger("Level"), 4);
    EXPECT_EQ(animator->GetFloat("Blend"), 0.5f);
    EXPECT_TRUE(animator->IsTriggerSet("Fight"));
    EXPECT_EQ(animator->TriggerCount("Fight"), 2);
    animator->ResetTrigger("Fight");
    EXPECT_FALSE(animator->IsTriggerSet("Fight"));

    animator->Play("silly_dancing");
    EXPECT_EQ(animator->CurrentState(), "silly_dancing");
    animator->speed = 2;
    runtime->RunFor(0.5);
    // Half a second at speed 2 is one second of state time; the tolerance leaves room for whole
    // frames.
    EXPECT_NEAR(animator->StateTime(), 1.0f, 0.05f);
    // Playing the current state again restarts it from zero and counts as another play.
    animator->Play("silly_dancing");
    EXPECT_EQ(animator->PlayCount(), 2);
    EXPECT_EQ(animator->StateTime(), 0.0f);
}

TEST(CurveTest, EvaluatesBetweenAndBeyondKeys) {
    // No keys give 0; a single key gives its value at all times, even before it.
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(1, 7)}).Evaluate(-3), 7.0f);

    auto linear = AnimationCurve::Linear(0, 0, 2, 1);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 0.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(5), 1.0f);

    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Flat at both ends, so the curve lags behind the straight line early and runs ahead of it
    // late.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);

    AnimationCurve fade;
    EXPECT_EQ(fade.AddKey(0, 0), 0);
    EXPECT_EQ(fade.AddKey(6, 0), 1);
    // AddKey returns the key's index in time order: 3 falls between 0 and 6 and becomes index 1. A
    // second key at the same time is refused with -1, and the first keeps its value.
    EXPECT_EQ(fade.AddKey(3, 1), 1);
    EXPECT_EQ(fade.AddKey(3, 2), -1);
    EXPECT_FLOAT_EQ(fade.Evaluate(3), 1.0f);
    EXPECT_FLOAT_EQ(fade.Evaluate(1.5f), 0.5f);  // flat keys: smooth step halfway

    // An infinite tangent leaving the first key holds its value until the next key is reached.
    AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1), 5.0f);

    auto loop = AnimationCurve::Linear(0, 0, 1, 1);
    loop.postWrapMode = WrapMode::Loop;
    // Loop keeps the part past whole turns: 2.25 gives 0.25. PingPong runs the second turn
    // backwards: 1.25 gives 2 - 1.25 = 0.75.
    EXPECT_NEAR(loop.Evaluate(2.25f), 0.25f, 1e-5);
    loop.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(loop.Evaluate(1.25f), 0.75f, 1e-5);
}

TEST(GradientTest, BlendsColourAndAlphaKeys) {
    Gradient g;
    // Without keys the gradient is opaque white.
    EXPECT_EQ(g.Evaluate(0.3f), Color::White());
    // Colour and alpha have separate key lists, each entry a value and its time.
    g.SetKeys({{Color::Red(), 0}, {Color::Blue(), 1}}, {{1, 0}, {0, 1}});
    const Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    // Past the last key the end values hold: blue with alpha 0.
    EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 0));
    g.mode = Gradient::Mode::Fixed;
    // Fixed does not blend: between two keys the later one's value applies.
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 0, 1, 0));
}

// ---------------------------------------------------------------------------------------------
// Audio

TEST_F(UiTest, AudioSourcePlaysAndLogs) {
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(AudioPlayLog::Entries().empty());

    source->clip = AudioClip::Create("menu_theme", 1.0f);
    source->volume = 0.5f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the clip, yet the pause holds the position, so there is still sound left to
    // play. The 1.1 seconds after UnPause then run past its end.
    runtime->RunFor(2);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    runtime->RunFor(1.1);
    EXPECT_FALSE(source->isPlaying());  // reached the end

    source->loop = true;
    source->mute = true;
    source->Play();
    // Two and a half lengths of the clip: looping keeps it playing, and the repeats add no log
    // entries.
    runtime->RunFor(2.5);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(AudioClip::Create("whoosh"), 0.5f);
    // A null clip is ignored and not logged.
    source->PlayOneShot(nullptr);

    // Two calls to Play with a clip and one PlayOneShot; UnPause logs nothing.
    ASSERT_EQ(AudioPlayLog::Entries().size(), 3u);
    const AudioPlay& first = AudioPlayLog::Entries()[0];
    EXPECT_EQ(first.source, "Music");
    EXPECT_EQ(first.clip, "menu_theme");
    EXPECT_EQ(first.volume, 0.5f);
    EXPECT_FALSE(first.muted);
    EXPECT_TRUE(AudioPlayLog::Entries()[1].muted);
    EXPECT_TRUE(AudioPlayLog::Entries()[1].loop);
    EXPECT_TRUE(AudioPlayLog::Last()->oneShot);
    // The one-shot's scale is multiplied by the source's volume: 0.5 * 0.5.
    EXPECT_EQ(AudioPlayLog::Last()->volume, 0.25f);
    EXPECT_EQ(AudioPlayLog::Count("menu_theme"), 2);

    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(UiTest, ClipAtPointPlaysOnceAndCleansUp) {
    AudioSource::PlayClipAtPoint(AudioClip::Create("thud", 0.5f), Vector3(1, 2, 3), 0.4f);
    AudioSource::PlayClipAtPoint(nullptr, Vector3(0, 0, 0));
    ASSERT_EQ(AudioPlayLog::Entries().size(), 1u);
    EXPECT_EQ(AudioPlayLog::Last()->clip, "thud");
    EXPECT_EQ(AudioPlayLog::Last()->volume, 0.4f);
    // The sound plays on an object of its own at the given point, found here by its name.
    auto* holder = runtime->Find("One shot audio");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(holder->GetComponent<AudioSource>()->spatialBlend, 1.0f);
    // Just past the clip's 0.5 seconds, when the holder has to be gone.
    runtime->RunFor(0.6);
    EXPECT_EQ(runtime->Find("One shot audio"), nullptr);
}

TEST_F(UiTest, PlayLogBelongsToOneRun) {
    auto* source = GameObject::Create("fx")->AddComponent<AudioSource>();
    source->PlayOneShot(AudioClip::Create("hit"));
    EXPECT_EQ(AudioPlayLog::Count("hit"), 1);
    // Ends this engine run and begins another, so source must not be used from here on.
    Restart();
    EXPECT_TRUE(AudioPlayLog::Entries().empty());
}

TEST_F(UiTest, PlayOnAwakeStartsBeforeTheFirstFrame) {
    auto* go = GameObject::Create("ambient");
    auto* source = go->AddComponent<AudioSource>();
    // Clip and flag are set after AddComponent, so the start cannot happen at that moment; the
    // first frame is the latest point for it.
    source->clip = AudioClip::Create("wind");
    source->playOnAwake = true;
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
}

// ---------------------------------------------------------------------------------------------
// Textures, sprites, materials, cameras

TEST_F(UiTest, TexturePngRoundTrip) {
    Texture2D texture(3, 2, TextureFormat::RGBA32);
    texture.SetPixel(0, 0, Color::Red());
    texture.SetPixel(2, 1, Color(0, 0, 1, 0));
    texture.SetPixel(9, 9, Color::Green());  // outside: ignored
    const std::string png = texture.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixel(0, 0), Color::Red());
    EXPECT_EQ(back.GetPixel(2, 1), Color(0, 0, 1, 0));
    // A pixel that was not set is white, the fill of a new texture.
    EXPECT_EQ(back.GetPixel(1, 0), Color::White());

    // Neither failed load touches the texture, which keeps its 3 by 2 pixels.
    EXPECT_FALSE(back.LoadImage("not a picture"));
    EXPECT_FALSE(back.LoadImage(png.substr(0, png.size() / 2)));
    EXPECT_EQ(back.width(), 3);
    // Five colours for six pixels: a wrong count throws instead of filling part of the texture.
    EXPECT_THROW(back.SetPixels(std::vector<Color>(5)), std::invalid_argument);

    Texture2D screen(4, 4, TextureFormat::RGB24);
    screen.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_EQ(screen.GetPixel(3, 3), Color::Black());
}

TEST_F(UiTest, ShadersByNameAndRendererMaterialCopies) {
    const std::string outlineName = "Hidden/Velka Shade 2/Variants/Mobile Outline";
    auto outline = Shader::Find(outlineName);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(Shader::Find(outlineName), outline);
    EXPECT_EQ(outline->name(), outlineName);

    auto shared = std::make_shared<Material>(Shader::Find("Mobile/Diffuse"));
    shared->name = "skin";
    auto* renderer = GameObject::Create("body")->AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMaterials = {shared};
    // The first call makes a copy for this renderer and puts it in the slot; later calls return
    // that same copy. Changing it leaves the shared material as it was.
    auto mine = renderer->material();
    ASSERT_NE(mine, shared);
    mine->shader = outline;
    EXPECT_EQ(shared->shader->name(), "Mobile/Diffuse");
    EXPECT_EQ(renderer->material(), mine);
    EXPECT_EQ(renderer->sharedMaterial(), mine);

    shared->SetTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0, 0));
}

TEST_F(UiTest, MainCameraIsTheTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Without the tag this camera is not a candidate, although it was made first.
    GameObject::Create("PopupCamera")->AddComponent<Camera>();
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(8, 8), Rect(0, 0, 8, 8));
    EXPECT_EQ(sprite->texture->width(), 8);
}

}  // namespace
