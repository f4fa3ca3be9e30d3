#pragma once

#include <concepts>
#include <string_view>

// Names the object template a manager (or a popup) is built from, and whether the instance built
// from it outlives scene loads. The class carries it as `static constexpr TemplateAttribute
// Template{...};`, so subclasses inherit their base's.
struct TemplateAttribute {
    std::string_view Name;
    bool Persistent = false;

    constexpr TemplateAttribute(const char* name, bool persistent)
        : Name(name != nullptr ? std::string_view(name) : std::string_view()),
          Persistent(persistent) {}
    constexpr explicit TemplateAttribute(const char* name) : TemplateAttribute(name, false) {}
};

// Whether `T` (or one of its bases) carries a template attribute.
template <typename T>
concept HasTemplateAttribute = requires {
    { T::Template } -> std::convertible_to<const TemplateAttribute&>;
};
