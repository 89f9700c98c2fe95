#pragma once

#include "data/sync/events/base_event.h"

#include <QString>
#include <memory>
#include <optional>

namespace ondrel {

// The events that cross feature boundaries through the global event pipe. Every class but
// `NavigateToHomeEvent` has one shared instance `i()` without data, whose name listeners put in
// their filter sets; the events without data are posted as that very instance.

// A conversation was removed locally (access refused, not found, or a bulk removal).
class ChannelRemovedEvent final : public BaseEvent<QString>
{
public:
    static constexpr const char* kName = "channel_removed";

    ChannelRemovedEvent(const Clock& clock, QString conversationId, bool notifyUser);
    static const std::shared_ptr<const ChannelRemovedEvent>& i();

    // The removal is to be shown to the user.
    bool notifyUser() const { return m_notifyUser; }

    // A removal the user is to be told of is never swallowed by a silent one before it: it is a
    // repeat only when it is silent itself or the one before was announced too.
    bool isRedundantAfter(const IEvent& previous) const override;

private:
    ChannelRemovedEvent();
    bool m_notifyUser = true;
};

// The service refused a message for good.
class MessageDiscardedEvent final : public BaseEvent<QString>
{
public:
    static constexpr const char* kName = "message_discarded";

    MessageDiscardedEvent(const Clock& clock, QString messageId, int statusCode = 0,
                          bool conversationGone = false,
                          std::optional<QString> issueEventId = std::nullopt);
    static const std::shared_ptr<const MessageDiscardedEvent>& i();

    // The status the service refused the message with; 0 when not given.
    int statusCode() const { return m_statusCode; }
    bool conversationGone() const { return m_conversationGone; }
    const std::optional<QString>& issueEventId() const { return m_issueEventId; }
    // A 400: the message itself was malformed.
    bool isDefect() const { return m_statusCode == 400; }

private:
    MessageDiscardedEvent();
    int m_statusCode = 0;
    bool m_conversationGone = false;
    std::optional<QString> m_issueEventId;
};

// The user's preferences were fetched from the service.
class PreferencesFetched final : public NoDataEvent<PreferencesFetched>
{
public:
    static constexpr const char* kName = "preferences_fetched";

private:
    friend NoDataEvent;
    PreferencesFetched() = default;
};

// The root folders were fetched.
class FetchRootFilesEvent final : public NoDataEvent<FetchRootFilesEvent>
{
public:
    static constexpr const char* kName = "fetch_root_files_event";

private:
    friend NoDataEvent;
    FetchRootFilesEvent() = default;
};

// Tooltips may show again; held half a second so that a burst of activity keeps them hidden.
class ShowAppTooltipEvent final : public NoDataEvent<ShowAppTooltipEvent>
{
public:
    static constexpr const char* kName = "show_app_tooltip_event";
    static constexpr std::chrono::milliseconds kDelay{500};

private:
    friend NoDataEvent;
    ShowAppTooltipEvent() : NoDataEvent(kDelay) {}
};

class HideAppTooltipsEvent final : public NoDataEvent<HideAppTooltipsEvent>
{
public:
    static constexpr const char* kName = "hide_app_tooltips_event";

private:
    friend NoDataEvent;
    HideAppTooltipsEvent() = default;
};

// A page route was pushed, popped or replaced; the data tells whether the home screen shows now.
class NavigateToHomeEvent final : public BaseEvent<bool>
{
public:
    static constexpr const char* kName = "navigate_to_home_event";

    // A route without a name is not the home screen.
    NavigateToHomeEvent(const Clock& clock, const std::optional<QString>& routeName);
};

// Never posted: the first value of a combined event stream.
class EmptyEvent final : public NoDataEvent<EmptyEvent>
{
public:
    static constexpr const char* kName = "empty_data";

private:
    friend NoDataEvent;
    EmptyEvent() = default;
};

} // namespace ondrel
