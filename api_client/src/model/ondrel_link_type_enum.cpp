#include "api_client/src/model/ondrel_link_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(OndrelLinkTypeEnum)
} // namespace ondrel::api_client
