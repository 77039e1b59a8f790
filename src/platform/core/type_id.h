#pragma once
// Static type ids: every component type gets a unique id without RTTI.
#include <cstdint>

namespace fb {

using TypeId = const void*;

namespace detail {
template <class T>
struct TypeTag {
    static constexpr char id = 0;
};
}  // namespace detail

/// The id of type T; the same value for the whole run of the program.
template <class T>
constexpr TypeId typeId() {
    return &detail::TypeTag<T>::id;
}

}  // namespace fb
