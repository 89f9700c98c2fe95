#include "second_api_client/models/link_dto_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(LinkDtoType)
}
