/*
 * Builds a replayable script by collecting text commands in m_pending and writing them out in
 * groups. The observer callbacks and focusLost() only append lines; frame() ends the group with
 * "frames 1" and writes it, so input stands before the frame that consumes it. The constructor
 * writes the starting state before it begins to listen. finish() belongs after the last frame: it
 * stops listening, adds the closing queries and returns the answers expected from the replay.
 */
#include "platform/app/session_recording.h"

#include <cstdio>

#include "platform/app/scenario.h"

namespace fb {

namespace {

// Nine significant digits tell any two floats apart: 0.1f, widened to double, is written as
// 0.100000001.
std::string num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string xy(Vec2 v) { return num(v.x) + " " + num(v.y); }

const char* kindName(PointerKind k) {
    return k == PointerKind::Down ? "down" : k == PointerKind::Drag ? "drag" : "up";
}

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

// A key a script can name: one word, no comment in it. A damaged save may hold others; the game
// reads none of them, so the recording leaves them out.
bool nameable(const std::string& key) {
    // An empty key needs its own test, since the character search finds nothing wrong with it.
    return !key.empty() && key.find_first_of(" \t\r\n\v\f#") == std::string::npos;
}

}  // namespace

SessionRecorder::SessionRecorder(Engine& engine, std::ostream& out, std::uint64_t seed,
                                 const std::string& firstScene)
    : m_engine(engine), m_out(out), m_screen(engine.input().screenSize()) {
    m_pending = "# A session of the desktop game, played again by fishbone-sim FILE.\n";
    for (const std::string& k : m_engine.store().storedKeys())
        if (nameable(k))
            m_startKeys.insert(k);
        else
            m_pending += "# a stored key no script can name is left out\n";
    // The set is sorted, so these lines don't depend on the order in which storedKeys() lists the
    // keys.
    for (const std::string& k : m_startKeys)
        m_pending += "store set " + k + " " + std::to_string(m_engine.store().getInt(k)) + "\n";
    m_pending += "seed " + std::to_string(seed) + "\n";
    m_pending += "screen " + xy(m_screen) + "\n";
    m_pending += "load " + firstScene + "\n";
    writePending();
    // Listening starts last, so no input line can come before the starting state.
    m_engine.input().setObserver(this);
}

SessionRecorder::~SessionRecorder() {
    // After finish() the flag is false, so an observer installed since then stays in place.
    // Pending lines are not written here.
    if (m_listening) m_engine.input().setObserver(nullptr);
}

void SessionRecorder::writePending() {
    if (m_pending.empty()) return;
    // The lines go out whole, in one write, and at once: a session killed after this frame keeps
    // every frame up to it, each line complete.
    m_out.write(m_pending.data(), std::streamsize(m_pending.size()));
    m_out.flush();
    // Cleared even when the write failed, so a dead output doesn't make the text grow each frame.
    m_pending.clear();
    // Tested after the flush, which may be where a buffered write first fails. m_failed stays set
    // and keeps the message from repeating.
    if (!m_out && !m_failed) {
        m_failed = true;
        m_engine.diagnostics().error(
            "the recording can't be written any more, so it will not replay the session");
    }
}

void SessionRecorder::line(const std::string& text) { m_pending += text + "\n"; }

void SessionRecorder::frame(float seconds) {
    // m_dt starts at -1, so the first real frame time gets a line. Times a, a, b give "dt a", two
    // "frames 1", "dt b", "frames 1".
    if (seconds != m_dt) {
        line("dt " + num(seconds));
        m_dt = seconds;
    }
    line("frames 1");
    writePending();
}

void SessionRecorder::focusLost() { line("focus lost"); }

// Joins the starting keys with the present ones, so a key deleted during the session is still
// queried.
std::set<std::string> SessionRecorder::keys() const {
    std::set<std::string> all = m_startKeys;
    for (const std::string& k : m_engine.store().storedKeys())
        if (nameable(k)) all.insert(k);
    return all;
}

std::string SessionRecorder::finish() {
    if (m_listening) m_engine.input().setObserver(nullptr);
    m_listening = false;
    // Input heard since the last frame is still pending and goes before these lines. Their order
    // must match the order of the text in endState().
    m_pending += "print scene\nprint frame\nprint timescale\nprint time\n";
    for (const std::string& k : keys()) m_pending += "store get " + k + "\n";
    writePending();
    return endState();
}

std::string SessionRecorder::endState() const {
    char timescale[40];
    std::snprintf(timescale, sizeof timescale, "%g", double(m_engine.timeScale()));  // as print timescale
    const SceneInfo& s = m_engine.activeScene();
    std::string text = "scene = " + s.name + " " + std::to_string(s.buildIndex) + "\n";
    text += "frame = " + std::to_string(m_engine.frameCount()) + "\n";
    text += "timescale = " + std::string(timescale) + "\n";
    char time[40];
    // Seventeen significant digits tell any two doubles apart, so even a tiny drift in the summed
    // time shows.
    std::snprintf(time, sizeof time, "%.17g", m_engine.now());  // as print time
    text += "time = " + std::string(time) + "\n";
    for (const std::string& k : keys()) text += k + " = " + std::to_string(m_engine.store().getInt(k)) + "\n";
    return text;
}

// Down with id 1 at (12.5, 40) becomes "pointer down 1 12.5 40".
void SessionRecorder::pointer(PointerKind kind, Vec2 ui, int id) {
    line(std::string("pointer ") + kindName(kind) + " " + std::to_string(id) + " " + xy(ui));
}

void SessionRecorder::touch(int finger, TouchPhase phase, Vec2 pixels) {
    line("touch " + std::to_string(finger) + " " + phaseName(phase) + " " + xy(pixels));
}

void SessionRecorder::back() { line("key back"); }

void SessionRecorder::wheel(float notches) { line("wheel " + num(notches)); }

void SessionRecorder::secondary(PointerKind kind, Vec2 ui) {
    line(std::string("secondary ") + kindName(kind) + " " + xy(ui));
}

void SessionRecorder::key(Key k, bool down) {
    line(std::string("key ") + (down ? "down " : "up ") + scenarioKeyName(k));
}

void SessionRecorder::padAdded(int pad) { line("controller added " + std::to_string(pad)); }

void SessionRecorder::padRemoved(int pad) { line("controller removed " + std::to_string(pad)); }

// The up or down word comes last here, whereas key() puts it before the name.
void SessionRecorder::padButton(int pad, PadButton b, bool down) {
    line("controller button " + std::to_string(pad) + " " + scenarioButtonName(b) + (down ? " down" : " up"));
}

void SessionRecorder::padStick(int pad, Vec2 axes) {
    line("controller stick " + std::to_string(pad) + " " + xy(axes));
}

// m_screen is the size last written, starting with the constructor's: after a start at A, the
// sizes A, B, B, A add one line for B and one for A.
void SessionRecorder::screenSize(Vec2 pixels) {
    if (pixels == m_screen) return;  // the window says its size again
    m_screen = pixels;
    line("screen " + xy(pixels));
}

}  // namespace fb
