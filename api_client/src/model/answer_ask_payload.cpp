#include "api_client/src/model/answer_ask_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AnswerAskPayload)
} // namespace ondrel::api_client
