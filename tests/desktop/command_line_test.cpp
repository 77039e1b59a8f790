// The game's command line: what each option reads to, what is refused and how it is said, and
// the help and version texts, read as plain values and from the game itself.
#include "main/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/run_program.h"

namespace fb {
namespace {

using desktop_test::Ran;
using desktop_test::runProgram;
using desktop_test::ScratchFolder;

/// Splits a command line on spaces ("" for none) and reads it.
ParsedArgs parse(const std::string& line, const ExtraFlag& extra = {}) {
    // A real argv starts with the program's name, so the options begin at the second word, and an
    // empty line still passes one argument.
    std::vector<std::string> words{"fishbone"};
    std::istringstream in(line);
    // Reading with >> skips runs of spaces, so this helper cannot pass an empty argument or a
    // value with a space in it.
    for (std::string w; in >> w;) words.push_back(w);
    // The pointers are taken only once words is complete: another push_back could move the strings
    // and leave earlier pointers dangling. No null pointer closes this array, so the count is what
    // bounds it.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    // The words die when this returns, so whatever the result keeps of them has to be a copy.
    return parseGameArgs(int(argv.size()), argv.data(), "/default/progress.db", extra);
}

TEST(CommandLine, EveryOptionReadsToItsValue) {
    ParsedArgs p =
        parse("--store /tmp/p.db --seed 42 --scene Scene2 --size 800x600 --frames 30 --screenshot s.png");
    ASSERT_EQ(p.action, ArgsAction::Run) << p.error;
    EXPECT_EQ(p.args.storePath, "/tmp/p.db");
    // Has to stop the test on failure, because reading an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(p.args.seed.has_value());
    EXPECT_EQ(*p.args.seed, 42u);
    EXPECT_EQ(p.args.scene, "Scene2");
    EXPECT_EQ(p.args.width, 800);
    EXPECT_EQ(p.args.height, 600);
    EXPECT_TRUE(p.args.sizeGiven);
    EXPECT_EQ(p.args.frames, 30);
    EXPECT_EQ(p.args.screenshot, "s.png");

    ParsedArgs none = parse("");
    ASSERT_EQ(none.action, ArgsAction::Run);
    EXPECT_EQ(none.args.storePath, "/default/progress.db");
    EXPECT_FALSE(none.args.seed.has_value());
    EXPECT_EQ(none.args.scene, "Menu");
    EXPECT_EQ(none.args.width, 1280);
    EXPECT_EQ(none.args.height, 720);
    // Width and height are filled in either way, so only this flag tells a chosen 1280x720 from
    // the default one.
    EXPECT_FALSE(none.args.sizeGiven);
    // Zero can stand for "not given" because --frames itself refuses 0.
    EXPECT_EQ(none.args.frames, 0);
}

TEST(CommandLine, WhatIsRefusedAndWhy) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Several rows sit just past a limit: 2147483648 is one more than the largest int and 16385
    // one more than the largest side. 0x10 has the right shape, but its width is 0. In the second
    // row a good option comes first and does not save the line.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames 5 --bogus 3", "unknown option '--bogus'"},
        {"-x", "unknown option '-x'"},
        {"menu", "unexpected argument 'menu'"},
        {"--store", "--store needs a value"},
        {"--frames 2 --size", "--size needs a value"},
        {"--seed -1", "--seed takes a whole number, 0 or more, not '-1'"},
        {"--seed 12abc", "--seed takes a whole number, 0 or more, not '12abc'"},
        {"--frames 0", "--frames takes a whole number from 1 to 2147483647, not '0'"},
        {"--frames 2147483648", "--frames takes a whole number from 1 to 2147483647, not '2147483648'"},
        {"--frames many", "--frames takes a whole number from 1 to 2147483647, not 'many'"},
        {"--size 0x10", "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '0x10'"},
        {"--size 16385x10", "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '16385x10'"},
        {"--size 800x600x", "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '800x600x'"},
        {"--size 800", "--size takes WIDTHxHEIGHT, each from 1 to 16384, not '800'"},
    };
    for (const Case& c : cases) {
        ParsedArgs p = parse(c.line);
        EXPECT_EQ(p.action, ArgsAction::Bad) << c.line;
        EXPECT_EQ(p.error, c.error) << c.line;
    }
}

// A side too big for an int is refused, not wrapped round to a size that would open: 4294967616 is
// 2^32 + 320, which sscanf's %d read as 320.
TEST(CommandLine, ASizePastWhatAnIntHoldsIsRefusedNotWrappedRound) {
    // The others wrap as well: 4294967476 is 2^32 + 180, 18446744073709551936 is 2^64 + 320 and
    // -4294966976 is 320 - 2^32, so cutting them to 32 bits would give a believable side. +800x600
    // is within range and is refused for its sign.
    for (const char* size : {"4294967616x500", "500x4294967476", "18446744073709551936x500", "99999999999x1",
                             "-4294966976x500", "+800x600"}) {
        ParsedArgs p = parse(std::string("--size ") + size);
        EXPECT_EQ(p.action, ArgsAction::Bad) << size << " opened " << p.args.width << "x" << p.args.height;
        EXPECT_EQ(p.error,
                  std::string("--size takes WIDTHxHEIGHT, each from 1 to 16384, not '") + size + "'");
    }
    // The upper limit itself is accepted; the table above refuses 16385.
    ParsedArgs largest = parse("--size 16384x16384");
    EXPECT_EQ(largest.action, ArgsAction::Run);
    EXPECT_EQ(largest.args.width, 16384);
    EXPECT_EQ(largest.args.height, 16384);
    // Leading zeros are allowed and the number stays decimal: 00320 is 320, where an octal reading
    // would give 208.
    EXPECT_EQ(parse("--size 00320x0180").args.width, 320);
}

TEST(CommandLine, HelpAndVersionStopTheReadingWhereTheyStand) {
    struct Case {
        const char* line;
        ArgsAction action;
    };
    // Words are read from left to right and the first one that settles the matter wins, so --bogus
    // after --version is never reached.
    const Case cases[] = {
        {"--help", ArgsAction::Help},
        {"-h", ArgsAction::Help},
        {"--version", ArgsAction::Version},
        {"--frames 3 --version --bogus", ArgsAction::Version},
        {"--help --frames 0", ArgsAction::Help},
        {"--frames 0 --help", ArgsAction::Bad},  // a bad value before it is still refused
        {"--store --help", ArgsAction::Run},     // a value is taken as it is, as before
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.line).action, c.action) << c.line;
    // Shows that --help was used up as the path, not merely skipped.
    EXPECT_EQ(parse("--store --help").args.storePath, "--help");
}

TEST(CommandLine, AProgramAroundTheGameAddsItsOwnOptions) {
    std::vector<std::string> taken;
    // Returns true when it has taken the flag with its value. False covers both a flag it doesn't
    // know and a value it won't have.
    ExtraFlag extra = [&taken](const std::string& flag, const char* value) {
        if (flag != "--test-key" || std::string(value) == "nope") return false;
        taken.push_back(value);
        return true;
    };
    ParsedArgs ok = parse("--test-key f11@5 --frames 9", extra);
    ASSERT_EQ(ok.action, ArgsAction::Run) << ok.error;
    EXPECT_EQ(taken, std::vector<std::string>{"f11@5"});
    // Reading goes on after the added option, with its value counted as used.
    EXPECT_EQ(ok.args.frames, 9);
    // The parser sees only false and cannot tell which of the two was wrong, so the message names
    // both.
    EXPECT_EQ(parse("--test-key nope", extra).error,
              "unknown option '--test-key', or 'nope' is not a value it takes");
    EXPECT_EQ(parse("--other 1", extra).action, ArgsAction::Bad);
}

TEST(CommandLine, TheHelpNamesEveryOptionAndTheDefaults) {
    const std::string help = usageText("/home/p/.local/share/fishbone/progress.db", "/home/p/window.conf");
    // The line break and two spaces in front, and the space behind, match an option only where it
    // starts its own help line, not where other text mentions it.
    for (const char* option :
         {"\n  --store PATH ", "\n  --seed N ", "\n  --scene NAME ", "\n  --size WxH ", "\n  --frames N ",
          "\n  --screenshot FILE ", "\n  -h, --help ", "\n  --version "})
        EXPECT_NE(help.find(option), std::string::npos) << option << " missing from:\n" << help;
    EXPECT_NE(help.find("/home/p/.local/share/fishbone/progress.db"), std::string::npos);
    EXPECT_NE(help.find("/home/p/window.conf"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this result means
    // "begins with".
    EXPECT_EQ(help.rfind("usage: fishbone ", 0), 0u);
    std::istringstream lines(help);
    // The limit applies to lines holding the two paths as well, so a longer sample path above
    // could break it.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
}

TEST(CommandLine, TheVersionIsTheProjects) {
    // If the version were empty, the prefix check below could still pass with nothing between its
    // spaces.
    ASSERT_STRNE(FISHBONE_VERSION, "");
    const std::string v = versionText();
    EXPECT_EQ(v.rfind(std::string("fishbone ") + FISHBONE_VERSION + " (art ", 0), 0u) << v;
    EXPECT_EQ(v.back(), ')');
}

/// The game itself: which stream each text goes to, and the exit codes.
TEST(CommandLine, TheGamePrintsHelpAndVersionOnStandardOutputAndErrorsOnStandardError) {
    ScratchFolder scratch("command-line");
    // No space is added here, so the environment text has to end ready for the program's path to
    // follow.
    const std::string exe = desktop_test::gameEnvironment() + FISHBONE_EXE;

    Ran help = runProgram(exe + " --help", scratch.path());
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: fishbone ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    Ran version = runProgram(exe + " --version", scratch.path());
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, versionText() + "\n");
    EXPECT_EQ(version.err, "");

    struct Case {
        const char* args;
        const char* firstLine;
    };
    // The game on its own adds no options, so --with-test-scenes gets the short message without
    // the part about its value.
    const Case refused[] = {
        {"--bogus", "fishbone: unknown option '--bogus'"},
        {"--frames 5 --with-test-scenes 1", "fishbone: unknown option '--with-test-scenes'"},
        {"--frames many", "fishbone: --frames takes a whole number from 1 to 2147483647, not 'many'"},
    };
    for (const Case& c : refused) {
        Ran r = runProgram(exe + " " + c.args, scratch.path());
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        // Compares the whole error stream, so an extra line, such as the full help text, would
        // fail here.
        EXPECT_EQ(r.err, std::string(c.firstLine) + "\n" + kHelpHint + "\n") << c.args;
    }
}

}  // namespace
}  // namespace fb
