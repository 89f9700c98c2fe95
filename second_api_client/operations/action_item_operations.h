#pragma once

#include "second_api_client/models/action_items_container_type_container_id_get_status.h"
#include "second_api_client/models/action_items_container_type_container_id_ids_get_direction.h"
#include "second_api_client/models/action_items_mine_get_direction.h"
#include "second_api_client/models/action_items_mine_get_status.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class ActionItem;
class CreateActionItemPayload;
class CreateSuggestionsFromMessagesPayload;
class GetActionItemsByIdsPayload;
class ListActionItemsIdsResponse;
class ListActionItemsResponse;
class UpdateActionItemPayload;
class UpdateActionItemStatusPayload;

// The second client's action-item operations: the user's own items, a conversation's items (in
// pages of items or of ids, or by id), creation, editing, status change, deletion and
// suggestions from messages. The client only ever asks for conversations, so the container-type
// segment of the container paths is the constant "channel".
//
// Query values that are absent, and enumerations at `swaggerGeneratedUnknown`, are left out;
// "limit" is a real and goes as "100.0". Path values fill one segment each ("", "." and ".."
// are refused before sending). A call keeps the service alive until it ends.
class ActionItemOperations
{
public:
    explicit ActionItemOperations(std::shared_ptr<const Swagger> swagger);

    // GET /action-items/mine?direction&limit&date&status
    QCoro::Task<SwaggerResult<ListActionItemsResponse>>
    actionItemsMineGet(std::optional<ActionItemsMineGetDirection> direction = std::nullopt,
                       std::optional<double> limit = std::nullopt,
                       std::optional<QString> date = std::nullopt,
                       std::optional<ActionItemsMineGetStatus> status = std::nullopt) const;
    // GET /action-items/channel/{containerId}?direction=newer&limit&status: always the newer
    // items.
    QCoro::Task<SwaggerResult<ListActionItemsResponse>> actionItemsContainerTypeContainerIdGet(
        QString containerId, std::optional<double> limit = std::nullopt,
        std::optional<ActionItemsContainerTypeContainerIdGetStatus> status = std::nullopt) const;
    // GET /action-items/channel/{containerId}/ids?direction&limit&date&starting_after; no status
    // is ever sent.
    QCoro::Task<SwaggerResult<ListActionItemsIdsResponse>>
    actionItemsContainerTypeContainerIdIdsGet(
        QString containerId,
        std::optional<ActionItemsContainerTypeContainerIdIdsGetDirection> direction = std::nullopt,
        std::optional<double> limit = std::nullopt, std::optional<QString> date = std::nullopt,
        std::optional<QString> startingAfter = std::nullopt) const;
    // POST /action-items/channel/{containerId}/by-id; at most 100 ids per request.
    QCoro::Task<SwaggerResult<wire::List<ActionItem>>>
    actionItemsContainerTypeContainerIdByIdPost(QString containerId,
                                                GetActionItemsByIdsPayload body) const;
    // GET /action-items/{id}
    QCoro::Task<SwaggerResult<ActionItem>> actionItemsIdGet(QString id) const;
    // POST /action-items
    QCoro::Task<SwaggerResult<ActionItem>> actionItemsPost(CreateActionItemPayload body) const;
    // PUT /action-items/{id}
    QCoro::Task<SwaggerResult<ActionItem>> actionItemsIdPut(QString id,
                                                            UpdateActionItemPayload body) const;
    // PATCH /action-items/{id}/status
    QCoro::Task<SwaggerResult<ActionItem>>
    actionItemsIdStatusPatch(QString id, UpdateActionItemStatusPayload body) const;
    // DELETE /action-items/{id}: answers the deleted item, "deleted_at" set.
    QCoro::Task<SwaggerResult<ActionItem>> actionItemsIdDelete(QString id) const;
    // POST /action-items/suggestions; the answer is not decoded (callers read the status).
    QCoro::Task<SwaggerResult<wire::JsonValue>>
    actionItemsSuggestionsPost(CreateSuggestionsFromMessagesPayload body) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
