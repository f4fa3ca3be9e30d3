/*
 * Plays through a two-question panel and checks the order in which its parts appear, the marking
 * of the chosen buttons and the fighters that a pair of answers leads to. The fixture builds the
 * panel by hand, with the click handlers bound to the mode, and the tests press buttons by name.
 * Answers flow from a button's text through the click handler into the mode's answer fields, from
 * which the trio is worked out; the last test writes those fields directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/startup/QuestionsMode.h"
#include "scenes/UiBuild.h"
#include "support/GameFixture.h"

using namespace Engine;

namespace {

// Differs from black, the colour of a button that is not chosen, so the two states cannot be
// confused.
const Color kHighlight(1, 0.8f, 0, 1);

class QuestionsModeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SceneManager::RegisterScene(
            "Start", [] {}, 0);
        SceneManager::LoadScene("Start");
        Frames(1);
        GameObject* panel = UiBuild::Panel("QuestionsPanel", nullptr);
        next = UiBuild::Panel("NextPanel", nullptr);
        // Starts hidden, so finding it active later proves that the send button opened it.
        next->SetActive(false);
        mode = panel->AddComponent<QuestionsMode>();
        mode->nextPanel = next;
        mode->color = kHighlight;
        // The two button references are passed as the mode's own fields, and Question fills them
        // in. The mode must therefore exist before its questions are built.
        mode->question1 = Question("Question1", "terran", "alien", &QuestionsMode::Question1Click,
                                   mode->question1Button1, mode->question1Button2);
        mode->question2 = Question("Question2", "hero", "villain", &QuestionsMode::Question2Click,
                                   mode->question2Button1, mode->question2Button2);
        Button* send = UiBuild::Button("Send", "Send", &panel->transform());
        // The pointer is copied into the lambda, as naming the member alone would capture the
        // fixture instead.
        send->onClick.Add([m = mode] { m->SendButtonClick(); }, mode);
        send->gameObject().SetActive(false);
        mode->sendButton = &send->gameObject();
    }
    GameObject* Question(const char* name, const std::string& first, const std::string& second,
                         void (QuestionsMode::*click)(const std::string&),
                         Ref<GameObject>& firstButton, Ref<GameObject>& secondButton) {
        GameObject* q = UiBuild::Panel(name, &mode->transform());
        for (const std::string& option : {first, second}) {
            // The question's name is put in front, as in "Question1.alien", which keeps each
            // button's name unique for Press.
            Button* b = UiBuild::Button(name + ("." + option), option, &q->transform());
            // The option is captured by value because the loop variable refers to a temporary list
            // that is gone once the loop ends.
            b->onClick.Add([m = mode, click, option] { (m->*click)(option); }, mode);
            (option == first ? firstButton : secondButton) = &b->gameObject();
        }
        q->SetActive(false);
        return q;
    }
    // False means either that no such button was found or that the button refused the press, so a
    // misspelt name looks the same as a hidden button.
    bool Press(const std::string& name) {
        Transform* t = FindDeep(mode->transform(), name);
        return t != nullptr && t->gameObject().GetComponent<Button>()->Press();
    }
    // Searches depth first, starting with the root itself, and returns the first match or null.
    static Transform* FindDeep(Transform& root, const std::string& name) {
        if (root.gameObject().name() == name)
            return &root;
        for (int i = 0; i < root.childCount(); ++i)
            if (Transform* t = FindDeep(*root.GetChild(i), name))
                return t;
        return nullptr;
    }
    Color ColorOf(const Ref<GameObject>& button) { return button->GetComponent<Image>()->color; }

    QuestionsMode* mode = nullptr;
    GameObject* next = nullptr;
};

TEST_F(QuestionsModeTest, QuestionsAndTheSendButtonAppearOnlyInOrder) {
    Frames(1);
    EXPECT_EQ(QuestionsMode::me.Get(), mode);
    // The first question is still hidden after this wait and visible 0.1 s later, which pins its
    // delay to a narrow window. Shifting the delay in the mode means changing both waits.
    runtime->RunFor(0.7);
    EXPECT_FALSE(mode->question1->activeSelf());
    runtime->RunFor(0.1);
    EXPECT_TRUE(mode->question1->activeSelf());
    EXPECT_FALSE(mode->question2->activeSelf());
    // The button exists, but its question is not active yet, so the press must be refused.
    EXPECT_FALSE(Press("Question2.hero"));

    ASSERT_TRUE(Press("Question1.alien"));
    EXPECT_TRUE(mode->question2->activeSelf());
    EXPECT_FALSE(mode->sendButton->activeSelf());
    // Answering the first question twice must not count as having answered both, so the send
    // button stays hidden.
    ASSERT_TRUE(Press("Question1.terran"));
    EXPECT_FALSE(mode->sendButton->activeSelf());

    ASSERT_TRUE(Press("Question2.villain"));
    EXPECT_TRUE(mode->sendButton->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    ASSERT_TRUE(Press("Send"));
    EXPECT_FALSE(mode->gameObject().activeSelf());
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(QuestionsModeTest, AChangedAnswerMovesTheHighlight) {
    // Long enough for the first question to have appeared, since its buttons cannot be pressed
    // before that.
    runtime->RunFor(1.0);
    ASSERT_TRUE(Press("Question1.terran"));
    EXPECT_EQ(ColorOf(mode->question1Button1), kHighlight);
    EXPECT_EQ(ColorOf(mode->question1Button2), Color::Black());
    ASSERT_TRUE(Press("Question1.alien"));
    EXPECT_EQ(mode->answer1, "alien");
    EXPECT_EQ(ColorOf(mode->question1Button1), Color::Black());
    EXPECT_EQ(ColorOf(mode->question1Button2), kHighlight);

    ASSERT_TRUE(Press("Question2.hero"));
    ASSERT_TRUE(Press("Question2.villain"));
    EXPECT_EQ(mode->answer2, "villain");
    EXPECT_EQ(ColorOf(mode->question2Button1), Color::Black());
    EXPECT_EQ(ColorOf(mode->question2Button2), kHighlight);
    // The first question's marks are left alone by the second.
    EXPECT_EQ(ColorOf(mode->question1Button2), kHighlight);
}

// No button is pressed and no time passes: InitialCharacters depends on the two answers alone.
TEST_F(QuestionsModeTest, AnswerPairsPickTheirTrio) {
    using Trio = QuestionsMode::Trio;
    struct Case {
        std::optional<std::string> first, second;
        std::optional<Trio> trio;
    };
    // The first four rows are the valid pairs. The others show that matching is exact, with a
    // capital letter or a trailing space giving no trio, and that a missing answer gives none
    // either.
    const Case cases[] = {
        {"terran", "hero", Trio{10, 22, 8}},    {"alien", "hero", Trio{14, 40, 42}},
        {"terran", "villain", Trio{0, 30, 48}}, {"alien", "villain", Trio{15, 1, 27}},
        {"Terran", "hero", std::nullopt},       {"alien", "villain ", std::nullopt},
        {"alien", std::nullopt, std::nullopt},  {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // A missing answer is printed as "-", so the last row is reported as "-/-".
        SCOPED_TRACE(c.first.value_or("-") + "/" + c.second.value_or("-"));
        mode->answer1 = c.first;
        mode->answer2 = c.second;
        EXPECT_EQ(mode->InitialCharacters(), c.trio);
    }
}

}  // namespace
