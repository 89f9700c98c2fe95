#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body of a link-preview request: the address to preview.
#define ONDREL_TRANSFER_FIELDS_OpenGraphInfoRequestDto(F) F(QString, url, "url", required)
ONDREL_TRANSFER_OBJECT(OpenGraphInfoRequestDto)

} // namespace ondrel::second_api_client
