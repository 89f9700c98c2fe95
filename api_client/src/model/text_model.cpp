#include "api_client/src/model/text_model.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TextModel)
} // namespace ondrel::api_client
