#pragma once
// Numbers as a person types them, read the same way in scenario files and on the command line:
// decimal digits with an optional sign, and for decimals one optional point (`250`, `-3`,
// `0.25`, `.5`). Exponents (`1e3`), hex (`0x10`), `inf`, `nan`, blanks and trailing junk are
// refused, so a value never means one thing where it is checked and another where it is used.
#include <cstdint>
#include <string>
#include <string_view>

namespace trelm {

enum class NumberProblem { None, Empty, NotANumber, NotWhole, Exponent, Hex, OutOfRange };

// Reads a whole number within [min, max].
NumberProblem readWhole(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out);
// Reads a whole number within [0, max], for values as wide as 64 bits (seeds).
NumberProblem readUnsigned(std::string_view text, std::uint64_t max, std::uint64_t& out);
// Reads a whole or decimal number within [min, max].
NumberProblem readDecimal(std::string_view text, double min, double max, double& out);

// Why a number was refused, for the end of a message ("exponents are not read, write the digits").
std::string numberProblemText(NumberProblem problem);

// "a whole number from MIN to MAX" / "a number from MIN to MAX", for messages.
std::string wholeRange(std::int64_t min, std::int64_t max);
std::string decimalRange(double min, double max);

}
