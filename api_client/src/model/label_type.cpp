#include "api_client/src/model/label_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(LabelType)
} // namespace ondrel::api_client
