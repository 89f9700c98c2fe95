#pragma once

#include "domain/core/enum_table.h"
#include "domain/core/result.h"

#include <QList>
#include <QString>
#include <cstddef>
#include <optional>

namespace ondrel {

enum class RecentItemType { contact, conversation };
inline constexpr EnumTable<RecentItemType, 2> kRecentItemTypeNames{{
    {RecentItemType::contact, "contact"},
    {RecentItemType::conversation, "conversation"},
}};
// "contact" or "conversation"; any other text fails with "Invalid RecentItemType: " and the text.
Result<RecentItemType> recentItemTypeFromString(const QString& text);

// A recently used person or conversation. Kept in the preferences as one text: items written
// "type:id:timestamp" and joined with "|".
struct RecentItem
{
    RecentItemType type = RecentItemType::contact;
    // A user id or a conversation id.
    QString id = {};
    // When it was used, as the caller records it.
    qint64 timestamp = 0;

    QString toStorageString() const;
    static QString listToStorageString(const QList<RecentItem>& items);
    // Absent for anything but exactly three parts with a known type and a decimal timestamp.
    static std::optional<RecentItem> fromStorageString(const QString& text);
    // The readable items in text order; malformed entries are dropped.
    static QList<RecentItem> parseList(const QString& text);

    // "RecentItem(type: RecentItemType.contact, id: <id>, timestamp: <n>)".
    QString toString() const;
    std::size_t hash() const;

    bool operator==(const RecentItem&) const = default;
};

} // namespace ondrel

template <> struct std::hash<ondrel::RecentItem>
{
    std::size_t operator()(const ondrel::RecentItem& item) const noexcept { return item.hash(); }
};
