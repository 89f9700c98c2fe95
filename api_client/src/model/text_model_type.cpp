#include "api_client/src/model/text_model_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(TextModelType)
} // namespace ondrel::api_client
