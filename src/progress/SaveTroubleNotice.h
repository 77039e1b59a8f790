#pragma once
// The strip near the top of the screen that tells the player when their progress can't be saved,
// and why, and when it is saved again.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

namespace fb {

/// Follows the engine's save trouble. Each change (saving fails, fails for another reason, works
/// again) is told once, in words, for a few seconds of real time, so it also shows while the
/// game stands frozen; the same trouble lasting is not told again. The strip lets every press
/// through to the controls under it, and sits above every scene's UI but under the adverts; while
/// an advert covers the screen its time stands still.
/// It lives across scene loads, so a trouble told in the menu is not told again in a stage.
class SaveTroubleNotice : public Component {
public:
    /// How long each change stays up, in real seconds.
    static constexpr float kSeconds = 4;
    /// The canvas order of the strip: over the scenes' canvases, under the adverts'.
    static constexpr int kSortOrder = 100;
    /// What the strip says once saving works again.
    static constexpr const char* kSavedAgain = "Progress is saved again";
    /// The colour of the words while saving fails, and once it works again.
    static constexpr Color kTroubleWords = Color::hex(0xffb199);
    static constexpr Color kSavedWords = Color::hex(0x9be7a5);

    ObjectRef strip;        ///< the strip: shown only while it has something to say
    Ref<Label> words;       ///< the strip's words
    int told = 0;           ///< the SaveTrouble last told to the player (0: saving works)
    float secondsLeft = 0;  ///< real seconds the strip stays up

    /// Tells a change of the save trouble, and takes the strip down when its time is over.
    void frame();

    static void describe(ClassDescription<SaveTroubleNotice>& d);
};

}  // namespace fb
