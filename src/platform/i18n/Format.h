#pragma once
// printf-style filling of a translated pattern, so a catalogue may reorder the parts:
// %d, %s, %f with flags "0" and "-", a width, a precision, "%%", and positions ("%2$s").
// The patterns are the ones msgfmt checks as c-format, so a catalogue cannot ask for a part the
// code does not pass; a pattern that asks anyway shows the part as "?" instead of reading past.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace trelm {

using FormatArg = std::variant<long long, double, std::string>;

// `pattern` with its conversions filled from `args` in order, or by position.
std::string formatText(std::string_view pattern, const std::vector<FormatArg>& args);

}
