#pragma once

#include "api/resilience/request_type.h"
#include "domain/attachments/attachment.h"
#include "domain/core/json_utils.h"
#include "domain/core/result.h"

#include <QList>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the socket's event consumers need of subsystems that are not built yet. Each is optional:
// a consumer without one logs what it skips.

// Asks the request dispatcher for a managed request of a type (wiring: its `trigger`).
using RequestTrigger = std::function<void(RequestType)>;

// The stored forward record of a message (the message forwards' repository).
class MessageForwardRemover
{
public:
    virtual ~MessageForwardRemover() = default;
    virtual QCoro::Task<VoidResult> remove(QString messageId) = 0;
};

// Fetches the data of a message's attachments (the attachments' fetch use case).
class FetchAttachmentData
{
public:
    virtual ~FetchAttachmentData() = default;
    virtual QCoro::Task<void> call(QList<Attachment> attachments, bool forceReadyForDownload) = 0;
};

// Fetches the signed-in user's profile from the service and stores it (the user repository's
// "who am I").
class UserProfileRefresher
{
public:
    virtual ~UserProfileRefresher() = default;
    virtual QCoro::Task<void> getWhoAmI() = 0;
};

// Stores one inbox notification as the socket delivered it (the notifications' mapper and
// repository); a payload it cannot read is its failure, answered, never thrown.
class InboxNotificationSink
{
public:
    virtual ~InboxNotificationSink() = default;
    virtual QCoro::Task<VoidResult> upsertSocketNotification(json::Json payload) = 0;
};

} // namespace ondrel
