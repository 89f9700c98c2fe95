#pragma once

#include "api_client/src/model/get_message_share_links_by_shared_message_filter_direction_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The paging of a page of share links. Every builder starts with the values the client asks
// for, so a page read without its filters still says what it holds.
#define ONDREL_WIRE_FIELDS_GetMessageShareLinksBySharedMessageFilter(F)                            \
    F(wire::Number, skip, "skip", optional, 0)                                                     \
    F(wire::Number, limit, "limit", optional, 50)                                                  \
    F(GetMessageShareLinksBySharedMessageFilterDirectionEnum, direction, "direction", optional,    \
      GetMessageShareLinksBySharedMessageFilterDirectionEnum::newer)
ONDREL_WIRE_RECORD(GetMessageShareLinksBySharedMessageFilter)

} // namespace ondrel::api_client
