#pragma once

#include "platform/async/stream.h"
#include "platform/async/subscription.h"

#include <QString>
#include <concepts>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace ondrel::ui {

// Something that holds a current value and publishes it: a controller (`state()`) or a
// BehaviorSubject (`value()`). Binding to one applies at once instead of a loop turn later.
template <typename H>
concept StateHolder = requires(const H& h)
{
    h.state();
    h.stream();
};
template <typename H>
concept ValueHolder = requires(const H& h)
{
    h.value();
    h.hasValue();
    h.stream();
};

// A widget member that keeps a widget in step with current-first streams by applying selected
// projections in place. `bind` applies once at the start and then only when the selection changes
// (so ten emits of other fields re-apply nothing); `listen` runs a one-shot reaction on each change
// (prev, next) that `when` accepts. Destroying the binder (with its widget) stops both at once.
// Selectors are free functions returning values that compare with ==, as a rule tuples.
class Binder
{
public:
    Binder() = default;
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    template <typename T, typename Select, typename Apply>
    void bind(const QString& name, const Stream<T>& stream, Select select, Apply apply)
    {
        bindFrom<T>(name, stream, std::nullopt, std::move(select), std::move(apply));
    }
    template <StateHolder H, typename Select, typename Apply>
    void bind(const QString& name, const H& holder, Select select, Apply apply)
    {
        using T = std::decay_t<decltype(holder.state())>;
        bindFrom<T>(name, holder.stream(), std::optional<T>(holder.state()), std::move(select),
                    std::move(apply));
    }
    template <ValueHolder H, typename Select, typename Apply>
    void bind(const QString& name, const H& holder, Select select, Apply apply)
    {
        using T = std::decay_t<decltype(holder.value())>;
        bindFrom<T>(name, holder.stream(),
                    holder.hasValue() ? std::optional<T>(holder.value()) : std::nullopt,
                    std::move(select), std::move(apply));
    }

    // `action(prev, next)` for each change from prev to next that `when(prev, next)` accepts. The
    // first value seen is only remembered; a value equal to the previous one is no change.
    template <typename T, typename When, typename Action>
    void listen(const QString& name, const Stream<T>& stream, When when, Action action)
    {
        listenFrom<T>(name, stream, std::nullopt, std::move(when), std::move(action));
    }
    template <StateHolder H, typename When, typename Action>
    void listen(const QString& name, const H& holder, When when, Action action)
    {
        using T = std::decay_t<decltype(holder.state())>;
        listenFrom<T>(name, holder.stream(), std::optional<T>(holder.state()), std::move(when),
                      std::move(action));
    }

    // How often the binding `name` applied, or its listener acted: the test of "rebuilt only when
    // X changes".
    int appliedCount(const QString& name) const;
    // Stops every binding.
    void clear();

private:
    int& counter(const QString& name);
    void hold(Subscription subscription);

    template <typename T, typename Select, typename Apply>
    void bindFrom(const QString& name, const Stream<T>& stream, std::optional<T> current,
                  Select select, Apply apply)
    {
        using Selected = std::decay_t<std::invoke_result_t<Select&, const T&>>;
        static_assert(std::equality_comparable<Selected>, "a selection compares with ==");
        struct State
        {
            Select select;
            Apply apply;
            std::optional<Selected> last;
            int* count;
        };
        auto state = std::make_shared<State>(
            State{std::move(select), std::move(apply), std::nullopt, &counter(name)});
        auto offer = [state](const T& value) {
            Selected selected = state->select(value);
            if (state->last && *state->last == selected) {
                return;
            }
            state->last = selected;
            ++*state->count;
            state->apply(*state->last);
        };
        if (current) {
            offer(*current);
        }
        hold(stream.listen(std::move(offer)));
    }

    template <typename T, typename When, typename Action>
    void listenFrom(const QString& name, const Stream<T>& stream, std::optional<T> current,
                    When when, Action action)
    {
        static_assert(std::equality_comparable<T>, "listened values compare with ==");
        struct State
        {
            When when;
            Action action;
            std::optional<T> prev;
            int* count;
        };
        auto state = std::make_shared<State>(
            State{std::move(when), std::move(action), std::move(current), &counter(name)});
        hold(stream.listen([state](const T& next) {
            if (!state->prev) {
                state->prev = next;
                return;
            }
            if (*state->prev == next) {
                return;
            }
            T prev = std::exchange(*state->prev, next);
            if (state->when(prev, next)) {
                ++*state->count;
                state->action(prev, next);
            }
        }));
    }

    // Declared before the subscriptions: they go first, so no callback sees a dead counter.
    std::map<QString, int> m_counts;
    std::vector<Subscription> m_subscriptions;
};

} // namespace ondrel::ui
