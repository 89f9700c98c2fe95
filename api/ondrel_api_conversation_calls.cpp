#include "api/ondrel_api_conversation_calls.h"

#include "api/ondrel_api.h"

namespace ondrel {} // namespace ondrel
