#include "domain/messages/thread_positioning.h"

#include <algorithm>

namespace ondrel {

QList<qint64> ThreadPositioning::allReplySequences() const
{
    QList<qint64> all = replySequences + pendingReplySlots;
    std::sort(all.begin(), all.end());
    return all;
}

} // namespace ondrel
