#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"
#include "domain/core/wrapped.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

enum class ActionItemStatus { suggested, todo, done };
inline constexpr EnumTable<ActionItemStatus, 3> kActionItemStatusNames{{
    {ActionItemStatus::suggested, "suggested"},
    {ActionItemStatus::todo, "todo"},
    {ActionItemStatus::done, "done"},
}};
// Case-insensitive; any other text is `suggested`.
ActionItemStatus actionItemStatusFromString(const QString& text);

// A to-do of a conversation or of the user's own list: suggested by the AI, accepted, or done.
struct ActionItem
{
    QString actionItemGuid = {};
    QString title = {};
    std::optional<QString> notes = {};
    std::optional<DateTime> dueDate = {};
    // The message the item was found in.
    std::optional<QString> sourceMessageGuid = {};
    // The conversation that contains the item.
    std::optional<QString> sourceConversationGuid = {};
    // Milliseconds since the epoch.
    qint64 createdTs = 0;
    std::optional<qint64> lastUpdatedTs = {};
    std::optional<QString> creatorGuid = {};
    // A deleted item stays stored with this set.
    std::optional<DateTime> deletedAt = {};
    ActionItemStatus status = ActionItemStatus::suggested;
    std::optional<QString> assigneeGuid = {};
    std::optional<QString> workspaceGuid = {};

    // `createdTs` as a local date-time.
    DateTime createdAt() const;
    bool isDone() const { return status == ActionItemStatus::done; }
    bool isTodo() const { return status == ActionItemStatus::todo; }
    bool isSuggested() const { return status == ActionItemStatus::suggested; }

    // Ids, sources, creation, creator, deletion and workspace never change through a copy.
    struct Changes
    {
        std::optional<QString> title = {};
        std::optional<QString> notes = {};
        std::optional<Wrapped<DateTime>> dueDate = {};
        std::optional<qint64> lastUpdatedTs = {};
        std::optional<ActionItemStatus> status = {};
        std::optional<Wrapped<QString>> assigneeGuid = {};
    };
    ActionItem copyWith(const Changes& changes) const;

    // Whether an edit against the stored copy `other` changes anything the user sees: title,
    // notes, due date, assignee or status. The store skips re-stamping and the service call when
    // it does not.
    bool hasRelevantChanges(const ActionItem& other) const;

    // "ActionItem(actionItemGuid: <id>, title: <title>, status: <status>)".
    QString toString() const;

    bool operator==(const ActionItem&) const = default;
};

// The items assigned to `userId`; an absent id selects the unassigned items.
QList<ActionItem> whereAssignee(const QList<ActionItem>& items,
                                const std::optional<QString>& userId);

struct ActionItemIdResult
{
    QString id = {};

    bool operator==(const ActionItemIdResult&) const = default;
};

// One page of an action-item id listing.
struct ActionItemIdsResponse
{
    std::optional<QString> nextCursor = {};
    bool hasMore = false;
    qint64 resultsCount = 0;
    qint64 total = 0;
    QList<ActionItemIdResult> results = {};

    bool operator==(const ActionItemIdsResponse&) const = default;
};

} // namespace ondrel
