#include "api_client/src/model/who_has_access_payload_resource_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(WhoHasAccessPayloadResourceTypeEnum)
} // namespace ondrel::api_client
