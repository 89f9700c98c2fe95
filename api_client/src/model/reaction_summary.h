#pragma once

#include "api_client/src/model/top_user_emoji.h"
#include "api_client/src/model/user_reaction.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The reactions on a version-2 message. Nothing is required, so a message without a summary reads
// with an empty one; when the emoji list is set, readers take people's reactions from it rather
// than from the top reactions.
#define ONDREL_WIRE_FIELDS_ReactionSummary(F)                                                      \
    F(wire::Map<wire::Number>, reactionCounts, "reaction_counts", always)                          \
    F(wire::List<UserReaction>, topUserReactions, "top_user_reactions", always)                    \
    F(wire::List<TopUserEmoji>, topUserEmojis, "top_user_emojis", optional)
ONDREL_WIRE_RECORD(ReactionSummary)

} // namespace ondrel::api_client
