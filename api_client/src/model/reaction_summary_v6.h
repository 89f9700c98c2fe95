#pragma once

#include "api_client/src/model/top_user_emoji_v6.h"
#include "api_client/src/model/user_reaction_v5.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The reactions on a version-6 message; the keys of ReactionSummary with their own item records.
#define ONDREL_WIRE_FIELDS_ReactionSummaryV6(F)                                                    \
    F(wire::Map<wire::Number>, reactionCounts, "reaction_counts", always)                          \
    F(wire::List<UserReactionV5>, topUserReactions, "top_user_reactions", always)                  \
    F(wire::List<TopUserEmojiV6>, topUserEmojis, "top_user_emojis", optional)
ONDREL_WIRE_RECORD(ReactionSummaryV6)

} // namespace ondrel::api_client
