#pragma once

#include "api_client/src/model/link_dto.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A success flag around the public page of one link.
#define ONDREL_WIRE_FIELDS_LinkResponseDto(F)                                                      \
    F(bool, success, "success", required)                                                          \
    F(LinkDto, link, "link", required)
ONDREL_WIRE_RECORD(LinkResponseDto)

} // namespace ondrel::api_client
