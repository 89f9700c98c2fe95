#include "api_client/src/model/update_access_payload_access_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UpdateAccessPayloadAccessTypeEnum)
} // namespace ondrel::api_client
