/*
 * Runs command lines through parseOptions and checks the options it fills in or the error text it
 * gives back. An empty error means the line was accepted. Accepted lines are checked field by
 * field, including the defaults of options left out, while refused ones sit in a table beside a
 * piece of the message expected for them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

namespace trelm {
namespace {

// Takes the words by value, so a name can be put in front without changing the caller's list; the
// table of bad lines is const and passes its words here as a copy.
ParseResult parse(std::vector<const char*> args) {
    // In an argv the first element is the program's name, so the words under test must start at
    // index 1. An empty list still gives a count of 1.
    args.insert(args.begin(), "trelm");
    return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, GoodCommandLines) {
    const ParseResult r = parse({"--headless", "--frames", "600", "--frame-time", "0.02", "--seed", "7", "--data-dir",
                                 "/tmp/x", "--scenario", "a.scenario"});
    // An assertion that stops the test, because frames is dereferenced below and that is undefined
    // when the optional is empty.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, RunMode::Headless);
    EXPECT_EQ(*r.options.frames, 600);
    EXPECT_DOUBLE_EQ(r.options.frameTime, 0.02);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.scenario, "a.scenario");
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    // With an optional, a missing --frames can be told apart from --frames 0, which is within the
    // accepted range.
    EXPECT_FALSE(parse({}).options.frames.has_value());
    // The widest forms each option takes.
    const ParseResult wide = parse({"--frames", "+9223372036854775807", "--seed", "18446744073709551615",
                                    "--frame-time", ".5"});
    // These are the largest values of a signed and an unsigned 64-bit integer, so reading them
    // through a double or a narrower type would change them. A leading plus and a fraction with no
    // digit before the point are accepted as well.
    ASSERT_EQ(wide.error, "");
    EXPECT_EQ(*wide.options.frames, 9223372036854775807L);
    EXPECT_EQ(wide.options.seed, 18446744073709551615u);
    EXPECT_DOUBLE_EQ(wide.options.frameTime, 0.5);
    // A phone's notch on the left and its corners elsewhere, in pixels.
    const ParseResult phone = parse({"--safe-area", "90,0,40,8192"});
    ASSERT_EQ(phone.error, "");
    ASSERT_TRUE(phone.options.safeArea.has_value());
    // The order is left, top, right, bottom, and 8192 is the largest inset accepted.
    EXPECT_EQ(*phone.options.safeArea, (ScreenInsets{90, 0, 40, 8192}));
    EXPECT_FALSE(parse({}).options.safeArea.has_value());
}

TEST(Options, TheBotsLevelsAndRuns) {
    const ParseResult all = parse({"--autoplay"});
    ASSERT_EQ(all.error, "");
    EXPECT_TRUE(all.options.autoplay);
    EXPECT_EQ(all.options.autoplayFirst, 1);
    EXPECT_EQ(all.options.autoplayLast, 0);  // the data's last level
    EXPECT_EQ(all.options.autoplayRepeat, 1);
    const ParseResult some = parse({"--autoplay", "--levels", "3-12", "--repeat", "10", "--seed", "4"});
    ASSERT_EQ(some.error, "");
    EXPECT_EQ(some.options.autoplayFirst, 3);
    EXPECT_EQ(some.options.autoplayLast, 12);
    EXPECT_EQ(some.options.autoplayRepeat, 10);
    const ParseResult one = parse({"--autoplay", "--levels", "7"});
    ASSERT_EQ(one.error, "");
    EXPECT_EQ(one.options.autoplayFirst, 7);
    // A single level sets both ends of the range, so 7 means 7 to 7 and the last level does not
    // keep its default of 0.
    EXPECT_EQ(one.options.autoplayLast, 7);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        // A piece of the message, not all of it, so a case can pin just the reason or the option's
        // name.
        const char* error;
    };
    // Many cases pin the reason for a refusal: 600x is not cut down to 600, and a seed of -1 is
    // out of range, not wrapped round to the largest value. For --safe-area the number of parts
    // matters first: 90,0,40 has three and fails as a whole, while 90,,40,0 has four with an empty
    // second, so the message names the top inset.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frame-time", "0"}, "--frame-time needs seconds above 0"},
        {{"--frame-time", "nan"}, "--frame-time needs seconds above 0"},
        {{"--seed", "1.5"}, "--seed needs a whole number"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--content", ""}, "--content needs a folder"},
        {{"--headless", "--window"}, "choose one of"},
        // Read as a person writes them, or refused with the reason.
        {{"--frames", "1e3"}, "--frames needs a whole number of frames from 0 to 9223372036854775807, not '1e3' "
                              "(exponents are not read, write the digits)"},
        {{"--frames", "99999999999999999999"}, "(out of range)"},
        {{"--frames", "600x"}, "not '600x' (not a number)"},
        {{"--seed", "0x10"}, "--seed needs a whole number from 0 to 18446744073709551615, not '0x10' (hex"},
        {{"--seed", "-1"}, "(out of range)"},
        {{"--frame-time", "1e-2"}, "(exponents are not read"},
        {{"--frame-time", "1.5"}, "(out of range)"},
        {{"--frame-time", "0.02s"}, "(not a number)"},
        {{"--safe-area"}, "option --safe-area needs a value"},
        {{"--safe-area", "90,0,40"}, "--safe-area needs four pixel counts L,T,R,B separated by commas (90,0,40,0), not '90,0,40'"},
        {{"--safe-area", "90,0,40,0,0"}, "not '90,0,40,0,0'"},
        {{"--safe-area", "90 0 40 0"}, "needs four pixel counts"},
        {{"--safe-area", "90,,40,0"}, "--safe-area needs the top inset as a whole number from 0 to 8192 pixels, not ''"},
        {{"--safe-area", "90,0,-40,0"}, "the right inset as a whole number from 0 to 8192 pixels, not '-40' (out of range)"},
        {{"--safe-area", "90,0,40,1e2"}, "the bottom inset"},
        {{"--safe-area", "90.5,0,40,0"}, "the left inset"},
        {{"--safe-area", "9000,0,0,0"}, "(out of range)"},
        {{"--autoplay", "--levels", "0-3"}, "--levels needs a level or a range of levels such as 1-20, not '0-3'"},
        {{"--autoplay", "--levels", "5-2"}, "--levels needs the first level before the last"},
        {{"--autoplay", "--levels", "1-"}, "--levels needs a level or a range"},
        {{"--autoplay", "--levels", "a-b"}, "(not a number)"},
        {{"--autoplay", "--repeat", "0"}, "--repeat needs a whole number of runs from 1 to 1000"},
        {{"--levels", "1-2"}, "--levels and --repeat go with --autoplay"},
        {{"--repeat", "3"}, "--levels and --repeat go with --autoplay"},
        {{"--autoplay", "--scenario", "a.scenario"}, "choose one of --autoplay and --scenario"},
    };
    for (const Case& c : cases) {
        const ParseResult r = parse(c.args);
        // A bad line that was accepted fails here too, since its empty error contains none of the
        // expected pieces. The check does not stop the loop, so the remaining cases still run.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

}
}
