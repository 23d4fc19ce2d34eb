#pragma once
// Writing JSON text: strings escaped so any bytes a caller hands over still make one valid line.
#include <string>
#include <string_view>

namespace trelm {

// Appends `text` as a quoted JSON string. Quotes, backslashes and control characters are
// escaped, U+2028 and U+2029 too (JavaScript readers treat them as line ends), and bytes that are
// not UTF-8 become U+FFFD, so the output is always valid JSON on a single line.
void appendJsonString(std::string& out, std::string_view text);

}
