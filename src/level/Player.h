#pragma once
// The player's fish: swims where the joystick points, boosts at the rim, faces where it
// swims, shows the run score and its level-up marks.
#include "level/MovementJoystick.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace fb {

class game_controller;

class Player : public Component {
public:
    SceneInfo scene;  ///< the active scene when the fish started
    Ref<MovementJoystick> mj;
    float playerSpeed = 0;  ///< world units per second
    float bsSpeed = 0;      ///< boost speed, world units per second
    Ref<Body> rb;           ///< the fish's own body, taken at start
    Ref<Label> scoreText;
    Ref<game_controller> gc;
    ObjectRef bsobj;  ///< the boost effect
    int pint = 0;
    ObjectRef lv1, lv2, lv3, lv4, lv5, lv6, lv7;
    ObjectRef lv1_, lv2_, lv3_, lv4_, lv5_, lv6_, lv7_;
    ObjectRef lv1_3, lv2_3, lv3_3, lv4_3, lv5_3, lv6_3, lv7_3;
    ObjectRef lve1, lve2;  ///< the two level-up marks

    void start();
    void fixedStep();
    void collisionEntered(const Contact& other);

    /// The field holding level object k (1 to 7) of stage 1 to 3.
    static ObjectRef Player::*levelField(int stage, int k);
    static void describe(ClassDescription<Player>& d);

private:
    void poll();
    void face(bool reversed);
    void levelMarks();
    void setVelocity(Vec2 v);
};

}  // namespace fb
