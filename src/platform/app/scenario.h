#pragma once
// The scenario runner: plays the headless game from a script, one command a line.
//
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
//   move NAME X Y                                positions the first active object NAME
//   active NAME 0|1                              -> "active NAME: N" (objects changed)
//   print scene | timescale | frame              -> "scene = NAME INDEX" | "timescale = X" | "frame = N"
//   print object NAME                            -> "object NAME active=A hierarchy=H pos=X,Y,Z
//                                                    scale=X,Y,Z rot=X,Y,Z mirrored=M alpha=F"
//                                                    or "object NAME missing"
//   print count NAME                             -> "count NAME = N" (live, active objects)
//   print text NAME                              -> "text NAME = "TEXT""
//   print field CLASS.FIELD                      -> "CLASS.FIELD = VALUE"
//   print log                                    -> "log: LINE" / "error: LINE", since the last print log
//   ad fill on|off|broken                        whether advert loads succeed (broken: no advert, no error)
//   ad watch | ad close                          the advert on screen plays to its end | is closed early
//   print ad                                     -> "ad = none" | "ad = interstitial" | "ad = rewarded"
// NAME may hold spaces ("Main Camera"). "#" starts a comment. Floats print as printf "%g". A line that can't
// run stops the script: "line N: what is wrong" on the error stream, exit code 2.
#include <cstdint>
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
    /// Runs every line of the script; returns the exit code (0, or 2 at the first line that can't run).
    int run(std::istream& script);
    /// Runs one line; returns false (with a message in error()) when it can't.
    bool runLine(const std::string& line);
    const std::string& error() const { return m_error; }

    /// Frame timing kept for --timing: real milliseconds of each frame run.
    const std::vector<double>& frameMillis() const { return m_frameMillis; }
    bool keepTiming = false;

private:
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
};

/// The command line of fishbone-sim: [--seed N] [--dt SECONDS] [--store PATH|:memory:] [--timing] SCRIPT.
/// registerGame registers the scenes and classes. Returns the process exit code.
int scenarioMain(int argc, char** argv, void (*registerGame)(Engine&, ClassRegistry&));

}  // namespace fb
