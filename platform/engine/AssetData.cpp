/*
 * Converts asset trees to bundle bytes and back, and reads a record's text fields as typed values.
 * Encoding goes depth first: type, name, counted fields, counted children, each count or length a
 * 32-bit number ahead of what it measures. Decoding takes the same items in the same order through
 * one cursor, so a layout change must be made on both sides and in the minimum sizes passed to
 * Count. The first error stops decoding and becomes the reported message.
 */
#include "platform/engine/AssetData.h"

#include <charconv>
#include <cstdint>

namespace Engine {
namespace {

// The number must fill the text, apart from spaces at either end: " +12 " gives 12, while "12px"
// and out-of-range values give nothing. The plus is removed by hand because from_chars does not
// accept one.
template <typename N>
std::optional<N> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    N value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Lowest byte first whatever the processor's own order: 258 is written as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

void PutString(std::string& out, std::string_view s) {
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out.append(s);
}

void PutRecord(std::string& out, const AssetData& a) {
    PutString(out, a.type);
    PutString(out, a.name);
    PutU32(out, static_cast<std::uint32_t>(a.fields.size()));
    for (const auto& [key, value] : a.fields) {
        PutString(out, key);
        PutString(out, value);
    }
    PutU32(out, static_cast<std::uint32_t>(a.children.size()));
    for (const auto& child : a.children)
        PutRecord(out, child);
}

constexpr std::string_view kEndMark = "ENDB";

// Keeps pos_ at or below bytes_.size(). The remaining-length subtractions would wrap around, and
// substr would throw, if a read ever moved past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool U32(std::uint32_t& v) {
        if (bytes_.size() - pos_ < 4)
            return Fail("truncated");
        v = 0;
        // Going through unsigned char stops a byte of 0x80 or more from being sign-extended over
        // the higher bits.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i]))
                 << (8 * i);
        pos_ += 4;
        return true;
    }
    bool String(std::string& s) {
        std::uint32_t n = 0;
        if (!U32(n))
            return false;
        if (bytes_.size() - pos_ < n)
            return Fail("truncated");
        s.assign(bytes_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    // A count of items that each take at least `minBytes`: larger than the rest allows is damage.
    bool Count(std::uint32_t& n, std::size_t minBytes) {
        if (!U32(n))
            return false;
        // Dividing cannot overflow as n * minBytes could. With 40 bytes left and a minimum of 16,
        // a count of 2 passes and 3 is refused, before the caller sizes a vector by it.
        if (n > (bytes_.size() - pos_) / minBytes)
            return Fail("bad count");
        return true;
    }
    bool Record(AssetData& a, int depth) {
        if (depth > AssetBundleFormat::kMaxDepth)
            return Fail("nested too deep");
        std::uint32_t n = 0;
        // The smallest field is an empty key and an empty value: two 4-byte lengths, so 8 bytes.
        if (!String(a.type) || !String(a.name) || !Count(n, 8))
            return false;
        a.fields.resize(n);
        for (auto& [key, value] : a.fields)
            if (!String(key) || !String(value))
                return false;
        // The smallest child has two empty strings and two zero counts, four 4-byte numbers, so 16
        // bytes.
        if (!Count(n, 16))
            return false;
        a.children.resize(n);
        for (auto& child : a.children)
            if (!Record(child, depth + 1))
                return false;
        return true;
    }
    bool Literal(std::string_view expected) {
        // substr shortens at the end of the input, so a cut-off mark simply compares unequal.
        if (bytes_.substr(pos_, expected.size()) != expected)
            return Fail("bad mark");
        pos_ += expected.size();
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    // Keeps the first message only, and returns false so that it can end a condition chain.
    bool Fail(const char* why) {
        if (error_.empty())
            error_ = why;
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

const std::string* AssetData::Field(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key)
            return &v;
    return nullptr;
}

std::string AssetData::FieldOr(std::string_view key, std::string_view fallback) const {
    const std::string* v = Field(key);
    return v != nullptr ? *v : std::string(fallback);
}

float AssetData::FloatOr(std::string_view key, float fallback) const {
    const std::string* v = Field(key);
    if (v == nullptr)
        return fallback;
    return ParseNumber<float>(*v).value_or(fallback);
}

int AssetData::IntOr(std::string_view key, int fallback) const {
    const std::string* v = Field(key);
    if (v == nullptr)
        return fallback;
    return ParseNumber<int>(*v).value_or(fallback);
}

// Returns exactly `count` values. For "0.3 x" with a count of 3 and a fallback of 1 the result is
// 0.3, 1, 1: once the text is used up, the empty item fails to parse and takes the fallback.
std::vector<float> AssetData::FloatsOr(std::string_view key, std::size_t count,
                                       float fallback) const {
    std::vector<float> out;
    std::string_view text = Field(key) != nullptr ? std::string_view(*Field(key)) : "";
    while (out.size() < count) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        const std::size_t end = std::min(text.find(' '), text.size());
        out.push_back(ParseNumber<float>(text.substr(0, end)).value_or(fallback));
        text.remove_prefix(end);
    }
    return out;
}

// Replaces the first field of that key in place, so the order of fields stays; returns the record
// for chained calls.
AssetData& AssetData::Set(std::string key, std::string value) {
    for (auto& [k, v] : fields) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    fields.emplace_back(std::move(key), std::move(value));
    return *this;
}

namespace AssetBundleFormat {

std::string Encode(const std::vector<AssetData>& assets) {
    std::string out(kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(assets.size()));
    for (const auto& a : assets)
        PutRecord(out, a);
    out.append(kEndMark);
    return out;
}

std::optional<std::vector<AssetData>> Decode(std::string_view bytes, std::string* error) {
    Reader r(bytes);
    std::vector<AssetData> assets;
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    // The version is checked before anything that depends on the layout is read. 16 is again the
    // smallest record.
    bool ok = r.Literal(kMagic) && r.U32(version) &&
              (version == kVersion || r.Fail("unknown version")) && r.Count(count, 16);
    if (ok) {
        assets.resize(count);
        for (auto& a : assets) {
            if (!r.Record(a, 0)) {
                ok = false;
                break;
            }
        }
    }
    ok = ok && r.Literal(kEndMark) && (r.AtEnd() || r.Fail("trailing bytes"));
    if (!ok) {
        if (error != nullptr)
            *error = r.Error();
        return std::nullopt;
    }
    return assets;
}

}  // namespace AssetBundleFormat

}  // namespace Engine
