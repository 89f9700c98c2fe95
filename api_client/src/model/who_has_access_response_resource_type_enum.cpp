#include "api_client/src/model/who_has_access_response_resource_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(WhoHasAccessResponseResourceTypeEnum)
} // namespace ondrel::api_client
