#include "domain/conversations/conversation_list_entry.h"

#include "domain/library/enum_text_form.h"

#include <QHash>
#include <QStringList>

namespace ondrel {

namespace {

QString text(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("null"));
}

QString text(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString text(const std::optional<bool>& value)
{
    return value ? text(*value) : QStringLiteral("null");
}

} // namespace

QString ConversationListEntry::toString() const
{
    const QStringList parts{
        QStringLiteral("id: ") + id,
        QStringLiteral("workspaceId: ") + workspaceId,
        QStringLiteral("name: ") + text(name),
        QStringLiteral("sortOrder: ") + text(sortOrder),
        QStringLiteral("lastUpdatedTs: ") + QString::number(lastUpdatedTs),
        QStringLiteral("unreadCount: ") + QString::number(unreadCount),
        QStringLiteral("isFavorite: ") + text(isFavorite),
        QStringLiteral("type: ") + enumTextForm("ConversationType", kConversationTypeNames, type),
        QStringLiteral("kind: ") + enumTextForm("ConversationKind", kConversationKindNames, kind),
        QStringLiteral("activeMember: ") + text(activeMember),
        QStringLiteral("seenSeq: ") + QString::number(seenSeq),
        QStringLiteral("maxSequenceNumber: ") + QString::number(maxSequenceNumber),
    };
    return QStringLiteral("ConversationListEntry(") + parts.join(QStringLiteral(", ")) + u')';
}

std::size_t ConversationListEntry::hash() const
{
    std::size_t seed = 0;
    seed = qHash(id, seed);
    seed = qHash(workspaceId, seed);
    seed = qHash(name.value_or(QString()), seed) ^ (name ? 1u : 0u);
    seed = qHash(sortOrder.value_or(0), seed) ^ (sortOrder ? 2u : 0u);
    seed = qHash(lastUpdatedTs, seed);
    seed = qHash(unreadCount, seed);
    seed = qHash(isFavorite, seed);
    seed = qHash(static_cast<int>(type), seed);
    seed = qHash(static_cast<int>(kind), seed);
    seed = qHash(activeMember ? (*activeMember ? 2 : 1) : 0, seed);
    seed = qHash(seenSeq, seed);
    return qHash(maxSequenceNumber, seed);
}

} // namespace ondrel
