#pragma once

#include <utility>

namespace engine {

// Specialise with `static constexpr std::pair<E, const char*> names[] = {...};` to write an enumeration as
// its names; without it an enumeration is written as its integer value.
template <class E>
struct JsonEnumNames;

template <class E>
concept HasJsonEnumNames = requires {
    JsonEnumNames<E>::names;
};

}  // namespace engine
