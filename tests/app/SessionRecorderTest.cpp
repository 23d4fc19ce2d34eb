/*
 * The recorder's text and the scenario parser have to agree, and these tests check both sides.
 * Numbers are written and read back for equality, and names are quoted or refused. Whole scenario
 * texts, written out by hand, are then parsed to show which lines are accepted and what the errors
 * say.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "app/NumberReader.h"
#include "app/Scenario.h"
#include "app/SessionRecorder.h"

namespace trelm {
namespace {

// A replay is only the same world if every number written reads back as exactly the number fed.
TEST(SessionRecorder, NumbersReadBackExactly) {
    // Very small and fairly large values are included because they are the ones often printed with
    // an exponent.
    const float floats[] = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 0.8f, -1.0f, 1e-7f, 123456.789f, 7.0e-12f, 3.4e8f};
    for (float f : floats) {
        const std::string text = SessionRecorder::decimal(f);
        // The parser refuses exponents, as the `1e3` case below shows, so 7.0e-12 has to be
        // written out with all its leading zeros.
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        double back = 0;
        ASSERT_EQ(readDecimal(text, -1e12, 1e12, back), NumberProblem::None) << text;
        // The text is read as a double and narrowed, and the result must equal the original float
        // with no tolerance.
        EXPECT_EQ(static_cast<float>(back), f) << text;
    }
    // Frame times are compared as doubles, without narrowing, so they need more digits than a
    // float does.
    for (double d : {1.0 / 60.0, 1.0 / 30.0, 0.0166, 1.0 / 144.0}) {
        double back = 0;
        ASSERT_EQ(readDecimal(SessionRecorder::decimal(d), 0, 1, back), NumberProblem::None);
        EXPECT_EQ(back, d);
    }
}

TEST(SessionRecorder, NamesAreQuotedAndThoseNoLineCanHoldAreRefused) {
    std::string out;
    EXPECT_TRUE(SessionRecorder::word("left shift", out));
    EXPECT_EQ(out, "\"left shift\"");
    EXPECT_TRUE(SessionRecorder::word("#", out));
    // Names go between double quotes on a single line, so neither a quote nor a line break can be
    // part of one.
    EXPECT_FALSE(SessionRecorder::word("a\"b", out));
    EXPECT_FALSE(SessionRecorder::word("two\nlines", out));
}

TEST(SessionRecorder, EveryFedLineItWritesReadsBack) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, and 20240229 is a leap day, so both
    // sit at the edge of what is valid.
    const char* text =
        "seed 18446744073709551615\nframetime 0\nframetime 0.016666666666666666\ntoday 20240229\nfocus lost\n"
        "feed key \"left shift\" down\nfeed key \"#\" up\nfeed pointer -1200000.5 3\nfeed mousebutton 2 down\n"
        "feed scroll 0 -1.5\nfeed touch 7 canceled 10 20\nfeed analog \"left x\" -0.25\n"
        "feed holdkey up \"gamepad 0\" down\nfeed axis \"Mouse X\" \"bot\" 3.5\nfeed button Fire1 \"virtual button 3\" up\n"
        "feed release \"virtual button 3\"\nfeed releaseall\nfeed ui click 1 2 -1\nfeed ui release 1 2 4\n"
        "feed ui drag 1 2 -30 40.5 0\nfocus gained\n";
    Scenario s;
    std::string error;
    EXPECT_TRUE(Scenario::parse("t.scenario", text, s, error)) << error;
}

TEST(SessionRecorder, BadRecordedLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Several cases are one step from a valid line: month 13, a date of seven digits, or a `ui
    // drag` with four numbers where the accepted one above has five.
    const Case cases[] = {
        {"feed wiggle 1\n", "t.scenario:1: unknown input 'wiggle'"},
        {"feed key space sideways\n", "'feed' needs down or up, not 'sideways'"},
        {"feed key space\n", "'feed key' reads: feed key NAME down|up"},
        {"feed pointer 1e3 0\n", "bad number '1e3'"},
        {"feed touch 0 tapped 1 1\n", "'feed touch' reads"},
        {"feed ui poke 1 1 -1\n", "'feed ui' reads"},
        {"feed ui drag 1 1 2 2\n", "'feed ui' reads"},
        {"feed releaseall now\n", "'feed releaseall' reads"},
        {"seed -1\n", "bad seed '-1'"},
        {"frametime 2\n", "bad frame time '2'"},
        {"focus away\n", "'focus' takes lost or gained"},
        {"today 20241301\n", "bad date"},
        {"today 2024031\n", "bad date"},
    };
    for (const Case& c : cases) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(Scenario::parse("t.scenario", c.text, s, error)) << c.text;
        // Matching part of the message is enough, so only the first case spells out the file and
        // line prefix.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
    }
}

}
}
