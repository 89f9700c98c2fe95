#include "api_client/src/model/forward_visibility_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ForwardVisibilityEnum)
} // namespace ondrel::api_client
