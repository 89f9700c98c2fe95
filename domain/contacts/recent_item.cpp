#include "domain/contacts/recent_item.h"

#include "domain/library/enum_text_form.h"

#include <QHash>
#include <QStringList>

namespace ondrel {

Result<RecentItemType> recentItemTypeFromString(const QString& text)
{
    if (auto type = enumFromText(kRecentItemTypeNames, text)) {
        return *type;
    }
    return failure(OndrelError{.message = QStringLiteral("Invalid RecentItemType: ") + text,
                               .type = OndrelErrorType::valueOrPropertyError});
}

QString RecentItem::toStorageString() const
{
    return enumToText(kRecentItemTypeNames, type) + u':' + id + u':' + QString::number(timestamp);
}

QString RecentItem::listToStorageString(const QList<RecentItem>& items)
{
    QStringList parts;
    for (const RecentItem& item : items) {
        parts.append(item.toStorageString());
    }
    return parts.join(u'|');
}

std::optional<RecentItem> RecentItem::fromStorageString(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    Result<RecentItemType> type = recentItemTypeFromString(parts[0]);
    bool ok = false;
    const qint64 timestamp = parts[2].toLongLong(&ok, 10);
    if (!type || !ok) {
        return std::nullopt;
    }
    return RecentItem{.type = *type, .id = parts[1], .timestamp = timestamp};
}

QList<RecentItem> RecentItem::parseList(const QString& text)
{
    QList<RecentItem> items;
    if (text.isEmpty()) {
        return items;
    }
    for (const QString& piece : text.split(u'|')) {
        if (std::optional<RecentItem> item = fromStorageString(piece)) {
            items.append(*item);
        }
    }
    return items;
}

QString RecentItem::toString() const
{
    return QStringLiteral("RecentItem(type: ") +
           enumTextForm("RecentItemType", kRecentItemTypeNames, type) + QStringLiteral(", id: ") +
           id + QStringLiteral(", timestamp: ") + QString::number(timestamp) + u')';
}

std::size_t RecentItem::hash() const
{
    return std::hash<int>()(static_cast<int>(type)) ^ qHash(id) ^ std::hash<qint64>()(timestamp);
}

} // namespace ondrel
