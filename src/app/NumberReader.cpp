/*
 * Turns typed text into numbers in two stages: a scan of the characters settles the shape and
 * names the reason for a refusal, then a conversion works on text known to hold digits with at
 * most one sign and one point. The three readers share that scan and write `out` only on success,
 * so a caller's variable keeps its old value after a refusal. The other public functions word the
 * refusals and ranges for messages.
 */
#include "app/NumberReader.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace trelm {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The shape of a plain number: sign, digits, one optional point. On a refusal says why, so
// "1e3" and "0x10" get a hint rather than a bare "not a number".
struct Shape {
    bool negative = false;
    bool point = false;
    // A view into the caller's text, so a Shape must not outlive the string it was read from.
    std::string_view body;  // without the sign
};

NumberProblem shapeOf(std::string_view text, Shape& s) {
    if (text.empty()) return NumberProblem::Empty;
    s.body = text;
    if (s.body[0] == '+' || s.body[0] == '-') {
        s.negative = s.body[0] == '-';
        s.body.remove_prefix(1);
    }
    // This has to come before the digit scan, which would stop at the 'x' after one digit and
    // report only NotANumber. The sign is already off, so "-0x10" gets the hint too.
    if (s.body.size() >= 2 && s.body[0] == '0' && (s.body[1] == 'x' || s.body[1] == 'X')) return NumberProblem::Hex;
    std::size_t digits = 0;
    std::size_t i = 0;
    for (; i < s.body.size(); ++i) {
        const char c = s.body[i];
        if (isDigit(c)) ++digits;
        else if (c == '.' && !s.point) s.point = true;
        else break;
    }
    // Catches ".", "-" and "e5". A point needs a digit on one side only, so both "5." and ".5" go
    // on.
    if (digits == 0) return NumberProblem::NotANumber;
    if (i == s.body.size()) return NumberProblem::None;
    // Digits, then an exponent that would itself read cleanly: say so.
    if (s.body[i] == 'e' || s.body[i] == 'E') {
        std::size_t j = i + 1;
        if (j < s.body.size() && (s.body[j] == '+' || s.body[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < s.body.size() && isDigit(s.body[j])) ++j;
        // "1e" and "1e5x" fail this test and stay NotANumber, since writing out the digits would
        // not be the right advice for them.
        if (j > expStart && j == s.body.size()) return NumberProblem::Exponent;
    }
    return NumberProblem::NotANumber;
}

std::string fmt(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

}

NumberProblem readUnsigned(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    Shape s;
    if (const NumberProblem p = shapeOf(text, s); p != NumberProblem::None) return p;
    if (s.point) return NumberProblem::NotWhole;
    std::uint64_t v = 0;
    for (char c : s.body) {
        const auto d = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, because unsigned overflow would wrap silently. With v =
        // 1844674407370955161, a last digit of 5 gives exactly the 64-bit maximum and passes; a 6
        // lowers the quotient to 1844674407370955160 and is refused.
        if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return NumberProblem::OutOfRange;
        v = v * 10 + d;
    }
    // "-0" reads as 0; "-1" is a proper number that lies below the range, hence OutOfRange and not
    // NotANumber.
    if (s.negative && v != 0) return NumberProblem::OutOfRange;
    if (v > max) return NumberProblem::OutOfRange;
    out = v;
    return NumberProblem::None;
}

NumberProblem readWhole(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out) {
    Shape s;
    if (const NumberProblem p = shapeOf(text, s); p != NumberProblem::None) return p;
    if (s.point) return NumberProblem::NotWhole;
    std::uint64_t magnitude = 0;
    // The body has lost its sign and passed the shape check, so overflow is the one refusal left
    // here.
    if (readUnsigned(s.body, std::numeric_limits<std::uint64_t>::max(), magnitude) != NumberProblem::None)
        return NumberProblem::OutOfRange;
    // The most negative value has no positive twin, so compare magnitudes before negating.
    constexpr std::uint64_t kMaxNegative = std::uint64_t{1} << 63;
    std::int64_t v = 0;
    if (s.negative) {
        if (magnitude > kMaxNegative) return NumberProblem::OutOfRange;
        v = magnitude == kMaxNegative ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    } else {
        // Already 2^63 itself is one more than the largest signed value, 9223372036854775807, so
        // the test includes equality, unlike the negative branch.
        if (magnitude >= kMaxNegative) return NumberProblem::OutOfRange;
        v = static_cast<std::int64_t>(magnitude);
    }
    if (v < min || v > max) return NumberProblem::OutOfRange;
    out = v;
    return NumberProblem::None;
}

NumberProblem readDecimal(std::string_view text, double min, double max, double& out) {
    Shape s;
    if (const NumberProblem p = shapeOf(text, s); p != NumberProblem::None) return p;
    // from_chars takes no leading '+'; the shape check above leaves it nothing else to refuse.
    const std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    double v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // A 1 followed by 400 zeros has a good shape but fits no double, and ends here.
    if (ec == std::errc::result_out_of_range) return NumberProblem::OutOfRange;
    if (ec != std::errc() || end != digits.data() + digits.size()) return NumberProblem::NotANumber;
    // Both ends count as inside the range. Written as a negation, the test would also refuse a
    // NaN.
    if (!(v >= min && v <= max)) return NumberProblem::OutOfRange;
    out = v;
    return NumberProblem::None;
}

std::string numberProblemText(NumberProblem problem) {
    switch (problem) {
    case NumberProblem::None: return "";
    case NumberProblem::Empty: return "nothing given";
    case NumberProblem::NotANumber: return "not a number";
    case NumberProblem::NotWhole: return "not a whole number";
    case NumberProblem::Exponent: return "exponents are not read, write the digits";
    case NumberProblem::Hex: return "hex is not read, write decimal digits";
    case NumberProblem::OutOfRange: return "out of range";
    }
    return "";
}

std::string wholeRange(std::int64_t min, std::int64_t max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// The limits go through `fmt`, so 0 and 1 appear as "0" and "1" where std::to_string would print
// "0.000000" and "1.000000".
std::string decimalRange(double min, double max) { return "a number from " + fmt(min) + " to " + fmt(max); }

}
