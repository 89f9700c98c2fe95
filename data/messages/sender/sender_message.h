#pragma once

#include "domain/core/date_time.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// A pending message the service has started, as the packet sender takes it.
struct SenderMessage
{
    // The client id of the pending message: the sender's key for it everywhere.
    QString messageId = {};
    // The id the service gave the message when it started it.
    QString serverGuid = {};
    // The stream key the start answered; sent with every packet and control call.
    QString streamKey = {};
    DateTime createdAt = {};
    // When the recording ended, if known.
    std::optional<DateTime> completedAt = {};

    // The client id alone when both ids are the same, else the client id then the server id:
    // stored packets may carry either.
    QStringList ids() const
    {
        return messageId == serverGuid ? QStringList{messageId}
                                       : QStringList{messageId, serverGuid};
    }

    bool operator==(const SenderMessage&) const = default;
};

} // namespace ondrel
