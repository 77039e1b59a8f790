/*
 * Turns rolls of one seeded generator into queued taps, drags, lifts and back presses; adding or
 * reordering a draw changes every later act for the same seed.
 */
#include "random_player.h"

#include <vector>

#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace fb::test {

RandomPlayer::RandomPlayer(Engine& engine, std::uint32_t seed, int tapPercent)
    : m_engine(engine), m_dice(seed), m_tapPercent(tapPercent) {}

int RandomPlayer::act() {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<float> x(0, Input::kUiWidth), y(0, Input::kUiHeight);
    int roll = percent(m_dice);
    // With tapPercent 12, rolls 0 to 11 tap, 12 to 29 press or drag, 30 to 33 lift a finger that
    // is down, 34 goes back, and the rest queue nothing.
    if (roll < m_tapPercent) {
        std::vector<ObjectRef> buttons;
        for (ObjectRef r : m_engine.objects())
            if (r.get<Button>() && r.activeInHierarchy()) buttons.push_back(r);
        // On an empty list, size() - 1 would wrap round to a huge index.
        if (!buttons.empty())
            m_engine.input().queueClick(
                buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(m_dice)]);
    } else if (roll < m_tapPercent + 18) {
        m_engine.input().queuePointer(m_fingerDown ? PointerKind::Drag : PointerKind::Down,
                                      {x(m_dice), y(m_dice)});
        m_fingerDown = true;
    } else if (roll < m_tapPercent + 22 && m_fingerDown) {
        m_engine.input().queuePointer(PointerKind::Up, {x(m_dice), y(m_dice)});
        m_fingerDown = false;
    } else if (roll == m_tapPercent + 22) {
        m_engine.input().queueBack();
    }
    return 1 + percent(m_dice) % 4;
}

}  // namespace fb::test
