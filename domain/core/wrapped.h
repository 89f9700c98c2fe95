#pragma once

#include <optional>
#include <utility>

namespace ondrel {

// The argument of `copyWith` for a field that may be cleared: an omitted Wrapped keeps the field,
// a given one sets it to the box's value, which may be absent.
//
//   record.copyWith({.title = Wrapped<QString>{}})            // clears title
//   record.copyWith({.title = Wrapped<QString>{u"New"_s}})    // sets it
//   record.copyWith({})                                       // keeps it
template <class T> struct Wrapped
{
    std::optional<T> value = {};

    constexpr bool operator==(const Wrapped&) const = default;
};

// The new value of a clearable field under `copyWith`.
template <class T>
std::optional<T> pick(const std::optional<Wrapped<T>>& change, const std::optional<T>& current)
{
    return change ? change->value : current;
}

// The new value of a plain field under `copyWith`: an omitted argument keeps the current value,
// so a plain field cannot be cleared through it.
template <class T> T pick(const std::optional<T>& change, const T& current)
{
    return change ? *change : current;
}

// The new value of an optional field whose `copyWith` argument cannot clear it: an omitted or
// absent argument keeps the current value. Also "the first of two optionals that is present".
template <class T>
std::optional<T> keepOr(const std::optional<T>& change, const std::optional<T>& current)
{
    return change ? change : current;
}

} // namespace ondrel
