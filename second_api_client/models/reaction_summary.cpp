#include "second_api_client/models/reaction_summary.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ReactionSummary)
}
