#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

enum class HeardStatus { heard, unheard, any };
inline constexpr EnumTable<HeardStatus, 3> kHeardStatusNames{{
    {HeardStatus::heard, "heard"},
    {HeardStatus::unheard, "unheard"},
    {HeardStatus::any, "any"},
}};

// A saved playlist; the lists, dates and heard status are its search parameters.
struct Playlist
{
    QString id = {};
    QString name = {};
    QStringList labelIds = {};
    QStringList userIds = {};
    QStringList conversationIds = {};
    std::optional<DateTime> beginDate = {};
    std::optional<DateTime> endDate = {};
    HeardStatus heardStatus = HeardStatus::any;
    std::optional<qint64> limit = {};
    std::optional<QString> imageUrl = {};

    // The playlist of notified messages: named "notified" (any case, surrounding blanks ignored),
    // or, unnamed so, one with no label, user or conversation filter that lists unheard messages.
    bool isNotifiedPlaylist() const;

    bool operator==(const Playlist&) const = default;
};

} // namespace ondrel
