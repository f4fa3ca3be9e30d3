#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Extensions::System {

// The cultures the library formats and case-maps for: the invariant one and the game's two
// languages. Their case mappings are the same simple mapping, ICU's (English and Spanish have no
// special rules, unlike Turkish or Lithuanian); they differ in the decimal separator.
class CultureInfo {
public:
    static const CultureInfo& InvariantCulture();
    // "" (invariant), "en" or "es", in any case; any other name throws ArgumentException
    // (parameter "name").
    static const CultureInfo& GetCultureInfo(std::string_view name);

    const std::string& Name() const { return name_; }
    const std::string& NumberDecimalSeparator() const { return decimalSeparator_; }

    char32_t ToUpper(char32_t c) const;
    char32_t ToLower(char32_t c) const;
    std::string ToUpper(std::string_view s) const;
    std::string ToLower(std::string_view s) const;

    CultureInfo(const CultureInfo&) = delete;
    CultureInfo& operator=(const CultureInfo&) = delete;

private:
    CultureInfo(std::string name, std::string decimalSeparator)
        : name_(std::move(name)), decimalSeparator_(std::move(decimalSeparator)) {}

    std::string name_;
    std::string decimalSeparator_;
};

}  // namespace Extensions::System
