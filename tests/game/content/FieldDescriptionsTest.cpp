/*
 * Checks the records that attach attributes to the fields of content types, and the warnings
 * derived from them for an XML element. One test reads the attributes straight from the records;
 * the other passes small elements to Warnings and compares the resulting lines. Warnings picks its
 * checks from the record it is given, so each element has to be paired with the record of its own
 * type.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "foundation/attributes/LimitedAttribute.h"
#include "foundation/attributes/WarningIfNullAttribute.h"
#include "game/content/FieldDescriptions.h"

namespace {

using Extensions::Attributes::LimitedAttribute;
using Extensions::Attributes::WarningIfNullAttribute;
using Lines = std::vector<std::string>;

// The returned node is a handle into `doc`, so the caller's document must outlive it. A failed
// parse is recorded, but the test goes on.
pugi::xml_node Parse(pugi::xml_document& doc, const char* xml) {
    EXPECT_TRUE(doc.load_string(xml));
    return doc.first_child();
}

TEST(FieldDescriptionsTest, TheAnnotationsSitOnTheirFields) {
    struct Case {
        const FieldDescriptions::Record& record;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {FieldDescriptions::GameCharacter(), "animations", "Animation is not assigned."},
        {FieldDescriptions::GameCharacter(), "regularMoveSet", "Regular move set is not assigned."},
        {FieldDescriptions::GameCharacter(), "punchingComboSet", "Punching combo is not assigned."},
        {FieldDescriptions::GameCharacter(), "kickingComboSet", "Kicking combo is not assigned."},
        {FieldDescriptions::GameCharacter(), "signatureMoves", "Signature moves are not assigned."},
        {FieldDescriptions::CharacterSet(), "defaultAnimations",
         "Default animation set is not assigned."},
        {FieldDescriptions::CharacterSet(), "defaultRegularMoveSet",
         "Default regular move set is not assigned."},
    };
    for (const auto& c : cases) {
        const FieldDescriptions::Field* found = nullptr;
        for (const auto& f : c.record.fields)
            if (f.name == c.field)
                found = &f;
        // Stops the test when the field is absent, since the next checks dereference the pointer.
        ASSERT_NE(found, nullptr) << c.field;
        ASSERT_NE(found->Attribute<WarningIfNullAttribute>(), nullptr) << c.field;
        EXPECT_EQ(found->Attribute<WarningIfNullAttribute>()->WarningMessage(), c.message);
        // A null result means the field does not carry that attribute: these fields have a warning
        // but no limits.
        EXPECT_EQ(found->Attribute<LimitedAttribute>(), nullptr);
    }
    const auto* chapter =
        FieldDescriptions::StoryChapter().fields.at(0).Attribute<LimitedAttribute>();
    const auto* node = FieldDescriptions::StoryNode().fields.at(0).Attribute<LimitedAttribute>();
    // Both pointers must be set before the limits are read through them.
    ASSERT_TRUE(chapter && node);
    EXPECT_EQ(chapter->Max(), 999);
    EXPECT_EQ(node->Max(), 9999);
    EXPECT_EQ(node->Min(), 0);
}

TEST(FieldDescriptionsTest, WarningsAsTheEditorWouldShowThem) {
    pugi::xml_document doc;
    const auto fighter = Parse(doc,
                               "<character id='1'><animations mainIdle='x'/>"
                               "<regularMoveSet/><signatureMoves/></character>");
    // An element counts as assigned when it is present, even if empty like regularMoveSet here.
    // Three of the five are present, which leaves two warnings.
    EXPECT_EQ(FieldDescriptions::Warnings(FieldDescriptions::GameCharacter(), fighter),
              (Lines{"Punching combo is not assigned.", "Kicking combo is not assigned."}));

    struct Case {
        const char* xml;
        Lines warnings;
    };
    // Both limits are inclusive: 0 and 999 pass, while -1 and 1000 do not. A missing identifier
    // gives no warning, and text that is not a number gets its own message.
    const Case chapters[] = {
        {"<chapter identifier='0'/>", {}},
        {"<chapter identifier='999'/>", {}},
        {"<chapter/>", {}},
        {"<chapter identifier='1000'/>", {"identifier 1000 is outside 0 to 999."}},
        {"<chapter identifier='-1'/>", {"identifier -1 is outside 0 to 999."}},
        {"<chapter identifier='ten'/>", {"identifier \"ten\" is not a number."}},
    };
    for (const auto& c : chapters) {
        pugi::xml_document chapterDoc;
        EXPECT_EQ(FieldDescriptions::Warnings(FieldDescriptions::StoryChapter(),
                                              Parse(chapterDoc, c.xml)),
                  c.warnings)
            << c.xml;
    }
    pugi::xml_document nodeDoc;
    // 9999 would break the chapter limit of 999, so an empty result shows that nodes are checked
    // against their own.
    EXPECT_TRUE(FieldDescriptions::Warnings(FieldDescriptions::StoryNode(),
                                            Parse(nodeDoc, "<node identifier='9999'/>"))
                    .empty());
}

}  // namespace
