/*
 * Holds XmlPlainRecordReader, which takes only a narrow form of the XML, to what the pugixml-based
 * reading gives. ExpectReadAsPugixmlDoes checks first whether the plain reader takes a document,
 * then that ReadRecordXml ends in the same record or the same error as ReadThroughPugixml, with
 * Outcome turning both into text. A refusal by the plain reader is thus no error by itself, and
 * the two tables fix which forms it takes. The last test checks limit values directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "services/storage/RecordXml.h"
#include "tests/services/storage/EveryKindRecord.h"
#include "tests/services/storage/RecordXmlTestSupport.h"

namespace TesmaroSystem {
namespace {

using namespace XmlTestSupport;

// What a reading gives: the record in written form, or the error with its element.
std::string Outcome(const std::function<EveryKind::Record()>& read) {
    // Comparing written text instead of records lets a NaN match, which == on floats would not,
    // and it also shows a lost minus sign of zero. Errors count with both element and message, so
    // the two readings must agree on the wording.
    try {
        return "record " + Text(WriteRecordXml(read()));
    } catch (const XmlRecordError& e) {
        return "error [" + e.Element() + "] " + e.what();
    }
}

// Whether the plain reader reads the document, and that the reading gives what pugixml's does.
void ExpectReadAsPugixmlDoes(const std::string& doc, bool plain) {
    // Only the reader's yes or no is used here, not the values it puts in this record.
    EveryKind::Record record;
    EXPECT_EQ(XmlPlainRecordReader::Read(Bytes(doc), record), plain);
    EXPECT_EQ(Outcome([&] { return ReadRecordXml<EveryKind::Record>(Bytes(doc)); }),
              Outcome([&] { return ReadThroughPugixml<EveryKind::Record>(Bytes(doc)); }));
}

std::string With(std::string_view body) {
    return Document("EveryKind", body);
}

// Fields stand in the record's own order, since the plain reader leaves other orders to pugixml.
// The body has each shape once: single values, a list of numbers, a list of records and a nested
// record. &#xD; is a carriage return, which must be written as a reference because XML reading
// turns a raw one into a line feed.
const std::string kBody =
    "  <language>es</language>\n"
    "  <musicOn>true</musicOn>\n"
    "  <dragonSouls>-120</dragonSouls>\n"
    "  <timestampLast>946684800000</timestampLast>\n"
    "  <ratio>2.3</ratio>\n"
    "  <plain>a &lt;b&gt; &amp; \"c\" &#xD;</plain>\n"
    "  <rewards>\n"
    "    <int>-1</int>\n"
    "    <int>25</int>\n"
    "  </rewards>\n"
    "  <unlockedCharacters>\n"
    "    <UnlockedCharacter>\n"
    "      <id>3</id>\n"
    "      <name>Kira</name>\n"
    "    </UnlockedCharacter>\n"
    "  </unlockedCharacters>\n"
    "  <sound>\n"
    "    <volume>0.5</volume>\n"
    "  </sound>\n";

TEST(RecordXmlPlainTest, ReadsTheWritersFormAsPugixmlDoes) {
    // Each of these must be taken by the plain reader itself. Among the finer points: a '>' inside
    // quotes does not end the tag, references are resolved before a number is read ("&#49;2" is
    // 12), and white space around a number is dropped (" 0007 " is 7) but is kept in a string.
    const struct {
        const char* name;
        std::string doc;
    } cases[] = {
        {"as written", With(kBody)},
        {"no mark, no declaration", "<EveryKind>" + kBody + "</EveryKind>"},
        {"declaration forms",
         "<?xml version='1.0' encoding='UTF-8' standalone=\"yes\" ?><EveryKind />"},
        {"ASCII declared", "<?xml version=\"1.0\" encoding=\"us-ascii\"?><EveryKind/>"},
        {"no encoding declared", "<?xml version=\"1.0\"?>\n\n<EveryKind/>\n"},
        {"'>' in an attribute", "<EveryKind a=\">\" b='\"'/>"},
        {"empty default namespace", "<EveryKind xmlns=\"\"><musicOn>1</musicOn></EveryKind>"},
        {"int limits", With("<dragonSouls>2147483647</dragonSouls><rewards><int>-2147483648"
                            "</int><int>+7</int><int> 0007 </int><int>-0</int></rewards>")},
        {"long limits", With("<timestampLast>-9223372036854775808</timestampLast><stamps><long>"
                             "9223372036854775807</long></stamps>")},
        {"references in values",
         With("<language>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;</language><dragonSouls>&#49;2"
              "</dragonSouls>")},
        {"fields left out", With("<ratio>-1.5E-3</ratio><sound><on>false</on></sound>")},
        {"empty values", With("<language/><plain></plain><rewards/><unlockedCharacters>"
                              "<UnlockedCharacter/></unlockedCharacters><sound />")},
        {"white space as a value", With("<language> \t\n </language>")},
        {"white space in tags", With("<dragonSouls >5</dragonSouls\n><sound\t/>")},
        {"white space inside a record", With("<sound>\n\t </sound>")},
        {"text beyond ASCII", With("<language>\xC3\xB1u \xE2\x82\xAC</language>")},
        {"floats", With("<ratio>INF</ratio><ratios><float>NaN</float><float>-0</float>"
                        "<float>.5</float></ratios>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReadAsPugixmlDoes(c.doc, true);
    }
}

TEST(RecordXmlPlainTest, LeavesEveryOtherFormToPugixml) {
    // Each of these must be refused by the plain reader and still end exactly as with pugixml. The
    // number faults sit one past the limits, 2147483648 against a largest int of 2147483647. The
    // NUL is added as a char, because a literal would end there.
    const struct {
        const char* name;
        std::string doc;
    } cases[] = {
        {"out of order", With("<musicOn>1</musicOn><language>x</language>")},
        {"unknown element", With("<extra><dragonSouls>1</dragonSouls></extra><ratio>1</ratio>")},
        {"repeated element", With("<dragonSouls>7</dragonSouls><dragonSouls>8</dragonSouls>")},
        {"unknown item", With("<rewards><int>1</int><long>5</long><int>2</int></rewards>")},
        {"comment", With("<!-- note --><dragonSouls>1</dragonSouls>")},
        {"comment in a value", With("<dragonSouls>1<!-- x -->2</dragonSouls>")},
        {"CDATA", With("<plain><![CDATA[<&>]]></plain>")},
        {"instruction", With("<?pi x?><dragonSouls>1</dragonSouls>")},
        {"carriage returns", "<EveryKind>\r\n<language>a\rb</language>\r\n</EveryKind>"},
        {"attribute on a field", With("<dragonSouls a=\"1\">5</dragonSouls>")},
        {"text between fields", With("<sound>x<on>true</on></sound>")},
        {"space before the declaration", " <?xml version=\"1.0\"?><EveryKind/>"},
        {"upper-case declaration", "<?XML version=\"1.0\"?><EveryKind/>"},
        {"two marks", kBom + kBom + "<EveryKind/>"},
        {"repeated attribute", "<EveryKind a=\"1\" a=\"2\"/>"},
        {"name beyond ASCII", With("<\xC3\xB1>1</\xC3\xB1>")},
        // Faults, whose messages come from pugixml's reading.
        {"int too large", With("<dragonSouls>2147483648</dragonSouls>")},
        {"int too small", With("<rewards><int>-2147483649</int></rewards>")},
        {"long too large", With("<timestampLast>9223372036854775808</timestampLast>")},
        {"two signs", With("<dragonSouls>+-1</dragonSouls>")},
        {"space inside a number", With("<dragonSouls>1 2</dragonSouls>")},
        {"empty int", With("<dragonSouls />")},
        {"undeclared entity", With("<language>a &foo; b</language>")},
        {"bare ampersand", With("<language>a & b</language>")},
        {"character XML cannot carry", With("<language>&#1;</language>")},
        {"control character", With("<language>a\x01</language>")},
        {"NUL", std::string("<EveryKind><language>a") + '\0' + "b</language></EveryKind>"},
        {"element in a value", With("<plain>x<b>y</b></plain>")},
        {"bad UTF-8", With("<language>\xC3</language>")},
        {"other record", Document("FooPlayerData", "")},
        {"default namespace", "<EveryKind xmlns=\"urn:other\" />"},
        {"other encoding", "<?xml version=\"1.0\" encoding=\"utf-16\"?><EveryKind />"},
        {"document type", "<!DOCTYPE EveryKind><EveryKind />"},
        {"two roots", "<EveryKind /><EveryKind />"},
        {"text after the root", "<EveryKind />junk"},
        {"mismatched end tag", With("<sound><on>true</onn></sound>")},
        {"end tag of another", "<EveryKind><sound></EveryKind></sound>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReadAsPugixmlDoes(c.doc, false);
    }
}

TEST(RecordXmlPlainTest, EveryCutOfADocumentReadsAsPugixmlDoes) {
    const std::string doc = With(kBody);
    // The sizes run from nothing to one byte short of the whole, so the last cut loses only the
    // final '>' of the root's end tag. This holds because Document adds nothing after that tag:
    // with a line feed there, the last cut would be a complete document and be taken.
    for (size_t size = 0; size < doc.size(); ++size) {
        SCOPED_TRACE(size);
        ExpectReadAsPugixmlDoes(doc.substr(0, size), false);
    }
}

TEST(RecordXmlPlainTest, ValuesAtTheLimitsReadExactly) {
    EveryKind::Record r;
    // The values are checked against constants, since a mistake shared by both readings would pass
    // the comparisons above. The smallest int is the awkward one: its digits, 2147483648, do not
    // fit a positive int32.
    ASSERT_TRUE(XmlPlainRecordReader::Read(
        Bytes(With("<dragonSouls>-2147483648</dragonSouls><timestampLast>+9223372036854775807"
                   "</timestampLast><rewards><int>2147483647</int><int> -0 </int></rewards>")),
        r));
    EXPECT_EQ(r.dragonSouls, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.timestampLast, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(r.rewards, (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::max(), 0}));
}

}  // namespace
}  // namespace TesmaroSystem
