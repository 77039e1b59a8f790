#pragma once
// What the spawners share: clocks in seconds of game time that release copies of their
// templates when they reach an interval.
//
// A clock adds the fixed step's 0.02 s each step, so it only ever stands near a whole number
// of steps; a float sum of 0.02 s drifts from that by rounding, a few thousandths of a
// second after a minute. Comparisons therefore allow half a step: a clock that has run 25
// steps has reached 0.5 s, and one that has run 24 has not.
#include <initializer_list>

#include "platform/core/object_ref.h"

namespace fb::sea {

inline constexpr float kClockSlack = 0.01f;

/// The clock has reached the interval (it is at or past it).
inline bool reached(float clock, float interval) { return clock >= interval - kClockSlack; }
/// The clock is below the limit.
inline bool below(float clock, float limit) { return clock < limit - kClockSlack; }
/// The clock is above the limit.
inline bool above(float clock, float limit) { return clock > limit + kClockSlack; }

/// Adds this fixed step's delta time to every clock.
void tick(std::initializer_list<float*> clocks);
/// If the clock has reached the interval: copies the templates, in the order given, and sets
/// the clock back to 0 (the overshoot is dropped).
void release(float& clock, float interval, std::initializer_list<ObjectRef> templates);

}  // namespace fb::sea
