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
