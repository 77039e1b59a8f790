#pragma once
// What the tools can reach of a creature: the fields most sea-life classes share, described
// the same way for each.
#include "platform/core/class_registry.h"

namespace fb::sea {

/// Describes the shared fields the class has, in this order: where it is (xpos, ypos), how
/// fast it swims (fishspeed), the fish it meets (pint), its copy of the run score (scr, scr2
/// or scr3), and whether it is done with the fish (caught).
template <class C>
void describeCreature(ClassDescription<C>& d) {
    if constexpr (requires { &C::xpos; }) d.field("xpos", &C::xpos);
    if constexpr (requires { &C::ypos; }) d.field("ypos", &C::ypos);
    if constexpr (requires { &C::fishspeed; }) d.field("fishspeed", &C::fishspeed);
    if constexpr (requires { &C::pint; }) d.field("pint", &C::pint);
    if constexpr (requires { &C::scr; }) d.field("scr", &C::scr);
    if constexpr (requires { &C::scr2; }) d.field("scr2", &C::scr2);
    if constexpr (requires { &C::scr3; }) d.field("scr3", &C::scr3);
    if constexpr (requires { &C::caught; }) d.field("caught", &C::caught);
}

}  // namespace fb::sea
