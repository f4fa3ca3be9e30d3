/*
 * Builds form bodies: EncodeForm joins the fields and passes each name and value through
 * UrlEncode, so separators inside them cannot split a field.
 */
#include "platform/net/FormEncoding.h"

namespace Engine::Net {

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // A negative char would index kHex out of range after the shift.
        auto c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '*' || c == '-' || c == '.' || c == '_';
        if (plain) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            // High half first: '&' is 0x26, giving "%26".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string EncodeForm(const std::vector<FormField>& fields) {
    std::string body;
    for (const auto& field : fields) {
        // Each field adds at least "=", so the body is empty only before the first one.
        if (!body.empty())
            body.push_back('&');
        body += UrlEncode(field.name);
        body.push_back('=');
        body += UrlEncode(field.value);
    }
    return body;
}

}  // namespace Engine::Net
