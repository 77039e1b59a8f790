#pragma once
// The game in its window, as the desktop and the browser start it:
//
//   fishbone [--store PATH] [--seed N] [--scene NAME] [--size WxH]
//            [--frames N [--screenshot FILE.png]] [--record FILE.sim] [--help] [--version]
//
// Without options it opens the menu with the saved progress and runs until the window is
// closed. --frames runs that many frames of 1/60 s each (repeatable: the random draws are
// seeded) and exits; --screenshot then writes the window's last picture as a PNG file.
// --record writes the session as a script fishbone-sim plays again, frame for frame (see
// platform/app/session_recording.h), and at the end FILE.sim.end: what that replay prints last.
// --help and --version print on standard output and exit 0 (src/main/command_line.h reads the
// options).
//
// Exit codes: 0 done, 1 the screenshot or the recording's end could not be written, 2 bad
// arguments (one line saying what is wrong and the hint to use --help, on standard error), an
// unknown scene, a recording that can't be begun, or a screenshot or recording that would write
// over the save or a file kept with it (one line), 3 the saved progress can't be opened safely,
// 4 no window or no font, 5 the save is in use by another game, 6 the last changes could not be
// saved (this one before any other). On the desktop the saved progress that can't be opened, or
// is in use, is also told in a message window (see showsStartFailureWindow).
#include <functional>
#include <string>

#include "platform/sdl/desktop.h"

namespace fb {

/// What a program built around the game's window adds to it (the window tests' program adds
/// its own scenes and scripted input); the game itself adds nothing.
struct GameWindowExtras {
    /// Registers more scenes and classes after the game's own.
    void (*registerMore)(Engine&, ClassRegistry&) = nullptr;
    /// Takes a flag the game doesn't know and its value: false if this doesn't know it either.
    std::function<bool(const std::string& flag, const char* value)> flag;
    /// Called with the window open and the first scene loaded, before the first frame.
    std::function<void(DesktopGame&)> beforeRun;
};

/// Runs the game from its command line; returns the process's exit code.
int runGameWindow(int argc, char** argv, const GameWindowExtras& extras = {});

/// Whether the sentence of a failure at start (a save that can't be opened) is shown in a message
/// window as well as on stderr: only in a run the player started (frames 0, not a fixed number of
/// frames, so tests never wait on a window) with a display (display or waylandDisplay, as the
/// environment has them, set and not empty) on which videoStarts() then says SDL's video started.
bool showsStartFailureWindow(int frames, const char* display, const char* waylandDisplay,
                             const std::function<bool()>& videoStarts);

}  // namespace fb
