#include "api_client/src/model/reaction_summary.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ReactionSummary)
} // namespace ondrel::api_client
