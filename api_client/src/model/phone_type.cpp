#include "api_client/src/model/phone_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(PhoneType)
} // namespace ondrel::api_client
