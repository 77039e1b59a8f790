// The scenario runner, in process: its errors, its command table, print sounds, and the store and
// seed options end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "fixture/case_name.h"
#include "fixture/fixture.h"
#include "platform/app/headless.h"
#include "platform/app/scenario.h"
#include "platform/audio/audio.h"
#include "scenes/game.h"

namespace fb::test {

// Both registrations are needed in one game because the scripts below mix the game's scenes, such
// as Menu, with the Fixture scene and its Probe class.
static void registerAll(Engine& e, ClassRegistry& c) {
    registerGame(e, c);
    fixture::registerFixture(e, c);
}

// What a script leaves behind. The code is 0 when it ran to its end and 2 when a line stopped it.
// Output and error text are kept apart, so a test can check that what ran before the bad line
// still printed.
struct Outcome {
    int code;
    std::string out, err;
};

// Builds a new game and runner for each script, so two plays in one test share nothing except a
// store file named in opt and the process-wide sound output. The frame length goes to the runner
// as well as the game, since the runner turns seconds into frames. The runner's focusLost is left
// unset here, which the "focus lost" row of ReplayLines relies on.
static Outcome play(const std::string& script, HeadlessOptions opt = {}) {
    HeadlessGame game(opt, registerAll);
    std::ostringstream out, err;
    ScenarioRunner runner(game.engine(), game.classes(), opt.frameSeconds, out, err);
    std::istringstream in(script);
    int code = runner.run(in);
    return {code, out.str(), err.str()};
}

// The message is kept without the "line N: " in front and the line feed behind, which the test
// adds itself, so a row doesn't depend on where its line stands in the script.
struct BadLine {
    std::string line;
    std::string message;
};

class RunnerErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(RunnerErrorTest, StopsWithLineNumberAndExitCode2) {
    Outcome r = play("load Fixture\n# a comment\n" + GetParam().line + "\nprint frame\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "line 3: " + GetParam().message + "\n");
    EXPECT_EQ(r.out.find("frame ="), std::string::npos);  // nothing after the bad line ran
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RunnerErrorTest,
    ::testing::Values(
        BadLine{"jump 3", "unknown command: jump"}, BadLine{"load Atlantis", "no scene named Atlantis"},
        BadLine{"frames -1", "usage: frames N (N a whole number, 0 or more)"},
        BadLine{"frames two", "usage: frames N (N a whole number, 0 or more)"},
        BadLine{"seconds", "usage: seconds S (S 0 or more)"},
        BadLine{"seconds 1e300", "seconds 1e300 is more frames than can be counted"},
        BadLine{"timescale 1e20", "timescale 1e20 is faster than 1000 times, which can't be played"},
        BadLine{"timescale 1e39", "timescale 1e39 is faster than 1000 times, which can't be played"},
        BadLine{"store set scoretp 3000000000", "not a 32-bit integer: 3000000000"},
        BadLine{"store set scoretp", "usage: store set KEY VALUE"},
        BadLine{"store drop scoretp", "usage: store set KEY VALUE | store get KEY"},
        BadLine{"call Nobody.Run", "no class named Nobody"},
        BadLine{"call Probe.Add", "Probe.Add takes one integer"},
        BadLine{"call Probe.Bump 3", "Probe.Bump takes no argument"},
        BadLine{"call ProbeBump", "usage: call CLASS.OPERATION [INT]"},
        BadLine{"set Probe.frames many", "not a value for Probe.frames: many"},
        BadLine{"set Probe.speed 3", "Probe has no field speed"},
        BadLine{"print field Probe.nothing", "Probe has no field nothing"},
        BadLine{"set Probe.frames", "usage: set CLASS.FIELD VALUE"},
        BadLine{"set Probe.frames 1 2", "usage: set CLASS.FIELD VALUE"},
        BadLine{"set", "usage: set CLASS.FIELD VALUE"},
        BadLine{"set Probeframes 1", "usage: set CLASS.FIELD VALUE"},
        BadLine{"print field", "usage: print field CLASS.FIELD"},
        BadLine{"print field Probe.frames 1", "usage: print field CLASS.FIELD"},
        BadLine{"print field Probeframes", "usage: print field CLASS.FIELD"},
        BadLine{"spawn dragon", "no template named dragon"},
        BadLine{"tap probeText", "no active button named probeText"},
        BadLine{"move ghost 1 2", "no active object named ghost"},
        BadLine{"active probe 2", "usage: active NAME 0|1"}, BadLine{"key home", "usage: key back"},
        BadLine{"print text fishy", "fishy has no text label"},
        BadLine{"print cue ghost", "no active object named ghost"},
        BadLine{"print colours",
                "usage: print scene|timescale|frame|object NAME|count NAME|text "
                "NAME|field CLASS.FIELD|log"}),
    [](const ::testing::TestParamInfo<BadLine>& i) { return caseName(i.param.line); });

// Usage lines the lines above leave out, each as the runner has always printed it.
INSTANTIATE_TEST_SUITE_P(
    TableUsage, RunnerErrorTest,
    ::testing::Values(BadLine{"print", "usage: print scene|timescale|frame|object|count|text|field|log"},
                      BadLine{"print object",
                              "usage: print scene|timescale|frame|object NAME|count NAME|text "
                              "NAME|field CLASS.FIELD|log"},
                      BadLine{"print sounds now",
                              "usage: print scene|timescale|frame|object NAME|count "
                              "NAME|text NAME|field CLASS.FIELD|log"},
                      BadLine{"store", "usage: store set KEY VALUE | store get KEY"},
                      BadLine{"ad", "usage: ad fill on|off|broken | ad watch | ad close"},
                      BadLine{"ad watch now", "usage: ad fill on|off|broken | ad watch | ad close"},
                      BadLine{"ad fill full", "usage: ad fill on|off|broken"},
                      BadLine{"touch 0 began 1",
                              "usage: touch FINGER began|moved|stationary|ended|cancelled X Y"},
                      BadLine{"move Main Camera 1", "usage: move NAME X Y"}),
    [](const ::testing::TestParamInfo<BadLine>& i) { return caseName(i.param.line); });

// The commands of a recorded session turn away what the desktop could never have queued.
INSTANTIATE_TEST_SUITE_P(
    ReplayLines, RunnerErrorTest,
    ::testing::Values(BadLine{"dt -0.01", "usage: dt SECONDS (SECONDS 0 or more)"},
                      BadLine{"dt soon", "usage: dt SECONDS (SECONDS 0 or more)"},
                      BadLine{"dt nan", "usage: dt SECONDS (SECONDS 0 or more)"},
                      BadLine{"screen 0 720", "usage: screen W H (W and H pixels, more than 0)"},
                      BadLine{"screen 1280", "usage: screen W H (W and H pixels, more than 0)"},
                      BadLine{"seed -", "usage: seed N (N a whole number)"},
                      BadLine{"seed 18446744073709551616", "usage: seed N (N a whole number)"},
                      BadLine{"pointer sideways 0 1 1", "usage: pointer down|drag|up ID X Y"},
                      BadLine{"pointer down 0 1", "usage: pointer down|drag|up ID X Y"},
                      BadLine{"pointer down 0 1 inf", "usage: pointer down|drag|up ID X Y"},
                      BadLine{"secondary up", "usage: secondary down|drag|up X Y"},
                      BadLine{"wheel", "usage: wheel NOTCHES"},
                      BadLine{"controller plug 0",
                              "usage: controller added PAD | controller removed PAD | controller button PAD "
                              "BUTTON down|up | controller stick PAD X Y"},
                      BadLine{"controller button 0 X down", "no controller button named X (A B START)"},
                      BadLine{"controller button 0 A sideways",
                              "usage: controller button PAD BUTTON down|up"},
                      BadLine{"controller stick one 0 0", "usage: controller stick PAD X Y"},
                      // The runner in this test has no game's answer to a lost focus.
                      BadLine{"focus lost", "this runner has no game whose window could lose the focus"},
                      BadLine{"focus found", "usage: focus lost"}),
    [](const ::testing::TestParamInfo<BadLine>& i) { return caseName(i.param.line); });

// The message a line stops with in the fixture scene, or "" when it runs.
static std::string errorOf(const std::string& line) {
    Outcome r = play("load Fixture\n" + line + "\n");
    const std::string prefix = "line 2: ";
    // An accepted line gives the empty string, which can't be confused with a refusal, as those
    // carry a message.
    if (r.code == 0) return "";
    EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    // Cuts the prefix from the front and the closing line feed from the end, the latter being the
    // extra 1, so the result compares directly with a usage text.
    return r.err.substr(prefix.size(), r.err.size() - prefix.size() - 1);
}

// Splits at any run of white space. An empty string gives no words at all, which is how a row
// without arguments comes to need none in the usage test.
static std::vector<std::string> wordsOf(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    return w;
}

// The words of the table a row sits in: "print" for "print object", "" for the top table.
static std::string tableOf(const ScenarioRunner::CommandRow& c) {
    // The split is at the last space, so the table's name is everything but the row's own word:
    // "print object" gives "print", and a row three words deep would belong to the table named by
    // its first two.
    auto space = c.words.rfind(' ');
    return space == std::string::npos ? "" : c.words.substr(0, space);
}

// What a line naming no row of that table stops with.
static std::string unknownIn(const std::string& table) {
    // Tables answer an unknown word differently: the top one says "unknown command: nosuchword",
    // while an inner one such as print gives its usage line. Asking the runner itself spares the
    // tests a copy of those texts.
    return errorOf(table.empty() ? "nosuchword" : table + " nosuchword");
}

// The rows of the command table: all of them, those that run a command, those that lead to a table.
static std::vector<ScenarioRunner::CommandRow> rowsWhere(int hasSubcommands) {
    // A negative argument takes every row, 0 the rows that run a command and 1 those that lead to
    // a table. The sign is tested first, because bool(-1) is true and would otherwise select the
    // tables alone.
    std::vector<ScenarioRunner::CommandRow> rows;
    for (const ScenarioRunner::CommandRow& c : ScenarioRunner::commands())
        if (hasSubcommands < 0 || c.hasSubcommands == bool(hasSubcommands)) rows.push_back(c);
    return rows;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so "print object"
// becomes print_object. The names must also differ within a suite, so two rows with the same words
// would be refused when the tests are registered.
static std::string rowName(const ::testing::TestParamInfo<ScenarioRunner::CommandRow>& info) {
    std::string name = info.param.words;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

// Three classes with the same parameter, because an instantiation runs every TEST_P of its class.
// Sharing one class would put table rows through the command usage test and command rows through
// the table test.
class CommandTableTest : public ::testing::TestWithParam<ScenarioRunner::CommandRow> {};
class CommandUsageTest : public ::testing::TestWithParam<ScenarioRunner::CommandRow> {};
class TableUsageTest : public ::testing::TestWithParam<ScenarioRunner::CommandRow> {};

// Each row answers its own words: with its arguments in place (as placeholders, "[INT]" given) a line
// is not turned away as naming no command of its table.
TEST_P(CommandTableTest, EveryRowIsReachedByItsWords) {
    const ScenarioRunner::CommandRow& c = GetParam();
    std::string line = c.words;
    for (std::string a : wordsOf(c.args)) {
        // Drops the first and last character, so "[INT]" with its 5 characters gives the 3 of
        // "INT". Optional arguments are thus filled in as well.
        if (a.front() == '[') a = a.substr(1, a.size() - 2);
        line += " " + a;
    }
    // An error is allowed here, since a placeholder is rarely a good value: "frames N" is refused
    // because N is not a number. What matters is that the refusal comes from the row and not from
    // the lookup.
    std::string error = errorOf(line);
    EXPECT_EQ(error.find("unknown command"), std::string::npos) << line << ": " << error;
    // An inner table never says "unknown command", so the first check can't catch a row that isn't
    // reached there. Its refusal of an unknown word is the table's usage line, and the row must
    // answer with something else.
    if (!tableOf(c).empty()) {
        EXPECT_NE(error, unknownIn(tableOf(c))) << line;
    }
}

// A line with too few words (or one too many, for a row without arguments) prints the row's usage:
// "usage: " and its words, arguments and note, or its table's usage line for the rows that say so.
TEST_P(CommandUsageTest, TheWrongNumberOfWordsPrintsTheRowsUsage) {
    const ScenarioRunner::CommandRow& c = GetParam();
    std::size_t required = 0;
    // Adds 1 for each argument without an opening bracket: "CLASS.OPERATION [INT]" counts as 1.
    for (const std::string& a : wordsOf(c.args)) required += a.front() != '[';
    // Where something is required, the bare words are already too few. A row needing nothing would
    // run when given bare, so it gets one word too many instead.
    std::string line = required > 0 ? c.words : c.words + " surplus";
    // The note is joined on without a space, so a row with a note has to bring its own leading
    // one. The space before the arguments is added only when there are some, or the text would end
    // in a stray blank.
    std::string own = "usage: " + c.words + (c.args.empty() ? "" : " " + c.args) + c.note;
    EXPECT_EQ(errorOf(line), c.misuseShowsTable ? unknownIn(tableOf(c)) : own) << line;
}

// A table row's usage names the rows of its table that it lists: each with its arguments when the
// line names an unknown one, and at least by name when the line names none.
TEST_P(TableUsageTest, ATablesUsageNamesItsListedRows) {
    const ScenarioRunner::CommandRow& c = GetParam();
    // Two different refusals of the same table: bare names no row, unknown names a wrong one. For
    // print the first lists "object" and the second "object NAME", which is why they are checked
    // against different spellings below.
    std::string bare = errorOf(c.words), unknown = unknownIn(c.words);
    EXPECT_EQ(bare.rfind("usage: " + c.words + " ", 0), 0u) << bare;
    EXPECT_EQ(unknown.rfind("usage: " + c.words + " ", 0), 0u) << unknown;
    int listed = 0;
    for (const ScenarioRunner::CommandRow& row : ScenarioRunner::commands()) {
        // Rows marked as not listed are left out of both usage lines on purpose; print sounds
        // works, for instance, yet the print usage doesn't mention it. Only direct rows of this
        // table count, as the whole table name must match.
        if (tableOf(row) != c.words || !row.listed) continue;
        ++listed;
        // The 1 steps over the space between table and row: "print object" cut at 5 + 1 leaves
        // "object".
        std::string name = row.words.substr(c.words.size() + 1);
        EXPECT_NE(bare.find(name), std::string::npos) << bare << " lacks " << name;
        std::string spelled = row.args.empty() ? name : name + " " + row.args;
        EXPECT_NE(unknown.find(spelled), std::string::npos) << unknown << " lacks " << spelled;
    }
    // Without this, a table whose rows were all unlisted, or whose name matched none, would pass
    // with nothing checked in the loop.
    EXPECT_GT(listed, 0);
}

// The three arguments are the choices of rowsWhere: all rows, commands, tables. The rows come from
// a static function, so they can be read while tests are registered, before any game exists. A row
// added to the command table is therefore tested here without a new entry.
INSTANTIATE_TEST_SUITE_P(Rows, CommandTableTest, ::testing::ValuesIn(rowsWhere(-1)), rowName);
INSTANTIATE_TEST_SUITE_P(Commands, CommandUsageTest, ::testing::ValuesIn(rowsWhere(0)), rowName);
INSTANTIATE_TEST_SUITE_P(Tables, TableUsageTest, ::testing::ValuesIn(rowsWhere(1)), rowName);

TEST(RunnerSoundsTest, EachStartIsListedOnceInTheOrderItCame) {
    // Printing uses up the list. The first print gives music, gold, click and gold, with gold
    // twice because it started twice; the second adds nothing; the third gives just the fisheat
    // that came since.
    Outcome r = play(
        "load Menu\nframes 1\ncall TiklamaSes.GoldBtn\ncall TiklamaSes.ClickBtn\ncall TiklamaSes.GoldBtn\n"
        "print sounds\nprint sounds\ncall TiklamaSes.FishEatBtn\nprint sounds\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "sound: music\nsound: gold\nsound: click\nsound: gold\nsound: fisheat\n");
}

TEST(RunnerSoundsTest, PlaysFromBeforeTheScriptAreNotListed) {
    // The recorder belongs to the process and not to a game, so this play is already in it when
    // the runner is made inside play(). The runner has to begin after it, and gold must not appear
    // in the output.
    recordingAudioOut().play(1, clipId("gold"), false, 1);  // another game of this process, earlier
    Outcome r = play("load Menu\nprint sounds\nframes 1\nprint sounds\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "sound: music\n");
}

TEST(RunnerSoundsTest, ASoundDeviceHasNoListToRead) {
    // This object has the same type as the headless recorder but is not that recorder, so the
    // runner must go by which output is in use and not by its class.
    RecordingAudioOut device;  // any output but the headless recorder
    setAudioOut(&device);
    Outcome r = play("load Menu\nframes 1\nprint sounds\n");
    // The output is put back before device goes out of scope; otherwise the process would keep a
    // pointer to a dead local, and later tests would play into it.
    setAudioOut(nullptr);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(
        r.err,
        "line 3: print sounds lists the headless recorder's plays, but the sound goes to a sound device\n");
}

// print cue reads the game's cue reader on the first active object of the name: a creature of
// the reef shows what a touch would do, and an object that wears no cue shows none.
TEST(RunnerCueTest, SaysWhatTheCueOfTheFirstActiveObjectShows) {
    Outcome r = play(
        "store set pint 1\nstore set ttgame 1\nload Scene1\nactive EnemyControl 0\nactive EnemyControlR 0\n"
        "spawn EnemyL\nspawn enemyL4\nspawn golge\nframes 2\n"
        "print cue EnemyL\nprint cue enemyL4\nprint cue golge\nprint cue Main Camera\n"
        "active enemyL4 0\nprint cue enemyL4\n");
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(r.out,
              "active EnemyControl: 1\nactive EnemyControlR: 1\ncue EnemyL = food\ncue enemyL4 = danger\n"
              "cue golge = none\ncue Main Camera = none\nactive enemyL4: 1\n");
    // The template and its copy are both inactive now: there is no object to read.
    EXPECT_EQ(r.err, "line 15: no active object named enemyL4\n");
}

// A game that marks nothing gives the runner no reader: print cue says so rather than "none".
TEST(RunnerCueTest, AGameWithoutCuesHasNoneToRead) {
    HeadlessGame game({}, fixture::registerFixture);
    std::ostringstream out, err;
    ScenarioRunner runner(game.engine(), game.classes(), 1.f / 60, out, err);
    std::istringstream in("load Fixture\nprint cue probe\n");
    EXPECT_EQ(runner.run(in), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "line 2: this game marks nothing with a cue\n");
}

TEST(RunnerTest, CallOnClassWithNoActiveCarrierIsAnError) {
    // Probe is a known class here, but its one carrier is switched off, so the message differs
    // from "no class named". A call needs an active object to run on.
    Outcome r = play("load Fixture\nactive probe 0\ncall Probe.Bump\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "line 3: no active object carries Probe\n");
}

TEST(RunnerTest, BackKeyAndTapLandInTheNextFrame) {
    // The tap is queued and not carried out at once: the first print still reads 0, and the click
    // counts after one frame has run.
    Outcome r =
        play("load Fixture\ntap bumpButton\nprint field Probe.clicks\nframes 1\nprint field Probe.clicks\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Probe.clicks = 0\nProbe.clicks = 1\n");
}

TEST(RunnerTest, SecondsRoundsUpToWholeFrames) {
    HeadlessOptions opt;
    opt.frameSeconds = 0.03f;
    // The frame count goes on through the script, so the second figure is 4 + 3 = 7. As a float,
    // 0.03 is a little less than 0.03, so in doubles 0.09 divided by it comes to slightly more
    // than 3; the count must still be 3 and not 4.
    Outcome r = play("load Fixture\nseconds 0.1\nprint frame\nseconds 0.09\nprint frame\n", opt);
    EXPECT_EQ(r.out, "frame = 4\nframe = 7\n");  // ceil(0.1 / 0.03) = 4, ceil(0.09 / 0.03) = 3
}

TEST(RunnerTest, StoreFileKeepsValuesBetweenRuns) {
    HeadlessOptions opt;
    opt.storePath = ::testing::TempDir() + "runner_store_test.db";
    // The file name is fixed, so a file left by a broken run would already hold 12 and let the
    // second play pass even if the first had saved nothing.
    std::remove(opt.storePath.c_str());
    // The game is gone when play returns, so the next play opens the file anew and can't be
    // reading the first game's memory.
    EXPECT_EQ(play("store set kilciktp 12\nframes 1\n", opt).code, 0);
    Outcome r = play("store get kilciktp\n", opt);
    EXPECT_EQ(r.out, "kilciktp = 12\n");
    std::remove(opt.storePath.c_str());
}

TEST(RunnerTest, SameSeedSameDraws) {
    auto draws = [](std::uint64_t seed) {
        HeadlessOptions opt;
        opt.seed = seed;
        HeadlessGame game(opt, registerAll);
        std::string s;
        // The blank after each number keeps 1 then 23 apart from 12 then 3. With about a thousand
        // values for each of 20 draws, two unrelated runs agree about once in 10 to the power 60,
        // so the inequality below doesn't fail by chance.
        for (int i = 0; i < 20; ++i) s += std::to_string(game.engine().random().whole(0, 999)) + " ";
        return s;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(RunnerTest, GameScenesLoadWithTheirBuildIndices) {
    // The last line has extra blanks on purpose: an object's name may hold a space, and "  Main
    // Camera " must still be found as "Main Camera". Its count of 1 after five loads also shows
    // that the earlier scenes' cameras are gone.
    Outcome r = play(
        "load Menu\nprint scene\nload MySea\nprint scene\nload Scene1\nprint scene\nload Scene2\nprint "
        "scene\n"
        "load Scene3\nprint scene\nprint object Main Camera\nprint count  Main   Camera \n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("object Main Camera active=1 hierarchy=1 pos=0,0,-10"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("count Main Camera = 1"), std::string::npos) << r.out;
    EXPECT_NE(
        r.out.find("scene = Menu 0\nscene = MySea 1\nscene = Scene1 2\nscene = Scene2 3\nscene = Scene3 4\n"),
        std::string::npos);
}

// What a recording prints with "%.9g" the runner reads back as the very float the desktop had:
// frame times, pointer positions and screen sizes, over floats picked to need all nine digits.
TEST(RunnerReplayTest, FloatsPrintedWithNineDigitsReadBackExactly) {
    // 0.1f and its next neighbour print as 0.100000001 and 0.100000009; with seven digits both
    // would be 0.1 and the replay would drift. Nine digits are enough to tell any two floats
    // apart.
    const float cases[] = {1.f / 60,     0.1f,  std::nextafter(0.1f, 1.f),  1.f / 3,
                           123.456789f,  1e-7f, std::nextafter(640.f, 0.f), 719.999939f,
                           0.0166666675f};
    for (float v : cases) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", double(v));
        HeadlessGame game({}, registerAll);
        std::ostringstream out, err;
        ScenarioRunner runner(game.engine(), game.classes(), 1.f / 60, out, err);
        std::string t = text;
        // The same text goes through every command that takes a float. The frame at the end is
        // needed because dt and queued input take effect when a frame runs.
        std::istringstream in("load Fixture\ndt " + t + "\nscreen " + t + " " + t + "\npointer down 0 " + t +
                              " " + t + "\npointer drag 0 " + t + " " + t + "\nframes 1\n");
        ASSERT_EQ(runner.run(in), 0) << err.str();
        // The engine caps a frame's time, so the large cases, such as 123.456789, come back as the
        // cap. The comparisons are exact, since a difference in the last bit would be enough to
        // make a replay part from its session.
        EXPECT_EQ(game.engine().time().unscaledDelta, std::min(v, Time::kMaxDelta)) << text;
        EXPECT_EQ(game.engine().input().screenSize().x, v) << text;
        EXPECT_EQ(game.engine().input().screenSize().y, v) << text;
        EXPECT_EQ(game.engine().input().pointerPosition().x, v) << text;
        EXPECT_EQ(game.engine().input().pointerPosition().y, v) << text;
    }
}

// Frames of no time still run, but can't count seconds.
TEST(RunnerReplayTest, SecondsAreNoFramesAtDt0) {
    // One second in frames of 0 s would mean a division by zero, so the runner stops at that line.
    // The two frames before it still count, which shows that dt 0 itself is accepted.
    Outcome r = play("load Fixture\ndt 0\nframes 2\nprint frame\nseconds 1\nprint frame\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "frame = 2\n");
    EXPECT_EQ(r.err, "line 5: seconds can't be counted in frames of 0 s (dt 0)\n");
}

// The runner fishbone-sim starts pauses a run in play at focus lost, at once, as the desktop game does.
TEST(RunnerReplayTest, FocusLostDoesWhatTheGameGivesAtOnce) {
    // Built by hand and not through play(), because focusLost has to be set on the runner before
    // the script runs.
    HeadlessGame game({}, registerAll);
    std::ostringstream out, err;
    ScenarioRunner runner(game.engine(), game.classes(), 1.f / 60, out, err);
    int calls = 0;
    runner.focusLost = [&calls](Engine& e) {
        ++calls;
        e.setTimeScale(0);
    };
    // The script has no frames line, so a time scale of 0 at frame 0 can only come from the
    // handler running at its own line and not with the next frame.
    std::istringstream in("load Fixture\nfocus lost\nprint timescale\nprint frame\n");
    ASSERT_EQ(runner.run(in), 0) << err.str();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(out.str(), "timescale = 0\nframe = 0\n");
}

// A script cut in the middle of its last line (a recording killed as it was written) stops there and
// says so: what is left of the line may read as something else ("dt 0.01" of "dt 0.0166666675").
struct CutScript {
    const char* name;
    std::string cutLine;
};

void PrintTo(const CutScript& c, std::ostream* os) { *os << c.name << " (\"" << c.cutLine << "\")"; }

class RunnerCutTest : public ::testing::TestWithParam<CutScript> {};

TEST_P(RunnerCutTest, TheLinesBeforeRunAndTheCutLineStopsTheScriptWithItsNumber) {
    Outcome r = play("load Fixture\nframes 2\nprint frame\n" + GetParam().cutLine);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "frame = 2\n");
    EXPECT_EQ(r.err, "line 4: the script ends in the middle of this line (cut off), so it stops here\n");
}

INSTANTIATE_TEST_SUITE_P(Cut, RunnerCutTest,
                         ::testing::Values(CutScript{"ANumberCutShort", "dt 0.01"},
                                           CutScript{"ACommandWithoutItsNumber", "dt "},
                                           CutScript{"AWordCutShort", "fram"},
                                           CutScript{"AWholeCommandWithoutItsNewline", "frames 1"}),
                         [](const ::testing::TestParamInfo<CutScript>& info) {
                             return std::string(info.param.name);
                         });

TEST(RunnerCutTest, AScriptEndingWithItsNewlineRunsToItsEnd) {
    Outcome r = play("load Fixture\nframes 2\nprint frame\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "frame = 2\n");
}

}  // namespace fb::test
