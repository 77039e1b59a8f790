/*
 * Turns the game's argument list into a ParsedArgs and builds the help and version texts. The
 * parser walks the arguments once from left to right, passes number and size values to small
 * helpers that report failure by returning false, and stops at the first error or at a help or
 * version request. It prints nothing and doesn't exit: the outcome goes back as an action, with an
 * error text when the line is bad. Options it doesn't know go to an optional callback, so another
 * program can add its own.
 */
#include "main/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/picture_cache.h"

#ifndef FISHBONE_VERSION
#error "FISHBONE_VERSION comes from the project's version in CMake"
#endif

namespace fb {

namespace {

/// Reads a whole non-negative number; false when text isn't one.
bool parseCount(const char* text, unsigned long long& out) {
    // strtoull would take both of these: a leading minus is negated into a huge unsigned value,
    // and empty text gives 0 with end already at the terminator.
    if (!*text || *text == '-') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but doesn't clear it on success, so an older error would
    // make a good number look bad.
    errno = 0;
    out = std::strtoull(text, &end, 10);
    // Stopping short of the terminator means trailing characters, so "12x" is refused although
    // strtoull returns 12 for it.
    return errno == 0 && end && *end == '\0';
}

/// Reads a frame number from 1 to INT_MAX.
bool parseFrame(const char* text, int& out) {
    unsigned long long n = 0;
    // The range is checked while n is still unsigned long long, which keeps the cast below from
    // changing the value. On failure out isn't touched.
    if (!parseCount(text, n) || n < 1 || n > INT_MAX) return false;
    out = int(n);
    return true;
}

/// Reads one side of a size: digits only, 1 to 16384, up to the end or the 'x' after it. A number
/// too big for any int is refused like any other too big (sscanf's %d wrapped 4294967616 round to 320).
bool parseSide(const char*& text, int& out) {
    long long n = 0;
    const char* start = text;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // No overflow is possible: n is at most 16384 on entry, so the largest result is 163849,
        // and the next line refuses it.
        n = n * 10 + (*text - '0');
        if (n > 16384) return false;
    }
    // The first test catches a side without digits, as in "x720", the second a side of 0. Leading
    // zeros pass, so "0720" gives 720.
    if (text == start || n < 1) return false;
    out = int(n);
    return true;
}

/// Reads WxH, each side 1 to 16384.
bool parseSize(const char* text, int& width, int& height) {
    int w = 0, h = 0;
    // The order matters, since each step moves text on. For "1280x720" the first call stops at the
    // 'x', the increment steps over it, and the second call must stop at the terminator. The
    // results go to locals, so "1280x" leaves width and height as they were.
    if (!parseSide(text, w) || *text++ != 'x' || !parseSide(text, h) || *text != '\0') return false;
    width = w;
    height = h;
    return true;
}

// Starts from a fresh ParsedArgs, so values read before the bad argument are dropped with it.
ParsedArgs bad(std::string error) {
    ParsedArgs out;
    out.action = ArgsAction::Bad;
    out.error = std::move(error);
    return out;
}

}  // namespace

// Apart from help and version, each option takes the argument after it as its value, whatever that
// looks like. A repeated option overwrites the earlier value, so the last one wins. Help and
// version return at once, so arguments after them aren't checked, but a bad one before them has
// already ended the parse.
ParsedArgs parseGameArgs(int argc, const char* const* argv, const std::string& defaultStore,
                         const ExtraFlag& extra) {
    ParsedArgs out;
    GameArgs& args = out.args;
    // Set before the loop so that --store can replace it.
    args.storePath = defaultStore;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            out.action = ArgsAction::Help;
            return out;
        }
        if (flag == "--version") {
            out.action = ArgsAction::Version;
            return out;
        }
        const bool known = flag == "--store" || flag == "--seed" || flag == "--scene" || flag == "--frames" ||
                           flag == "--screenshot" || flag == "--size" || flag == "--record";
        // Without a callback an unknown argument is refused here, before a value is looked for, so
        // the message names the argument itself. Past this point, either the flag is known or
        // extra can be called.
        if (!known && !extra) {
            if (flag.empty() || flag[0] != '-') return bad("unexpected argument '" + flag + "'");
            return bad("unknown option '" + flag + "'");
        }
        // Guards the read of argv[++i] below. An unknown flag in last place is reported as
        // unknown, because extra hasn't been asked whether it takes it.
        if (i + 1 >= argc) return bad(known ? flag + " needs a value" : "unknown option '" + flag + "'");
        const char* v = argv[++i];
        const std::string quoted = std::string("'") + v + "'";
        unsigned long long n = 0;
        if (flag == "--store") {
            args.storePath = v;
        } else if (flag == "--seed") {
            if (!parseCount(v, n)) return bad("--seed takes a whole number, 0 or more, not " + quoted);
            args.seed = n;
        } else if (flag == "--scene") {
            args.scene = v;
        } else if (flag == "--frames") {
            if (!parseFrame(v, args.frames))
                return bad("--frames takes a whole number from 1 to " + std::to_string(INT_MAX) + ", not " +
                           quoted);
        } else if (flag == "--screenshot") {
            args.screenshot = v;
        } else if (flag == "--record") {
            args.record = v;
        } else if (flag == "--size") {
            if (!parseSize(v, args.width, args.height))
                return bad("--size takes WIDTHxHEIGHT, each from 1 to 16384, not " + quoted);
            // Records that the size came from the command line, which the width and height alone
            // can't tell.
            args.sizeGiven = true;
        } else if (!extra(flag, v)) {
            // The callback returns one false for both an unknown flag and a refused value, so the
            // message has to name both.
            return bad("unknown option '" + flag + "', or " + quoted + " is not a value it takes");
        }
    }
    // Reached only when every argument was accepted; action still has the value ParsedArgs starts
    // with.
    return out;
}

// The two parameters are spliced in so the help names the paths the caller really uses. The limits
// and option names are plain text here, repeated from the parser, so a change there, such as to
// the 16384 limit, must be made here too.
std::string usageText(const std::string& defaultStore, const std::string& windowSettingsFile) {
    return "usage: fishbone [--store PATH] [--seed N] [--scene NAME] [--size WxH]\n"
           "                [--frames N [--screenshot FILE.png]] [--record FILE.sim] [--help] [--version]\n"
           "\n"
           "Fishbone: steer a fish under the sea, eat smaller creatures and keep away from bigger ones.\n"
           "Without options the game opens on the menu with the saved progress and runs until its\n"
           "window is closed.\n"
           "\n"
           "  --store PATH         keep the saved progress in the file PATH (\":memory:\" keeps none)\n"
           "                       instead of " +
           defaultStore +
           "\n"
           "  --seed N             seed the game's random draws with N (0 or more); the default is\n"
           "                       the clock, or 1 with --frames\n"
           "  --scene NAME         start in the scene NAME instead of Menu (Scene1, Scene2, Scene3,\n"
           "                       MySea)\n"
           "  --size WxH           open a window W by H points (each 1 to 16384) instead of the one\n"
           "                       kept from the last time the game closed (1280x720 the first time)\n"
           "  --frames N           run N frames of 1/60 s each, the same every time, then exit; such a\n"
           "                       run keeps no pictures and leaves the kept window as it is\n"
           "  --screenshot FILE    with --frames: write the last frame's picture to FILE as a PNG\n"
           "  --record FILE.sim    write the session as a script that fishbone-sim plays again, frame\n"
           "                       for frame, and FILE.sim.end: what that replay prints at its end\n"
           "  -h, --help           print this text and exit\n"
           "  --version            print the game's version and exit\n"
           "\n"
           "In the game: F11 switches to the whole screen and back, Escape goes back, the mouse is\n"
           "a finger (in the aquarium the right button pans and the wheel zooms). The arrow keys or\n"
           "W A S D steer the fish, with Shift out to the rim (the boost); P pauses and resumes;\n"
           "Enter presses the main control on screen; in the menu Left and Right step through the\n"
           "fish. A game controller: the left stick steers, A presses the main control, Start\n"
           "pauses and resumes, B goes back. The window's size, place and full-screen\n"
           "choice are kept in " +
           windowSettingsFile +
           "\n"
           "\n"
           "Environment: FISHBONE_PICTURE_CACHE=DIR keeps the pictures the game draws in\n"
           "DIR/fishbone-pictures (=off: nowhere); FISHBONE_ADS_SETTINGS=FILE reads the advert\n"
           "settings from FILE.\n"
           "\n"
           "Exit codes: 0 done, 1 the screenshot or the recording's end could not be written, 2 a bad\n"
           "command line, an unknown scene, a recording that can't be begun, or a screenshot or\n"
           "recording that would write over the saved progress, 3 the saved progress can't be opened\n"
           "safely, 4 no window or no font, 5 the save is in use by another game, 6 the last changes\n"
           "could not be saved.\n";
}

// The leading std::string makes each + a string concatenation; two plain character arrays couldn't
// be added.
std::string versionText() {
    return std::string("fishbone ") + FISHBONE_VERSION + " (art " + artVersion() + ")";
}

}  // namespace fb
