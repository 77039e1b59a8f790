#pragma once
// Keeps the stage camera on the player's fish, smoothly, without showing past the stage's edges.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class CameraFollow : public Component {
public:
    float minX = -20, maxX = 20, minY = -20, maxY = 20;  ///< the stage's edges, world units
    float smoothing = 4;  ///< how quickly the camera catches up, per second of game time

    void start();
    void frame();

    static void describe(ClassDescription<CameraFollow>& d);

private:
    void follow(float blend);
    ObjectRef m_target;
};

}  // namespace fb
