#include "api_client/src/model/gender.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(Gender)
} // namespace ondrel::api_client
