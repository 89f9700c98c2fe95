#include "api/ondrel_api_message_calls.h"

#include "api/ondrel_api.h"

namespace ondrel {} // namespace ondrel
