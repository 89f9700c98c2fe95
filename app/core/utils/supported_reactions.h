#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// How an animated reaction moves when it first shows; the order is the enumeration's index.
enum class ReactionAnimationType { appearing, scaling, swinging, bouncing };

// The reactions the client can draw, by the ids the service stores: the picture of each and the
// way it moves. Any other id (a reaction may also be a single emoji) has no picture here; callers
// draw it as text.
class SupportedReactions
{
public:
    // "assets/icons/reaction_<id>.svg" for an id of the table, none for any other.
    static std::optional<QString> getAssetFromReactionId(const QString& reactionId);
    // The reaction's motion; `bouncing` for an id outside the table. No reaction of the table
    // uses `appearing`: only a caller that asks for it gets it.
    static ReactionAnimationType getAnimationType(const QString& reactionId);
};

} // namespace ondrel
