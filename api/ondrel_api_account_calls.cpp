#include "api/ondrel_api_account_calls.h"

#include "api/ondrel_api.h"

namespace ondrel {} // namespace ondrel
