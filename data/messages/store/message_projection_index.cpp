#include "data/messages/store/message_projection_index.h"

#include <QDateTime>
#include <algorithm>

namespace ondrel {

namespace {

bool isSequencingStatus(const QString& status)
{
    return status == QLatin1String("inprogress") || status == QLatin1String("processing") ||
           status == QLatin1String("paused");
}

// Year, month and day in the device's time zone.
bool isSameLocalDay(qint64 a, qint64 b)
{
    return QDateTime::fromMSecsSinceEpoch(a).date() == QDateTime::fromMSecsSinceEpoch(b).date();
}

} // namespace

const MessageProjectionIndex::Conversation*
MessageProjectionIndex::conversation(const QString& conversationId) const
{
    auto it = m_conversations.constFind(conversationId);
    return it == m_conversations.cend() ? nullptr : &it.value();
}

bool MessageProjectionIndex::isPending(const MessageProjection& projection) const
{
    if (projection.status == QLatin1String("queued")) {
        return true;
    }
    if (!m_currentUserId || projection.channelSequence > 0) {
        return false;
    }
    return isSequencingStatus(projection.status) && projection.creatorId == *m_currentUserId;
}

void MessageProjectionIndex::noteParent(const QString& parentId, const QString& conversationId)
{
    m_conversationOfParent.insert(parentId, conversationId);
    m_conversations[conversationId].parents.insert(parentId);
}

void MessageProjectionIndex::index(const MessageProjection& projection)
{
    const QString& id = projection.id;
    auto known = m_byId.find(id);
    if (known == m_byId.end()) {
        m_byId.insert(id, Indexed{projection, m_nextOrder++});
    } else {
        known->projection = projection;
    }
    if (!projection.conversationId) {
        return;
    }
    const QString& c = *projection.conversationId;
    Conversation& conv = m_conversations[c];
    conv.ids.insert(id);
    if (isPending(projection)) {
        conv.pendingTimestamps.insert(id, projection.messageTs);
        conv.pendingOrder.reset();
        if (isSequencingStatus(projection.status)) {
            conv.sequencingIds.insert(id);
        } else {
            conv.sequencingIds.remove(id);
        }
        if (projection.parentMessageId) {
            m_pendingReplies[*projection.parentMessageId].insert(id);
            noteParent(*projection.parentMessageId, c);
        }
        return;
    }
    const qint64 s = projection.channelSequence;
    if (s <= 0) {
        return; // unplaced: known by id and conversation only
    }
    conv.bySequence.insert(s, Placed{id, projection.messageTs});
    const bool live = projection.isLive();
    if (live) {
        conv.liveSequences.insert(s);
    } else {
        conv.liveSequences.remove(s);
    }
    if (projection.notify) {
        conv.notifiedSequences.insert(s);
    } else {
        conv.notifiedSequences.remove(s);
    }
    if (projection.parentMessageId) {
        const QString& parent = *projection.parentMessageId;
        noteParent(parent, c);
        if (live) {
            m_liveReplySequences[parent].insert(s);
        } else if (auto replies = m_liveReplySequences.find(parent);
                   replies != m_liveReplySequences.end()) {
            replies->remove(s);
        }
    }
    if (s > conv.maxLoadedSequence.value_or(0)) {
        conv.maxLoadedSequence = s;
    }
}

void MessageProjectionIndex::deindexWithoutById(const MessageProjection& p)
{
    if (!p.conversationId) {
        return;
    }
    auto found = m_conversations.find(*p.conversationId);
    if (found == m_conversations.end()) {
        return;
    }
    Conversation& conv = *found;
    if (conv.pendingTimestamps.remove(p.id)) {
        conv.pendingOrder.reset();
    }
    conv.sequencingIds.remove(p.id);
    if (p.parentMessageId) {
        if (auto replies = m_pendingReplies.find(*p.parentMessageId);
            replies != m_pendingReplies.end()) {
            replies->remove(p.id);
        }
    }
    const qint64 s = p.channelSequence;
    if (s <= 0) {
        return;
    }
    auto owner = conv.bySequence.find(s);
    if (owner == conv.bySequence.end() || owner->id != p.id) {
        return; // another message owns the sequence
    }
    conv.bySequence.erase(owner);
    conv.liveSequences.remove(s);
    conv.notifiedSequences.remove(s);
    if (p.parentMessageId) {
        if (auto replies = m_liveReplySequences.find(*p.parentMessageId);
            replies != m_liveReplySequences.end()) {
            replies->remove(s);
        }
    }
    if (conv.maxLoadedSequence == s) {
        qint64 highest = 0;
        for (auto it = conv.bySequence.cbegin(); it != conv.bySequence.cend(); ++it) {
            highest = std::max(highest, it.key());
        }
        conv.maxLoadedSequence = highest;
    }
}

void MessageProjectionIndex::apply(const MessageProjection& projection)
{
    if (m_byId.contains(projection.id)) {
        removeById(projection.id);
    }
    index(projection);
}

void MessageProjectionIndex::applyAll(const QList<MessageProjection>& projections)
{
    for (const MessageProjection& projection : projections) {
        apply(projection);
    }
}

void MessageProjectionIndex::removeById(const QString& id)
{
    auto found = m_byId.find(id);
    if (found == m_byId.end()) {
        return;
    }
    const MessageProjection removed = std::move(found->projection);
    m_byId.erase(found);
    if (removed.conversationId) {
        if (auto conv = m_conversations.find(*removed.conversationId);
            conv != m_conversations.end()) {
            conv->ids.remove(id);
        }
    }
    deindexWithoutById(removed);
}

bool MessageProjectionIndex::fillAll(const QList<MessageProjection>& projections,
                                     const Blocks& blocks)
{
    bool added = false;
    for (const MessageProjection& projection : projections) {
        if (m_byId.contains(projection.id) || (blocks && blocks(projection.id))) {
            continue;
        }
        index(projection);
        added = true;
    }
    return added;
}

void MessageProjectionIndex::primeConversation(const QString& conversationId,
                                               const QList<MessageProjection>& projections,
                                               const Blocks& blocks)
{
    // Ids written while the read was in flight: what the index holds is newer than the read.
    std::vector<Indexed> keptAside;
    if (const Conversation* conv = conversation(conversationId); conv && blocks) {
        for (const QString& id : conv->ids) {
            if (blocks(id)) {
                if (auto it = m_byId.constFind(id); it != m_byId.cend()) {
                    keptAside.push_back(*it);
                }
            }
        }
        std::sort(keptAside.begin(), keptAside.end(),
                  [](const Indexed& a, const Indexed& b) { return a.order < b.order; });
    }
    dropConversation(conversationId);
    m_primedConversations.insert(conversationId);
    for (const MessageProjection& projection : projections) {
        if (blocks && blocks(projection.id)) {
            continue;
        }
        if (m_byId.contains(projection.id)) {
            removeById(projection.id); // indexed under another conversation, or under none
        }
        index(projection);
    }
    for (const Indexed& kept : keptAside) {
        index(kept.projection);
    }
}

void MessageProjectionIndex::dropConversation(const QString& conversationId)
{
    auto found = m_conversations.find(conversationId);
    if (found == m_conversations.end()) {
        return;
    }
    for (const QString& id : std::as_const(found->ids)) {
        m_byId.remove(id);
    }
    const QSet<QString> parents = found->parents;
    m_conversations.erase(found);
    for (const QString& parent : parents) {
        auto owner = m_conversationOfParent.find(parent);
        if (owner == m_conversationOfParent.end() || *owner != conversationId) {
            continue; // its replies were seen in another conversation since
        }
        m_conversationOfParent.erase(owner);
        m_liveReplySequences.remove(parent);
        m_pendingReplies.remove(parent);
    }
}

std::optional<MessageProjection> MessageProjectionIndex::projectionOf(const QString& id) const
{
    auto it = m_byId.constFind(id);
    return it == m_byId.cend() ? std::nullopt : std::optional(it->projection);
}

qint64 MessageProjectionIndex::sequenceOf(const QString& id) const
{
    auto it = m_byId.constFind(id);
    return it == m_byId.cend() ? 0 : it->projection.channelSequence;
}

void MessageProjectionIndex::clear()
{
    m_byId.clear();
    m_conversations.clear();
    m_liveReplySequences.clear();
    m_conversationOfParent.clear();
    m_pendingReplies.clear();
    m_channelMaxSequence.clear();
    m_primedConversations.clear();
}

void MessageProjectionIndex::setCurrentUserId(const std::optional<QString>& userId)
{
    if (userId == m_currentUserId) {
        return;
    }
    m_currentUserId = userId;
    rebuild();
}

void MessageProjectionIndex::rebuild()
{
    std::vector<Indexed> snapshot;
    snapshot.reserve(std::size_t(m_byId.size()));
    for (auto it = m_byId.cbegin(); it != m_byId.cend(); ++it) {
        snapshot.push_back(*it);
    }
    std::sort(snapshot.begin(), snapshot.end(),
              [](const Indexed& a, const Indexed& b) { return a.order < b.order; });
    m_byId.clear();
    m_conversations.clear();
    m_liveReplySequences.clear();
    m_conversationOfParent.clear();
    m_pendingReplies.clear();
    for (const Indexed& entry : snapshot) {
        index(entry.projection);
    }
}

bool MessageProjectionIndex::setChannelMaxSequence(const QString& conversationId, qint64 sequence)
{
    if (m_channelMaxSequence.value(conversationId, 0) >= sequence) {
        return false;
    }
    m_channelMaxSequence.insert(conversationId, sequence);
    return true;
}

QStringList MessageProjectionIndex::pendingIdsSorted(const QString& conversationId) const
{
    const Conversation* conv = conversation(conversationId);
    if (!conv || conv->pendingTimestamps.isEmpty()) {
        return {};
    }
    if (conv->pendingOrder) {
        return *conv->pendingOrder;
    }
    std::vector<std::pair<qint64, QString>> entries;
    entries.reserve(std::size_t(conv->pendingTimestamps.size()));
    for (auto it = conv->pendingTimestamps.cbegin(); it != conv->pendingTimestamps.cend(); ++it) {
        entries.emplace_back(it.value(), it.key());
    }
    std::sort(entries.begin(), entries.end()); // time, then id in code-unit order
    QStringList ids;
    ids.reserve(qsizetype(entries.size()));
    for (auto& [ts, id] : entries) {
        ids.append(std::move(id));
    }
    conv->pendingOrder = ids;
    return ids;
}

QSet<QString> MessageProjectionIndex::pendingSequencedIds(const QString& conversationId) const
{
    const Conversation* conv = conversation(conversationId);
    return conv ? conv->sequencingIds : QSet<QString>();
}

qint64 MessageProjectionIndex::maxLoadedSequence(const QString& conversationId) const
{
    const Conversation* conv = conversation(conversationId);
    return conv ? conv->maxLoadedSequence.value_or(0) : 0;
}

qint64 MessageProjectionIndex::pendingPivot(const QString& conversationId) const
{
    const Conversation* conv = conversation(conversationId);
    const qint64 sequencing = conv ? conv->sequencingIds.size() : 0;
    return std::max(maxLoadedSequence(conversationId),
                    m_channelMaxSequence.value(conversationId, 0) - sequencing);
}

qint64 MessageProjectionIndex::slotCount(const QString& conversationId) const
{
    const Conversation* conv = conversation(conversationId);
    return pendingPivot(conversationId) + (conv ? conv->pendingTimestamps.size() : 0);
}

std::optional<QString> MessageProjectionIndex::resolveSlotId(const QString& conversationId,
                                                             qint64 slot) const
{
    const qint64 pivot = pendingPivot(conversationId);
    if (slot > pivot) {
        const qint64 k = slot - pivot - 1;
        const QStringList pending = pendingIdsSorted(conversationId);
        return k < pending.size() ? std::optional(pending[k]) : std::nullopt;
    }
    const Conversation* conv = conversation(conversationId);
    if (!conv) {
        return std::nullopt;
    }
    auto it = conv->bySequence.constFind(slot);
    return it == conv->bySequence.cend() ? std::nullopt : std::optional(it->id);
}

qint64 MessageProjectionIndex::serverCeiling(const QString& conversationId) const
{
    return std::max(m_channelMaxSequence.value(conversationId, 0),
                    maxLoadedSequence(conversationId));
}

qint64 MessageProjectionIndex::maxLiveSequence(const QString& conversationId) const
{
    const Conversation* conv = conversation(conversationId);
    if (!conv || conv->liveSequences.isEmpty()) {
        return 0;
    }
    return *std::max_element(conv->liveSequences.cbegin(), conv->liveSequences.cend());
}

QList<qint64> MessageProjectionIndex::missingSequences(const QString& conversationId, qint64 first,
                                                       qint64 last) const
{
    const Conversation* conv = conversation(conversationId);
    QList<qint64> missing;
    for (qint64 s = first; s <= last; ++s) {
        if (!conv || !conv->bySequence.contains(s)) {
            missing.append(s);
        }
    }
    return missing;
}

bool MessageProjectionIndex::isDateBoundary(const QString& conversationId, qint64 sequence) const
{
    const Conversation* conv = conversation(conversationId);
    if (!conv || !conv->liveSequences.contains(sequence)) {
        return false;
    }
    auto own = conv->bySequence.constFind(sequence);
    if (own == conv->bySequence.cend()) {
        return false;
    }
    qint64 m = sequence - 1;
    for (;; --m) {
        if (m < 1) {
            return true; // the first visible message of the conversation opens a day
        }
        if (!conv->bySequence.contains(m)) {
            return false; // a gap: the previous message is not stored
        }
        if (conv->liveSequences.contains(m)) {
            break;
        }
    }
    return !isSameLocalDay(own->messageTs, conv->bySequence.value(m).messageTs);
}

ThreadPositioning MessageProjectionIndex::threadPositioning(const QString& parentId) const
{
    auto owner = m_conversationOfParent.constFind(parentId);
    if (owner == m_conversationOfParent.cend()) {
        return ThreadPositioning::empty(parentId);
    }
    const QString& c = *owner;
    static const QHash<qint64, Placed> noSequences;
    static const QSet<qint64> noNumbers;
    static const QSet<QString> noIds;
    const Conversation* conv = conversation(c);
    const QHash<qint64, Placed>& S = conv ? conv->bySequence : noSequences;
    const QSet<qint64>& L = conv ? conv->liveSequences : noNumbers;
    auto repliesIt = m_liveReplySequences.constFind(parentId);
    const QSet<qint64>& R = repliesIt == m_liveReplySequences.cend() ? noNumbers : *repliesIt;
    auto pendingIt = m_pendingReplies.constFind(parentId);
    const QSet<QString>& Q = pendingIt == m_pendingReplies.cend() ? noIds : *pendingIt;
    const qint64 p = pendingPivot(c);
    const QStringList O = Q.isEmpty() ? QStringList() : pendingIdsSorted(c);

    QList<qint64> pendingSlots;
    for (qsizetype i = 0; i < O.size(); ++i) {
        if (Q.contains(O[i])) {
            pendingSlots.append(p + i + 1);
        }
    }
    const qint64 e = p + O.size();
    const qint64 b = sequenceOf(parentId);

    auto isThreadMember = [&](qint64 x) {
        if (x > p) {
            const qint64 k = x - p - 1;
            return k >= 0 && k < O.size() && Q.contains(O[k]);
        }
        if (R.contains(x)) {
            return true;
        }
        auto it = S.constFind(x);
        return it != S.cend() && it->id == parentId; // the parent, whatever its status
    };
    auto walk = [&](qint64 x, int step) {
        for (qint64 y = x + step;; y += step) {
            if (y < 1 || y > e) {
                return false;
            }
            if (y > p) {
                return isThreadMember(y); // pending slots all count as visible
            }
            if (!S.contains(y)) {
                return false; // a gap ends the walk
            }
            if (isThreadMember(y)) {
                return true;
            }
            if (L.contains(y)) {
                return false; // a visible message of another thread
            }
        }
    };

    QList<qint64> members(R.cbegin(), R.cend());
    members += pendingSlots;
    if (b > 0) {
        members.append(b);
    }
    ThreadPositioning result{.parentId = parentId};
    for (qint64 x : members) {
        result.sameThreadBefore.insert(x, walk(x, -1));
        result.sameThreadAfter.insert(x, walk(x, 1));
    }
    result.replySequences = QList<qint64>(R.cbegin(), R.cend());
    std::sort(result.replySequences.begin(), result.replySequences.end());
    result.pendingReplySlots = pendingSlots; // ascending already
    result.parentSequence = b;
    return result;
}

qint64 MessageProjectionIndex::threadNotifiedCount(const QString& parentId) const
{
    auto owner = m_conversationOfParent.constFind(parentId);
    if (owner == m_conversationOfParent.cend()) {
        auto parent = m_byId.constFind(parentId);
        return parent != m_byId.cend() && parent->projection.notify ? 1 : 0;
    }
    const Conversation* conv = conversation(*owner);
    if (!conv || conv->notifiedSequences.isEmpty()) {
        return 0;
    }
    qint64 count = 0;
    if (auto replies = m_liveReplySequences.constFind(parentId);
        replies != m_liveReplySequences.cend()) {
        for (qint64 s : *replies) {
            if (conv->notifiedSequences.contains(s)) {
                ++count;
            }
        }
    }
    const qint64 own = sequenceOf(parentId);
    if (own > 0 && conv->notifiedSequences.contains(own)) {
        ++count;
    }
    return count;
}

} // namespace ondrel
