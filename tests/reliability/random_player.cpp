#include "random_player.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "level/Player.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "progress/stages.h"
#include "sealife/danger_cue.h"

namespace fb::test {
namespace {

// Where the stage's joystick rests, in UI units: a thumb pressed there holds the joystick.
constexpr Vec2 kJoystickRest{180, 170};
// How far from where the thumb went down it drags to steer: inside the rim, so it never boosts.
constexpr float kSteerReach = 90;
// Dangers nearer than this (world units) are fled; farther ones are left to the cue to warn of.
constexpr float kFleeWithin = 4.5f;

}  // namespace

RandomPlayer::RandomPlayer(Engine& engine, std::uint32_t seed, int tapPercent)
    : RandomPlayer(engine, seed, Style{.tapPercent = tapPercent}) {}

RandomPlayer::RandomPlayer(Engine& engine, std::uint32_t seed, const Style& style)
    : m_engine(engine), m_dice(seed), m_style(style) {}

int RandomPlayer::act() {
    if (!m_style.playsRuns) return actAtRandom(m_style.tapPercent);

    // Real time since the last act, for the adverts' countdowns run in it while the sea stands still.
    const std::uint64_t frame = m_engine.frameCount();
    const double elapsed = double(frame - m_lastFrame) * m_engine.time().unscaledDelta;
    m_lastFrame = frame;
    const bool advert = bool(m_engine.find("adOverlay"));
    const bool inStage = stages::stageOfScene(m_engine.activeScene().name) != 0;
    if (advert || (inStage && m_engine.timeScale() == 0)) {
        // Caught, paused, in the tutorial or watching an advert: look a while, then tap something.
        // A panel is read for a moment; an advert mostly gets a tap within that moment too (its
        // close control, or whatever lies under it), and now and then is watched to its end.
        if (m_patience < 0)
            m_patience = advert && m_dice() % 4 == 0
                             ? m_style.advertWatched
                             : std::uniform_real_distribution<double>(0, m_style.mostPatience)(m_dice);
        m_stillFor += elapsed;
        if (m_stillFor >= m_patience) {
            tapAButton();
            m_stillFor = 0;
            m_patience = -1;
        }
        return 1 + int(m_dice() % 4);
    }
    m_stillFor = 0;
    m_patience = -1;
    if (!inStage) return actAtRandom(m_style.tapPercent);

    std::uniform_int_distribution<int> perMille(0, 999);
    const int roll = perMille(m_dice);
    if (roll < m_style.runTapPerMille) {
        tapAButton();
        return 1 + int(m_dice() % 4);
    }
    if (roll < m_style.runTapPerMille + m_style.steerPercent * 10 && steerBySight())
        return 1 + int(m_dice() % 4);
    return actAtRandom(0);
}

int RandomPlayer::actAtRandom(int tapPercent) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<float> x(0, Input::kUiWidth), y(0, Input::kUiHeight);
    int roll = percent(m_dice);
    if (roll < tapPercent) {
        tapAButton();
    } else if (roll < tapPercent + 18) {
        Vec2 at{x(m_dice), y(m_dice)};
        m_engine.input().queuePointer(m_fingerDown ? PointerKind::Drag : PointerKind::Down, at);
        if (!m_fingerDown) m_fingerAt = at;
        m_fingerDown = true;
    } else if (roll < tapPercent + 22 && m_fingerDown) {
        m_engine.input().queuePointer(PointerKind::Up, {x(m_dice), y(m_dice)});
        m_fingerDown = false;
    } else if (roll == tapPercent + 22) {
        m_engine.input().queueBack();
    }
    return 1 + percent(m_dice) % 4;
}

void RandomPlayer::tapAButton() {
    std::vector<ObjectRef> buttons;
    for (ObjectRef r : m_engine.objects())
        if (r.get<Button>() && r.activeInHierarchy()) buttons.push_back(r);
    if (!buttons.empty())
        m_engine.input().queueClick(
            buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(m_dice)]);
}

bool RandomPlayer::steerBySight() {
    ObjectRef fish = m_engine.findWithTag("Player");
    if (!fish || !fish.get<Player>() || !fish.activeInHierarchy()) return false;
    const Vec3 f = fish.transform().position();
    const Vec2 me{f.x, f.y};
    Vec2 away{0, 0}, food{0, 0};
    float nearestFood = 1e9f;
    for (ObjectRef o : m_engine.objects()) {
        if (!o.activeInHierarchy()) continue;
        std::optional<DangerCue::Shows> cue = DangerCue::shownOn(o);
        if (!cue || *cue == DangerCue::Shows::Harmless) continue;
        const Vec3 p = o.transform().position();
        const Vec2 d = me - Vec2{p.x, p.y};
        const float distance = std::max(0.3f, d.length());
        if (*cue == DangerCue::Shows::Danger && distance < kFleeWithin)
            away += d / (distance * distance);
        else if (*cue == DangerCue::Shows::Food && distance < nearestFood) {
            nearestFood = distance;
            food = -d;
        }
    }
    Vec2 way = away.length() > 1e-4f ? away : food;
    if (way.length() < 1e-4f) way = -me;  // nothing in sight: back toward the middle
    if (way.length() < 1e-4f) return false;
    way = way / way.length();

    // The thumb goes down on the joystick's resting place, and drags from there.
    if (!m_fingerDown || !(m_fingerAt == kJoystickRest)) {
        if (m_fingerDown) m_engine.input().queuePointer(PointerKind::Up, m_fingerAt);
        m_engine.input().queuePointer(PointerKind::Down, kJoystickRest);
        m_fingerAt = kJoystickRest;
        m_fingerDown = true;
    }
    m_engine.input().queuePointer(PointerKind::Drag, kJoystickRest + way * kSteerReach);
    return true;
}

}  // namespace fb::test
