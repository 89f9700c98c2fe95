#include "app/core/utils/supported_reactions.h"

#include <QHash>

namespace ondrel {

namespace {

struct Reaction
{
    const char16_t* id;
    ReactionAnimationType animation;
};

// The table, in its order.
constexpr Reaction kReactions[] = {
    {u"love", ReactionAnimationType::scaling},
    {u"acknowledged", ReactionAnimationType::scaling},
    {u"affirmative", ReactionAnimationType::bouncing},
    {u"negative", ReactionAnimationType::swinging},
    {u"confused", ReactionAnimationType::swinging},
    {u"lol", ReactionAnimationType::swinging},
    {u"busy", ReactionAnimationType::swinging},
};

// The two maps by id, made once at first use and never changed.
const QHash<QString, QString>& assetsById()
{
    static const QHash<QString, QString> assets = [] {
        QHash<QString, QString> map;
        for (const Reaction& reaction : kReactions) {
            const QString id = QString::fromUtf16(reaction.id);
            map.insert(id, QStringLiteral("assets/icons/reaction_") + id + QStringLiteral(".svg"));
        }
        return map;
    }();
    return assets;
}

const QHash<QString, ReactionAnimationType>& animationsById()
{
    static const QHash<QString, ReactionAnimationType> animations = [] {
        QHash<QString, ReactionAnimationType> map;
        for (const Reaction& reaction : kReactions) {
            map.insert(QString::fromUtf16(reaction.id), reaction.animation);
        }
        return map;
    }();
    return animations;
}

} // namespace

std::optional<QString> SupportedReactions::getAssetFromReactionId(const QString& reactionId)
{
    const auto& assets = assetsById();
    if (auto it = assets.constFind(reactionId); it != assets.constEnd()) {
        return *it;
    }
    return std::nullopt;
}

ReactionAnimationType SupportedReactions::getAnimationType(const QString& reactionId)
{
    return animationsById().value(reactionId, ReactionAnimationType::bouncing);
}

} // namespace ondrel
