#include "api_client/src/model/user_engagement_summary.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserEngagementSummary)
} // namespace ondrel::api_client
