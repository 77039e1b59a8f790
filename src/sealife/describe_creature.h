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
    // A field may sit in a base of C; the tools reach it through C.
    auto of = []<class F, class B>(F B::*member) -> F C::* { return member; };
    if constexpr (requires { &C::xpos; }) d.field("xpos", of(&C::xpos));
    if constexpr (requires { &C::ypos; }) d.field("ypos", of(&C::ypos));
    if constexpr (requires { &C::fishspeed; }) d.field("fishspeed", of(&C::fishspeed));
    if constexpr (requires { &C::pint; }) d.field("pint", of(&C::pint));
    if constexpr (requires { &C::scr; }) d.field("scr", of(&C::scr));
    if constexpr (requires { &C::scr2; }) d.field("scr2", of(&C::scr2));
    if constexpr (requires { &C::scr3; }) d.field("scr3", of(&C::scr3));
    if constexpr (requires { &C::caught; }) d.field("caught", of(&C::caught));
}

}  // namespace fb::sea
