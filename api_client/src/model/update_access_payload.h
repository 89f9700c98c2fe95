#pragma once

#include "api_client/src/model/specified_access.h"
#include "api_client/src/model/update_access_payload_access_type_enum.h"
#include "api_client/src/model/update_access_payload_reply_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Changes who may open a share link. The access list stays out of the body until one is given, so
// a change to public access does not wipe the list by accident.
#define ONDREL_WIRE_FIELDS_UpdateAccessPayload(F)                                                  \
    F(UpdateAccessPayloadAccessTypeEnum, accessType, "access_type", required)                      \
    F(wire::List<SpecifiedAccess>, specifiedAccess, "specified_access", optionalNullable)          \
    F(DateTime, endAccessAt, "end_access_at", optionalNullable)                                    \
    F(UpdateAccessPayloadReplyTypeEnum, replyType, "reply_type", optionalNullable)
ONDREL_WIRE_RECORD(UpdateAccessPayload)

} // namespace ondrel::api_client
