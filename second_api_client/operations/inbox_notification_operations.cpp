#include "second_api_client/operations/inbox_notification_operations.h"

#include "second_api_client/models/inbox_notification.h"
#include "second_api_client/models/inbox_notification_mark_all_as_read_unread_response.h"
#include "second_api_client/models/inbox_notification_mark_as_read_dto.h"
#include "second_api_client/models/inbox_notification_response.h"
#include "second_api_client/models/open_graph_info_request_dto.h"
#include "second_api_client/models/open_graph_info_response_dto.h"
#include "second_api_client/models/success.h"
#include "second_api_client/models/update_token.h"

namespace ondrel::second_api_client {

namespace {

const QString kNotificationPath = QStringLiteral("/inbox-notifications/{notificationId}");

} // namespace

InboxNotificationOperations::InboxNotificationOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<InboxNotificationResponse>>
InboxNotificationOperations::inboxNotificationsGet(
    std::optional<qint64> skip, std::optional<qint64> limit,
    std::optional<InboxNotificationsGetDirection> direction,
    std::optional<InboxNotificationsGetCategory> category,
    std::optional<InboxNotificationsGetType> type, std::optional<qint64> date) const
{
    SwaggerQuery query;
    query.addInteger(QStringLiteral("skip"), skip)
        .addInteger(QStringLiteral("limit"), limit)
        .addEnum(QStringLiteral("direction"), direction)
        .addEnum(QStringLiteral("category"), category)
        .addEnum(QStringLiteral("type"), type)
        .addInteger(QStringLiteral("date"), date);
    return callOn<InboxNotificationResponse>(
        m_swagger, {"GET", QStringLiteral("/inbox-notifications"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<InboxNotification>>
InboxNotificationOperations::inboxNotificationsNotificationIdPatch(
    QString notificationId, InboxNotificationMarkAsReadDto body) const
{
    return callOn<InboxNotification>(m_swagger, {"PATCH",
                                                 kNotificationPath,
                                                 {pathArgument("notificationId", notificationId)},
                                                 {},
                                                 TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<wire::JsonValue>>
InboxNotificationOperations::inboxNotificationsNotificationIdDelete(QString notificationId) const
{
    return callOn<wire::JsonValue>(
        m_swagger, {"DELETE", kNotificationPath, {pathArgument("notificationId", notificationId)}});
}

QCoro::Task<SwaggerResult<InboxNotificationMarkAllAsReadUnreadResponse>>
InboxNotificationOperations::inboxNotificationsReadUnreadAllPatch(
    InboxNotificationMarkAsReadDto body) const
{
    return callOn<InboxNotificationMarkAllAsReadUnreadResponse>(
        m_swagger, {"PATCH",
                    QStringLiteral("/inbox-notifications/read-unread-all"),
                    {},
                    {},
                    TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<Success>>
InboxNotificationOperations::pushtokenPost(UpdateToken body) const
{
    return callOn<Success>(m_swagger,
                           {"POST", QStringLiteral("/pushtoken"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<wire::JsonValue>>
InboxNotificationOperations::opengraphInfoPost(OpenGraphInfoRequestDto body) const
{
    return callOn<wire::JsonValue>(
        m_swagger, {"POST", QStringLiteral("/opengraph/info"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<OpenGraphInfoResponseDto>>
InboxNotificationOperations::v3OpengraphInfoPost(OpenGraphInfoRequestDto body) const
{
    return callOn<OpenGraphInfoResponseDto>(
        m_swagger, {"POST", QStringLiteral("/v3/opengraph/info"), {}, {}, TransferBody::of(body)});
}

} // namespace ondrel::second_api_client
