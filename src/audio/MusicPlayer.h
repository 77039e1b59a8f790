#pragma once
// Keeps one background-music object alive across scene changes, so the music runs on
// without a restart when the game moves between scenes. Each scene brings its own copy;
// the first copy made while sound is on stays for the rest of the game, and the copies
// later scenes bring remove themselves.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class MusicPlayer : public Component {
public:
    /// The music player that survives scene changes; none until the first one registers,
    /// and none again once its object has gone.
    static ObjectRef _instance;
    int sint = 0;  ///< the sound setting, read when this copy is created

    /// As its scene loads: registers this copy and keeps it across loads, or removes it
    /// when a surviving one already plays; does nothing while sound is off.
    void created();

    /// The surviving music object, or none: _instance while it leads to a live music
    /// player that survives loads.
    static ObjectRef survivor();

    static void describe(ClassDescription<MusicPlayer>& d);
};

}  // namespace fb
