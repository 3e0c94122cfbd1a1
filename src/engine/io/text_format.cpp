/*
 * Turns numbers and texts into strings by format specifiers, and reads numbers and dates back.
 * FormatText walks a format, cuts each placeholder into index, width and specifier, and calls
 * FormatValue, which picks between StandardFormat (a letter with up to two digits) and
 * CustomFormat (a pattern of 0 and #). Both take their decimal digits from FixedDigits, and an
 * argument neither can format ends up in PlainText. Number texts do not depend on the locale; only
 * the date functions at the end use the user's.
 */
#include "engine/io/text_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace eng {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Callers have already ruled out finite values, so after NaN only the sign is left to tell apart.
std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Exponents as "E+20" / "E-05", the way the game's texts were written.
std::string UpperExponent(std::string text) {
    // Callers pass finite numbers only, where the one possible letter is the exponent's: 1e+20
    // becomes 1E+20.
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// Digits of |value| with exactly `decimals` digits after the point, rounded half
// to even on the exact binary value; the integer part and fraction part apart.
struct Fixed {
    bool negative = false;
    std::string whole; // no leading zeros except a single "0"
    std::string fraction;
};

Fixed FixedDigits(const FormatArg& arg, int decimals) {
    // This bound makes the buffer below large enough: the largest double has 309 whole digits,
    // which with a point and 99 decimals makes 409 characters.
    decimals = std::clamp(decimals, 0, 99);
    Fixed fixed;
    switch (arg.kind()) {
    case FormatArg::Kind::Bool:
    case FormatArg::Kind::Int: {
        std::int64_t v = arg.AsInt();
        fixed.negative = v < 0;
        // Negating in unsigned arithmetic also works for the lowest int64, whose magnitude
        // 9223372036854775808 does not fit the signed type.
        std::uint64_t magnitude =
            fixed.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        fixed.whole = std::to_string(magnitude);
        // Whole numbers do not pass through a double here, so digits beyond 2^53 stay exact and
        // the fraction is plain zeros.
        fixed.fraction.assign(static_cast<size_t>(decimals), '0');
        return fixed;
    }
    case FormatArg::Kind::UInt:
        fixed.whole = std::to_string(arg.AsUInt());
        fixed.fraction.assign(static_cast<size_t>(decimals), '0');
        return fixed;
    default:
        break;
    }
    double v = arg.AsDouble();
    fixed.negative = std::signbit(v);
    char buffer[512];
    // The sign is kept apart in `negative`, so only the magnitude is written. An exact tie goes to
    // the even digit: 0.125 with two decimals gives 0.12.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed, decimals);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // With no decimals there is no point; substr then takes the whole text and the fraction stays
    // empty.
    size_t point = text.find('.');
    fixed.whole = std::string(text.substr(0, point));
    if (point != std::string_view::npos) fixed.fraction = std::string(text.substr(point + 1));
    // A value that rounds to zero is written without a sign.
    bool allZero = fixed.whole == "0" && fixed.fraction.find_first_not_of('0') == std::string::npos;
    // For example, -0.004 with two decimals has become 0.00 and loses its minus here.
    if (allZero) fixed.negative = false;
    return fixed;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in 1234567
        // before the 2 (six left) and before the 5 (three left), giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

bool IsNumber(const FormatArg& arg) { return arg.kind() != FormatArg::Kind::Text; }
// A bool counts as whole because its value sits in the integer field. The formats refuse it by a
// separate test, so that it still reads True or False.
bool IsWhole(const FormatArg& arg) {
    return arg.kind() == FormatArg::Kind::Int || arg.kind() == FormatArg::Kind::UInt ||
           arg.kind() == FormatArg::Kind::Bool;
}

std::string PlainText(const FormatArg& arg) {
    switch (arg.kind()) {
    case FormatArg::Kind::Bool:
        return arg.AsInt() ? "True" : "False";
    case FormatArg::Kind::Int:
        return std::to_string(arg.AsInt());
    case FormatArg::Kind::UInt:
        return std::to_string(arg.AsUInt());
    case FormatArg::Kind::Float:
        // The argument keeps a float widened to double. Casting it back lets 0.1f print as 0.1 and
        // not as 0.10000000149011612.
        return FloatText(static_cast<float>(arg.AsDouble()));
    case FormatArg::Kind::Double:
        return DoubleText(arg.AsDouble());
    case FormatArg::Kind::Text:
        return std::string(arg.AsText());
    }
    return {};
}

// "D3": at least three digits, whole numbers only.
std::optional<std::string> StandardFormat(const FormatArg& arg, char letter, std::optional<int> precision) {
    // An unknown letter, or a kind of argument the letter does not suit, returns nullopt, which
    // FormatValue answers with the plain text.
    bool finite = IsWhole(arg) || std::isfinite(arg.AsDouble());
    switch (letter) {
    case 'D':
    case 'd': {
        if (!IsWhole(arg) || arg.kind() == FormatArg::Kind::Bool) return std::nullopt;
        Fixed fixed = FixedDigits(arg, 0);
        size_t width = static_cast<size_t>(precision.value_or(0));
        // The precision counts digits without the sign: -7 under D3 gives -007.
        if (fixed.whole.size() < width) fixed.whole.insert(0, width - fixed.whole.size(), '0');
        return (fixed.negative ? "-" : "") + fixed.whole;
    }
    case 'N':
    case 'n':
    case 'F':
    case 'f': {
        if (arg.kind() == FormatArg::Kind::Bool) return std::nullopt;
        if (!finite) return NonFiniteText(arg.AsDouble());
        // Two decimals are written when no precision is given: 1234.5 gives 1,234.50 under N and
        // 1234.50 under F.
        Fixed fixed = FixedDigits(arg, precision.value_or(2));
        std::string out = fixed.negative ? "-" : "";
        out += (letter == 'N' || letter == 'n') ? Grouped(fixed.whole) : fixed.whole;
        if (!fixed.fraction.empty()) out += "." + fixed.fraction;
        return out;
    }
    case 'X':
    case 'x': {
        if (!IsWhole(arg) || arg.kind() == FormatArg::Kind::Bool) return std::nullopt;
        // A signed value is shown as its 64-bit two's complement pattern, with no minus sign.
        std::uint64_t bits =
            arg.kind() == FormatArg::Kind::UInt ? arg.AsUInt() : static_cast<std::uint64_t>(arg.AsInt());
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
        std::string out(buffer, result.ptr);
        if (letter == 'X')
            for (char& c : out)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The precision is a least width here, not a limit: 255 gives 00FF under X4 and FF under
        // X1.
        size_t width = static_cast<size_t>(precision.value_or(0));
        if (out.size() < width) out.insert(0, width - out.size(), '0');
        return out;
    }
    default:
        return std::nullopt;
    }
}

// Custom patterns of '0' (digit always shown), '#' (digit when needed), ','
// (group in threes), '.' (decimal point) and '%' (times 100). Other characters
// before the first or after the last placeholder are copied; ones between
// placeholders are dropped.
std::optional<std::string> CustomFormat(const FormatArg& arg, std::string_view pattern) {
    if (arg.kind() == FormatArg::Kind::Bool) return std::nullopt;
    size_t first = pattern.find_first_of("0#");
    // Without a digit placeholder there is nowhere to put the number, so the caller falls back to
    // plain text.
    if (first == std::string_view::npos) return std::nullopt;
    size_t last = pattern.find_last_of("0#");
    // The pattern x0.0% splits into the prefix x, the body 0.0 and the suffix %. Only the body is
    // read for digit places, grouping and the point.
    std::string_view prefix = pattern.substr(0, first);
    std::string_view suffix = pattern.substr(last + 1);
    std::string_view body = pattern.substr(first, last - first + 1);
    bool percent = pattern.find('%') != std::string_view::npos;

    size_t point = body.find('.');
    std::string_view wholePart = body.substr(0, point);
    std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    bool grouping = wholePart.find(',') != std::string_view::npos;
    int minWhole = 0;
    size_t firstZero = wholePart.find('0');
    // Digits are required from the first 0 onwards, so a # to its right counts as well: #0# asks
    // for at least two.
    if (firstZero != std::string_view::npos)
        for (char c : wholePart.substr(firstZero))
            if (c == '0' || c == '#') ++minWhole;
    int minFraction = 0, maxFraction = 0;
    for (size_t i = 0; i < fractionPart.size(); ++i) {
        if (fractionPart[i] == '0' || fractionPart[i] == '#') ++maxFraction;
        // A 0 requires all fraction places up to its own: .0# writes one or two digits, .#0
        // exactly two.
        if (fractionPart[i] == '0') minFraction = maxFraction;
    }

    Fixed fixed;
    // Whole numbers keep their exact integer digits unless a percent has to scale them; then they
    // go through a double.
    if (IsWhole(arg) && !percent) {
        fixed = FixedDigits(arg, maxFraction);
    } else {
        double v = arg.kind() == FormatArg::Kind::Int    ? static_cast<double>(arg.AsInt())
                   : arg.kind() == FormatArg::Kind::UInt ? static_cast<double>(arg.AsUInt())
                                                         : arg.AsDouble();
        if (!std::isfinite(v)) return NonFiniteText(v);
        if (percent) v *= 100;
        fixed = FixedDigits(FormatArg(v), maxFraction);
    }
    // Removes trailing zeros in places that only a # asked for: 2.5 under 0.0# arrives as 2.50 and
    // leaves as 2.5.
    while (static_cast<int>(fixed.fraction.size()) > minFraction && !fixed.fraction.empty() &&
           fixed.fraction.back() == '0')
        fixed.fraction.pop_back();
    // A zero whole part is dropped, then restored only as far as the 0 places ask: 0.5 gives .5
    // under #.## but 0.5 under 0.##.
    std::string whole = fixed.whole == "0" ? std::string() : fixed.whole;
    if (static_cast<int>(whole.size()) < minWhole)
        whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    // Grouping follows the padding so that added zeros are grouped too: 12 under 0,000 becomes
    // 0012 and then 0,012.
    if (grouping) whole = Grouped(whole);
    if (whole.empty() && fixed.fraction.empty()) fixed.negative = false;

    std::string out(prefix);
    if (fixed.negative) out += '-';
    out += whole;
    if (!fixed.fraction.empty()) out += "." + fixed.fraction;
    out += suffix;
    return out;
}

} // namespace

std::string FloatText(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buffer[64];
    // The float overload is needed here: it looks for the shortest digits that tell this value
    // from other floats, not from other doubles.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return UpperExponent(std::string(buffer, result.ptr));
}

std::string DoubleText(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return UpperExponent(std::string(buffer, result.ptr));
}

std::string FormatValue(const FormatArg& arg, std::string_view spec) {
    if (spec.empty() || !IsNumber(arg)) return PlainText(arg);
    char letter = spec.front();
    bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (isLetter) {
        std::string_view digits = spec.substr(1);
        std::optional<int> precision;
        // At most two digits may follow the letter. Anything else is taken as a custom pattern
        // that happens to open with a letter: x0.0 is too long and has a point, so 2.5 comes out
        // as x2.5.
        bool valid = digits.size() <= 2;
        for (char c : digits)
            valid = valid && IsDigit(c);
        if (valid && !digits.empty()) precision = std::stoi(std::string(digits));
        if (valid)
            if (auto text = StandardFormat(arg, letter, precision)) return *text;
        // An unknown standard format: the plain text rather than a failure.
        if (valid) return PlainText(arg);
    }
    if (auto text = CustomFormat(arg, spec)) return *text;
    return PlainText(arg);
}

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            // "}}" is one brace; a lone one is kept as it stands.
            out += '}';
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = format.find('}', i + 1);
        size_t nextOpen = format.find('{', i + 1);
        // A second opening brace before the closing one means the first is not a placeholder: in
        // "{a {0}" the first brace and the a are text, and {0} is still filled.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            // No closing brace for this one: keep the brace as text and go on.
            out += '{';
            ++i;
            continue;
        }
        std::string_view inside = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The specifier is split off before the comma is looked for, so the comma in {0:#,0} is
        // not mistaken for an alignment.
        size_t colon = inside.find(':');
        if (colon != std::string_view::npos) {
            spec = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        std::string_view alignment;
        size_t comma = inside.find(',');
        if (comma != std::string_view::npos) {
            alignment = Trim(inside.substr(comma + 1));
            inside = inside.substr(0, comma);
        }
        inside = Trim(inside);
        // Six digits at most keep stoi within the range of int, so a long index cannot make it
        // throw.
        bool valid = !inside.empty() && inside.size() <= 6;
        for (char d : inside)
            valid = valid && IsDigit(d);
        int index = valid ? std::stoi(std::string(inside)) : -1;
        int width = 0;
        if (valid && !alignment.empty()) {
            auto parsed = ParseInt(alignment);
            // Limits the padding a format can ask for to 999 blanks; a wider or unreadable
            // alignment makes the whole placeholder invalid.
            valid = parsed.has_value() && *parsed > -1000 && *parsed < 1000;
            width = parsed.value_or(0);
        }
        if (!valid || index < 0 || static_cast<size_t>(index) >= args.size()) {
            out.append(format.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        std::string value = FormatValue(args[static_cast<size_t>(index)], spec);
        // A positive width pads on the left, a negative one on the right: 42 under {0,-6} gets
        // four blanks after it. Width counts bytes, and a longer value is not cut.
        size_t pad = static_cast<size_t>(std::abs(width));
        if (value.size() < pad) {
            if (width > 0)
                value.insert(0, pad - value.size(), ' ');
            else
                value.append(pad - value.size(), ' ');
        }
        out += value;
        i = close + 1;
    }
    return out;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double rounded = std::round(value);
    // std::round sends halves away from zero, so exact halves are rounded again at half size: 2.5
    // gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
    return rounded;
}

float RoundHalfEven(float value) {
    if (!std::isfinite(value)) return value;
    float rounded = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5f) rounded = 2.0f * std::round(value / 2.0f);
    return rounded;
}

std::int64_t RoundHalfEvenToInt(double value) {
    if (std::isnan(value)) return 0;
    double rounded = RoundHalfEven(value);
    // As a double this literal is 2^63, one past the largest int64. Clamping from there on keeps
    // the cast below in range; a cast out of range is undefined.
    if (rounded >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (rounded <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

namespace {

// from_chars accepts a minus but no plus, so one plus is removed here. A second sign after it
// gives an empty body, which the parsers refuse: "+5" reads as 5, "+-5" as nothing.
std::string_view NumberBody(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
    }
    return text;
}

template <class T> std::optional<T> ParseWhole(std::string_view text) {
    text = NumberBody(text);
    if (text.empty()) return std::nullopt;
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared too; otherwise
    // "12a" would read as 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T> std::optional<T> ParseReal(std::string_view text) {
    text = NumberBody(text);
    if (text.empty()) return std::nullopt;
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts the words for infinity and NaN, which are turned away here.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

} // namespace eng

namespace eng {

namespace {
const std::locale& UserLocale() {
    // Built on first use and kept for the rest of the run, so later changes to the environment
    // have no effect. std::locale throws for a locale the system lacks, and the classic one then
    // takes its place.
    static const std::locale locale = [] {
        try {
            return std::locale("");
        } catch (const std::exception&) {
            return std::locale::classic();
        }
    }();
    return locale;
}
// Shared by writing and reading so that both follow one layout: the locale's date, a blank and its
// time.
constexpr const char* kGeneralDateTime = "%x %X";
} // namespace

std::string CultureDateTimeText(const std::tm& time) {
    std::ostringstream out;
    // put_time takes the layout from the stream's locale, so the locale must be set before the
    // time is written.
    out.imbue(UserLocale());
    out << std::put_time(&time, kGeneralDateTime);
    return out.str();
}

std::optional<std::tm> ParseCultureDateTimeText(std::string_view text) {
    std::istringstream in{std::string(text)};
    in.imbue(UserLocale());
    std::tm time{};
    in >> std::get_time(&time, kGeneralDateTime);
    // Failure is tested before blanks are skipped; after that only the end of the text counts, so
    // trailing blanks pass and other characters give no result.
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    return time;
}

} // namespace eng
