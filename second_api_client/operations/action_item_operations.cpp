#include "second_api_client/operations/action_item_operations.h"

#include "second_api_client/models/action_item.h"
#include "second_api_client/models/action_items_container_type_container_id_get_direction.h"
#include "second_api_client/models/action_items_container_type_container_id_ids_get_status.h"
#include "second_api_client/models/create_action_item_payload.h"
#include "second_api_client/models/create_suggestions_from_messages_payload.h"
#include "second_api_client/models/get_action_items_by_ids_payload.h"
#include "second_api_client/models/list_action_items_ids_response.h"
#include "second_api_client/models/list_action_items_response.h"
#include "second_api_client/models/update_action_item_payload.h"
#include "second_api_client/models/update_action_item_status_payload.h"

namespace ondrel::second_api_client {

namespace {

const QString kContainerPath = QStringLiteral("/action-items/channel/{containerId}");

} // namespace

ActionItemOperations::ActionItemOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<ListActionItemsResponse>>
ActionItemOperations::actionItemsMineGet(std::optional<ActionItemsMineGetDirection> direction,
                                         std::optional<double> limit, std::optional<QString> date,
                                         std::optional<ActionItemsMineGetStatus> status) const
{
    SwaggerQuery query;
    query.addEnum(QStringLiteral("direction"), direction)
        .addReal(QStringLiteral("limit"), limit)
        .addText(QStringLiteral("date"), std::move(date))
        .addText(QStringLiteral("starting_after"), std::nullopt)
        .addText(QStringLiteral("ending_before"), std::nullopt)
        .addEnum(QStringLiteral("status"), status);
    return callOn<ListActionItemsResponse>(
        m_swagger, {"GET", QStringLiteral("/action-items/mine"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<ListActionItemsResponse>>
ActionItemOperations::actionItemsContainerTypeContainerIdGet(
    QString containerId, std::optional<double> limit,
    std::optional<ActionItemsContainerTypeContainerIdGetStatus> status) const
{
    SwaggerQuery query;
    query
        .addEnum(QStringLiteral("direction"),
                 std::optional(ActionItemsContainerTypeContainerIdGetDirection::newer))
        .addReal(QStringLiteral("limit"), limit)
        .addText(QStringLiteral("date"), std::nullopt)
        .addText(QStringLiteral("starting_after"), std::nullopt)
        .addText(QStringLiteral("ending_before"), std::nullopt)
        .addText(QStringLiteral("assigned_to"), std::nullopt)
        .addEnum(QStringLiteral("status"), status);
    return callOn<ListActionItemsResponse>(
        m_swagger,
        {"GET", kContainerPath, {pathArgument("containerId", containerId)}, std::move(query)});
}

QCoro::Task<SwaggerResult<ListActionItemsIdsResponse>>
ActionItemOperations::actionItemsContainerTypeContainerIdIdsGet(
    QString containerId,
    std::optional<ActionItemsContainerTypeContainerIdIdsGetDirection> direction,
    std::optional<double> limit, std::optional<QString> date,
    std::optional<QString> startingAfter) const
{
    SwaggerQuery query;
    query.addEnum(QStringLiteral("direction"), direction)
        .addReal(QStringLiteral("limit"), limit)
        .addText(QStringLiteral("date"), std::move(date))
        .addText(QStringLiteral("starting_after"), std::move(startingAfter))
        .addText(QStringLiteral("ending_before"), std::nullopt)
        .addText(QStringLiteral("assigned_to"), std::nullopt)
        .addEnum(QStringLiteral("status"),
                 std::optional<ActionItemsContainerTypeContainerIdIdsGetStatus>());
    return callOn<ListActionItemsIdsResponse>(m_swagger,
                                              {"GET",
                                               kContainerPath + QStringLiteral("/ids"),
                                               {pathArgument("containerId", containerId)},
                                               std::move(query)});
}

QCoro::Task<SwaggerResult<wire::List<ActionItem>>>
ActionItemOperations::actionItemsContainerTypeContainerIdByIdPost(
    QString containerId, GetActionItemsByIdsPayload body) const
{
    return callOn<wire::List<ActionItem>>(m_swagger, {"POST",
                                                      kContainerPath + QStringLiteral("/by-id"),
                                                      {pathArgument("containerId", containerId)},
                                                      {},
                                                      TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<ActionItem>> ActionItemOperations::actionItemsIdGet(QString id) const
{
    return callOn<ActionItem>(
        m_swagger, {"GET", QStringLiteral("/action-items/{id}"), {pathArgument("id", id)}});
}

QCoro::Task<SwaggerResult<ActionItem>>
ActionItemOperations::actionItemsPost(CreateActionItemPayload body) const
{
    return callOn<ActionItem>(
        m_swagger, {"POST", QStringLiteral("/action-items"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<ActionItem>>
ActionItemOperations::actionItemsIdPut(QString id, UpdateActionItemPayload body) const
{
    return callOn<ActionItem>(m_swagger, {"PUT",
                                          QStringLiteral("/action-items/{id}"),
                                          {pathArgument("id", id)},
                                          {},
                                          TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<ActionItem>>
ActionItemOperations::actionItemsIdStatusPatch(QString id, UpdateActionItemStatusPayload body) const
{
    return callOn<ActionItem>(m_swagger, {"PATCH",
                                          QStringLiteral("/action-items/{id}/status"),
                                          {pathArgument("id", id)},
                                          {},
                                          TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<ActionItem>> ActionItemOperations::actionItemsIdDelete(QString id) const
{
    return callOn<ActionItem>(
        m_swagger, {"DELETE", QStringLiteral("/action-items/{id}"), {pathArgument("id", id)}});
}

QCoro::Task<SwaggerResult<wire::JsonValue>>
ActionItemOperations::actionItemsSuggestionsPost(CreateSuggestionsFromMessagesPayload body) const
{
    return callOn<wire::JsonValue>(
        m_swagger,
        {"POST", QStringLiteral("/action-items/suggestions"), {}, {}, TransferBody::of(body)});
}

} // namespace ondrel::second_api_client
