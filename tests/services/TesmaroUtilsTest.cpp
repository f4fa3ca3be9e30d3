/*
 * Checks the run-time record descriptor and the serialisation built on it. A RecordType describes
 * a C++ record type and makes default records of it; a Record holds one such value, shared between
 * its copies. SerializeObject turns a record into bytes, and DeserializeObject needs the matching
 * descriptor to read them back. A null record, an empty descriptor or a record of another type is
 * refused with invalid_argument, while bytes that do not fit the descriptor raise XmlRecordError.
 */
#include "services/TesmaroUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Log.h"
#include "services/identity/FooPlayerData.h"
#include "tests/services/storage/EveryKindRecord.h"
#include "tests/services/storage/RecordXmlTestSupport.h"

namespace TesmaroSystem {
namespace {

using namespace XmlTestSupport;

TEST(RecordTypeTest, DescribesItsRecordType) {
    RecordType foo = RecordType::Of<FooPlayerData>();
    EXPECT_TRUE(foo);
    EXPECT_TRUE(foo.Is<FooPlayerData>());
    EXPECT_FALSE(foo.Is<EveryKind::Record>());
    EXPECT_EQ(foo, RecordType::Of<FooPlayerData>());
    EXPECT_NE(foo, RecordType::Of<EveryKind::Record>());
    EXPECT_EQ(foo.Name(), "FooPlayerData");
    EXPECT_EQ(foo.FullName(), "TesmaroSystem.TesmaroIdentityTest+FooPlayerData");
    // The full name need not contain the C++ name: Owned answers UnlockedCharacter.
    EXPECT_EQ(RecordType::Of<EveryKind::Owned>().FullName(), "UnlockedCharacter");

    RecordType none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Name(), "");
    EXPECT_THROW(none.Make(), std::invalid_argument);
}

TEST(RecordTypeTest, MakesFreshRecords) {
    Record made = RecordType::Of<EveryKind::Record>().Make();
    ASSERT_TRUE(made);
    EXPECT_EQ(made.Type(), RecordType::Of<EveryKind::Record>());
    ASSERT_NE(made.As<EveryKind::Record>(), nullptr);
    EXPECT_EQ(*made.As<EveryKind::Record>(), EveryKind::Record{});
    EXPECT_EQ(made.As<FooPlayerData>(), nullptr);
}

TEST(RecordTypeTest, CopiesOfARecordShareIt) {
    Record a = Record::Of(FooPlayerData{1, 2, "x"});
    Record b = a;
    // The write goes through b and is read through a, so a caller that needs a value of its own
    // cannot get it by copying a Record.
    b.As<FooPlayerData>()->fieldC = "changed";
    EXPECT_EQ(a.As<FooPlayerData>()->fieldC, "changed");
    EXPECT_EQ(a.Share<FooPlayerData>().get(), b.As<FooPlayerData>());
    EXPECT_FALSE(Record());
}

TEST(TesmaroUtilsTest, SerializeThroughTheDescriptorMatchesTheTypedForm) {
    FooPlayerData foo{2.3f, 4.5f, "abc"};
    EXPECT_EQ(TesmaroUtils::SerializeObject(Record::Of(foo), RecordType::Of<FooPlayerData>()),
              TesmaroUtils::SerializeObject(foo));
}

TEST(TesmaroUtilsTest, SerializeRefusesNullAndForeignRecords) {
    RecordType foo = RecordType::Of<FooPlayerData>();
    EXPECT_THROW(TesmaroUtils::SerializeObject(Record(), foo), std::invalid_argument);
    EXPECT_THROW(TesmaroUtils::SerializeObject(Record::Of(EveryKind::Record{}), foo),
                 std::invalid_argument);
    EXPECT_THROW(TesmaroUtils::SerializeObject(Record::Of(FooPlayerData{}), RecordType()),
                 std::invalid_argument);
}

TEST(TesmaroUtilsTest, DeserializeLogsTheTypeAndReadsTheRecord) {
    Engine::LogCapture log;
    auto bytes = TesmaroUtils::SerializeObject(FooPlayerData{2.3f, 4.5f, ""});
    Record back = TesmaroUtils::DeserializeObject(bytes, RecordType::Of<FooPlayerData>());
    ASSERT_NE(back.As<FooPlayerData>(), nullptr);
    EXPECT_EQ(*back.As<FooPlayerData>(), (FooPlayerData{2.3f, 4.5f, ""}));
    // The logged text is the method name followed directly by the full type name, with no
    // separator.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "DeserializeObjectTesmaroSystem.TesmaroIdentityTest+FooPlayerData"));

    log.Clear();
    EXPECT_EQ(TesmaroUtils::DeserializeObject<FooPlayerData>(bytes).fieldA, 2.3f);
    // The typed form logs once as well, so it does not add a line of its own on top of the
    // descriptor form.
    EXPECT_EQ(log.Count("DeserializeObject"), 1);
}

TEST(TesmaroUtilsTest, DeserializeOfAnotherRecordTypeFails) {
    auto bytes = TesmaroUtils::SerializeObject(FooPlayerData{1, 2, "x"});
    EXPECT_THROW(TesmaroUtils::DeserializeObject(bytes, RecordType::Of<EveryKind::Record>()),
                 XmlRecordError);
    // No bytes at all fail like the XML of a foreign record, rather than giving a default record.
    EXPECT_THROW(TesmaroUtils::DeserializeObject(Bytes(""), RecordType::Of<FooPlayerData>()),
                 XmlRecordError);
}

}  // namespace
}  // namespace TesmaroSystem
