#pragma once

#include "second_api_client/models/link_dto.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The answer of looking a link page up by name or by workspace.
#define ONDREL_TRANSFER_FIELDS_LinkResponseDto(F)                                                  \
    F(bool, success, "success", required)                                                          \
    F(LinkDto, link, "link", required)
ONDREL_TRANSFER_OBJECT(LinkResponseDto)

} // namespace ondrel::second_api_client
