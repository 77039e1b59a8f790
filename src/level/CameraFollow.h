#pragma once
// Keeps the stage camera on the player's fish, smoothly, without showing past the stage's edges
// where it can help it. Whatever the window's shape, the fish's whole picture stays inside the
// window and clear of the HUD: the view goes past the surface or the floor as far as that takes.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fb {

class CameraFollow : public Component {
public:
    float minX = -20, maxX = 20, minY = -20, maxY = 20;  ///< the stage's edges, world units
    float smoothing = 4;  ///< how quickly the camera catches up, per second of game time
    /// The HUD's cards: UI elements the fish's picture keeps clear of while they are on screen.
    /// One whose middle is in the window's top half keeps the fish below it, any other above
    /// it, across the window's whole width. The banner advert counts as well.
    std::vector<ObjectRef> hud;
    float margin = 8;  ///< UI units kept between the fish's picture and the window's edges or the HUD

    /// World units in from each edge of the window that the fish's picture stays out of.
    struct Insets {
        float left = 0, right = 0, bottom = 0, top = 0;
    };
    /// The insets for a view halfHeight world units from its middle to its top, on the screen as
    /// it is now and with the HUD where it is now.
    Insets clearInsets(float halfHeight) const;

    void start();
    void frame();

    static void describe(ClassDescription<CameraFollow>& d);

private:
    void follow(float blend);
    ObjectRef m_target;
};

}  // namespace fb
