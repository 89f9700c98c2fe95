#include "domain/library/action_item.h"

namespace ondrel {

ActionItemStatus actionItemStatusFromString(const QString& text)
{
    return enumFromText(kActionItemStatusNames, text.toLower())
        .value_or(ActionItemStatus::suggested);
}

DateTime ActionItem::createdAt() const
{
    return DateTime::fromMillisecondsSinceEpoch(createdTs, /*isUtc=*/false);
}

ActionItem ActionItem::copyWith(const Changes& changes) const
{
    ActionItem copy = *this;
    copy.title = pick(changes.title, title);
    if (changes.notes) {
        copy.notes = changes.notes;
    }
    copy.dueDate = pick(changes.dueDate, dueDate);
    if (changes.lastUpdatedTs) {
        copy.lastUpdatedTs = changes.lastUpdatedTs;
    }
    copy.status = pick(changes.status, status);
    copy.assigneeGuid = pick(changes.assigneeGuid, assigneeGuid);
    return copy;
}

bool ActionItem::hasRelevantChanges(const ActionItem& other) const
{
    return title != other.title || notes != other.notes || dueDate != other.dueDate ||
           assigneeGuid != other.assigneeGuid || status != other.status;
}

QString ActionItem::toString() const
{
    return QStringLiteral("ActionItem(actionItemGuid: ") + actionItemGuid +
           QStringLiteral(", title: ") + title + QStringLiteral(", status: ") +
           enumToText(kActionItemStatusNames, status) + u')';
}

QList<ActionItem> whereAssignee(const QList<ActionItem>& items,
                                const std::optional<QString>& userId)
{
    QList<ActionItem> selected;
    for (const ActionItem& item : items) {
        if (item.assigneeGuid == userId) {
            selected.append(item);
        }
    }
    return selected;
}

} // namespace ondrel
