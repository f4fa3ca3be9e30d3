/*
 * Computes the functions of a complex number and writes one as text. Roots and powers go through
 * polar form: magnitude and phase are worked on apart, then joined again by cosine and sine. The
 * circular and hyperbolic functions come from real functions of the two parts, and their inverses
 * from Log, Sqrt and the operators. For text, ToString strips the "j" flag, ParseFormat checks the
 * rest, and FormatFloat writes each part in the chosen notation with the culture's decimal
 * separator. No state is shared between calls.
 */
#include "foundation/Complex.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/Exceptions.h"

namespace Extensions {

namespace {

using System::CultureInfo;

// The standard functions in double, rounded back to float.
float CosF(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float SinF(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float CoshF(float x) {
    return static_cast<float>(std::cosh(static_cast<double>(x)));
}
float SinhF(float x) {
    return static_cast<float>(std::sinh(static_cast<double>(x)));
}
float ExpF(float x) {
    return static_cast<float>(std::exp(static_cast<double>(x)));
}
float LnF(float x) {
    return static_cast<float>(std::log(static_cast<double>(x)));
}
float PowF(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

constexpr float kTwoPi = 6.2831855f;
constexpr float kThird = 0.33333334f;
constexpr float kTwoPiThirds = 2.0943952f;
constexpr float kLn10 = 2.3025851f;

// 0 and -0 compare equal but differ in their sign bit, so both must map to one value; otherwise
// equal numbers could have different hashes.
std::int32_t FloatHash(float f) {
    return f == 0.0f ? 0 : std::bit_cast<std::int32_t>(f);
}

// A number format: its letter and, when given, its digit count.
struct NumberFormat {
    char kind = 'G';
    // -1 means no digit count was given, and each notation then applies its own default.
    int precision = -1;
};

// Splits a format such as "F3" into the letter F and the precision 3. The letter keeps its case,
// because it decides between "E" and "e" in the output.
NumberFormat ParseFormat(std::string_view format) {
    if (format.empty())
        return {};
    NumberFormat out;
    const char letter = format.front();
    switch (letter) {
        case 'G':
        case 'g':
        case 'F':
        case 'f':
        case 'E':
        case 'e':
        case 'R':
        case 'r':
            out.kind = letter;
            break;
        default:
            throw ArgumentException("Format specifier was invalid.", "format");
    }
    const std::string_view digits = format.substr(1);
    if (digits.empty())
        return out;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it can't use, so "F2x" is caught by comparing the
    // end pointer. The limit of two characters keeps the precision at 99 or less, which the fixed
    // buffers below rely on. R takes no digit count.
    if (ec != std::errc{} || end != digits.data() + digits.size() || digits.size() > 2 ||
        out.kind == 'R' || out.kind == 'r')
        throw ArgumentException("Format specifier was invalid.", "format");
    out.precision = value;
    return out;
}

// Significant digits of |value| and the position of the decimal point (value = 0.digits ×
// 10^scale), from the shortest round-trip form or rounded to `precision` digits.
void Digits(float value, int precision, std::string& digits, int& scale) {
    // Room for the longest request: 99 digits, the point and a three-digit exponent.
    char buf[128];
    // Scientific notation always has one digit before the point, so a request for `precision`
    // significant digits asks for one fewer after it. 1234.5 in the shortest form gives
    // "1.2345e+03", hence the digits "12345" and the scale 4.
    const auto res = precision > 0 ? std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                                   std::chars_format::scientific, precision - 1)
                                   : std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                                   std::chars_format::scientific);
    if (res.ec != std::errc{})
        throw InvalidOperationException("The value could not be formatted.");
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = sci.find('e');
    digits.clear();
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;
    // A requested precision pads with zeros: 1.5 to five digits is "1.5000" and is cut back to
    // "15". The last digit stays, so callers can read digits[0].
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    // from_chars accepts a minus sign but not a plus, so the plus has to go first.
    if (expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    scale = exponent + 1;
}

// The sign is written separately and the absolute value padded, so the padding counts digits
// alone: exponent 5 with three digits gives "E+005".
std::string Exponent(char letter, int exponent, int minDigits) {
    return fmt::format("{}{}{:0{}}", letter, exponent < 0 ? '-' : '+', std::abs(exponent),
                       minDigits);
}

// The general format: positional while the point lies within the digits allowed (at least 9 for
// the shortest form), scientific beyond them or below 10^-5.
std::string FormatGeneral(float value, int precision, bool upper, const std::string& point) {
    std::string digits;
    int scale = 0;
    if (value == 0.0f) {
        digits = "0";
        scale = 1;
    } else {
        Digits(value, precision, digits, scale);
    }
    const int count = static_cast<int>(digits.size());
    // The shortest form of 1e9 has one digit but the scale 10, above the floor of 9, so it prints
    // as "1E+09"; 1e8 still prints in full. With precision 3, 1234 has the scale 4 and becomes
    // "1.23E+03".
    const int maxDigits = precision > 0 ? precision : std::max(count, 9);
    std::string out = std::signbit(value) ? "-" : "";
    // At the small end 0.0001 has the scale -3 and stays positional, while 0.00001 has -4 and
    // becomes "1E-05".
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += point;
            out.append(digits, 1);
        }
        // The scale puts the point before the first digit, scientific notation after it, hence one
        // less.
        out += Exponent(upper ? 'E' : 'e', scale - 1, 2);
    } else if (scale > 0) {
        // No digits are left for a fraction: "12" with the scale 4 is filled up to "1200", without
        // a separator.
        if (count <= scale) {
            out += digits;
            out.append(static_cast<std::size_t>(scale - count), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(scale));
            out += point;
            out.append(digits, static_cast<std::size_t>(scale));
        }
    } else {
        out += '0';
        out += point;
        // A scale of zero or less counts the zeros between the point and the first digit: 0.05 is
        // "5" with the scale -1, so one zero is added.
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    }
    return out;
}

std::string FormatFixed(float value, int decimals, const std::string& point) {
    std::string out = fmt::format("{:.{}f}", value, decimals);
    // fmt writes a plain '.' here whatever the culture, so it is swapped afterwards. With zero
    // decimals there is no point to replace.
    const std::size_t dot = out.find('.');
    if (dot != std::string::npos)
        out.replace(dot, 1, point);
    return out;
}

// to_chars supplies the rounded mantissa, sign included; its exponent is read back and rewritten
// with at least three digits. 1234.5 with six decimals becomes "1.234500E+003".
std::string FormatScientific(float value, int decimals, bool upper, const std::string& point) {
    char buf[160];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, decimals);
    if (res.ec != std::errc{})
        throw InvalidOperationException("The value could not be formatted.");
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string out(sci.substr(0, e));
    const std::size_t dot = out.find('.');
    if (dot != std::string::npos)
        out.replace(dot, 1, point);
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    if (expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    return out + Exponent(upper ? 'E' : 'e', exponent, 3);
}

std::string FormatFloat(float value, const NumberFormat& format, const CultureInfo& culture) {
    // NaN and the infinities must leave before the notations are chosen: their text has no
    // exponent, which Digits and FormatScientific search for. They read the same in every format
    // and culture.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    const std::string& point = culture.NumberDecimalSeparator();
    switch (format.kind) {
        case 'F':
        case 'f':
            return FormatFixed(value, format.precision < 0 ? 2 : format.precision, point);
        case 'E':
        case 'e':
            return FormatScientific(value, format.precision < 0 ? 6 : format.precision,
                                    format.kind == 'E', point);
        case 'R':
        case 'r':
            // R is the shortest round-trip form, and its exponent letter is a capital for "r" too.
            return FormatGeneral(value, 0, true, point);
        default:
            return FormatGeneral(value, format.precision, format.kind == 'G', point);
    }
}

}  // namespace

float Complex::Magnitude() const {
    return std::sqrt(real_ * real_ + imaginary_ * imaginary_);
}

// atan2 looks at the signs of both parts, so it finds the right quadrant and needs no special case
// for a zero real part. The sign of a zero counts: -1+0i has the phase π, -1-0i has -π.
float Complex::Phase() const {
    return static_cast<float>(
        std::atan2(static_cast<double>(imaginary_), static_cast<double>(real_)));
}

Complex Complex::Sign() const {
    return FromPolarCoordinates(1.0f, Phase());
}

float Complex::operator[](int index) const {
    switch (index) {
        case 0:
            return real_;
        case 1:
            return imaginary_;
        default:
            throw std::out_of_range("Index was outside the bounds of the complex number.");
    }
}

// The conjugate over the squared magnitude: 3+4i gives 3/25 - 4/25 i, or 0.12-0.16i. For zero both
// parts are 0/0, hence NaN.
Complex Complex::Reciprocal() const {
    const float m2 = MagnitudeSquared();
    return {real_ / m2, -imaginary_ / m2};
}

Complex Complex::Square() const {
    return {real_ * real_ - imaginary_ * imaginary_, 2.0f * real_ * imaginary_};
}

std::vector<Complex> Complex::SquareRoots() const {
    const Complex root = Sqrt(*this);
    return {root, root.Negation()};
}

// All three roots share the cube root of the magnitude and lie a third of a turn apart: 8 gives
// about 2, -1+1.732i and -1-1.732i.
std::vector<Complex> Complex::CubicRoots() const {
    const float m = PowF(Magnitude(), kThird);
    const float phi = Phase() * kThird;
    return {FromPolarCoordinates(m, phi), FromPolarCoordinates(m, phi + kTwoPiThirds),
            FromPolarCoordinates(m, phi - kTwoPiThirds)};
}

Complex Complex::NthRoot(std::int32_t rootOrder) const {
    return NthRoot(*this, static_cast<float>(rootOrder));
}

std::vector<Complex> Complex::NthRoots(std::int32_t rootOrder) const {
    // This has to come before reserve, where a negative order would turn into a huge unsigned
    // size.
    if (rootOrder < 0)
        throw ArgumentOutOfRangeException("rootOrder", "The root order must be non-negative.");
    // For order 0 this is infinite, but the loop then never runs and the list stays empty.
    const float a = 1.0f / static_cast<float>(rootOrder);
    const float m = PowF(Magnitude(), a);
    const float phi = Phase();
    std::vector<Complex> roots;
    roots.reserve(static_cast<std::size_t>(rootOrder));
    // Root i has the phase (phi + 2πi) / n: the fourth roots of 16 have magnitude 2 at 0°, 90°,
    // 180° and 270°.
    for (std::int32_t i = 0; i < rootOrder; ++i)
        roots.push_back(FromPolarCoordinates(m, a * phi + a * kTwoPi * static_cast<float>(i)));
    return roots;
}

Complex Complex::FromPolarCoordinates(float magnitude, float phase) {
    return {CosF(phase) * magnitude, SinF(phase) * magnitude};
}

// Halving the phase picks the principal root. The result carries rounding from the cosine: -4
// gives 2i with a real part near -8.7e-8, so roots shouldn't be compared exactly.
Complex Complex::Sqrt(const Complex& c) {
    return FromPolarCoordinates(std::sqrt(c.Magnitude()), c.Phase() * 0.5f);
}

// A negative order gives the reciprocal of the root, since both exponent and phase change sign:
// order -2 of 4 is 0.5.
Complex Complex::NthRoot(const Complex& c, float f) {
    return FromPolarCoordinates(PowF(c.Magnitude(), 1.0f / f), c.Phase() / f);
}

// ln|c| + i·phase, the principal value. Zero has the real part -infinity.
Complex Complex::Log(const Complex& c) {
    return {LnF(c.Magnitude()), c.Phase()};
}

// Change of base through the real logarithm, so a negative base gives NaN; the overload with a
// complex base handles one.
Complex Complex::Log(const Complex& c, float f) {
    const Complex log = Log(c);
    const float lnBase = LnF(f);
    return {log.real_ / lnBase, log.imaginary_ / lnBase};
}

Complex Complex::Log(const Complex& c1, const Complex& c2) {
    return Log(c1) / Log(c2);
}

Complex Complex::Log10(const Complex& c) {
    const Complex log = Log(c);
    return {log.real_ / kLn10, log.imaginary_ / kLn10};
}

Complex Complex::Pow(const Complex& c, float f) {
    const float p = PowF(c.Magnitude(), f);
    const float theta = c.Phase() * f;
    return {p * CosF(theta), p * SinF(theta)};
}

// e^(c2 · log c1) written out: the imaginary part of c2 scales the magnitude by e^(-phi·im) and
// turns the angle by ln(r)·im. For i^i, r is 1 and phi π/2, so the result is e^(-π/2), about
// 0.208, at angle 0.
Complex Complex::Pow(const Complex& c1, const Complex& c2) {
    const float r = c1.Magnitude();
    const float phi = c1.Phase();
    const float p = PowF(r, c2.real_) * ExpF(-phi * c2.imaginary_);
    const float theta = phi * c2.real_ + LnF(r) * c2.imaginary_;
    return {p * CosF(theta), p * SinF(theta)};
}

// cos(a+bi) = cos a · cosh b - i · sin a · sinh b. Sin, Cosh and Sinh below use the matching
// identities, each needing just real functions.
Complex Complex::Cos(const Complex& c) {
    const float a = c.real_;
    const float b = c.imaginary_;
    return {CosF(a) * CoshF(b), -(SinF(a) * SinhF(b))};
}

Complex Complex::Sin(const Complex& c) {
    const float a = c.real_;
    const float b = c.imaginary_;
    return {SinF(a) * CoshF(b), CosF(a) * SinhF(b)};
}

Complex Complex::Tan(const Complex& c) {
    return Sin(c) / Cos(c);
}

Complex Complex::Cosh(const Complex& c) {
    const float a = c.real_;
    const float b = c.imaginary_;
    return {CoshF(a) * CosF(b), SinhF(a) * SinF(b)};
}

Complex Complex::Sinh(const Complex& c) {
    const float a = c.real_;
    const float b = c.imaginary_;
    return {SinhF(a) * CosF(b), CoshF(a) * SinF(b)};
}

Complex Complex::Tanh(const Complex& c) {
    return Sinh(c) / Cosh(c);
}

// -i · log(c + i√(1-c²)), on the principal branches of Sqrt and Log. For 0 this is -i · log(i), or
// π/2.
Complex Complex::Acos(const Complex& c) {
    return NegativeI * Log(c + I * Sqrt(One - c * c));
}

Complex Complex::Asin(const Complex& c) {
    return NegativeI * Log(I * c + Sqrt(One - c * c));
}

// For 1 the quotient is -i, its logarithm -iπ/2, and the result π/4. At c = i the divisor is zero
// and at c = -i the logarithm's argument is, the two points where the arctangent has no value.
Complex Complex::Atan(const Complex& c) {
    return Complex(0.0f, 0.5f) * Log((I + c) / (I - c));
}

Complex operator/(const Complex& a, const Complex& b) {
    const float m2 = b.real_ * b.real_ + b.imaginary_ * b.imaginary_;
    return a * Complex(b.real_ / m2, -b.imaginary_ / m2);
}

// f is multiplied in before the division, so the last bit may differ from dividing Complex(f) by
// c.
Complex operator/(float f, const Complex& c) {
    const float m2 = c.real_ * c.real_ + c.imaginary_ * c.imaginary_;
    return {f * c.real_ / m2, -f * c.imaginary_ / m2};
}

bool Complex::Equals(const std::any& other) const {
    // The pointer form of any_cast returns null for another type or an empty any, where the
    // reference form would throw. A float held in the any is not converted.
    const auto* c = std::any_cast<Complex>(&other);
    return c != nullptr && *c == *this;
}

// XOR ignores order, so 1+2i and 2+1i collide, and equal parts give 0.
std::int32_t Complex::GetHashCode() const {
    return FloatHash(real_) ^ FloatHash(imaginary_);
}

// 3+4i and 5 compare as 0 without being equal, so a result of 0 must not be taken for equality.
std::int32_t Complex::CompareTo(const Complex& other) const {
    const float a = Magnitude();
    const float b = other.Magnitude();
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    if (a == b)
        return 0;
    // Every comparison with NaN is false, so at least one side is NaN from here on.
    if (std::isnan(a))
        return std::isnan(b) ? 0 : -1;
    return 1;
}

std::string Complex::ToString() const {
    return ToString("G");
}

std::string Complex::ToString(std::string_view format) const {
    return ToString(format, CultureInfo::InvariantCulture());
}

std::string Complex::ToString(std::string_view format, const CultureInfo& formatProvider) const {
    // "j" is taken out before parsing, so "F2j" and "jF2" mean the same and "j" alone is the
    // general format.
    const bool j = format.find('j') != std::string_view::npos;
    std::string cleaned;
    for (char ch : format)
        if (ch != 'j')
            cleaned += ch;
    // Parsing comes first, so a bad format throws whatever the value is.
    const NumberFormat parsed = ParseFormat(cleaned);
    if (imaginary_ == 0.0f)
        return FormatFloat(real_, parsed, formatProvider);
    const std::string re = FormatFloat(real_, parsed, formatProvider);
    const std::string im = FormatFloat(imaginary_, parsed, formatProvider);
    // A negative part brings its own minus, so just the plus is added: 1.5-2i in "F1j" is
    // "1.5-2.0j".
    return re + (imaginary_ > 0.0f ? "+" : "") + im + (j ? "j" : "i");
}

}  // namespace Extensions
