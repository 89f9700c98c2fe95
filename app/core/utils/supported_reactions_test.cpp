#include "app/core/utils/supported_reactions.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(SupportedReactionsTest, EachIdHasItsPictureAndMotionAndOthersHaveNone)
{
    struct Row
    {
        const char* id;
        const char* asset; // null: none
        ReactionAnimationType animation;
    };
    const Row rows[] = {
        {"love", "assets/icons/reaction_love.svg", ReactionAnimationType::scaling},
        {"acknowledged", "assets/icons/reaction_acknowledged.svg", ReactionAnimationType::scaling},
        {"affirmative", "assets/icons/reaction_affirmative.svg", ReactionAnimationType::bouncing},
        {"negative", "assets/icons/reaction_negative.svg", ReactionAnimationType::swinging},
        {"confused", "assets/icons/reaction_confused.svg", ReactionAnimationType::swinging},
        {"lol", "assets/icons/reaction_lol.svg", ReactionAnimationType::swinging},
        {"busy", "assets/icons/reaction_busy.svg", ReactionAnimationType::swinging},
        // Outside the table: no picture, and the default motion.
        {"", nullptr, ReactionAnimationType::bouncing},
        {"unknown", nullptr, ReactionAnimationType::bouncing},
        {"Love", nullptr, ReactionAnimationType::bouncing},
        {"\xF0\x9F\x91\x8D", nullptr, ReactionAnimationType::bouncing}, // an emoji reaction
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::optional<QString> asset = SupportedReactions::getAssetFromReactionId(row.id);
        if (row.asset) {
            EXPECT_EQ(asset, QString(row.asset));
        } else {
            EXPECT_FALSE(asset.has_value());
        }
        EXPECT_EQ(SupportedReactions::getAnimationType(row.id), row.animation);
    }
}

} // namespace
} // namespace ondrel
