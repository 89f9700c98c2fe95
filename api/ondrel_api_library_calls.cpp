#include "api/ondrel_api_library_calls.h"

#include "api/ondrel_api.h"

namespace ondrel {} // namespace ondrel
