/*
 * Checks the translation path from the bottom up: plural rules, printf-style filling, the choice
 * of language from the environment, the binary catalogue reader, and the Translator that joins
 * them. Most tests are tables of inputs and expected answers. The catalogue tests build their
 * bytes in memory with moFile and then damage copies of them, while the Translator test reads
 * catalogues from the folder TRELM_LOCALE_DIR. Refusals are checked as closely as successes: they
 * must leave a usable state and a message that says what failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/i18n/Catalogue.h"
#include "platform/i18n/Format.h"
#include "platform/i18n/Languages.h"
#include "platform/i18n/PluralRule.h"
#include "platform/i18n/Translator.h"

namespace trelm {
namespace {

// Form 0 takes 1, 21 and 101, form 1 takes 3 and 24, and form 2 the remainder. The n%100 tests
// take out the teens: 14 ends in 4, but 14 is neither below 10 nor at least 20, so it gets form 2.
constexpr const char* kRussian =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

TEST(PluralRule, GettextRulesPickTheirForms) {
    // The last row checks nested conditions and precedence: for n = 4, n%3 is 1, so the first test
    // fails, !(1 - 1) is true and the form is 1.
    struct Case { const char* header; unsigned long n; int form; } cases[] = {
        {"nplurals=2; plural=(n != 1);", 0, 1}, {"nplurals=2; plural=(n != 1);", 1, 0},
        {"nplurals=2; plural=(n != 1);", 2, 1}, {"nplurals=2; plural=(n > 1);", 0, 0},
        {"nplurals=2; plural=(n > 1);", 1, 0},  {"nplurals=2; plural=(n > 1);", 2, 1},
        {kRussian, 1, 0}, {kRussian, 21, 0}, {kRussian, 11, 2}, {kRussian, 3, 1}, {kRussian, 24, 1},
        {kRussian, 14, 2}, {kRussian, 5, 2}, {kRussian, 100, 2}, {kRussian, 101, 0},
        {"nplurals=1; plural=0;", 7, 0},
        // A rule that names a form past the count is held to the last one.
        {"nplurals=2; plural=n;", 9, 1},
        {"nplurals=3; plural=n%3 == 0 ? 0 : !(n%3 - 1) ? 1 : 2;", 4, 1},
    };
    for (const Case& c : cases) {
        PluralRule rule;
        std::string error;
        ASSERT_TRUE(PluralRule::parse(c.header, rule, error)) << c.header << ": " << error;
        EXPECT_EQ(rule.formFor(c.n), c.form) << c.header << " n=" << c.n;
    }
}

TEST(PluralRule, ABrokenRuleIsRefusedAndLeavesTheEnglishRule) {
    for (const char* header : {"plural=(n != 1);", "nplurals=2;", "nplurals=0; plural=0;", "nplurals=2; plural=(n != 1;",
                               "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n +;", "nplurals=x; plural=n;"}) {
        PluralRule rule;
        std::string error;
        EXPECT_FALSE(PluralRule::parse(header, rule, error)) << header;
        EXPECT_FALSE(error.empty()) << header;
        EXPECT_EQ(rule.formFor(1), 0) << header;
        EXPECT_EQ(rule.formFor(2), 1) << header;
    }
    // Deep nesting from a hostile file ends in a refusal, not a stack overflow.
    PluralRule rule;
    // The brackets balance, so the depth alone is the reason for refusing this rule.
    std::string error, deep = "nplurals=2; plural=" + std::string(100000, '(') + "n" + std::string(100000, ')') + ";";
    EXPECT_FALSE(PluralRule::parse(deep, rule, error));
    // A run of '!' is accepted at the same length, so it must not count against the nesting limit.
    std::string nots = "nplurals=2; plural=" + std::string(100000, '!') + "n;";
    EXPECT_TRUE(PluralRule::parse(nots, rule, error)) << error;
    EXPECT_EQ(rule.formFor(3), 1) << "an even run of '!' reads as n != 0";
    EXPECT_EQ(rule.formFor(0), 0);
}

TEST(FormatText, FillsPartsInOrderOrByPositionAndNeverReadsPastThem) {
    // Positions such as %2$d count from 1. A missing argument, an unknown conversion or text given
    // to %d yields "?", while %s also takes a number and a lone % at the end stays as it is.
    struct Case { const char* pattern; std::vector<FormatArg> args; const char* out; } cases[] = {
        {"Paint %d of %d", {2LL, 10LL}, "Paint 2 of 10"},
        {"%2$d von %1$d", {2LL, 10LL}, "10 von 2"},
        {"%1$s:%2$s", {std::string("3"), std::string("05")}, "3:05"},
        {"%d:%02d", {3LL, 5LL}, "3:05"},
        {"%.1f ms", {16.66}, "16.7 ms"},
        {"100%% sure", {}, "100% sure"},
        {"%d and %d", {1LL}, "1 and ?"},
        {"%s", {42LL}, "42"},
        {"%d", {std::string("x")}, "?"},
        {"%5$d", {1LL}, "?"},
        {"ends in %", {}, "ends in %"},
        {"%q", {1LL}, "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatText(c.pattern, c.args), c.out) << c.pattern;
}

TEST(Languages, TheLocaleOfTheSystemPicksALanguage) {
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE is a list tried in order, so "sv:es:de"
    // passes over sv and gives es. Encoding and @ suffixes are ignored, a region without its own
    // entry falls back to the same language (pt_PT to pt_BR), and an unknown language gives en.
    struct Case { const char* language; const char* lcAll; const char* lcMessages; const char* lang; const char* code; } cases[] = {
        {"", "", "", "de_DE.UTF-8", "de"},
        {"", "", "", "pt_BR.UTF-8", "pt_BR"},
        {"", "", "", "pt_PT.UTF-8", "pt_BR"},
        {"", "", "", "fr_CA@euro", "fr"},
        {"", "", "", "ja_JP.UTF-8", "en"},
        {"", "", "", "C.UTF-8", "en"},
        {"", "", "", "", "en"},
        {"", "ru_RU.UTF-8", "de_DE", "es_ES", "ru"},
        {"", "", "tr_TR.UTF-8", "es_ES", "tr"},
        {"sv:es:de", "", "", "fr_FR.UTF-8", "es"},
        {"de", "", "", "C", "en"},  // gettext ignores LANGUAGE under the C locale
    };
    for (const Case& c : cases)
        EXPECT_EQ(languages::forEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.code) << c.lang;
    // Comparing addresses requires find to return the table's own entry, not a copy.
    for (const Language& l : languages::all()) EXPECT_EQ(languages::find(l.code), &l);
}

// A catalogue as msgfmt writes it: one plain message and one plural one.
std::string moFile(bool bigEndian) {
    // The entry with the empty key carries the header that holds the plural rule. Plural texts
    // contain a NUL between their forms, so the length is passed as sizeof minus 1; building from
    // the bare literal would stop at the first form.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"", "Plural-Forms: nplurals=2; plural=(n > 1);\n"},
        {std::string("%d coin\0%d coins", sizeof("%d coin\0%d coins") - 1),
         std::string("%d pièce\0%d pièces", sizeof("%d pièce\0%d pièces") - 1)},
        {"Play", "Jouer"},
    };
    // A 28-byte header is followed by two tables of 8 bytes per entry, one for keys and one for
    // translations. With three entries the texts begin at 28 + 48 = 76. Header fields not written
    // below stay zero.
    std::string out(28 + entries.size() * 16, '\0');
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (bigEndian ? 24 - 8 * i : 8 * i));
    };
    // The magic number is written in the chosen byte order too, which is how a reader can tell the
    // two apart.
    put(0, 0x950412de);
    put(8, static_cast<std::uint32_t>(entries.size()));
    put(12, 28);
    put(16, static_cast<std::uint32_t>(28 + entries.size() * 8));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (int side = 0; side < 2; ++side) {
            const std::string& s = side == 0 ? entries[i].first : entries[i].second;
            put(28 + (side * entries.size() + i) * 8, static_cast<std::uint32_t>(s.size()));
            // The offset is the current end of the buffer, so it must be stored before the text is
            // appended. The stored length leaves out the closing NUL.
            put(28 + (side * entries.size() + i) * 8 + 4, static_cast<std::uint32_t>(out.size()));
            out += s;
            out += '\0';
        }
    }
    return out;
}

TEST(Catalogue, ReadsMessagesAndPluralFormsInEitherByteOrder) {
    for (bool big : {false, true}) {
        Catalogue c;
        std::string error;
        ASSERT_TRUE(Catalogue::parse(moFile(big), "fr.mo", c, error)) << error;
        ASSERT_NE(c.find("Play"), nullptr);
        EXPECT_EQ(*c.find("Play"), "Jouer");
        EXPECT_EQ(c.find("Missing"), nullptr);
        // The singular alone is the look-up key, although the stored key holds both forms.
        EXPECT_EQ(*c.findPlural("%d coin", 1), "%d pièce");
        EXPECT_EQ(*c.findPlural("%d coin", 2), "%d pièces");
        EXPECT_EQ(*c.findPlural("%d coin", 0), "%d pièce");  // French counts 0 as one
    }
}

TEST(Catalogue, RefusesWhatIsNotACatalogueNamingTheFile) {
    std::string good = moFile(false);
    std::string badOffset = good;
    badOffset[28 + 4] = '\x7f';  // the first text's offset points far past the end
    badOffset[28 + 7] = '\x7f';
    std::string hugeCount = good;
    // Byte 11 is the top byte of the little-endian count at 8, so 3 entries become 0x7f000003, far
    // more than the bytes can hold.
    hugeCount[11] = '\x7f';
    // The 40-byte cut keeps the whole header but ends inside the first table; the 64 x's are long
    // enough for a header but have the wrong magic number.
    for (const std::string& bytes : {std::string("short"), std::string(64, 'x'), good.substr(0, 40), badOffset, hugeCount}) {
        Catalogue c;
        std::string error;
        EXPECT_FALSE(Catalogue::parse(bytes, "broken.mo", c, error));
        EXPECT_NE(error.find("broken.mo"), std::string::npos) << error;
    }
    Catalogue c;
    std::string error;
    EXPECT_FALSE(Catalogue::load("/nonexistent/trelm.mo", c, error));
    EXPECT_NE(error.find("/nonexistent/trelm.mo"), std::string::npos);
}

TEST(Translator, SwitchesAtOnceAndRefusesWhatItCannotSpeak) {
    Translator tr;
    tr.setFolder(TRELM_LOCALE_DIR);
    std::string error;
    EXPECT_EQ(tr.text("PLAY"), "PLAY");
    ASSERT_TRUE(tr.setLanguage("de", error)) << error;
    EXPECT_EQ(tr.text("PLAY"), "SPIELEN");
    EXPECT_EQ(tr.format("Paint %d of %d", {2LL, 10LL}), "Lack 2 von 10");
    EXPECT_EQ(tr.text("a text no catalogue has"), "a text no catalogue has");
    // Kept to show that a refused switch changes neither the language nor the version.
    const int version = tr.version();
    EXPECT_FALSE(tr.setLanguage("xx", error));
    EXPECT_NE(error.find("pt_BR"), std::string::npos) << "the refusal lists what there is: " << error;
    EXPECT_EQ(tr.language(), "de");
    EXPECT_EQ(tr.version(), version);
    // English plurals come from the code's pair when the catalogue has none.
    EXPECT_EQ(tr.plural("%d coin", "%d coins", 1), "%d coin");
    EXPECT_EQ(tr.plural("%d coin", "%d coins", 3), "%d coins");

    // A fresh translator with no catalogues must stay on English after a failed switch, and its
    // message must give the full path it tried.
    Translator empty;
    empty.setFolder("/nonexistent");
    EXPECT_FALSE(empty.setLanguage("ru", error));
    EXPECT_NE(error.find("/nonexistent/ru/LC_MESSAGES/trelm.mo"), std::string::npos) << error;
    EXPECT_EQ(empty.language(), "en");
    EXPECT_TRUE(empty.setLanguage("en", error)) << "English needs no catalogue";
}

}
}
