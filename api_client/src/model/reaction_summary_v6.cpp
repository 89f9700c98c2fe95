#include "api_client/src/model/reaction_summary_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ReactionSummaryV6)
} // namespace ondrel::api_client
