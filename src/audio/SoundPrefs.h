#pragma once
// The sound on/off setting: shows which of the two toggle controls applies, and switches
// the music object and the holder of the sound-effect sources on or off, every frame.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class SoundPrefs : public Component {
public:
    ObjectRef son;   ///< shown while sound is on
    ObjectRef soff;  ///< shown while sound is off
    ObjectRef mp;    ///< the music object: switched off while sound is off
    ObjectRef sc;    ///< the holder of the effect sources: switched off while sound is off
    int sint = 0;    ///< the sound setting: 0 on, 1 off

    /// Applies the stored setting; a value other than 0 or 1 changes nothing.
    void frame();
    /// Turns sound on (shows from the next frame).
    void SoundOn();
    /// Turns sound off (shows from the next frame).
    void SoundOff();

    static void describe(ClassDescription<SoundPrefs>& d);
};

}  // namespace fb
