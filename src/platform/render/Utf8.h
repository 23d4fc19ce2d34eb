#pragma once
// UTF-8 decoding for text layout; malformed bytes become U+FFFD instead of stopping the text.
#include <string>
#include <string_view>

namespace trelm {

class Utf8 {
public:
    // The code points of `text`.
    static std::u32string decode(std::string_view text);
};

}
