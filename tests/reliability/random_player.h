#pragma once
// A player who doesn't read: taps whatever button is on screen, drags the joystick about,
// lifts the finger now and then and sometimes presses back. Seeded, so a run can be replayed.
#include <cstdint>
#include <random>

#include "platform/core/engine.h"

namespace fb::test {

class RandomPlayer {
public:
    /// Plays in engine's scenes; tapPercent is the chance of each act being a button tap.
    RandomPlayer(Engine& engine, std::uint32_t seed, int tapPercent = 12);
    /// Queues the next act for the coming frame; returns how many frames to run before the next one.
    int act();

private:
    Engine& m_engine;
    std::mt19937 m_dice;
    int m_tapPercent;
    bool m_fingerDown = false;
};

}  // namespace fb::test
