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

// Scalar kinds: the item element name used inside arrays and the text form.
template <class T>
struct XmlScalar;

template <>
struct XmlScalar<std::int32_t> {
    static constexpr const char* kItemName = "int";
    static std::string Format(std::int32_t v) { return FormatXmlInt32(v); }
    static std::optional<std::int32_t> Parse(std::string_view s) { return ParseXmlInt32(s); }
};

template <>
struct XmlScalar<std::int64_t> {
    static constexpr const char* kItemName = "long";
    static std::string Format(std::int64_t v) { return FormatXmlInt64(v); }
    static std::optional<std::int64_t> Parse(std::string_view s) { return ParseXmlInt64(s); }
};

template <>
struct XmlScalar<float> {
    static constexpr const char* kItemName = "float";
    static std::string Format(float v) { return FormatXmlFloat(v); }
    static std::optional<float> Parse(std::string_view s) { return ParseXmlFloat(s); }
};

template <>
struct XmlScalar<bool> {
    static constexpr const char* kItemName = "boolean";
    static std::string Format(bool v) { return FormatXmlBool(v); }
    static std::optional<bool> Parse(std::string_view s) { return ParseXmlBool(s); }
};

template <class T>
concept XmlScalarType = requires {
    XmlScalar<T>::kItemName;
};

template <class T>
concept XmlItemType = XmlScalarType<T> || XmlRecordType<T>;

// Writes the fields a record visits as child elements of one element.
class XmlRecordWriter {
public:
    XmlRecordWriter(pugi::xml_node node, std::string path) : node_(node), path_(std::move(path)) {}

    template <XmlScalarType T>
    void Field(const char* name, const T& value) {
        AddText(name, XmlScalar<T>::Format(value));
    }
    void Field(const char* name, const std::string& value);
    void Field(const char* name, const std::optional<std::string>& value) {
        if (value)
            Field(name, *value);
    }
    template <XmlRecordType R>
    void Field(const char* name, const R& value) {
        WriteRecord(node_.append_child(name), Child(name), value);
    }
    template <XmlRecordType R>
    void Field(const char* name, const std::optional<R>& value) {
        if (value)
            Field(name, *value);
    }
    template <XmlItemType E>
    void Field(const char* name, const std::vector<E>& items) {
        pugi::xml_node array = node_.append_child(name);
        std::string path = Child(name);
        for (size_t i = 0; i < items.size(); ++i) {
            if constexpr (XmlRecordType<E>) {
                const std::string itemName(E::kTypeName);
                WriteRecord(array.append_child(itemName.c_str()), Item(path, itemName, i),
                            items[i]);
            } else {
                SetText(array.append_child(XmlScalar<E>::kItemName),
                        XmlScalar<E>::Format(items[i]));
            }
        }
    }
    template <XmlItemType E>
    void Field(const char* name, const std::optional<std::vector<E>>& items) {
        if (items)
            Field(name, *items);
    }

    template <XmlRecordType R>
    static void WriteRecord(pugi::xml_node node, std::string path, const R& record) {
        XmlRecordWriter writer(node, std::move(path));
        // Visit is written once for reading and writing; the writer only reads the fields.
        const_cast<R&>(record).Visit(writer);
    }

private:
    std::string Child(const char* name) const;
    static std::string Item(const std::string& array, std::string_view item, size_t index);
    void AddText(const char* name, const std::string& escaped);
    static void SetText(pugi::xml_node node, const std::string& escaped);

    pugi::xml_node node_;
    std::string path_;
};

// Reads the fields a record visits from the child elements of one element. A field whose
// element is absent keeps its value; the first element of a name counts, unknown ones are
// skipped.
class XmlRecordReader {
public:
    XmlRecordReader(pugi::xml_node node, std::string path) : node_(node), path_(std::move(path)) {}

    template <XmlScalarType T>
    void Field(const char* name, T& value) {
        if (pugi::xml_node child = Find(name))
            value = ReadScalar<T>(child, Child(name));
    }
    void Field(const char* name, std::string& value);
    void Field(const char* name, std::optional<std::string>& value) {
        if (Find(name))
            Field(name, value.emplace());
    }
    template <XmlRecordType R>
    void Field(const char* name, R& value) {
        if (pugi::xml_node child = Find(name))
            value = ReadRecord<R>(child, Child(name));
    }
    template <XmlRecordType R>
    void Field(const char* name, std::optional<R>& value) {
        if (pugi::xml_node child = Find(name))
            value = ReadRecord<R>(child, Child(name));
    }
    template <XmlItemType E>
    void Field(const char* name, std::vector<E>& items) {
        if (pugi::xml_node child = Find(name))
            items = ReadItems<E>(child, Child(name));
    }
    template <XmlItemType E>
    void Field(const char* name, std::optional<std::vector<E>>& items) {
        if (pugi::xml_node child = Find(name))
            items = ReadItems<E>(child, Child(name));
    }

    // A record element is read into a freshly constructed record.
    template <XmlRecordType R>
    static R ReadRecord(pugi::xml_node node, std::string path) {
        R record{};
        XmlRecordReader reader(node, std::move(path));
        record.Visit(reader);
        return record;
    }

private:
    template <XmlScalarType T>
    static T ReadScalar(pugi::xml_node node, const std::string& path) {
        std::string text = Text(node, path);
        std::optional<T> value = XmlScalar<T>::Parse(text);
        if (!value)
            Invalid(path, text, XmlScalar<T>::kItemName);
        return *value;
    }

    template <XmlItemType E>
    static std::vector<E> ReadItems(pugi::xml_node array, const std::string& path) {
        std::vector<E> items;
        std::string itemName;
        if constexpr (XmlRecordType<E>)
            itemName = E::kTypeName;
        else
            itemName = XmlScalar<E>::kItemName;
        for (pugi::xml_node item : array.children()) {
            if (item.type() != pugi::node_element || itemName != item.name())
                continue;
            std::string itemPath = Item(path, itemName, items.size());
            if constexpr (XmlRecordType<E>)
                items.push_back(ReadRecord<E>(item, std::move(itemPath)));
            else
                items.push_back(ReadScalar<E>(item, itemPath));
        }
        return items;
    }

    pugi::xml_node Find(const char* name) const;
    std::string Child(const char* name) const;
    static std::string Item(const std::string& array, std::string_view item, size_t index);
    // The element's character data with references resolved; child elements are refused.
    static std::string Text(pugi::xml_node node, const std::string& path);
    [[noreturn]] static void Invalid(const std::string& path, std::string_view text,
                                     std::string_view kind);

    pugi::xml_node node_;
    std::string path_;
};

namespace detail {

// The document around a record: byte-order mark, declaration, the root with its two namespace
// declarations, two-space indentation, LF line ends and no line end after the root.
class XmlRecordDocument {
public:
    explicit XmlRecordDocument(std::string_view rootName);
    pugi::xml_node Root() const { return root_; }
    std::vector<std::uint8_t> Bytes() const;

private:
    pugi::xml_document doc_;
    pugi::xml_node root_;
};

// Parses a record document (with or without the byte-order mark) and gives its root, which
// must be named rootName. Documents with a document type declaration are refused.
pugi::xml_node ParseRecordDocument(pugi::xml_document& doc, std::span<const std::uint8_t> bytes,
                                   std::string_view rootName);

}  // namespace detail

// Writes the record as its XML document.
template <XmlRecordType T>
std::vector<std::uint8_t> WriteRecordXml(const T& record) {
    detail::XmlRecordDocument doc(T::kTypeName);
    XmlRecordWriter::WriteRecord(doc.Root(), std::string(T::kTypeName), record);
    return doc.Bytes();
}

// Reads a record from its XML document: a freshly constructed record with every element present
// replacing its field. Throws XmlRecordError; never gives a partly read record.
template <XmlRecordType T>
T ReadRecordXml(std::span<const std::uint8_t> bytes) {
    pugi::xml_document doc;
    pugi::xml_node root = detail::ParseRecordDocument(doc, bytes, T::kTypeName);
    return XmlRecordReader::ReadRecord<T>(root, std::string(T::kTypeName));
}

}  // namespace TesmaroSystem
