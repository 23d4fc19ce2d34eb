/*
 * Checks appendJsonString against a table of raw byte strings and the exact quoted text expected
 * for each.
 */
#include "platform/services/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace trelm {
namespace {

// Starts from an empty string, so the result is just what appendJsonString adds, quotes included.
std::string json(std::string_view s) {
    std::string out;
    appendJsonString(out, s);
    return out;
}

TEST(Json, StringsComeOutAsOneValidLineWhateverTheBytes) {
    const struct {
        // A std::string can hold a nul byte: the row built with length 5 keeps the x after it.
        std::string in;
        const char* out;
    } cases[] = {
        {"Level", R"("Level")"},
        {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
        {"a\nb\rc\td\be\ff", R"("a\nb\rc\td\be\ff")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x8C", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x8C\""},  // é € bus
        {"\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
        // Not UTF-8: a lone continuation byte, an overlong slash, a surrogate, a cut-off sequence.
        {"\x80", R"("\ufffd")"},
        {"\xC0\xAF", R"("\ufffd\ufffd")"},
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"ok\xE2\x82", R"("ok\ufffd\ufffd")"},
        {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
        {"", R"("")"},
    };
    for (const auto& c : cases) EXPECT_EQ(json(c.in), c.out) << c.out;
}

}
}
