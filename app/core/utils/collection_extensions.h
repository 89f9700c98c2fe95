#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <optional>

// Generic operations on maps, lists and sequences that many features share.
namespace ondrel {

// Sets `key` to `value` (replacing what is there) only when `condition` holds.
template <typename Map, typename K, typename V>
void addIf(Map& map, bool condition, const K& key, const V& value)
{
    if (condition) {
        map[key] = value;
    }
}

// The two halves of a split, each in the order of the source.
template <typename T> struct ListMatch
{
    QList<T> matched;
    QList<T> unmatched;

    qsizetype length() const { return matched.size() + unmatched.size(); }
};

template <typename Range, typename Predicate>
auto splitMatch(const Range& items, Predicate predicate)
{
    ListMatch<std::decay_t<decltype(*std::begin(items))>> result;
    for (const auto& item : items) {
        (predicate(item) ? result.matched : result.unmatched).append(item);
    }
    return result;
}

// Over a sequence of optional values: absent ones are skipped and never reach the predicate.
template <typename T, typename Predicate>
bool containsWhere(const QList<std::optional<T>>& items, Predicate predicate)
{
    return std::any_of(items.begin(), items.end(),
                       [&](const std::optional<T>& item) { return item && predicate(*item); });
}

// Two lists: the present values the predicate holds for, then the other present values.
template <typename T, typename Predicate>
QList<QList<T>> splitByCriteria(const QList<std::optional<T>>& items, Predicate predicate)
{
    QList<QList<T>> halves(2);
    for (const std::optional<T>& item : items) {
        if (item) {
            halves[predicate(*item) ? 0 : 1].append(*item);
        }
    }
    return halves;
}

// False when `items` is shorter than `wanted`; else whether each wanted value is among `items`.
template <typename T> bool containsAll(const QList<T>& items, const QList<T>& wanted)
{
    if (items.size() < wanted.size()) {
        return false;
    }
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](const T& value) { return items.contains(value); });
}

class ListUtils
{
public:
    // Each list holds every element of the other; order and repetitions do not count.
    template <typename T> static bool areListsEqualIgnoreOrder(const QList<T>& a, const QList<T>& b)
    {
        const QSet<T> left(a.begin(), a.end());
        const QSet<T> right(b.begin(), b.end());
        return left.contains(right) && right.contains(left);
    }
};

// The items with a separator between each two neighbours (none before the first or after the
// last). A widget can sit in one place only, so `makeSeparator` makes a new one for each gap.
template <typename T, typename MakeSeparator>
QList<T> intersperse(const QList<T>& items, MakeSeparator makeSeparator)
{
    QList<T> result;
    result.reserve(items.isEmpty() ? 0 : items.size() * 2 - 1);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) {
            result.append(makeSeparator());
        }
        result.append(items.at(i));
    }
    return result;
}

// The width of the gap `spacedOut` puts between neighbouring views.
inline constexpr int kSpacedOutGap = 8;

// The views with an empty box 8 wide between each two neighbours; the boxes are new, without a
// parent, and belong to the layout the caller puts the list into.
QList<QWidget*> spacedOut(const QList<QWidget*>& views);

} // namespace ondrel
