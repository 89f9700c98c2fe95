#include "second_api_client/models/user_engagement_summary.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UserEngagementSummary)
}
