#include "api_client/src/model/unique_value_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UniqueValueType)
} // namespace ondrel::api_client
