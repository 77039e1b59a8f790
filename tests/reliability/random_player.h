#pragma once
// A player who doesn't read: taps whatever button is on screen, drags the joystick about,
// lifts the finger now and then and sometimes presses back. Seeded, so a run can be replayed.
//
// Asked to, the player also keeps a run going as a player who looks at the sea does: while a
// stage's sea moves it mostly steers by the creatures' cues (away from a danger close by, else
// toward the nearest food) and seldom taps, so runs last and the fish eats; and when the game
// stands still (paused, caught, the stage's tutorial, an advert on screen) it waits a while
// before tapping what is offered, so that adverts are sometimes watched to their end.
#include <cstdint>
#include <random>

#include "platform/core/engine.h"

namespace fb::test {

class RandomPlayer {
public:
    struct Style {
        int tapPercent = 12;       ///< the chance of each act being a button tap
        bool playsRuns = false;    ///< steers by sight in a stage and waits when the game stands still
        int steerPercent = 80;     ///< with playsRuns: the acts in a moving stage that steer by sight
        int runTapPerMille = 3;    ///< with playsRuns: the acts in a moving stage that tap a button
        float mostPatience = 2;    ///< with playsRuns: the longest look (seconds) before a tap when still
        float advertWatched = 12;  ///< with playsRuns: how long an advert watched to its end is waited for
    };

    /// Plays in engine's scenes; tapPercent is the chance of each act being a button tap.
    RandomPlayer(Engine& engine, std::uint32_t seed, int tapPercent = 12);
    RandomPlayer(Engine& engine, std::uint32_t seed, const Style& style);
    /// Queues the next act for the coming frame; returns how many frames to run before the next one.
    int act();

private:
    /// What the random player does anywhere: a tap (by the given chance), a drag, a lift, a back.
    int actAtRandom(int tapPercent);
    /// Steers the fish of the stage by the cues on the creatures about it; false with no fish.
    bool steerBySight();
    /// Taps one of the buttons on screen, if there is one.
    void tapAButton();

    Engine& m_engine;
    std::mt19937 m_dice;
    Style m_style;
    bool m_fingerDown = false;
    Vec2 m_fingerAt{};       // where the finger went down
    double m_stillFor = 0;   // seconds of real time the game has stood still
    double m_patience = -1;  // how long to wait, this time, before tapping; -1 until drawn
    std::uint64_t m_lastFrame = 0;
};

}  // namespace fb::test
