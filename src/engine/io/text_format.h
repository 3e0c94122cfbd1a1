#pragma once
// Texts with numbered placeholders: "{0}", "{1:D2}", "{0:00}", "{0:n0}",
// "{0:#,0}", "{0:##,##0}", "{0,-6}". Bools read "True" / "False", floats are
// written in their shortest form ("12.5"), and every rounding a format makes
// goes half to even. Downloaded texts are used as formats, so nothing here
// fails on a bad format: see FormatText for what happens then.
//
// Also the locale-free number parsing and half-to-even rounding the game uses.
#include "engine/scene/static.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class FormatArg {
public:
    enum class Kind { Bool, Int, UInt, Float, Double, Text };

    FormatArg(bool value)
        : kind_(Kind::Bool)
        , int_(value) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            int_ = value;
        } else {
            kind_ = Kind::UInt;
            uint_ = value;
        }
    }
    FormatArg(float value)
        : kind_(Kind::Float)
        , double_(value) {}
    FormatArg(double value)
        : kind_(Kind::Double)
        , double_(value) {}
    FormatArg(char value)
        : kind_(Kind::Text)
        , ownChar_(value)
        , isChar_(true) {}
    FormatArg(const char* value)
        : kind_(Kind::Text)
        , text_(value ? value : "") {}
    FormatArg(std::string_view value)
        : kind_(Kind::Text)
        , text_(value) {}
    FormatArg(const std::string& value)
        : kind_(Kind::Text)
        , text_(value) {}
    Kind kind() const { return kind_; }
    std::int64_t AsInt() const { return int_; }
    std::uint64_t AsUInt() const { return uint_; }
    double AsDouble() const { return double_; }
    std::string_view AsText() const { return isChar_ ? std::string_view(&ownChar_, 1) : text_; }

private:
    Kind kind_ = Kind::Text;
    std::int64_t int_ = 0;
    std::uint64_t uint_ = 0;
    double double_ = 0;
    std::string_view text_;
    char ownChar_ = 0;
    bool isChar_ = false;
};

// Fills the placeholders of `format`. "{{" and "}}" are literal braces. A bad
// placeholder (no closing brace, an index that is not a number or has no
// argument) is left in the text as it stands, and so is a lone "}"; the
// rest of the text is still filled. A format the argument's kind does not
// know ("D2" on text) falls back to the argument's plain text.
std::string FormatText(std::string_view format, std::span<const FormatArg> args);

template <class... Args> std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(ValueOf(args))...};
    return FormatText(format, list);
}

// One value by one format specifier, as after the colon of a placeholder.
std::string FormatValue(const FormatArg& arg, std::string_view spec);

// Shortest text that reads back to the same value: 12.5f -> "12.5", 30.0f -> "30".
std::string FloatText(float value);
std::string DoubleText(double value);

// A calendar time (broken down, no zone) in the user's general date-and-time form: the short date
// and the long time of the locale that the environment names (LC_ALL, LC_TIME, LANG), the "C"
// locale when it names none or one this machine lacks.
std::string CultureDateTimeText(const std::tm& time);
// Reads back what CultureDateTimeText writes in the same locale; none for anything else.
std::optional<std::tm> ParseCultureDateTimeText(std::string_view text);

// Round to a whole number, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundHalfEven(double value);
float RoundHalfEven(float value);
// The same, as an integer; NaN gives 0 and values past the range are clamped.
std::int64_t RoundHalfEvenToInt(double value);

// Locale-free parsing of the whole text (surrounding blanks and a leading '+'
// allowed). Anything else, an out-of-range value, infinities and NaN give none.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

} // namespace eng
