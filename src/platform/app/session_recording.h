#pragma once
// A recording of a session as a scenario script: fishbone --record FILE.sim writes one, and
// fishbone-sim FILE.sim plays the same session again headless, frame for frame.
//
// The script starts as the session did: "store set" for every stored value, "seed", "screen"
// for the window's pixels, "load" for the first scene. Then, for each frame, the input the
// platform queued for it, in the order queued (heard from the input: see InputObserver), "focus
// lost" where the window lost the focus, "dt" when the frame's time differs from the last
// one's, and "frames 1". Each frame's lines are written whole, in one write, and flushed as the
// frame begins, so a session killed at any moment leaves a recording of whole lines that replays
// every frame up to the kill (without the closing lines below). Floats are written with "%.9g",
// which the runner reads back as the same float.
// It ends with "print scene", "print frame", "print timescale", "print time" (the sum of the frames'
// times, which any frame time replayed wrong changes) and "store get" for every key,
// and endState() gives the very lines the runner prints for those at the end of the replay. Keys
// no script line can name (holding a space or "#", which only a damaged save has) are left out.
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "platform/core/engine.h"

namespace fb {

class SessionRecorder : public InputObserver {
public:
    /// Begins the recording of engine's session before its first scene is loaded and its first
    /// frame runs: writes the start to out and listens to the input. seed is the one the engine
    /// was made with (nothing has drawn from it yet).
    SessionRecorder(Engine& engine, std::ostream& out, std::uint64_t seed, const std::string& firstScene);
    /// Stops listening (finish() should have been called).
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// A frame of that real duration is about to run, with the input heard since the last one:
    /// writes the frame's lines and flushes them.
    void frame(float seconds);
    /// True once a write to the output has failed (told once on the engine's diagnostic output):
    /// the recording is not the session.
    bool failed() const { return m_failed; }
    /// The window lost the focus; the game's answer to it follows at once.
    void focusLost();
    /// After the last frame: writes what was heard since it and the closing print lines, and stops
    /// listening. Returns what the runner prints for the closing lines now (see endState()).
    std::string finish();
    /// What the closing lines print in this engine's state now: "scene = NAME INDEX",
    /// "frame = N", "timescale = X", "time = T", then "KEY = VALUE" for the keys stored at the start or now.
    std::string endState() const;

    // What the input heard, written as the runner's commands.
    void pointer(PointerKind kind, Vec2 uiPosition, int pointerId) override;
    void touch(int fingerId, TouchPhase phase, Vec2 pixels) override;
    void back() override;
    void wheel(float notches) override;
    void secondary(PointerKind kind, Vec2 uiPosition) override;
    void key(Key key, bool down) override;
    void padAdded(int pad) override;
    void padRemoved(int pad) override;
    void padButton(int pad, PadButton button, bool down) override;
    void padStick(int pad, Vec2 axes) override;
    void screenSize(Vec2 pixels) override;

private:
    /// Adds a line for the next frame.
    void line(const std::string& text);
    /// Writes the lines added since the last write, whole, and flushes the output.
    void writePending();
    std::set<std::string> keys() const;

    Engine& m_engine;
    std::ostream& m_out;
    std::set<std::string> m_startKeys;
    Vec2 m_screen;
    std::string m_pending;  ///< lines not written yet
    float m_dt = -1;        ///< the frame time last written; none yet
    bool m_listening = true;
    bool m_failed = false;
};

}  // namespace fb
