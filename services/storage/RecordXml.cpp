#include "services/storage/RecordXml.h"

#include <fmt/format.h>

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

class ByteWriter : public pugi::xml_writer {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void write(const void* data, size_t size) override {
        auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace

XmlRecordError::XmlRecordError(std::string element, const std::string& problem)
    : std::runtime_error(element.empty() ? problem
                                         : fmt::format("Element {}: {}", element, problem)),
      element_(std::move(element)) {}

// --- writer ---

void XmlRecordWriter::Field(const char* name, const std::string& value) {
    std::optional<std::string> escaped = EscapeXmlText(value);
    if (!escaped)
        throw XmlRecordError(Child(name), "text " + XmlTextProblem(value));
    AddText(name, *escaped);
}

std::string XmlRecordWriter::Child(const char* name) const {
    return path_ + "/" + name;
}

std::string XmlRecordWriter::Item(const std::string& array, std::string_view item, size_t index) {
    return fmt::format("{}/{}[{}]", array, item, index + 1);
}

void XmlRecordWriter::AddText(const char* name, const std::string& escaped) {
    SetText(node_.append_child(name), escaped);
}

void XmlRecordWriter::SetText(pugi::xml_node node, const std::string& escaped) {
    // No character data at all gives the self-closed form.
    if (!escaped.empty())
        node.append_child(pugi::node_pcdata).set_value(escaped.c_str());
}

// --- reader ---

void XmlRecordReader::Field(const char* name, std::string& value) {
    if (pugi::xml_node child = Find(name))
        value = Text(child, Child(name));
}

pugi::xml_node XmlRecordReader::Find(const char* name) const {
    return node_.child(name);
}

std::string XmlRecordReader::Child(const char* name) const {
    return path_ + "/" + name;
}

std::string XmlRecordReader::Item(const std::string& array, std::string_view item, size_t index) {
    return fmt::format("{}/{}[{}]", array, item, index + 1);
}

std::string XmlRecordReader::Text(pugi::xml_node node, const std::string& path) {
    std::string text;
    for (pugi::xml_node part : node.children()) {
        switch (part.type()) {
            case pugi::node_pcdata: {
                std::string error;
                if (!DecodeXmlText(part.value(), text, error))
                    throw XmlRecordError(path, error);
                break;
            }
            case pugi::node_cdata:
                text += part.value();
                break;
            case pugi::node_element:
                throw XmlRecordError(path, fmt::format("holds the element <{}> where a value "
                                                       "was expected",
                                                       NameOf(part)));
            default:
                break;
        }
    }
    // What the writer refuses is refused here too, so what reads can be written again.
    if (std::string problem = XmlTextProblem(text); !problem.empty())
        throw XmlRecordError(path, "text " + problem);
    return text;
}

void XmlRecordReader::Invalid(const std::string& path, std::string_view text,
                              std::string_view kind) {
    throw XmlRecordError(path, fmt::format("{} is not a valid {}", Quoted(text), kind));
}

// --- document ---

namespace detail {

XmlRecordDocument::XmlRecordDocument(std::string_view rootName) {
    pugi::xml_node decl = doc_.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    root_ = doc_.append_child(std::string(rootName).c_str());
    root_.append_attribute("xmlns:xsi") = kXsiNamespace;
    root_.append_attribute("xmlns:xsd") = kXsdNamespace;
}

std::vector<std::uint8_t> XmlRecordDocument::Bytes() const {
    std::vector<std::uint8_t> out;
    ByteWriter writer(out);
    // Text was escaped when it was added; pugixml's own escaping would lose carriage returns.
    doc_.save(writer, "  ", pugi::format_indent | pugi::format_write_bom | pugi::format_no_escapes,
              pugi::encoding_utf8);
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

pugi::xml_node ParseRecordDocument(pugi::xml_document& doc, std::span<const std::uint8_t> bytes,
                                   std::string_view rootName) {
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), kBom, 3) == 0)
        bytes = bytes.subspan(3);
    // References are resolved by the reader itself, so no entity is ever expanded; the
    // document type is parsed only to be refused.
    const unsigned flags = pugi::parse_cdata | pugi::parse_eol | pugi::parse_ws_pcdata |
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
