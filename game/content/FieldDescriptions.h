#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Attribute.h"

// The editor annotations on the fields of the content records, as the editor reads them. A
// record's fields appear in the catalogue as the child elements or attributes of the same name,
// so the content build can warn about what the editor would flag.
namespace FieldDescriptions {

struct Field {
    std::string name;
    std::vector<std::shared_ptr<const Engine::Attribute>> attributes;

    // The first annotation of that type, or nullptr.
    template <typename T>
    const T* Attribute() const {
        for (const auto& a : attributes)
            if (const auto* found = dynamic_cast<const T*>(a.get()))
                return found;
        return nullptr;
    }
};

struct Record {
    std::string name;
    std::vector<Field> fields;
};

// Only the annotated fields are described.
const Record& GameCharacter();
const Record& CharacterSet();
const Record& StoryChapter();
const Record& StoryNode();

// What the editor would warn about on one record: the message of every field left null (no
// element or attribute of its name) that carries a null warning, and every limited number that
// is outside its bounds or no number.
std::vector<std::string> Warnings(const Record& record, const pugi::xml_node& node);

}  // namespace FieldDescriptions
