/*
 * Holds the fixed set of culture objects and hands out references to them; case mapping goes
 * straight to Unicode whatever the culture.
 */
#include "foundation/system/CultureInfo.h"

#include "foundation/Exceptions.h"
#include "foundation/system/StringExtensions.h"
#include "foundation/system/Unicode.h"

namespace Extensions::System {

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant("", ".");
    return invariant;
}

const CultureInfo& CultureInfo::GetCultureInfo(std::string_view name) {
    // Function-local statics are built once, on the first call, even with several threads, and
    // last until the program ends, so callers may keep the reference and compare cultures by
    // address.
    static const CultureInfo english("en", ".");
    static const CultureInfo spanish("es", ",");
    if (name.empty())
        return InvariantCulture();
    if (EqualsIgnoreCase(name, "en"))
        return english;
    if (EqualsIgnoreCase(name, "es"))
        return spanish;
    throw ArgumentException("Culture is not supported.", "name");
}

char32_t CultureInfo::ToUpper(char32_t c) const {
    return Unicode::ToUpper(c);
}
char32_t CultureInfo::ToLower(char32_t c) const {
    return Unicode::ToLower(c);
}
std::string CultureInfo::ToUpper(std::string_view s) const {
    return Unicode::ToUpper(s);
}
std::string CultureInfo::ToLower(std::string_view s) const {
    return Unicode::ToLower(s);
}

}  // namespace Extensions::System
