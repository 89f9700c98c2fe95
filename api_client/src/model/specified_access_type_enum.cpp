#include "api_client/src/model/specified_access_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SpecifiedAccessTypeEnum)
} // namespace ondrel::api_client
