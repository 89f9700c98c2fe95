#include "domain/messages/message_side_records.h"

#include <QHashFunctions>

namespace ondrel {

std::size_t qHash(const MessageProjection& projection, std::size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, projection.id);
    seed = combine(seed, projection.conversationId.value_or(QString()));
    seed = combine(seed, projection.conversationId.has_value());
    seed = combine(seed, projection.channelSequence);
    seed = combine(seed, projection.messageTs);
    seed = combine(seed, projection.creatorId);
    seed = combine(seed, projection.status);
    seed = combine(seed, projection.notify);
    seed = combine(seed, projection.parentMessageId.value_or(QString()));
    return combine(seed, projection.parentMessageId.has_value());
}

} // namespace ondrel
