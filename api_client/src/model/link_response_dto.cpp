#include "api_client/src/model/link_response_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(LinkResponseDto)
} // namespace ondrel::api_client
