#include "api_client/src/model/translate_messages.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TranslateMessages)
} // namespace ondrel::api_client
