#pragma once

#include "api_client/src/model/get_forwards_by_forwarded_message_filter_direction_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The paging of a page of forwards. Every builder starts with the values the client asks for,
// so a page read without its filters still says what it holds.
#define ONDREL_WIRE_FIELDS_GetForwardsByForwardedMessageFilter(F)                                  \
    F(wire::Number, skip, "skip", optional, 0)                                                     \
    F(wire::Number, limit, "limit", optional, 50)                                                  \
    F(GetForwardsByForwardedMessageFilterDirectionEnum, direction, "direction", optional,          \
      GetForwardsByForwardedMessageFilterDirectionEnum::newer)
ONDREL_WIRE_RECORD(GetForwardsByForwardedMessageFilter)

} // namespace ondrel::api_client
