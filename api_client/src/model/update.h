#pragma once

#include "api_client/src/model/update_action.h"
#include "api_client/src/model/update_resource.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One event of the updates feed; `id` names the event in the feed's paging cursor.
#define ONDREL_WIRE_FIELDS_Update(F)                                                               \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, date, "date", required)                                                            \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, channelId, "channel_id", optional)                                                  \
    F(UpdateResource, resource, "resource", required)                                              \
    F(UpdateAction, action, "action", required)                                                    \
    F(QString, objectId, "object_id", required)                                                    \
    F(QString, causedByUserId, "caused_by_user_id", optional)
ONDREL_WIRE_RECORD(Update)

} // namespace ondrel::api_client
