#pragma once

#include "domain/core/date_time.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// The counters of one conversation for the signed-in user ("/v4/channel-updates").
struct ChannelUpdate
{
    QString channelId = {};
    // The user's seen sequence in the conversation.
    qint64 seenSeq = 0;
    // When the counters changed; the sync orders by it.
    DateTime date = {};
    // The conversation's place in lists.
    DateTime channelSortOrder = {};
    // The user's count of notified (unheard) messages.
    qint64 notified = 0;
    qint64 maxSequenceNumber = 0;
};

// One page of the counters feed.
struct ChannelUpdatesPageResult
{
    QList<ChannelUpdate> channelUpdates = {};
    bool hasMore = false;
    // The keyset of the next page: its time (held in UTC) and conversation id.
    std::optional<DateTime> nextSince = {};
    std::optional<QString> nextChannelId = {};
};

} // namespace ondrel
