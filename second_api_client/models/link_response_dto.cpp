#include "second_api_client/models/link_response_dto.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(LinkResponseDto)
}
