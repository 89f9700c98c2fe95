#include "api_client/src/model/translate_messages_v6_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TranslateMessagesV6Payload)
} // namespace ondrel::api_client
