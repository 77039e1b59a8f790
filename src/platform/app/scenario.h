#pragma once
// The scenario runner: plays the headless game from a script, one command a line.
//
// The commands, one (or a few alike) a line, in columns that the formatter leaves alone:
// clang-format off
//   store set KEY VALUE | store get KEY          -> "KEY = VALUE"
//   load SCENE                                   builds the scene at once (no frame runs)
//   frames N | seconds S                         runs N frames | ceil(S / dt) frames
//   timescale X                                  sets the global time scale (0 to 1000)
//   call CLASS.OPERATION [INT]                   on the first active object carrying CLASS
//   set CLASS.FIELD VALUE                        an exposed field of that object
//   spawn NAME                                   copies the template named NAME
//   down X Y | drag X Y | up                     pointer events in UI units, next frame
//   tap NAME                                     a click on the active button NAME, next frame
//   touch FINGER PHASE X Y                       a finger of the next frame's touch list (PHASE began,
//                                                    moved, stationary, ended or cancelled; X Y pixels
//                                                    of the 1280 × 720 screen, origin bottom-left)
//   key back                                     the back key goes down in the next frame
//   key down KEY | key up KEY                    a key goes down | up in the next frame (KEY LEFT, RIGHT,
//                                                    UP, DOWN, W, A, S, D, SHIFT, P or ENTER)
//   pad plug | pad unplug                        a game controller is plugged in | taken away, next frame
//   pad down BUTTON | pad up BUTTON              its button (A, B or START) goes down | up, next frame
//   stick X Y                                    its left stick is at X Y (each -1 to 1, Y up), next frame
//   right down X Y | right drag X Y | right up   the mouse's right button in UI units, next frame
//   seed N                                       the random source starts again from N (--seed N at
//                                                    the start)
//   screen W H                                   the screen is W × H pixels from now on (1280 × 720 at
//                                                    the start)
//   dt SECONDS                                   each later frame lasts SECONDS of real time (--dt at
//                                                    the start; 0 or more; frames and seconds run by it)
//   pointer down|drag|up ID X Y                  an event of pointer ID (the mouse 0, fingers their own)
//                                                    at X Y in UI units, next frame
//   secondary down|drag|up X Y                   the mouse's right button down | moved | up at X Y in
//                                                    UI units, next frame
//   wheel NOTCHES                                the mouse wheel turns (positive away from the player),
//                                                    next frame
//   controller added PAD                         the controller numbered PAD is plugged in, next frame
//   controller removed PAD                       the controller numbered PAD is taken away, next frame
//   controller button PAD BUTTON down|up         its button (A, B or START) goes down | up, next frame
//   controller stick PAD X Y                     its left stick is at X Y (each -1 to 1, Y up), next
//                                                    frame
//   focus lost                                   the window lost the focus: what the desktop game does
//                                                    then, at once (a run in play pauses)
//   move NAME X Y                                positions the first active object NAME
//   active NAME 0|1                              -> "active NAME: N" (objects changed)
//   print scene | print frame                    -> "scene = NAME INDEX" | "frame = N"
//   print timescale                              -> "timescale = X"
//   print time                                   -> "time = T": the game time run so far (the sum of
//                                                    the frames' scaled times), in all 17 digits
//   print object NAME                            -> "object NAME active=A hierarchy=H pos=X,Y,Z
//                                                    scale=X,Y,Z rot=X,Y,Z mirrored=M alpha=F"
//                                                    or "object NAME missing"
//   print count NAME                             -> "count NAME = N" (live, active objects)
//   print text NAME                              -> "text NAME = "TEXT""
//   print field CLASS.FIELD                      -> "CLASS.FIELD = VALUE"
//   print log                                    -> "log: LINE" / "error: LINE", since the last print log
//                                                    (the game's log; the engine's diagnostic output
//                                                    goes to the error stream as it is written)
//   ad fill on|off|broken                        whether advert loads succeed (broken: no advert, no error)
//   ad watch | ad close                          the advert on screen plays to its end | is closed early
//   print ad                                     -> "ad = none" | "ad = interstitial" | "ad = rewarded"
//   print sounds                                 -> "sound: NAME" for each sound effect or music started
//                                                    since the last print sounds, oldest first (the
//                                                    headless recorder's plays; an error on a device)
//   print sprite NAME                            -> "sprite NAME = PICTURE alpha=F" (the sprite of the object
//                                                    print object describes; PICTURE "none" for none)
//                                                    or "sprite NAME missing"
//   print cue NAME                               -> "cue NAME = food" | "danger" | "none": what the cue
//                                                    of the first active object NAME shows now ("none"
//                                                    also when it wears no cue), by the game's cue reader
// clang-format on
// NAME may hold spaces ("Main Camera"). "#" starts a comment. Floats print as printf "%g". A line that can't
// run stops the script: "line N: what is wrong" on the error stream, exit code 2; so does a line longer
// than 64 KiB ("line N: too long ..."), of which no more is read, and a last line without its newline
// (a script cut off in the middle of a line, as a killed recording may be), which is not run.
//
// The commands from seed to focus lost are what a recording of a desktop session (fishbone --record)
// is made of: each queues exactly what the desktop's input queue got, and floats read back exactly as
// printf "%.9g" wrote them.
//
// The commands are a table in scenario.cpp: each row names its command, its argument words as the
// usage line shows them, and the function that reads those words and runs it. The usage lines the
// runner prints for a bad line are made from those rows.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/engine.h"

namespace fb {

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, const ClassRegistry& classes, float frameSeconds, std::ostream& out,
                   std::ostream& err);
    /// The longest line a script may have, in characters (without its '\n').
    static constexpr std::size_t kMaxLine = 64 * 1024;
    /// Runs every line of the script; returns the exit code (0, or 2 at the first line that can't run
    /// or is longer than kMaxLine).
    int run(std::istream& script);
    /// Runs one line; returns false (with a message in error()) when it can't.
    bool runLine(const std::string& line);
    const std::string& error() const { return m_error; }

    /// What focus lost does: the game's answer to its window losing the focus (fishbone-sim gives the
    /// desktop game's); without one, focus lost can't run.
    std::function<void(Engine&)> focusLost;

    /// Frame timing kept for --timing: real milliseconds of each frame run.
    const std::vector<double>& frameMillis() const { return m_frameMillis; }
    bool keepTiming = false;

    /// A command or sub-command as the runner's table holds it.
    struct CommandRow {
        std::string words;      ///< the command's words: "frames", "print object"
        std::string args;       ///< its arguments as usage shows them ("NAME X Y"; "[INT]" may be left out)
        std::string note;       ///< what the usage line says after the arguments
        bool misuseShowsTable;  ///< the wrong number of words prints its table's usage, not its own
        bool listed;            ///< named in the usage line of its table
        bool hasSubcommands;    ///< a table of its own follows (store, print, ad)
    };
    /// Every row of the command table and its sub-tables, in table order.
    static std::vector<CommandRow> commands();

private:
    struct Commands;  // the command table and its handlers, in scenario.cpp

    bool fail(std::string message);
    void runFrames(std::int64_t n);
    void* firstCarrying(const ClassInfo& c) const;

    Engine& m_engine;
    const ClassRegistry& m_classes;
    float m_dt;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_error;
    std::vector<double> m_frameMillis;
    Vec2 m_lastPointer;
    Vec2 m_lastSecondary;
    bool m_padPlugged = false;
    /// The recorder's plays already listed by print sounds, or made before this runner began (the
    /// recorder serves the whole process, and nothing clears it while a script runs).
    std::size_t m_soundsListed;
};

/// The name a script gives a key (key down KEY) and a controller button (controller button PAD BUTTON).
const char* scenarioKeyName(Key key);
const char* scenarioButtonName(PadButton button);

/// The exit code of fishbone-sim, as of fishbone, when the save is in use by another game.
inline constexpr int kSaveInUseExit = 5;
/// The exit code of fishbone-sim, as of fishbone, when the last commit failed: the last changes are lost.
inline constexpr int kLastChangesLostExit = 6;

/// The command line of fishbone-sim: [--seed N] [--dt SECONDS] [--store PATH|:memory:] [--timing] SCRIPT.
/// SCRIPT is a regular file or a pipe ("-": standard input); anything else (a folder, a device) is
/// refused with one line on the error stream and exit code 2. registerGame registers the scenes and
/// classes; focusLost (may be null) is the runner's focus lost. Returns the process exit code: 0, 2
/// (a bad command line or script line), 3 (a save that can't be opened safely), kSaveInUseExit or
/// kLastChangesLostExit.
int scenarioMain(int argc, char** argv, void (*registerGame)(Engine&, ClassRegistry&),
                 void (*focusLost)(Engine&) = nullptr);

}  // namespace fb
