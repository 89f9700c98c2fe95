#pragma once

#include "second_api_client/models/user_reaction.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The reactions on a message: a count per reaction, and the top reactions.
#define ONDREL_TRANSFER_FIELDS_ReactionSummary(F)                                                  \
    F(transfer::Map<double>, reactionCounts, "reaction_counts", always)                            \
    F(transfer::List<UserReaction>, topUserReactions, "top_user_reactions", always)
ONDREL_TRANSFER_OBJECT(ReactionSummary)

} // namespace ondrel::second_api_client
