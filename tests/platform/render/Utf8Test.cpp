/*
 * Checks UTF-8 decoding for one to four byte characters, and that broken input yields U+FFFD
 * without losing the valid text after it.
 */
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

namespace trelm {
namespace {

TEST(Utf8Test, DecodesValidAndReplacesBrokenSequences) {
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    // Some literals are split because a hex escape would otherwise swallow a following 5 or b.
    const Case cases[] = {
        {"abc", U"abc"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC" "5", U"\u20AC5"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xE2\x82", U"a\uFFFD"},      // cut off mid-character
        {"\xC3(", U"\uFFFD("},           // lead byte without continuation
        {"\xFF" "b", U"\uFFFD" "b"},    // never valid in UTF-8
        {"", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::decode(c.bytes), c.expected) << c.bytes;
}

}
}
