#pragma once

#include <pugixml.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/storage/XmlText.h"

namespace TesmaroSystem {

// A stored record names its root element and lists its fields once, in order:
//
//     struct UnlockedCharacter {
//         static constexpr std::string_view kTypeName = "UnlockedCharacter";
//         int32_t id = 0;
//         std::optional<std::string> name;
//         template <class V> void Visit(V& v) { v.Field("id", id); v.Field("name", name); }
//     };
//
// An optional kFullTypeName gives the name used in log lines (defaults to kTypeName).
// Field kinds: int32_t, int64_t, float, bool, std::string, std::optional<std::string>,
// nested records, std::optional of a record, and std::vector (or std::optional<std::vector>)
// of those scalars or of records. An empty optional is left out of the document; an empty
// string or array is written as an empty element.
template <class T>
concept XmlRecordType = std::default_initializable<T> && std::copy_constructible<T> && requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

template <XmlRecordType T>
constexpr std::string_view RecordFullName() {
    if constexpr (requires { T::kFullTypeName; })
        return T::kFullTypeName;
    else
        return T::kTypeName;
}

// Thrown when a record cannot be written or a document cannot be read as the record.
// Element() is the path of the element at fault ("SavedData/rewards/int[2]"), or empty when
// the document as a whole is at fault.
class XmlRecordError : public std::runtime_error {
public:
    XmlRecordError(std::string element, const std::string& problem);
    const std::string& Element() const { return element_; }

private:
    std::string element_;
};

// Where an element sits in a document ("SavedData/rewards/int[2]"), chained from the root
// through the readers and writers on the stack; its text is only made when something fails.
class XmlPath {
public:
    explicit XmlPath(std::string_view root) : name_(root) {}
    XmlPath(const XmlPath& parent, std::string_view name, size_t index = 0)
        : parent_(&parent), name_(name), index_(index) {}
    XmlPath(const XmlPath&) = delete;
    XmlPath& operator=(const XmlPath&) = delete;

    std::string Text() const;

private:
    const XmlPath* parent_ = nullptr;
    std::string_view name_;
    size_t index_ = 0;  // 1-based for array items, 0 for fields
};

// Scalar kinds: the item element name used inside arrays and the text form.
template <class T>
struct XmlScalar;

template <>
struct XmlScalar<std::int32_t> {
    static constexpr const char* kItemName = "int";
    static void Append(std::string& out, std::int32_t v) { AppendXmlInt64(out, v); }
    static std::optional<std::int32_t> Parse(std::string_view s) { return ParseXmlInt32(s); }
};

template <>
struct XmlScalar<std::int64_t> {
    static constexpr const char* kItemName = "long";
    static void Append(std::string& out, std::int64_t v) { AppendXmlInt64(out, v); }
    static std::optional<std::int64_t> Parse(std::string_view s) { return ParseXmlInt64(s); }
};

template <>
struct XmlScalar<float> {
    static constexpr const char* kItemName = "float";
    static void Append(std::string& out, float v) { out += FormatXmlFloat(v); }
    static std::optional<float> Parse(std::string_view s) { return ParseXmlFloat(s); }
};

template <>
struct XmlScalar<bool> {
    static constexpr const char* kItemName = "boolean";
    static void Append(std::string& out, bool v) { out += v ? "true" : "false"; }
    static std::optional<bool> Parse(std::string_view s) { return ParseXmlBool(s); }
};

template <class T>
concept XmlScalarType = requires {
    XmlScalar<T>::kItemName;
};

template <class T>
concept XmlItemType = XmlScalarType<T> || XmlRecordType<T>;

// Writes the fields a record visits as child elements of one element, straight into the
// document's text: two-space indentation, values inline, an element without content
// self-closed ("<name />"). The element's start tag has been written up to its name; the first
// child closes it, End() finishes the element.
class XmlRecordWriter {
public:
    XmlRecordWriter(std::string& out, int depth, const XmlPath& path)
        : out_(out), depth_(depth), path_(path) {}

    template <XmlScalarType T>
    void Field(const char* name, const T& value) {
        StartValue(name);
        XmlScalar<T>::Append(out_, value);
        EndValue(name);
    }
    void Field(const char* name, const std::string& value);
    void Field(const char* name, const std::optional<std::string>& value) {
        if (value)
            Field(name, *value);
    }
    template <XmlRecordType R>
    void Field(const char* name, const R& value) {
        StartElement(name);
        WriteRecord(out_, depth_ + 1, XmlPath(path_, name), value, name);
    }
    template <XmlRecordType R>
    void Field(const char* name, const std::optional<R>& value) {
        if (value)
            Field(name, *value);
    }
    template <XmlItemType E>
    void Field(const char* name, const std::vector<E>& items) {
        StartElement(name);
        XmlRecordWriter array(out_, depth_ + 1, path_);
        const XmlPath path(path_, name);
        for (size_t i = 0; i < items.size(); ++i) {
            if constexpr (XmlRecordType<E>) {
                array.StartElement(E::kTypeName);
                WriteRecord(out_, depth_ + 2, XmlPath(path, E::kTypeName, i + 1), items[i],
                            E::kTypeName);
            } else {
                array.StartValue(XmlScalar<E>::kItemName);
                XmlScalar<E>::Append(out_, items[i]);
                array.EndValue(XmlScalar<E>::kItemName);
            }
        }
        array.End(name);
    }
    template <XmlItemType E>
    void Field(const char* name, const std::optional<std::vector<E>>& items) {
        if (items)
            Field(name, *items);
    }

    // Writes the record's fields as the children of the element whose start tag is open, then
    // finishes it.
    template <XmlRecordType R>
    static void WriteRecord(std::string& out, int depth, const XmlPath& path, const R& record,
                            std::string_view name) {
        XmlRecordWriter writer(out, depth, path);
        // Visit is written once for reading and writing; the writer only reads the fields.
        const_cast<R&>(record).Visit(writer);
        writer.End(name);
    }

    // Closes the element: its end tag on a line of its own, or " />" when it got no child.
    void End(std::string_view name);

private:
    // Opens a child element's start tag ("<name") on a new line.
    void StartElement(std::string_view name);
    // "<name>" on a new line; EndValue gives "</name>", or turns an empty one into "<name />".
    void StartValue(std::string_view name);
    void EndValue(std::string_view name);

    std::string& out_;
    int depth_;
    const XmlPath& path_;
    bool hasChildren_ = false;
    size_t valueStart_ = 0;
};

// Reads the fields a record visits from the child elements of one element. A field whose
// element is absent keeps its value; the first element of a name counts, unknown ones are
// skipped.
class XmlRecordReader {
public:
    XmlRecordReader(pugi::xml_node node, const XmlPath& path)
        : node_(node), path_(path), next_(NextElement(node.first_child())) {}

    template <XmlScalarType T>
    void Field(const char* name, T& value) {
        if (pugi::xml_node child = Find(name))
            value = ReadScalar<T>(child, XmlPath(path_, name));
    }
    void Field(const char* name, std::string& value);
    void Field(const char* name, std::optional<std::string>& value) {
        if (pugi::xml_node child = Find(name))
            Text(child, XmlPath(path_, name), value.emplace());
    }
    template <XmlRecordType R>
    void Field(const char* name, R& value) {
        if (pugi::xml_node child = Find(name))
            value = ReadRecord<R>(child, XmlPath(path_, name));
    }
    template <XmlRecordType R>
    void Field(const char* name, std::optional<R>& value) {
        if (pugi::xml_node child = Find(name))
            value = ReadRecord<R>(child, XmlPath(path_, name));
    }
    template <XmlItemType E>
    void Field(const char* name, std::vector<E>& items) {
        if (pugi::xml_node child = Find(name))
            items = ReadItems<E>(child, XmlPath(path_, name));
    }
    template <XmlItemType E>
    void Field(const char* name, std::optional<std::vector<E>>& items) {
        if (pugi::xml_node child = Find(name))
            items = ReadItems<E>(child, XmlPath(path_, name));
    }

    // A record element is read into a freshly constructed record.
    template <XmlRecordType R>
    static R ReadRecord(pugi::xml_node node, const XmlPath& path) {
        R record{};
        XmlRecordReader reader(node, path);
        record.Visit(reader);
        return record;
    }

private:
    template <XmlScalarType T>
    static T ReadScalar(pugi::xml_node node, const XmlPath& path) {
        std::string_view text;
        std::string decoded;
        if (!PlainText(node, text)) {
            Text(node, path, decoded);
            text = decoded;
        }
        std::optional<T> value = XmlScalar<T>::Parse(text);
        if (!value)
            Invalid(path, text, XmlScalar<T>::kItemName);
        return *value;
    }

    template <XmlItemType E>
    static std::vector<E> ReadItems(pugi::xml_node array, const XmlPath& path) {
        std::vector<E> items;
        std::string_view itemName;
        if constexpr (XmlRecordType<E>)
            itemName = E::kTypeName;
        else
            itemName = XmlScalar<E>::kItemName;
        for (pugi::xml_node item = array.first_child(); item; item = item.next_sibling()) {
            if (item.type() != pugi::node_element || itemName != item.name())
                continue;
            const XmlPath itemPath(path, itemName, items.size() + 1);
            if constexpr (XmlRecordType<E>)
                items.push_back(ReadRecord<E>(item, itemPath));
            else
                items.push_back(ReadScalar<E>(item, itemPath));
        }
        return items;
    }

    static pugi::xml_node NextElement(pugi::xml_node node);
    pugi::xml_node Find(const char* name);
    // The element's text when it is nothing but one run of character data with no reference
    // in it, the common case, which needs no copy.
    static bool PlainText(pugi::xml_node node, std::string_view& text);
    // Appends the element's character data with references resolved; child elements are refused.
    static void Text(pugi::xml_node node, const XmlPath& path, std::string& text);
    [[noreturn]] static void Invalid(const XmlPath& path, std::string_view text,
                                     std::string_view kind);

    pugi::xml_node node_;
    const XmlPath& path_;
    // The element after the last one found: fields are written in order, so the next field's
    // element is usually this one.
    pugi::xml_node next_;
};

// Reads a record straight from a document's bytes, without pugixml, when the document is in
// the plain form the writer gives: an optional UTF-8 declaration, the root in no namespace with
// its attributes, then the fields' elements in the record's order, any of them absent, without
// attributes; values of character data, whose references are resolved as XmlRecordReader does;
// white space of spaces, tabs and line feeds between elements. Anything else (an element out of
// order, unknown or repeated, a comment, CDATA, an instruction, a document type, a carriage
// return, a control character, a value that does not read, any fault) makes it give up, and
// the document is read by XmlRecordReader over pugixml's tree, whose reading decides, errors
// included. What it reads, it reads as XmlRecordReader does.
class XmlPlainRecordReader {
public:
    // False, with the record in any state, where the document is left to XmlRecordReader.
    template <XmlRecordType T>
    static bool Read(std::span<const std::uint8_t> bytes, T& record) {
        XmlPlainRecordReader reader(bytes);
        bool content = false;
        if (!reader.BeginDocument(T::kTypeName, content))
            return false;
        if (content) {
            record.Visit(reader);
            reader.Close(T::kTypeName);
        }
        return reader.EndDocument();
    }

    template <XmlScalarType T>
    void Field(const char* name, T& value) {
        std::string_view text;
        if (Value(name, text))
            Parse(text, value);
    }
    void Field(const char* name, std::string& value) {
        std::string_view text;
        if (String(name, text))
            value.assign(text);
    }
    void Field(const char* name, std::optional<std::string>& value) {
        std::string_view text;
        if (String(name, text))
            value.emplace(text);
    }
    template <XmlRecordType R>
    void Field(const char* name, R& value) {
        R record{};
        if (Record(name, record))
            value = std::move(record);
    }
    template <XmlRecordType R>
    void Field(const char* name, std::optional<R>& value) {
        R record{};
        if (Record(name, record))
            value = std::move(record);
    }
    template <XmlItemType E>
    void Field(const char* name, std::vector<E>& items) {
        std::vector<E> read;
        if (Items(name, read))
            items = std::move(read);
    }
    template <XmlItemType E>
    void Field(const char* name, std::optional<std::vector<E>>& items) {
        std::vector<E> read;
        if (Items(name, read))
            items = std::move(read);
    }

private:
    explicit XmlPlainRecordReader(std::span<const std::uint8_t> bytes);

    template <XmlScalarType T>
    void Parse(std::string_view text, T& value) {
        if (std::optional<T> parsed = XmlScalar<T>::Parse(text))
            value = *parsed;
        else
            failed_ = true;
    }
    template <XmlRecordType R>
    bool Record(std::string_view name, R& record) {
        bool content = false;
        if (!Open(name, content))
            return false;
        if (content) {
            record.Visit(*this);
            Close(name);
        }
        return !failed_;
    }
    template <XmlItemType E>
    bool Items(std::string_view name, std::vector<E>& items) {
        bool content = false;
        if (!Open(name, content))
            return false;
        if (content) {
            for (;;) {
                if constexpr (XmlRecordType<E>) {
                    E item{};
                    if (!Record(E::kTypeName, item))
                        break;
                    items.push_back(std::move(item));
                } else {
                    std::string_view text;
                    E item{};
                    if (!Value(XmlScalar<E>::kItemName, text))
                        break;
                    Parse(text, item);
                    items.push_back(item);
                }
            }
            Close(name);
        }
        return !failed_;
    }

    // Reads the next element's start tag when it is the named one; `content` tells whether an
    // end tag is to follow. False when the next element is another or there is none, and once
    // the reading has failed.
    bool Open(std::string_view name, bool& content);
    // Reads the element's end tag, after white space.
    void Close(std::string_view name);
    // The named element's value when it is there and holds nothing but character data: its
    // bytes, or their decoded form when they hold references.
    bool Value(std::string_view name, std::string_view& text);
    // The same for a text field, which must hold only what XML 1.0 carries.
    bool String(std::string_view name, std::string_view& text);
    bool BeginDocument(std::string_view rootName, bool& content);
    bool EndDocument();
    // Mostly there is no white space to skip: that costs no call.
    void SkipSpace() {
        if (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\t'))
            SkipSpaceRun();
    }
    void SkipSpaceRun();

    const char* p_;
    const char* end_;
    bool failed_ = false;
    std::string decoded_;
};

namespace detail {

// The document around a record: byte-order mark, declaration, the root with its two namespace
// declarations, two-space indentation, LF line ends and no line end after the root. Begin
// writes up to the root's name and namespaces; Finish takes off the last line end.
void BeginRecordDocument(std::string& out, std::string_view rootName);
std::vector<std::uint8_t> FinishRecordDocument(std::string& out);

// Parses a record document (with or without the byte-order mark) and gives its root, which
// must be named rootName. Documents with a document type declaration are refused.
pugi::xml_node ParseRecordDocument(pugi::xml_document& doc, std::span<const std::uint8_t> bytes,
                                   std::string_view rootName);

}  // namespace detail

// Writes the record as its XML document.
template <XmlRecordType T>
std::vector<std::uint8_t> WriteRecordXml(const T& record) {
    std::string out;
    detail::BeginRecordDocument(out, T::kTypeName);
    XmlRecordWriter::WriteRecord(out, 1, XmlPath(T::kTypeName), record, T::kTypeName);
    return detail::FinishRecordDocument(out);
}

// Reads a record from its XML document: a freshly constructed record with every element present
// replacing its field. Throws XmlRecordError; never gives a partly read record.
template <XmlRecordType T>
T ReadRecordXml(std::span<const std::uint8_t> bytes) {
    if (T record{}; XmlPlainRecordReader::Read(bytes, record))
        return record;
    pugi::xml_document doc;
    pugi::xml_node root = detail::ParseRecordDocument(doc, bytes, T::kTypeName);
    return XmlRecordReader::ReadRecord<T>(root, XmlPath(T::kTypeName));
}

}  // namespace TesmaroSystem
