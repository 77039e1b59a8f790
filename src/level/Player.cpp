/*
 * Sets the fish's velocity from the joystick on each fixed step, and on every fifth frame count
 * refreshes the slower things: score label, facing and level marks. The run score comes from
 * stored progress, while boosting draws directly on the run controller's energy. Velocity is
 * replaced outright each step, so a change made elsewhere lasts only until the next one.
 */
#include "level/Player.h"

#include <array>
#include <string>

#include "level/game_controller.h"
#include "platform/render/sprite.h"
#include "progress/keys.h"
#include "progress/stages.h"

namespace fb {

namespace {

constexpr int kPollInterval = 5;

constexpr std::array<std::array<ObjectRef Player::*, 7>, 3> kLevels{{
    {&Player::lv1, &Player::lv2, &Player::lv3, &Player::lv4, &Player::lv5, &Player::lv6, &Player::lv7},
    {&Player::lv1_, &Player::lv2_, &Player::lv3_, &Player::lv4_, &Player::lv5_, &Player::lv6_, &Player::lv7_},
    {&Player::lv1_3, &Player::lv2_3, &Player::lv3_3, &Player::lv4_3, &Player::lv5_3, &Player::lv6_3,
     &Player::lv7_3},
}};

}  // namespace

// Both numbers count from 1; at() throws on one out of range, 0 included.
ObjectRef Player::*Player::levelField(int stage, int k) {
    return kLevels.at(std::size_t(stage - 1)).at(std::size_t(k - 1));
}

void Player::start() {
    rb = Ref<Body>(object());
    pint = progress::get(keys::pint);
    scene = engine().activeScene();
}

void Player::setVelocity(Vec2 v) {
    if (Body* b = rb.get()) b->velocity = v;
}

// With no horizontal direction the fish keeps the way it last faced.
void Player::face(bool reversed) {
    Sprite* sprite = object().get<Sprite>();
    float x = mj ? mj->joystickVec.x : 0;
    if (!sprite || x == 0) return;
    // The art of every fish but the fourth faces left.
    bool mirrored = x > 0;
    sprite->mirrored = reversed ? !mirrored : mirrored;
}

void Player::levelMarks() {
    int stage = stages::stageOfScene(scene.name);
    // Fish come four to a stage: 6 gives (6 - 1) / 4 + 1 = 2, so its marks work only in stage 2.
    // Its place there is 2, and it watches levels 3 and 4.
    if (pint < 1 || pint > 12 || (pint - 1) / 4 + 1 != stage) return;
    // A fish's marks light up with the two levels above the one its species starts at.
    int place = (pint - 1) % 4 + 1;
    if ((this->*levelField(stage, place + 1)).activeInHierarchy()) lve1.setActive(true);
    if ((this->*levelField(stage, place + 2)).activeInHierarchy()) lve2.setActive(true);
}

void Player::poll() {
    int stage = stages::stageOfScene(scene.name);
    if (stage) {
        int score = progress::get(keys::runScore(stage));
        if (Label* l = scoreText.get()) l->text = std::to_string(score);
        face(stage == 1 && pint == 4);
        levelMarks();
    }
    if (!mj || !mj->bsenergyup) bsobj.setActive(false);
}

void Player::fixedStep() {
    if (engine().frameCount() % kPollInterval == 0) poll();
    if (!mj) return;
    Vec2 dir = mj->joystickVec;
    // Exactly zero vertical direction means standing still, which covers a released joystick too.
    if (dir.y == 0) {
        setVelocity({0, 0});
        return;
    }
    if (!mj->bsson) {
        setVelocity(dir * playerSpeed);
        bsobj.setActive(false);
        return;
    }
    // The rim flag outlives a lift, so the hold is checked before energy is spent.
    if (mj->bsenergyup) {
        setVelocity(dir * bsSpeed);
        if (gc) gc->etimer -= 0.3f * engine().deltaTime();
        bsobj.setActive(true);
    } else {
        setVelocity(dir * playerSpeed);
    }
}

void Player::collisionEntered(const Contact& other) {
    if (other.tag() != "box") return;
    float x = mj ? mj->joystickVec.x : 0;
    setVelocity({playerSpeed * x, 0});
}

void Player::describe(ClassDescription<Player>& d) {
    d.field("playerSpeed", &Player::playerSpeed)
        .field("bsSpeed", &Player::bsSpeed)
        .field("pint", &Player::pint);
}

}  // namespace fb
