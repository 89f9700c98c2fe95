#include "api_client/src/model/link_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(LinkDto)
} // namespace ondrel::api_client
