#include "api_client/src/model/send_magic_link_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SendMagicLinkDto)
} // namespace ondrel::api_client
