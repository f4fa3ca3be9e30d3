#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/storage/RecordXml.h"

namespace XmlTestSupport {

inline std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline const std::string kBom = "\xEF\xBB\xBF";
inline const std::string kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
inline const std::string kNamespaces = R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                                       R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema")";

// A whole document as the writer lays it out, around the given lines of the root's children.
inline std::string Document(std::string_view root, std::string_view body) {
    std::string doc = kBom + kDeclaration + "\n<" + std::string(root) + " " + kNamespaces;
    if (body.empty())
        return doc + " />";
    return doc + ">\n" + std::string(body) + "</" + std::string(root) + ">";
}

// Reads the document the way every document was read before the plain reader: pugixml's tree
// and XmlRecordReader, the reading the plain reader must agree with.
template <class T>
T ReadThroughPugixml(std::span<const std::uint8_t> bytes) {
    pugi::xml_document doc;
    pugi::xml_node root = TesmaroSystem::detail::ParseRecordDocument(doc, bytes, T::kTypeName);
    return TesmaroSystem::XmlRecordReader::ReadRecord<T>(root,
                                                         TesmaroSystem::XmlPath(T::kTypeName));
}

}  // namespace XmlTestSupport
