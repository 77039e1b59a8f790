// The scenario runner, in process: its errors, and the store and seed options end to end.
#include <gtest/gtest.h>

#include <sstream>

#include "fixture/fixture.h"
#include "platform/app/headless.h"
#include "platform/app/scenario.h"
#include "scenes/game.h"

namespace fb::test {

static void registerAll(Engine& e, ClassRegistry& c) {
    registerGame(e, c);
    fixture::registerFixture(e, c);
}

struct Outcome {
    int code;
    std::string out, err;
};

static Outcome play(const std::string& script, HeadlessOptions opt = {}) {
    HeadlessGame game(opt, registerAll);
    std::ostringstream out, err;
    ScenarioRunner runner(game.engine(), game.classes(), opt.frameSeconds, out, err);
    std::istringstream in(script);
    int code = runner.run(in);
    return {code, out.str(), err.str()};
}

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
    ::testing::Values(BadLine{"jump 3", "unknown command: jump"},
                      BadLine{"load Atlantis", "no scene named Atlantis"},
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
                      BadLine{"active probe 2", "usage: active NAME 0|1"},
                      BadLine{"key home", "usage: key back"},
                      BadLine{"print text fishy", "fishy has no text label"},
                      BadLine{"print colours",
                              "usage: print scene|timescale|frame|object NAME|count NAME|text "
                              "NAME|field CLASS.FIELD|log"}));

TEST(RunnerTest, CallOnClassWithNoActiveCarrierIsAnError) {
    Outcome r = play("load Fixture\nactive probe 0\ncall Probe.Bump\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "line 3: no active object carries Probe\n");
}

TEST(RunnerTest, BackKeyAndTapLandInTheNextFrame) {
    Outcome r =
        play("load Fixture\ntap bumpButton\nprint field Probe.clicks\nframes 1\nprint field Probe.clicks\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Probe.clicks = 0\nProbe.clicks = 1\n");
}

TEST(RunnerTest, SecondsRoundsUpToWholeFrames) {
    HeadlessOptions opt;
    opt.frameSeconds = 0.03f;
    Outcome r = play("load Fixture\nseconds 0.1\nprint frame\nseconds 0.09\nprint frame\n", opt);
    EXPECT_EQ(r.out, "frame = 4\nframe = 7\n");  // ceil(0.1 / 0.03) = 4, ceil(0.09 / 0.03) = 3
}

TEST(RunnerTest, StoreFileKeepsValuesBetweenRuns) {
    HeadlessOptions opt;
    opt.storePath = ::testing::TempDir() + "runner_store_test.db";
    std::remove(opt.storePath.c_str());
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
        for (int i = 0; i < 20; ++i) s += std::to_string(game.engine().random().whole(0, 999)) + " ";
        return s;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(RunnerTest, GameScenesLoadWithTheirBuildIndices) {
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

}  // namespace fb::test
