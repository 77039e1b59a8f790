#include "audio/MusicPlayer.h"

#include "platform/core/engine.h"
#include "progress/keys.h"

namespace fb {

ObjectRef MusicPlayer::_instance;

ObjectRef MusicPlayer::survivor() {
    // Besides being alive, the object must still carry a music player and survive loads:
    // a handle kept from an earlier engine of the same process may name an unrelated object.
    ObjectData* d = _instance.data();
    if (!d || !d->survivesLoads || !_instance.get<MusicPlayer>()) return {};
    return _instance;
}

void MusicPlayer::created() {
    sint = progress::get(keys::sint);
    if (sint != 0) return;  // sound off: an ordinary object of its scene
    ObjectRef surviving = survivor();
    if (surviving && surviving != object())
        engine().remove(object());  // the surviving music plays on; this copy goes
    else
        _instance = object();
    engine().keepAcrossLoads(object());
}

void MusicPlayer::describe(ClassDescription<MusicPlayer>& d) { d.field("sint", &MusicPlayer::sint); }

}  // namespace fb
