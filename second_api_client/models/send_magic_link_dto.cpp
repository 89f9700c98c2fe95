#include "second_api_client/models/send_magic_link_dto.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(SendMagicLinkDto)
}
