#include "api_client/src/model/answer_model.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AnswerModel)
} // namespace ondrel::api_client
