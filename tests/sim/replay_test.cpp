// A session recorded as a script plays again in a fresh game to the same end: the recorder
// hears the input as the platform queues it, with each frame's own time, and the runner puts
// back exactly that. Headless here; the desktop game's own recording is tested under a virtual
// display by tests/replay/desktop_replay.sh.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fixture/fixture.h"
#include "platform/app/headless.h"
#include "platform/app/scenario.h"
#include "platform/app/session_recording.h"
#include "platform/store/memory_store.h"
#include "scenes/game.h"
#include "scenes/stage_scene.h"

namespace fb::test {
namespace {

void registerAll(Engine& e, ClassRegistry& c) {
    registerGame(e, c);
    fixture::registerFixture(e, c);
}

// What the platform does before a frame: queue input, or lose the focus.
struct Step {
    int frame;
    std::function<void(Engine&, SessionRecorder&)> act;
};

void press(Engine& e, Key k) {
    e.input().queueKey(k, true);
    e.input().queueKey(k, false);
}

// A first start from the menu: its tutorial and PLAY with Enter, the stage's tutorial closed by a
// finger, the fish steered by keys, a finger, the mouse's other button, the wheel and a controller;
// the window changes size and loses the focus (the run pauses), P resumes, and the run goes on
// until hunger or a creature ends it.
std::vector<Step> session() {
    std::vector<Step> s;
    for (int f = 3; f <= 7; ++f) s.push_back({f, [](Engine& e, SessionRecorder&) { press(e, Key::Enter); }});
    s.push_back({9, [](Engine& e, SessionRecorder&) { press(e, Key::Right); }});
    s.push_back({11, [](Engine& e, SessionRecorder&) { press(e, Key::Left); }});
    s.push_back({12, [](Engine& e, SessionRecorder&) { press(e, Key::Enter); }});   // PLAY
    s.push_back({200, [](Engine& e, SessionRecorder&) { press(e, Key::Enter); }});  // LET'S GO!
    s.push_back({210, [](Engine& e, SessionRecorder&) {
                     e.input().queueKey(Key::Up, true);
                     e.input().queueKey(Key::Right, true);
                 }});
    s.push_back({260, [](Engine& e, SessionRecorder&) { e.input().queueKey(Key::Shift, true); }});
    s.push_back({280, [](Engine& e, SessionRecorder&) {
                     e.input().queueKey(Key::Shift, false);
                     e.input().queueKey(Key::Up, false);
                 }});
    s.push_back({300, [](Engine& e, SessionRecorder&) { e.input().queueKey(Key::Right, false); }});
    s.push_back({310, [](Engine& e, SessionRecorder&) {
                     e.input().queuePointer(PointerKind::Down, {301.3f, 299.7f});
                 }});
    for (int f = 311; f < 400; ++f)
        s.push_back(
            {f, [f](Engine& e, SessionRecorder&) {
                 float t = float(f - 311) / 89.f;
                 e.input().queuePointer(PointerKind::Drag, {301.3f + 120.1f * t, 299.7f - 77.7f * t * t});
             }});
    s.push_back({400, [](Engine& e, SessionRecorder&) {
                     e.input().queuePointer(PointerKind::Up, {421.4f, 222.f});
                     e.input().queueWheel(0.37f);
                     e.input().queueSecondary(PointerKind::Down, {900.5f, 100.25f});
                 }});
    s.push_back({405, [](Engine& e, SessionRecorder&) {
                     e.input().queueSecondary(PointerKind::Up, {910.f, 120.f});
                 }});
    s.push_back({420, [](Engine& e, SessionRecorder&) {
                     e.input().queuePadAdded(7);
                     e.input().queuePadStick(7, {-0.3f, 0.81f});
                 }});
    s.push_back({500, [](Engine& e, SessionRecorder&) { e.input().queuePadStick(7, {0.6f, -0.2f}); }});
    s.push_back({560, [](Engine& e, SessionRecorder&) { e.input().setScreenSize({1000, 750}); }});
    s.push_back({600, [](Engine& e, SessionRecorder& r) {
                     e.input().queuePadStick(7, {0, 0});
                     r.focusLost();
                     windowLostFocus(e);
                 }});
    s.push_back({640, [](Engine& e, SessionRecorder&) { press(e, Key::P); }});
    s.push_back({650, [](Engine& e, SessionRecorder&) { e.input().queuePadRemoved(7); }});
    return s;
}

// Uneven frame times, as a desktop's are, with a stall past the engine's cap now and then.
float frameTime(int frame) {
    if (frame % 500 == 0) return 0.45f;
    return 0.011f + 0.0011f * float((frame * 37) % 13);
}

// More of the end than the closing lines print: where the fish, the camera and the first creatures are.
const std::string kLookCloser =
    "print object p1\nprint object Main Camera\nprint object EnemyL\nprint object enemyL2\nprint object "
    "enemyR\n";

struct Recording {
    std::string script, endState;
    std::string closer;  ///< what kLookCloser printed at the end of the session
};

Recording record(int frames, const std::string& oddKey = "") {
    auto store = std::make_unique<MemoryStore>();
    store->setInt("kilciktp", 3);
    store->setInt("scoretp", 240);
    if (!oddKey.empty()) store->setInt(oddKey, 5);
    HeadlessOptions opt;
    opt.seed = 987654321;
    HeadlessGame game(std::move(store), opt, registerAll);
    Engine& e = game.engine();
    std::ostringstream out;
    SessionRecorder recorder(e, out, opt.seed, "Menu");
    e.loadSceneNow("Menu");
    std::vector<Step> steps = session();
    for (int f = 1; f <= frames; ++f) {
        for (const Step& s : steps)
            if (s.frame == f) s.act(e, recorder);
        recorder.frame(frameTime(f));
        e.runFrame(frameTime(f));
    }
    std::string end = recorder.finish();
    std::ostringstream closer, err;
    ScenarioRunner look(e, game.classes(), 1.f / 60, closer, err);
    std::istringstream lines(kLookCloser);
    EXPECT_EQ(look.run(lines), 0) << err.str();
    return {out.str(), end, closer.str()};
}

std::string replay(const std::string& script, int& code) {
    HeadlessGame game({}, registerAll);
    std::ostringstream out, err;
    ScenarioRunner runner(game.engine(), game.classes(), 1.f / 60, out, err);
    runner.focusLost = windowLostFocus;
    std::istringstream in(script);
    code = runner.run(in);
    EXPECT_EQ(err.str(), "");
    return out.str();
}

TEST(SessionReplayTest, TheReplayEndsInTheRecordedSessionsState) {
    Recording r = record(6000);
    int code = -1;
    EXPECT_EQ(replay(r.script + kLookCloser, code), r.endState + r.closer);
    EXPECT_EQ(code, 0);
    // The session went somewhere: into a stage, through its tutorial (saved), to a run's end.
    EXPECT_NE(r.endState.find("scene = Scene1 2\nframe = 6000\ntimescale = 0\n"), std::string::npos)
        << r.endState;
    EXPECT_NE(r.endState.find("ttgame = 1\n"), std::string::npos) << r.endState;
}

// Every kind of input the session queued is in the script, in the runner's words, before the frame
// it was queued for.
TEST(SessionReplayTest, TheScriptStartsAsTheSessionDidAndWritesEachQueueCall) {
    Recording r = record(660);
    const char* expected[] = {
        "store set kilciktp 3\nstore set scoretp 240\nseed 987654321\nscreen 1280 720\nload Menu\n",
        "key down ENTER\nkey up ENTER\n",
        "key down SHIFT\n",
        "pointer down 0 301.299988 299.700012\n",
        "pointer up 0 421.399994 222\nwheel 0.370000005\nsecondary down 900.5 100.25\n",
        "controller added 7\ncontroller stick 7 -0.300000012 0.810000002\n",
        "screen 1000 750\n",
        "controller stick 7 0 0\nfocus lost\n",
        "controller removed 7\n",
        "dt 0.449999988\n",
        "print scene\nprint frame\nprint timescale\nprint time\nstore get ",
    };
    for (const char* text : expected)
        EXPECT_NE(r.script.find(text), std::string::npos) << text << "\n" << r.script;
}

// A key of a damaged save that no line can name is left out, and the rest still plays.
TEST(SessionReplayTest, KeysNoLineCanNameAreLeftOut) {
    for (const char* odd : {"two words", "has#hash"}) {
        Recording r = record(300, odd);
        EXPECT_EQ(r.script.find(odd), std::string::npos) << r.script;
        EXPECT_NE(r.script.find("# a stored key no script can name is left out\n"), std::string::npos);
        int code = -1;
        EXPECT_EQ(replay(r.script, code), r.endState);
        EXPECT_EQ(code, 0);
    }
}

// A recording with its frame times left out (every frame 1/60 s) or its seed left out is another
// session: both matter to where the run ends.
TEST(SessionReplayTest, FrameTimesAndTheSeedDecideTheEnd) {
    Recording r = record(6000);
    auto without = [&](const std::string& word) {
        std::istringstream in(r.script);
        std::string out;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(word, 0) != 0) out += line + "\n";
        return out;
    };
    int code = -1;
    EXPECT_EQ(replay(r.script + kLookCloser, code), r.endState + r.closer);
    EXPECT_NE(replay(without("dt ") + kLookCloser, code), r.endState + r.closer);
    EXPECT_NE(replay(without("seed ") + kLookCloser, code), r.endState + r.closer);
}

// A session killed at any frame leaves a recording that replays every frame up to it: each frame's
// lines are in the output, whole, as the frame begins.
TEST(SessionReplayTest, EachFramesLinesAreWrittenWholeAsTheFrameBegins) {
    std::vector<std::pair<int, std::string>> killedAt;  // the frame about to run, what was written
    {
        HeadlessOptions opt;
        opt.seed = 42;
        HeadlessGame game(std::make_unique<MemoryStore>(), opt, registerAll);
        Engine& e = game.engine();
        std::ostringstream out;
        SessionRecorder recorder(e, out, opt.seed, "Menu");
        e.loadSceneNow("Menu");
        std::vector<Step> steps = session();
        for (int f = 1; f <= 300; ++f) {
            for (const Step& s : steps)
                if (s.frame == f) s.act(e, recorder);
            recorder.frame(frameTime(f));
            const std::string written = out.str();
            ASSERT_FALSE(written.empty());
            ASSERT_EQ(written.back(), '\n') << "frame " << f;
            if (f % 60 == 0) killedAt.emplace_back(f, written);
            e.runFrame(frameTime(f));
        }
        EXPECT_FALSE(recorder.failed());
        recorder.finish();
    }
    // Killed at any of those frames, the recording replays to that frame (the one about to run).
    ASSERT_EQ(killedAt.size(), 5u);
    for (const auto& [frame, written] : killedAt) {
        int code = -1;
        EXPECT_EQ(replay(written + "print frame\n", code), "frame = " + std::to_string(frame) + "\n");
        EXPECT_EQ(code, 0);
    }
}

// An output that stops taking the lines is told once, and the recording says it failed.
TEST(SessionReplayTest, AnOutputThatFailsIsToldOnce) {
    HeadlessGame game(std::make_unique<MemoryStore>(), HeadlessOptions{}, registerAll);
    Engine& e = game.engine();
    std::ostringstream out;
    SessionRecorder recorder(e, out, 1, "Menu");
    e.loadSceneNow("Menu");
    e.diagnostics().take();
    recorder.frame(1.f / 60);
    EXPECT_FALSE(recorder.failed());
    out.setstate(std::ios::badbit);  // as a full disk
    for (int f = 0; f < 5; ++f) recorder.frame(1.f / 60);
    EXPECT_TRUE(recorder.failed());
    std::vector<LogLine> told = e.diagnostics().take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].error);
    EXPECT_NE(told[0].text.find("recording can't be written"), std::string::npos) << told[0].text;
    recorder.finish();
}

}  // namespace
}  // namespace fb::test
