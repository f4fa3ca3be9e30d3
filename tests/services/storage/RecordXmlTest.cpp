/*
 * Fixes the XML form of stored records from both sides: the exact bytes written, the documents
 * accepted on reading, and the errors for the rest. FullRecord and kFullBody are one record as an
 * object and as text, and they have to change together. Read and With keep the reading tests down
 * to the elements they are about, and what With is not given keeps the constructor's value.
 * Failures are checked through XmlRecordError, whose Element gives the path of the field at fault.
 */
#include "services/storage/RecordXml.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "services/identity/FooPlayerData.h"
#include "tests/services/storage/EveryKindRecord.h"
#include "tests/services/storage/RecordXmlTestSupport.h"

namespace TesmaroSystem {
namespace {

using namespace XmlTestSupport;

// Sets values whose written form has something to show: a negative number, characters to escape,
// the smallest long, a float that is not exact in binary. ratios stays empty and spareSound unset,
// so the text has an empty element for the one and nothing for the other.
EveryKind::Record FullRecord() {
    EveryKind::Record r;
    r.language = "es";
    r.musicOn = true;
    r.dragonSouls = -120;
    r.timestampLast = 946684800000;
    r.ratio = 2.3f;
    r.plain = R"(a <b> & "c")";
    r.rewards = std::vector<std::int32_t>{-1, 25};
    r.achievements = std::vector<bool>{true, false};
    r.unlockedCharacters = std::vector<EveryKind::Owned>{{3, 2, "Kira"}, {7, 0, std::nullopt}};
    r.stamps = {std::numeric_limits<std::int64_t>::min()};
    r.sound = {false, 0.5f};
    return r;
}

// Items are named after their type: int, boolean, long, or the record's own name. In text '<', '>'
// and '&' are escaped but quotes are not.
const std::string kFullBody =
    "  <language>es</language>\n"
    "  <musicOn>true</musicOn>\n"
    "  <dragonSouls>-120</dragonSouls>\n"
    "  <timestampLast>946684800000</timestampLast>\n"
    "  <ratio>2.3</ratio>\n"
    "  <plain>a &lt;b&gt; &amp; \"c\"</plain>\n"
    "  <rewards>\n"
    "    <int>-1</int>\n"
    "    <int>25</int>\n"
    "  </rewards>\n"
    "  <achievements>\n"
    "    <boolean>true</boolean>\n"
    "    <boolean>false</boolean>\n"
    "  </achievements>\n"
    "  <unlockedCharacters>\n"
    "    <UnlockedCharacter>\n"
    "      <id>3</id>\n"
    "      <level>2</level>\n"
    "      <name>Kira</name>\n"
    "    </UnlockedCharacter>\n"
    "    <UnlockedCharacter>\n"
    "      <id>7</id>\n"
    "      <level>0</level>\n"
    "    </UnlockedCharacter>\n"
    "  </unlockedCharacters>\n"
    "  <stamps>\n"
    "    <long>-9223372036854775808</long>\n"
    "  </stamps>\n"
    "  <ratios />\n"
    "  <sound>\n"
    "    <on>false</on>\n"
    "    <volume>0.5</volume>\n"
    "  </sound>\n";

EveryKind::Record Read(std::string_view doc) {
    return ReadRecordXml<EveryKind::Record>(Bytes(doc));
}

// A document of the test record holding only the given children.
std::string With(std::string_view body) {
    return Document("EveryKind", body);
}

TEST(RecordXmlTest, WritesTheGoldenDocumentByteForByte) {
    EXPECT_EQ(Text(WriteRecordXml(FullRecord())), Document("EveryKind", kFullBody));
}

TEST(RecordXmlTest, FreshRecordLeavesOutNullsAndSelfClosesEmptyValues) {
    // The constructor's defaults show here, such as 50 for dragonSouls and three false
    // achievements. language, rewards, unlockedCharacters and spareSound start out null and leave
    // no element, whereas plain, stamps and ratios are empty but present.
    EXPECT_EQ(Text(WriteRecordXml(EveryKind::Record{})),
              Document("EveryKind",
                       "  <musicOn>false</musicOn>\n"
                       "  <dragonSouls>50</dragonSouls>\n"
                       "  <timestampLast>0</timestampLast>\n"
                       "  <ratio>0</ratio>\n"
                       "  <plain />\n"
                       "  <achievements>\n"
                       "    <boolean>false</boolean>\n"
                       "    <boolean>false</boolean>\n"
                       "    <boolean>false</boolean>\n"
                       "  </achievements>\n"
                       "  <stamps />\n"
                       "  <ratios />\n"
                       "  <sound>\n"
                       "    <on>true</on>\n"
                       "    <volume>1</volume>\n"
                       "  </sound>\n"));
}

TEST(RecordXmlTest, FooPlayerDataForm) {
    EXPECT_EQ(Text(WriteRecordXml(FooPlayerData{2.3f, 4.5f, "hola"})),
              Document("FooPlayerData",
                       "  <fieldA>2.3</fieldA>\n"
                       "  <fieldB>4.5</fieldB>\n"
                       "  <fieldC>hola</fieldC>\n"));
    EXPECT_EQ(Text(WriteRecordXml(FooPlayerData{2.3f, 4.5f, ""})),
              Document("FooPlayerData",
                       "  <fieldA>2.3</fieldA>\n"
                       "  <fieldB>4.5</fieldB>\n"
                       "  <fieldC />\n"));
    EXPECT_EQ(Text(WriteRecordXml(FooPlayerData{2.3f, 4.5f, std::nullopt})),
              Document("FooPlayerData",
                       "  <fieldA>2.3</fieldA>\n"
                       "  <fieldB>4.5</fieldB>\n"));
}

TEST(RecordXmlTest, WriteReadWriteIsByteIdentical) {
    EveryKind::Record tricky = FullRecord();
    tricky.language = "";
    // Holds what a writer or reader could easily change: outer spaces, carriage returns with and
    // without a line feed, "]]>", characters of up to four bytes, and a literal "&amp;", which has
    // to be escaped again and come back as five characters.
    tricky.plain = "  line\r\nnext\rlast\n\x7F\t]]> ñ € \xF0\x9F\x98\x80 &amp; ";
    // -0 equals 0 under ==, so only the comparison of the two written texts can notice a lost
    // sign.
    tricky.ratio = -0.0f;
    tricky.rewards = std::vector<std::int32_t>{};
    // Must come back empty and not as the constructor's three values.
    tricky.achievements = std::vector<bool>{};
    tricky.unlockedCharacters = std::vector<EveryKind::Owned>{{1, 8, ""}, {2, -1, "  "}};
    tricky.stamps = {0, std::numeric_limits<std::int64_t>::max()};
    // Infinity, the smallest float above zero and the largest finite one. NaN cannot stand here,
    // because the record would not equal itself.
    tricky.ratios = {std::numeric_limits<float>::infinity(), 1e-45f, 3.4028235e38f};
    tricky.spareSound = EveryKind::Sound{true, 0.25f};

    for (const EveryKind::Record& record : {FullRecord(), EveryKind::Record{}, tricky}) {
        std::vector<std::uint8_t> first = WriteRecordXml(record);
        EveryKind::Record back = ReadRecordXml<EveryKind::Record>(first);
        EXPECT_EQ(back, record);
        EXPECT_EQ(Text(WriteRecordXml(back)), Text(first));
    }
}

TEST(RecordXmlTest, ReadsTheDocumentInItsAcceptedForms) {
    const std::string golden = Document("EveryKind", kFullBody);
    std::string swapped = golden;
    const std::string xsi = R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")";
    const std::string xsd = R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema")";
    // If Document stopped writing the two namespaces in this order, find would give npos and
    // replace would throw, so the case cannot quietly test an unchanged document.
    swapped.replace(swapped.find(xsi + " " + xsd), xsi.size() + 1 + xsd.size(), xsd + " " + xsi);
    std::string crlf;
    // No value in the body holds a line feed, so this changes only the white space between
    // elements.
    for (char c : golden)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    // The one-line form departs from the written one in many ways at once: 1 and 0 for booleans,
    // +25, 2.30 and .5, spaces around an int, a bare '>', and level before id or volume before on.
    // All forms must give the very same record.
    const struct {
        const char* name;
        std::string doc;
    } forms[] = {
        {"golden", golden},
        {"no byte-order mark", golden.substr(kBom.size())},
        {"namespaces swapped", swapped},
        {"CRLF line ends", crlf},
        {"no declaration", "<EveryKind>" + kFullBody + "</EveryKind>"},
        {"one line",
         "<?xml version='1.0' encoding='UTF-8'?><EveryKind><language>es</language>"
         "<musicOn>1</musicOn><dragonSouls> -120 </dragonSouls>"
         "<timestampLast>946684800000</timestampLast><ratio>2.30</ratio>"
         "<plain>a &lt;b> &amp; &quot;c&quot;</plain><rewards><int>-1</int><int>+25"
         "</int></rewards><achievements><boolean>true</boolean><boolean>0</boolean>"
         "</achievements><unlockedCharacters><UnlockedCharacter><id>3</id><level>2"
         "</level><name>Kira</name></UnlockedCharacter><UnlockedCharacter><level>0"
         "</level><id>7</id></UnlockedCharacter></unlockedCharacters><stamps><long>"
         "-9223372036854775808</long></stamps><ratios></ratios><sound><volume>.5"
         "</volume><on>false</on></sound></EveryKind>"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(Read(form.doc), FullRecord());
    }
}

TEST(RecordXmlTest, AbsentElementsKeepTheConstructorsValues) {
    EveryKind::Record r = Read(With("  <language>en</language>\n"));
    EveryKind::Record expected;
    expected.language = "en";
    EXPECT_EQ(r, expected);
    // Spelled out because expected comes from the same constructor: a changed default would alter
    // both sides alike and go unnoticed above.
    EXPECT_EQ(r.dragonSouls, 50);
    EXPECT_EQ(r.achievements, std::vector<bool>(3, false));
}

TEST(RecordXmlTest, NullAndEmptyStayApart) {
    // A missing element leaves null, an element without content gives an empty value, and white
    // space in a string is content. The same split holds for lists and for an optional record,
    // which gets its constructor's values when its element is empty.
    EXPECT_EQ(Read(With("")).language, std::nullopt);
    EXPECT_EQ(Read(With("<language />")).language, "");
    EXPECT_EQ(Read(With("<language></language>")).language, "");
    EXPECT_EQ(Read(With("<language>  </language>")).language, "  ");
    EXPECT_EQ(Read(With("")).rewards, std::nullopt);
    EXPECT_EQ(Read(With("<rewards />")).rewards, std::vector<std::int32_t>{});
    EXPECT_EQ(Read(With("<achievements />")).achievements, std::vector<bool>{});
    EXPECT_EQ(Read(With("")).unlockedCharacters, std::nullopt);
    EXPECT_EQ(Read(With("<unlockedCharacters />")).unlockedCharacters,
              std::vector<EveryKind::Owned>{});
    EXPECT_EQ(Read(With("<spareSound />")).spareSound, EveryKind::Sound{});

    auto items = Read(With("<unlockedCharacters><UnlockedCharacter><name /></UnlockedCharacter>"
                           "<UnlockedCharacter /></unlockedCharacters>"))
                     .unlockedCharacters;
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].name, "");
    EXPECT_EQ((*items)[1].name, std::nullopt);
}

TEST(RecordXmlTest, ReaderToleratesWhatItDoesNotKnow) {
    // Unknown elements, comments and instructions are skipped; the first of a name counts.
    EveryKind::Record r =
        Read(With("<!-- note --><extra><dragonSouls>1</dragonSouls></extra>"
                  "<?pi x?><dragonSouls>7</dragonSouls>"
                  "<dragonSouls>8</dragonSouls>"
                  "<rewards><int>1</int><long>5</long><int>2</int></rewards>"
                  "<plain>a<![CDATA[<&>]]>b&#x41;</plain>"));
    // The 1 inside extra does not count, because an unknown element is skipped with all it holds,
    // and of the two that remain the first, 7, wins.
    EXPECT_EQ(r.dragonSouls, 7);
    EXPECT_EQ(r.rewards, (std::vector<std::int32_t>{1, 2}));
    // Text, CDATA and the reference (&#x41; is 'A') join into one value.
    EXPECT_EQ(r.plain, "a<&>bA");
}

TEST(RecordXmlTest, BadValuesNameTheirElement) {
    // Positions in a path count from 1, so int[2] is the second item, and they are given only for
    // list items. A number out of range is an error like any other and is not cut to the limit.
    const struct {
        const char* body;
        const char* element;
        const char* problem;
    } cases[] = {
        {"<dragonSouls>abc</dragonSouls>", "EveryKind/dragonSouls", "\"abc\" is not a valid int"},
        {"<dragonSouls></dragonSouls>", "EveryKind/dragonSouls", "\"\" is not a valid int"},
        {"<dragonSouls>99999999999</dragonSouls>", "EveryKind/dragonSouls", "not a valid int"},
        {"<timestampLast>1.5</timestampLast>", "EveryKind/timestampLast", "not a valid long"},
        {"<ratio>1,5</ratio>", "EveryKind/ratio", "not a valid float"},
        {"<musicOn>yes</musicOn>", "EveryKind/musicOn", "not a valid boolean"},
        {"<rewards><int>1</int><int>x</int></rewards>", "EveryKind/rewards/int[2]", "int"},
        {"<unlockedCharacters><UnlockedCharacter /><UnlockedCharacter><level>z</level>"
         "</UnlockedCharacter></unlockedCharacters>",
         "EveryKind/unlockedCharacters/UnlockedCharacter[2]/level", "not a valid int"},
        {"<sound><volume>-</volume></sound>", "EveryKind/sound/volume", "not a valid float"},
        {"<language>a &foo; b</language>", "EveryKind/language", "&foo;"},
        {"<language>&#0;</language>", "EveryKind/language", "character reference"},
        {"<plain>x<b>y</b></plain>", "EveryKind/plain", "<b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            Read(With(c.body));
            ADD_FAILURE() << "read succeeded";
        } catch (const XmlRecordError& e) {
            EXPECT_EQ(e.Element(), c.element);
            EXPECT_NE(std::string(e.what()).find(c.element), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(RecordXmlTest, RefusesDocumentsThatAreNotTheRecord) {
    // The problem text is a fragment of the message, enough to tell which check refused the
    // document. With a document type the refusal must name just that, whatever entities it
    // declares or uses.
    const struct {
        const char* name;
        std::string doc;
        const char* problem;
    } cases[] = {
        {"internal entity",
         "<?xml version=\"1.0\"?><!DOCTYPE EveryKind [<!ENTITY e \"zz\">]>"
         "<EveryKind><language>&e;</language></EveryKind>",
         "document type"},
        {"external entity", "<!DOCTYPE EveryKind SYSTEM \"file:///etc/passwd\"><EveryKind />",
         "document type"},
        {"undeclared entity", "<EveryKind><plain>&xxe;</plain></EveryKind>", "&xxe;"},
        {"other record", Document("FooPlayerData", ""), "<FooPlayerData>, not <EveryKind>"},
        {"default namespace", "<EveryKind xmlns=\"urn:other\" />", "namespace"},
        {"two roots", "<EveryKind /><EveryKind />", "more than one root"},
        {"text after the root", "<EveryKind />junk", "outside its root"},
        {"declaration later", "<EveryKind /><?xml version=\"1.0\"?>", "declaration"},
        {"other encoding", "<?xml version=\"1.0\" encoding=\"utf-16\"?><EveryKind />", "encoding"},
        {"not closed", kBom + kDeclaration + "\n<EveryKind>\n  <plain>x</plain>", "well-formed"},
        {"empty", "", "no root"},
        {"only a mark", kBom, "no root"},
        {"not XML", "dragonSouls=50", "outside its root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read(c.doc);
            ADD_FAILURE() << "read succeeded";
        } catch (const XmlRecordError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

// Whether every character of the document is one XML 1.0 allows, raw or as a character
// reference, as a standard reader checks it.
::testing::AssertionResult IsXml10Text(const std::string& doc) {
    const auto allowed = [](std::uint32_t cp) {
        return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
               (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    };
    for (size_t i = 0; i < doc.size();) {
        const auto lead = static_cast<unsigned char>(doc[i]);
        // Takes the sequence length from the lead byte and then its payload bits. For E2 82 AC n
        // is 3, the mask 0xFF >> 4 is 0x0F and keeps 2, and the loop makes 0x82 and then 0x20AC,
        // the euro sign. It relies on valid UTF-8: only the code points are checked, not the
        // encoding.
        const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        std::uint32_t cp = n == 1 ? lead : lead & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(doc.at(i + k)) & 0x3F);
        if (!allowed(cp))
            return ::testing::AssertionFailure() << "U+" << std::hex << cp << " at byte " << i;
        i += n;
    }
    // A second pass for references, which to the first one are only ASCII characters. In "&#xD;"
    // the digits start after three characters and are read in base 16 up to the ';', giving 13,
    // which is allowed. A literal "&#" in a value is written with its ampersand escaped and so is
    // not found.
    for (size_t at = doc.find("&#"); at != std::string::npos; at = doc.find("&#", at + 1)) {
        const bool hex = doc[at + 2] == 'x';
        const std::uint32_t cp = static_cast<std::uint32_t>(
            std::stoul(doc.substr(at + (hex ? 3 : 2)), nullptr, hex ? 16 : 10));
        if (!allowed(cp))
            return ::testing::AssertionFailure() << "&#" << std::hex << cp << "; at byte " << at;
    }
    return ::testing::AssertionSuccess();
}

TEST(RecordXmlTest, TextThatXml10CannotCarryIsRefusedNamingItsField) {
    const struct {
        const char* name;
        // A std::string and not a char pointer, so that a NUL can be inside; the length of 3 below
        // keeps it.
        std::string text;
        const char* problem;
    } cases[] = {
        {"NUL", std::string("a\0b", 3), "holds a NUL character (U+0000)"},
        {"U+0001", "a\x01", "holds the character U+0001"},
        {"U+0008", "\x08", "holds the character U+0008"},
        {"U+000B", "\x0B", "holds the character U+000B"},
        {"U+000C", "\x0C", "holds the character U+000C"},
        {"U+001F", "\x1F", "holds the character U+001F"},
        {"U+FFFE", "\xEF\xBF\xBE", "holds the character U+FFFE"},
        {"U+FFFF", "x\xEF\xBF\xBF", "holds the character U+FFFF"},
        {"surrogate", "\xED\xA0\x80", "is not valid UTF-8 (at byte 0)"},
        {"stray byte", "ab\xFF", "is not valid UTF-8 (at byte 2)"},
        {"overlong", "\xC0\x80", "is not valid UTF-8 (at byte 0)"},
        {"cut short", "\xE2\x82", "is not valid UTF-8 (at byte 0)"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "is not valid UTF-8 (at byte 0)"},
    };
    // The byte position in a UTF-8 message is that of the faulty sequence's first byte: for the
    // stray byte after "ab" it is 2, for the sequence cut short it is 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EveryKind::Record r;
        r.unlockedCharacters = std::vector<EveryKind::Owned>{{1, 1, c.text}};
        try {
            WriteRecordXml(r);
            ADD_FAILURE() << "write succeeded";
        } catch (const XmlRecordError& e) {
            EXPECT_EQ(e.Element(), "EveryKind/unlockedCharacters/UnlockedCharacter[1]/name");
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        // The same text put raw into a document has to be refused on reading as well; only the
        // type of the error is fixed here, not its wording.
        EXPECT_THROW(
            ReadRecordXml<EveryKind::Record>(Bytes(With("  <plain>" + c.text + "</plain>\n"))),
            XmlRecordError);
    }
}

TEST(RecordXmlTest, EveryCharacterXml10CarriesIsWrittenReadableAndReadBack) {
    EveryKind::Record r;
    // Besides tab, line feed and carriage return these are the edges of the allowed ranges:
    // U+D7FF, U+E000, U+FFFD, U+10000 and U+10FFFF, each next to a value that is refused. U+007F
    // and U+0085 are control characters that XML 1.0 allows all the same.
    r.plain =
        "\t\n\r \x7F \xC2\x85 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBD \xF0\x90\x80\x80 "
        "\xF4\x8F\xBF\xBF";
    const std::vector<std::uint8_t> bytes = WriteRecordXml(r);
    EXPECT_TRUE(IsXml10Text(Text(bytes)));
    EXPECT_EQ(ReadRecordXml<EveryKind::Record>(bytes).plain, r.plain);
}

TEST(RecordXmlTest, ReferencesToCharactersXml10CannotCarryAreRefused) {
    // A reference does not make a forbidden character acceptable, in hexadecimal or decimal (31 is
    // U+001F), and neither does CDATA.
    for (const char* body :
         {"  <plain>a&#x1;b</plain>\n", "  <plain>&#31;</plain>\n", "  <plain>&#xFFFE;</plain>\n",
          "  <plain><![CDATA[\x02]]></plain>\n"}) {
        SCOPED_TRACE(body);
        try {
            Read(With(body));
            ADD_FAILURE() << "read succeeded";
        } catch (const XmlRecordError& e) {
            EXPECT_EQ(e.Element(), "EveryKind/plain");
        }
    }
}

TEST(RecordXmlTest, TextWithNulCannotBeWritten) {
    EveryKind::Record r;
    r.unlockedCharacters = std::vector<EveryKind::Owned>{{1, 1, std::string("a\0b", 3)}};
    try {
        WriteRecordXml(r);
        ADD_FAILURE() << "write succeeded";
    } catch (const XmlRecordError& e) {
        EXPECT_EQ(e.Element(), "EveryKind/unlockedCharacters/UnlockedCharacter[1]/name");
    }
}

}  // namespace
}  // namespace TesmaroSystem
