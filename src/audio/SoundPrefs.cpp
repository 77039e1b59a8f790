/*
 * Reads the stored sound setting back every frame and switches four objects to match. The two
 * operations only write the setting and touch no object, so a change stored by other code takes
 * effect the same way.
 */
#include "audio/SoundPrefs.h"

#include "progress/keys.h"

namespace fb {

void SoundPrefs::frame() {
    sint = progress::get(keys::sint);
    if (sint == 0) {
        soff.setActive(false);
        son.setActive(true);
        mp.setActive(true);
        sc.setActive(true);
    } else if (sint == 1) {
        son.setActive(false);
        soff.setActive(true);
        mp.setActive(false);
        sc.setActive(false);
    }
}

void SoundPrefs::SoundOn() {
    sint = 0;
    progress::set(keys::sint, 0);
}

void SoundPrefs::SoundOff() {
    sint = 1;
    progress::set(keys::sint, 1);
}

void SoundPrefs::describe(ClassDescription<SoundPrefs>& d) {
    d.field("sint", &SoundPrefs::sint)
        .op("SoundOn", &SoundPrefs::SoundOn)
        .op("SoundOff", &SoundPrefs::SoundOff);
}

}  // namespace fb
