#include "second_api_client/models/ai_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AIResponse)
}
