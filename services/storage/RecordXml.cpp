#include "services/storage/RecordXml.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace TesmaroSystem {
namespace {

constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};

// Long or binary values are cut short in messages.
std::string Quoted(std::string_view text) {
    constexpr size_t kMax = 40;
    std::string out = "\"";
    for (char c : text.substr(0, kMax)) {
        if (static_cast<unsigned char>(c) < 0x20)
            out += fmt::format("\\x{:02X}", static_cast<unsigned>(c));
        else
            out += c;
    }
    if (text.size() > kMax)
        out += "...";
    return out + "\"";
}

// Element names from a document, cut short for messages.
std::string NameOf(pugi::xml_node node) {
    std::string quoted = Quoted(node.name());
    return quoted.substr(1, quoted.size() - 2);
}

bool IsBlank(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

// --- plain reader ---

// Character classes as pugixml has them for ASCII. Bytes from 0x80 on, which pugixml takes into
// names, are in none, so the plain reader gives up on them there. A carriage return is white
// space to pugixml but becomes a line feed, which a reading in place cannot do: it is in none.
enum : std::uint8_t { kSpace = 1, kNameStart = 2, kName = 4, kTextEnd = 8, kAmpersand = 16 };

constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> c{};
    // Character data ends at '<', and at the control characters left to pugixml.
    for (int ch = 0; ch < 0x20; ++ch)
        c[static_cast<size_t>(ch)] = kTextEnd;
    c['<'] = kTextEnd;
    c['&'] = kAmpersand;
    c[' '] = c['\t'] = c['\n'] = kSpace;
    for (int ch = 'a'; ch <= 'z'; ++ch)
        c[static_cast<size_t>(ch)] = c[static_cast<size_t>(ch - 'a' + 'A')] = kNameStart | kName;
    c['_'] = c[':'] = kNameStart | kName;
    for (int ch = '0'; ch <= '9'; ++ch)
        c[static_cast<size_t>(ch)] = kName;
    c['-'] = c['.'] = kName;
    return c;
}
constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

std::uint8_t ClassOf(char c) {
    return kClasses[static_cast<unsigned char>(c)];
}

// Names are short: a loop beats a call to memcmp.
// Bytes as words, in the machine's order; SWAR below reads the first byte as the lowest.
template <class W>
W Load(const char* p) {
    W w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether b.size() bytes at a are b's. Names are short: overlapping words at both ends compare
// them without a loop or a call (a has at least b.size() bytes).
bool SameBytes(const char* a, std::string_view b) {
    const size_t n = b.size();
    const char* c = b.data();
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (Load<std::uint64_t>(a + i) != Load<std::uint64_t>(c + i))
                return false;
        return Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(c + n - 8);
    }
    if (n >= 4)
        return Load<std::uint32_t>(a) == Load<std::uint32_t>(c) &&
               Load<std::uint32_t>(a + n - 4) == Load<std::uint32_t>(c + n - 4);
    if (n >= 2)
        return Load<std::uint16_t>(a) == Load<std::uint16_t>(c) &&
               Load<std::uint16_t>(a + n - 2) == Load<std::uint16_t>(c + n - 2);
    return n == 0 || a[0] == c[0];
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

// The high bit of every byte of w that is not `c`, exactly (no carries between bytes).
std::uint64_t BytesOtherThan(std::uint64_t w, char c) {
    const std::uint64_t x = w ^ (kOnes * static_cast<unsigned char>(c));
    return (((x & ~kHigh) + ~kHigh) | x) & kHigh;
}

// The index of the first byte whose high bit is set in mask (mask not 0), in memory order.
size_t FirstByte(std::uint64_t mask) {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<size_t>(std::countr_zero(mask)) / 8;
    else
        return static_cast<size_t>(std::countl_zero(mask)) / 8;
}

// The declaration's and the root's attributes, read as pugixml reads them, or refused.
class AttributeScanner {
public:
    AttributeScanner(const char* p, const char* end) : p_(p), end_(end) {}
    const char* Here() const { return p_; }

    enum class Tag { Fault, Open, Closed };

    // The attributes up to the tag's end ("?>" for the declaration). The first value of the
    // attribute named `wanted` goes to `value`. Names may not repeat; values hold no reference,
    // no '<', no control character but tab and line feed, and in the declaration no '?' or '>',
    // which pugixml looks for to find its end.
    Tag Attributes(bool declaration, std::string_view wanted, std::string_view& value,
                   bool& found) {
        size_t count = 0;
        for (;;) {
            if (p_ == end_)
                return Tag::Fault;
            if (declaration) {
                if (Take("?>"))
                    return Tag::Closed;
            } else if (*p_ == '>') {
                ++p_;
                return Tag::Open;
            } else if (*p_ == '/') {
                return Take("/>") ? Tag::Closed : Tag::Fault;
            }
            if ((ClassOf(*p_) & kSpace) == 0)
                return Tag::Fault;
            SkipSpace();
            if (p_ == end_)
                return Tag::Fault;
            if (*p_ == '>' || *p_ == '/' || *p_ == '?')
                continue;
            std::string_view name;
            if (!Name(name))
                return Tag::Fault;
            // More than a few attributes are left to pugixml too.
            const auto seen = names_.begin() + static_cast<std::ptrdiff_t>(count);
            if (count == names_.size() || std::find(names_.begin(), seen, name) != seen)
                return Tag::Fault;
            names_[count++] = name;
            SkipSpace();
            if (!Take("="))
                return Tag::Fault;
            SkipSpace();
            if (p_ == end_ || (*p_ != '"' && *p_ != '\''))
                return Tag::Fault;
            const char quote = *p_++;
            const char* start = p_;
            for (; p_ != end_ && *p_ != quote; ++p_) {
                const char c = *p_;
                if (c == '<' || c == '&' || (declaration && (c == '?' || c == '>')) ||
                    (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n'))
                    return Tag::Fault;
            }
            if (p_ == end_)
                return Tag::Fault;
            if (name == wanted && !found) {
                value = std::string_view(start, static_cast<size_t>(p_ - start));
                found = true;
            }
            ++p_;
        }
    }

private:
    bool Take(std::string_view s) {
        if (static_cast<size_t>(end_ - p_) < s.size() || !SameBytes(p_, s))
            return false;
        p_ += s.size();
        return true;
    }
    void SkipSpace() {
        while (p_ != end_ && (ClassOf(*p_) & kSpace) != 0)
            ++p_;
    }
    bool Name(std::string_view& name) {
        if (p_ == end_ || (ClassOf(*p_) & kNameStart) == 0)
            return false;
        const char* start = p_++;
        while (p_ != end_ && (ClassOf(*p_) & kName) != 0)
            ++p_;
        if (p_ != end_ && static_cast<unsigned char>(*p_) >= 0x80)
            return false;
        name = std::string_view(start, static_cast<size_t>(p_ - start));
        return true;
    }

    const char* p_;
    const char* end_;
    std::array<std::string_view, 8> names_;
};

}  // namespace

XmlRecordError::XmlRecordError(std::string element, const std::string& problem)
    : std::runtime_error(element.empty() ? problem
                                         : fmt::format("Element {}: {}", element, problem)),
      element_(std::move(element)) {}

std::string XmlPath::Text() const {
    std::string parent = parent_ != nullptr ? parent_->Text() + "/" : std::string();
    if (index_ == 0)
        return parent.append(name_);
    return fmt::format("{}{}[{}]", parent, name_, index_);
}

// --- writer ---

void XmlRecordWriter::Field(const char* name, const std::string& value) {
    StartValue(name);
    if (!AppendEscapedXmlText(out_, value))
        throw XmlRecordError(XmlPath(path_, name).Text(), "text " + XmlTextProblem(value));
    EndValue(name);
}

void XmlRecordWriter::StartElement(std::string_view name) {
    if (!hasChildren_) {
        out_ += ">\n";
        hasChildren_ = true;
    }
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
    out_ += '<';
    out_ += name;
}

void XmlRecordWriter::StartValue(std::string_view name) {
    StartElement(name);
    out_ += '>';
    valueStart_ = out_.size();
}

void XmlRecordWriter::EndValue(std::string_view name) {
    // No character data at all gives the self-closed form.
    if (out_.size() == valueStart_) {
        out_.back() = ' ';
        out_ += "/>\n";
        return;
    }
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void XmlRecordWriter::End(std::string_view name) {
    if (!hasChildren_) {
        out_ += " />\n";
        return;
    }
    out_.append(static_cast<size_t>(depth_ - 1) * 2, ' ');
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

// --- reader ---

void XmlRecordReader::Field(const char* name, std::string& value) {
    if (pugi::xml_node child = Find(name)) {
        std::string_view text;
        if (PlainText(child, text)) {
            if (std::string problem = XmlTextProblem(text); !problem.empty())
                throw XmlRecordError(XmlPath(path_, name).Text(), "text " + problem);
            value.assign(text);
        } else {
            value.clear();
            Text(child, XmlPath(path_, name), value);
        }
    }
}

pugi::xml_node XmlRecordReader::NextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

pugi::xml_node XmlRecordReader::Find(const char* name) {
    // The elements before next_ were each found by an earlier field, whose names differ from
    // this one, so next_ holding the name makes it the first of that name.
    if (next_ && std::strcmp(next_.name(), name) == 0) {
        pugi::xml_node found = next_;
        next_ = NextElement(next_.next_sibling());
        return found;
    }
    return node_.child(name);
}

bool XmlRecordReader::PlainText(pugi::xml_node node, std::string_view& text) {
    pugi::xml_node first = node.first_child();
    if (!first) {
        text = {};
        return true;
    }
    if (first.type() != pugi::node_pcdata || first.next_sibling())
        return false;
    const char* value = first.value();
    if (std::strchr(value, '&') != nullptr)
        return false;
    text = value;
    return true;
}

void XmlRecordReader::Text(pugi::xml_node node, const XmlPath& path, std::string& text) {
    for (pugi::xml_node part = node.first_child(); part; part = part.next_sibling()) {
        switch (part.type()) {
            case pugi::node_pcdata: {
                std::string error;
                if (!DecodeXmlText(part.value(), text, error))
                    throw XmlRecordError(path.Text(), error);
                break;
            }
            case pugi::node_cdata:
                text += part.value();
                break;
            case pugi::node_element:
                throw XmlRecordError(path.Text(),
                                     fmt::format("holds the element <{}> where a value "
                                                 "was expected",
                                                 NameOf(part)));
            default:
                break;
        }
    }
    // What the writer refuses is refused here too, so what reads can be written again.
    if (std::string problem = XmlTextProblem(text); !problem.empty())
        throw XmlRecordError(path.Text(), "text " + problem);
}

void XmlRecordReader::Invalid(const XmlPath& path, std::string_view text, std::string_view kind) {
    throw XmlRecordError(path.Text(), fmt::format("{} is not a valid {}", Quoted(text), kind));
}

// --- plain reader ---

XmlPlainRecordReader::XmlPlainRecordReader(std::span<const std::uint8_t> bytes)
    : p_(reinterpret_cast<const char*>(bytes.data())), end_(p_ + bytes.size()) {}

void XmlPlainRecordReader::SkipSpaceRun() {
    // Indentation, eight bytes at a time.
    while (end_ - p_ >= 8) {
        const auto w = Load<std::uint64_t>(p_);
        const std::uint64_t other =
            BytesOtherThan(w, ' ') & BytesOtherThan(w, '\n') & BytesOtherThan(w, '\t');
        if (other != 0) {
            p_ += FirstByte(other);
            return;
        }
        p_ += 8;
    }
    while (p_ != end_ && (ClassOf(*p_) & kSpace) != 0)
        ++p_;
}

bool XmlPlainRecordReader::Open(std::string_view name, bool& content) {
    if (failed_)
        return false;
    SkipSpace();
    // Another element, or the parent's end tag: this one is absent here. Anything else that is
    // not a start tag of this name (text, a comment, an instruction, the document's end) is
    // left to pugixml.
    if (end_ - p_ < 2 || *p_ != '<' || (ClassOf(p_[1]) & kNameStart) == 0) {
        failed_ = end_ - p_ < 2 || *p_ != '<' || p_[1] != '/';
        return false;
    }
    const char* after = p_ + 1 + name.size();
    if (end_ - p_ < static_cast<std::ptrdiff_t>(name.size()) + 3 || !SameBytes(p_ + 1, name) ||
        (ClassOf(*after) & kName) != 0 || static_cast<unsigned char>(*after) >= 0x80)
        return false;
    p_ = after;
    SkipSpace();
    if (p_ != end_ && *p_ == '>') {
        ++p_;
        content = true;
        return true;
    }
    if (end_ - p_ >= 2 && p_[0] == '/' && p_[1] == '>') {
        p_ += 2;
        content = false;
        return true;
    }
    // Attributes, or a fault.
    failed_ = true;
    return false;
}

void XmlPlainRecordReader::Close(std::string_view name) {
    if (failed_)
        return;
    SkipSpace();
    if (end_ - p_ < static_cast<std::ptrdiff_t>(name.size()) + 3 || p_[0] != '<' || p_[1] != '/' ||
        !SameBytes(p_ + 2, name)) {
        failed_ = true;
        return;
    }
    p_ += 2 + name.size();
    SkipSpace();
    if (p_ == end_ || *p_ != '>') {
        failed_ = true;
        return;
    }
    ++p_;
}

bool XmlPlainRecordReader::Value(std::string_view name, std::string_view& text) {
    bool content = false;
    if (!Open(name, content))
        return false;
    text = {};
    if (!content)
        return true;
    // One run of character data, then the end tag straight away.
    const char* start = p_;
    std::uint8_t seen = 0;
    // Eight bytes at a time up to the first that needs a look: '<', '&' or a control character.
    // The test for bytes below 0x20 is exact for the lowest one found, the first in memory only
    // on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
        while (end_ - p_ >= 8) {
            const auto w = Load<std::uint64_t>(p_);
            const std::uint64_t special = ((w - kOnes * 0x20) & ~w & kHigh) |
                                          (~BytesOtherThan(w, '<') & kHigh) |
                                          (~BytesOtherThan(w, '&') & kHigh);
            if (special != 0) {
                p_ += FirstByte(special);
                break;
            }
            p_ += 8;
        }
    }
    for (; p_ != end_; ++p_) {
        const std::uint8_t c = ClassOf(*p_);
        if ((c & kTextEnd) != 0)
            break;
        seen |= c;
    }
    text = std::string_view(start, static_cast<size_t>(p_ - start));
    if (p_ == end_ || *p_ != '<' || end_ - p_ < 2 || p_[1] != '/') {
        failed_ = true;
        return false;
    }
    Close(name);
    if (failed_)
        return false;
    if ((seen & kAmpersand) != 0) {
        decoded_.clear();
        std::string error;
        if (!DecodeXmlText(text, decoded_, error) || !XmlTextProblem(decoded_).empty()) {
            failed_ = true;
            return false;
        }
        text = decoded_;
    }
    return true;
}

bool XmlPlainRecordReader::String(std::string_view name, std::string_view& text) {
    if (!Value(name, text))
        return false;
    if (!XmlTextProblem(text).empty()) {
        failed_ = true;
        return false;
    }
    return true;
}

bool XmlPlainRecordReader::BeginDocument(std::string_view rootName, bool& content) {
    if (end_ - p_ >= 3 && std::memcmp(p_, kBom, 3) == 0)
        p_ += 3;
    std::string_view value;
    bool found = false;
    constexpr std::string_view kDeclarationStart = "<?xml";
    if (static_cast<size_t>(end_ - p_) >= kDeclarationStart.size() &&
        SameBytes(p_, kDeclarationStart)) {
        AttributeScanner declaration(p_ + kDeclarationStart.size(), end_);
        if (declaration.Attributes(true, "encoding", value, found) != AttributeScanner::Tag::Closed)
            return false;
        if (found && !value.empty() && !EqualsIgnoreCase(value, "utf-8") &&
            !EqualsIgnoreCase(value, "us-ascii"))
            return false;
        p_ = declaration.Here();
    }
    SkipSpace();
    const char* after = p_ + 1 + rootName.size();
    if (end_ - p_ < static_cast<std::ptrdiff_t>(rootName.size()) + 3 || *p_ != '<' ||
        !SameBytes(p_ + 1, rootName))
        return false;
    found = false;
    AttributeScanner root(after, end_);
    const AttributeScanner::Tag tag = root.Attributes(false, "xmlns", value, found);
    if (tag == AttributeScanner::Tag::Fault || (found && !value.empty()))
        return false;
    p_ = root.Here();
    content = tag == AttributeScanner::Tag::Open;
    return true;
}

bool XmlPlainRecordReader::EndDocument() {
    if (failed_)
        return false;
    SkipSpace();
    return p_ == end_;
}

// --- document ---

namespace detail {

void BeginRecordDocument(std::string& out, std::string_view rootName) {
    out.reserve(4096);
    out.append(reinterpret_cast<const char*>(kBom), sizeof kBom);
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<";
    out += rootName;
    out += " xmlns:xsi=\"";
    out += kXsiNamespace;
    out += "\" xmlns:xsd=\"";
    out += kXsdNamespace;
    out += '"';
}

std::vector<std::uint8_t> FinishRecordDocument(std::string& out) {
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return std::vector<std::uint8_t>(out.begin(), out.end());
}

pugi::xml_node ParseRecordDocument(pugi::xml_document& doc, std::span<const std::uint8_t> bytes,
                                   std::string_view rootName) {
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), kBom, 3) == 0)
        bytes = bytes.subspan(3);
    // References are resolved by the reader itself, so no entity is ever expanded; the
    // document type is parsed only to be refused.
    const unsigned flags = pugi::parse_cdata | pugi::parse_eol | pugi::parse_ws_pcdata_single |
                           pugi::parse_declaration | pugi::parse_doctype | pugi::parse_fragment;
    pugi::xml_parse_result result =
        doc.load_buffer(bytes.data(), bytes.size(), flags, pugi::encoding_utf8);
    if (!result)
        throw XmlRecordError("", fmt::format("The document is not well-formed XML ({} at byte {})",
                                             result.description(), result.offset));

    pugi::xml_node root;
    bool first = true;
    for (pugi::xml_node node : doc.children()) {
        switch (node.type()) {
            case pugi::node_declaration: {
                if (!first)
                    throw XmlRecordError("", "The XML declaration is not at the document's start");
                std::string_view encoding = node.attribute("encoding").value();
                if (!encoding.empty() && !EqualsIgnoreCase(encoding, "utf-8") &&
                    !EqualsIgnoreCase(encoding, "us-ascii"))
                    throw XmlRecordError("", fmt::format("The document's encoding {} is not UTF-8",
                                                         Quoted(encoding)));
                break;
            }
            case pugi::node_doctype:
                throw XmlRecordError("",
                                     "The document has a document type declaration, "
                                     "which is not accepted");
            case pugi::node_pcdata:
            case pugi::node_cdata:
                if (node.type() == pugi::node_cdata || !IsBlank(node.value()))
                    throw XmlRecordError("", "The document has text outside its root element");
                break;
            case pugi::node_element:
                if (root)
                    throw XmlRecordError("", "The document has more than one root element");
                root = node;
                break;
            default:
                break;
        }
        first = false;
    }
    if (!root)
        throw XmlRecordError("", "The document has no root element");
    if (rootName != root.name())
        throw XmlRecordError(
            "", fmt::format("The document holds <{}>, not <{}>", NameOf(root), rootName));
    if (const char* ns = root.attribute("xmlns").value(); *ns != '\0')
        throw XmlRecordError("", fmt::format("The root <{}> is in the namespace {}, not in none",
                                             NameOf(root), Quoted(ns)));
    return root;
}

}  // namespace detail
}  // namespace TesmaroSystem
