#pragma once

#include "second_api_client/models/inbox_notifications_get_category.h"
#include "second_api_client/models/inbox_notifications_get_direction.h"
#include "second_api_client/models/inbox_notifications_get_type.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class InboxNotification;
class InboxNotificationMarkAllAsReadUnreadResponse;
class InboxNotificationMarkAsReadDto;
class InboxNotificationResponse;
class OpenGraphInfoRequestDto;
class OpenGraphInfoResponseDto;
class Success;
class UpdateToken;

// The second client's in-app inbox operations (a page of notifications, marking one or all read
// or unread, deleting one), the registration of the device's push token, and the two link
// previews (an untyped older form used for notification images, and the typed current one).
// Path values fill one segment each ("", "." and ".." are refused before sending). A call keeps
// the service alive until it ends.
class InboxNotificationOperations
{
public:
    explicit InboxNotificationOperations(std::shared_ptr<const Swagger> swagger);

    // GET /inbox-notifications?skip&limit&direction&category&type&date
    QCoro::Task<SwaggerResult<InboxNotificationResponse>>
    inboxNotificationsGet(std::optional<qint64> skip = std::nullopt,
                          std::optional<qint64> limit = std::nullopt,
                          std::optional<InboxNotificationsGetDirection> direction = std::nullopt,
                          std::optional<InboxNotificationsGetCategory> category = std::nullopt,
                          std::optional<InboxNotificationsGetType> type = std::nullopt,
                          std::optional<qint64> date = std::nullopt) const;
    // PATCH /inbox-notifications/{notificationId}: one notification read or unread.
    QCoro::Task<SwaggerResult<InboxNotification>>
    inboxNotificationsNotificationIdPatch(QString notificationId,
                                          InboxNotificationMarkAsReadDto body) const;
    // DELETE /inbox-notifications/{notificationId}; the answer is not decoded.
    QCoro::Task<SwaggerResult<wire::JsonValue>>
    inboxNotificationsNotificationIdDelete(QString notificationId) const;
    // PATCH /inbox-notifications/read-unread-all
    QCoro::Task<SwaggerResult<InboxNotificationMarkAllAsReadUnreadResponse>>
    inboxNotificationsReadUnreadAllPatch(InboxNotificationMarkAsReadDto body) const;
    // POST /pushtoken
    QCoro::Task<SwaggerResult<Success>> pushtokenPost(UpdateToken body) const;
    // POST /opengraph/info; the answer is not decoded.
    QCoro::Task<SwaggerResult<wire::JsonValue>>
    opengraphInfoPost(OpenGraphInfoRequestDto body) const;
    // POST /v3/opengraph/info
    QCoro::Task<SwaggerResult<OpenGraphInfoResponseDto>>
    v3OpengraphInfoPost(OpenGraphInfoRequestDto body) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
