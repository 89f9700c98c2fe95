#include "data/messages/sender/packet_sender.h"

#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <algorithm>
#include <random>

namespace ondrel {

struct PacketSender::MessageState
{
    SenderMessage message;
    SysTime startedAt;
    // Data packets in memory not yet acknowledged (waiting or in flight), by sequence.
    std::map<qint64, StreamingPacket> buffer;
    std::set<qint64> inFlight;
    std::set<qint64> httpInFlight;
    std::set<qint64> httpTried;
    std::set<qint64> acked;
    std::map<qint64, SysTime> dueAt;
    std::map<qint64, qint64> attempts;
    QList<qint64> pendingAcks;
    std::set<qint64> lateAcks;
    Timer flushTimer;
    Completer<void> flushChain;
    bool needsLoad = false;
    qint64 storedGeneration = 0;
    bool loading = false;
    std::optional<qint64> loadedThrough;
    bool endSeen = false;
    std::optional<qint64> lastSequence;
    bool checking = false;
    std::optional<SysTime> missingSince;
    std::optional<std::set<qint64>> missing;
    bool endForced = false;
    bool cancelSeen = false;
    bool cancelling = false;
    bool finishing = false;
    bool cancelSending = false;
    bool done = false;
    std::optional<SysTime> loadRetryAt;
    std::optional<SysTime> controlRetryAt;
    qint64 controlAttempts = 0;
    std::optional<SysTime> lastAckAt;
    std::optional<SysTime> lastNoProgressAt;
    bool repairLogged = false;
    bool graceLogged = false;
    bool dropped = false;
    // Packets too large for HTTP whose wait for the socket was logged.
    std::set<qint64> oversizeLogged;

    const QString& id() const { return message.messageId; }
    int socketInFlight() const { return int(inFlight.size()) - int(httpInFlight.size()); }
};

namespace {

LogContext messageContext(const QString& id)
{
    return {{QStringLiteral("messageId"), id}};
}

std::chrono::milliseconds untilAtLeast(std::chrono::microseconds delay,
                                       std::chrono::milliseconds floor)
{
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(delay), floor);
}

QList<StreamingPacketRef> refsOf(const QStringList& ids, const QList<qint64>& sequences,
                                 const std::set<qint64>& more)
{
    QList<StreamingPacketRef> refs;
    const auto add = [&](qint64 sequence) {
        for (const QString& id : ids) {
            refs.append(StreamingPacketRef{.messageId = id, .sequenceNumber = sequence});
        }
    };
    for (qint64 sequence : sequences) {
        add(sequence);
    }
    for (qint64 sequence : more) {
        add(sequence);
    }
    return refs;
}

} // namespace

PacketSender::PacketSender(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock), m_log(m_deps.logger), m_random(m_deps.random)
{
    if (!m_log) {
        m_log = LoggerFactory::getLogger(QStringLiteral("PacketSender"));
    }
    if (!m_random) {
        auto engine = std::make_shared<std::mt19937>(std::random_device{}());
        m_random = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    }
    m_states.reserve(8);
}

PacketSender::~PacketSender()
{
    m_lifetime.end();
    for (const StatePtr& state : m_states) {
        state->dropped = true;
        state->flushTimer.cancel();
    }
}

PacketSender::Duration PacketSender::retryDelay(qint64 attempt)
{
    const qint64 exponent = std::clamp<qint64>(attempt - 1, 0, 10);
    const Duration delay = std::chrono::seconds(3) * (qint64(1) << exponent);
    return std::min<Duration>(delay, std::chrono::seconds(30));
}

bool PacketSender::legacyPending() const
{
    return m_deps.legacyPacketsPending && m_deps.legacyPacketsPending();
}

PacketSender::StatePtr PacketSender::stateOf(const QString& clientId) const
{
    for (const StatePtr& state : m_states) {
        if (state->id() == clientId) {
            return state;
        }
    }
    return nullptr;
}

// ---- queries ------------------------------------------------------------------------------------

bool PacketSender::isAcknowledged(const QString& id, qint64 sequence) const
{
    const StatePtr state = m_statesById.value(id);
    return state && state->acked.contains(sequence);
}

bool PacketSender::hasDeliveredAudio(const QString& id, bool countFirstPacket) const
{
    const StatePtr state = m_statesById.value(id);
    if (!state || state->acked.empty()) {
        return false;
    }
    return *state->acked.rbegin() >= (countFirstPacket ? 0 : 1);
}

bool PacketSender::isSending(const QString& messageId) const
{
    const StatePtr state = stateOf(messageId);
    return state && (!state->inFlight.empty() || state->finishing || state->cancelSending ||
                     state->checking);
}

QStringList PacketSender::messageIds() const
{
    QStringList ids;
    for (const StatePtr& state : m_states) {
        ids.append(state->id());
    }
    return ids;
}

int PacketSender::inFlightCount(const QString& messageId) const
{
    const StatePtr state = m_statesById.value(messageId);
    return state ? int(state->inFlight.size()) : 0;
}

int PacketSender::bufferedCount(const QString& messageId) const
{
    const StatePtr state = m_statesById.value(messageId);
    return state ? int(state->buffer.size()) : 0;
}

std::optional<SysTime> PacketSender::dueAt(const QString& messageId, qint64 sequence) const
{
    const StatePtr state = m_statesById.value(messageId);
    if (!state) {
        return std::nullopt;
    }
    const auto it = state->dueAt.find(sequence);
    return it == state->dueAt.end() ? std::nullopt : std::optional<SysTime>(it->second);
}

bool PacketSender::isBusy() const
{
    return std::any_of(m_states.begin(), m_states.end(), [](const StatePtr& s) {
        return !s->inFlight.empty() || s->finishing || s->cancelSending;
    });
}

bool PacketSender::isHoldingEndStream() const
{
    return std::any_of(m_states.begin(), m_states.end(), [](const StatePtr& s) {
        return s->endSeen && s->missingSince && !s->done && !s->cancelling;
    });
}

bool PacketSender::overHttp() const
{
    return !m_offline && (!m_socketReady || m_slowAcks >= kSlowAnswersForDegraded);
}

// ---- messages and packets -----------------------------------------------------------------------

void PacketSender::rememberIn(QStringList& ids, const QString& id)
{
    ids.removeAll(id);
    ids.append(id);
    while (ids.size() > kMaxRememberedIds) {
        ids.removeFirst();
    }
}

void PacketSender::messageStarted(SenderMessage message)
{
    if (stateOf(message.messageId)) {
        return;
    }
    const QStringList ids = message.ids();
    for (const QString& id : ids) {
        if (m_droppedIds.contains(id)) {
            return;
        }
    }
    auto state = std::make_shared<MessageState>();
    state->message = std::move(message);
    state->startedAt = now();
    state->flushChain.complete();
    m_states.push_back(state);
    for (const QString& id : ids) {
        m_statesById.insert(id, state);
    }
    if (m_cancelledBeforeStart.contains(state->id())) {
        m_cancelledBeforeStart.removeAll(state->id());
        cancel(state->id());
        return;
    }
    const auto waiting = m_waiting.find(state->id());
    if (waiting != m_waiting.end()) {
        const std::map<qint64, StreamingPacket> packets = std::move(*waiting);
        m_waiting.erase(waiting);
        for (const auto& [sequence, packet] : packets) {
            take(state, packet, true);
        }
    }
    state->needsLoad = true;
    loadPage(state);
}

void PacketSender::packetRecorded(StreamingPacket packet)
{
    if (m_droppedIds.contains(packet.messageId)) {
        return;
    }
    const StatePtr state = m_statesById.value(packet.messageId);
    if (packet.sequenceNumber == StreamingPacket::kCancelSequence) {
        cancel(state ? state->id() : packet.messageId);
        return;
    }
    if (!state) {
        if (m_cancelledBeforeStart.contains(packet.messageId)) {
            return;
        }
        std::map<qint64, StreamingPacket>& held = m_waiting[packet.messageId];
        const bool keep = packet.sequenceNumber == StreamingPacket::kEndOfStreamSequence ||
                          held.contains(packet.sequenceNumber) || held.size() < kMaxBuffered;
        if (keep) {
            held[packet.sequenceNumber] = std::move(packet);
        }
        return;
    }
    take(state, packet, true);
    pump();
}

void PacketSender::packetStored(StreamingPacket packet)
{
    const StatePtr state = m_statesById.value(packet.messageId);
    if (!state || state->dropped || packet.sequenceNumber == StreamingPacket::kCancelSequence) {
        return;
    }
    if (packet.sequenceNumber == StreamingPacket::kEndOfStreamSequence) {
        take(state, packet);
        return;
    }
    const qint64 sequence = packet.sequenceNumber;
    if (state->acked.contains(sequence) && !state->pendingAcks.contains(sequence)) {
        // Stored unsent after the service had acknowledged it: mark it sent again.
        state->lateAcks.insert(sequence);
        if (state->inFlight.empty() && state->buffer.empty()) {
            flushAcks(state);
        } else {
            armFlush(state);
        }
    }
}

void PacketSender::packetsStored(const QString& messageId)
{
    const StatePtr state = m_statesById.value(messageId);
    if (!state || state->dropped || state->cancelling) {
        return;
    }
    state->needsLoad = true;
    ++state->storedGeneration;
    loadPage(state);
}

void PacketSender::forgetWaiting(const QString& messageId)
{
    if (!m_statesById.contains(messageId)) {
        m_waiting.remove(messageId);
    }
}

bool PacketSender::take(const StatePtr& state, const StreamingPacket& packet, bool handedOver)
{
    if (state->cancelling || packet.sequenceNumber == StreamingPacket::kCancelSequence) {
        return true;
    }
    if (packet.sequenceNumber == StreamingPacket::kEndOfStreamSequence) {
        state->endSeen = true;
        const std::optional<qint32> last = packet.endStreamLastSequence();
        if (handedOver && !last) {
            state->endForced = true;
            state->missing.reset();
            state->controlRetryAt.reset();
        }
        if (last) {
            state->lastSequence = *last;
        }
        if (m_liveMessageId == state->id()) {
            m_liveMessageId.reset();
        }
        maybeFinish(state);
        return true;
    }
    const qint64 sequence = packet.sequenceNumber;
    if (sequence < 0 || state->acked.contains(sequence) || state->inFlight.contains(sequence) ||
        state->buffer.contains(sequence)) {
        return true;
    }
    if (state->buffer.size() >= kMaxBuffered) {
        state->needsLoad = true;
        return false;
    }
    state->buffer.emplace(sequence, packet);
    return true;
}

void PacketSender::loadPage(const StatePtr& state)
{
    if (state->loading || state->dropped || (state->loadRetryAt && *state->loadRetryAt > now())) {
        return;
    }
    state->loading = true;
    runDetached(loadPages(state), QStringLiteral("loading unsent packets"));
}

QCoro::Task<void> PacketSender::loadPages(StatePtr state)
{
    const LifeToken alive = m_lifetime.token();
    const std::shared_ptr<StreamingPacketStore> store = m_deps.store;
    const QStringList ids = state->message.ids();
    while (true) {
        if (state->dropped || !state->needsLoad || state->buffer.size() >= kMaxBuffered) {
            state->loadRetryAt.reset();
            break;
        }
        const qint64 generation = state->storedGeneration;
        const Result<QList<StreamingPacket>> page =
            co_await store->readUnsentPackets(ids, state->loadedThrough, kPageSize);
        if (!alive) {
            co_return;
        }
        if (state->dropped) {
            state->loading = false;
            co_return;
        }
        if (!page) {
            m_log->e(QStringLiteral("Could not read unsent packets"),
                     {.context = messageContext(state->id()), .ex = page.error()});
            state->loadRetryAt = now() + kRecheckAfter;
            break;
        }
        bool full = false;
        for (const StreamingPacket& packet : *page) {
            if (packet.sequenceNumber == StreamingPacket::kCancelSequence) {
                state->cancelSeen = true;
            } else if (packet.sequenceNumber == StreamingPacket::kEndOfStreamSequence) {
                take(state, packet);
            } else if (!full) {
                if (take(state, packet)) {
                    state->loadedThrough = packet.sequenceNumber;
                } else {
                    full = true;
                }
            }
        }
        if (full) {
            state->needsLoad = true;
            state->loadRetryAt.reset();
            break;
        }
        if (page->size() >= kPageSize) {
            continue;
        }
        if (generation == state->storedGeneration) {
            state->needsLoad = false;
        }
    }
    state->loading = false;
    if (state->cancelSeen && !state->cancelling) {
        cancel(state->id());
    } else {
        pump();
        maybeFinish(state);
    }
}

// ---- pump ---------------------------------------------------------------------------------------

void PacketSender::pump()
{
    // Answers can come back inside a send; a pump asked for meanwhile runs once more after.
    if (m_pumping) {
        m_pumpAgain = true;
        return;
    }
    m_pumping = true;
    do {
        m_pumpAgain = false;
        pumpOnce();
    } while (m_pumpAgain && m_lifetime.token());
    m_pumping = false;
}

void PacketSender::pumpOnce()
{
    if (m_gated) {
        return;
    }
    if (!m_socketReady) {
        ensureConnected();
        if (!overHttp()) {
            return;
        }
    }
    // After the connection check: a socket that became ready meanwhile takes the packets.
    const bool http = overHttp();
    const SysTime time = now();
    StatePtr live = m_liveMessageId ? stateOf(*m_liveMessageId) : nullptr;
    const bool degraded = http && m_socketReady;
    std::vector<StatePtr> others;
    for (const StatePtr& state : m_states) {
        if (state != live) {
            others.push_back(state);
        }
    }
    std::stable_sort(others.begin(), others.end(), [](const StatePtr& a, const StatePtr& b) {
        return a->message.createdAt < b->message.createdAt;
    });
    if (http) {
        pumpHttp(live, others, time, degraded);
    }
    if (m_socketReady) {
        pumpSocket(live, others, time, degraded);
    }
    const std::vector<StatePtr> snapshot = m_states;
    for (const StatePtr& state : snapshot) {
        if (state->needsLoad && state->buffer.size() < kRefillBelow) {
            loadPage(state);
        }
    }
    armWake(time);
}

void PacketSender::pumpSocket(const StatePtr& live, const std::vector<StatePtr>& others,
                              SysTime time, bool degraded)
{
    std::optional<int> cap;
    if (m_slowAcks >= kSlowAnswersForDegraded) {
        int inFlight = 0;
        for (const StatePtr& state : m_states) {
            inFlight += state->socketInFlight();
        }
        cap = kDegradedWindow - inFlight;
    }
    if (live) {
        int budget = kLiveWindow - live->socketInFlight();
        if (cap) {
            budget = std::min(budget, *cap);
        }
        const int sent = fill(live, budget, time, degraded);
        if (cap) {
            *cap -= sent;
        }
    }
    int shared = kSharedWindow;
    for (const StatePtr& state : others) {
        shared -= state->socketInFlight();
    }
    if (cap) {
        shared = std::min(shared, *cap);
    }
    for (const StatePtr& state : others) {
        if (shared < 1) {
            break;
        }
        shared -= fill(state, shared, time, degraded);
    }
}

int PacketSender::fill(const StatePtr& state, int budget, SysTime time, bool degraded)
{
    if (budget < 1 || state->cancelling || state->done) {
        return 0;
    }
    // Chosen first, sent after: an answer may come back inside a send and change the buffer.
    std::vector<StreamingPacket> chosen;
    std::set<qint64> picked;
    for (int pass = degraded ? 0 : 1; pass < 2; ++pass) {
        for (const auto& [sequence, packet] : state->buffer) {
            if (int(chosen.size()) >= budget) {
                break;
            }
            if (state->inFlight.contains(sequence) || picked.contains(sequence)) {
                continue;
            }
            if (pass == 0 && !state->httpTried.contains(sequence)) {
                continue;
            }
            const auto due = state->dueAt.find(sequence);
            if (due != state->dueAt.end() && due->second > time) {
                continue;
            }
            chosen.push_back(packet);
            picked.insert(sequence);
        }
    }
    for (const StreamingPacket& packet : chosen) {
        sendPacket(state, packet);
    }
    return int(chosen.size());
}

void PacketSender::sendPacket(const StatePtr& state, const StreamingPacket& packet)
{
    const qint64 epoch = m_connectionEpoch;
    const SysTime sentAt = now();
    state->inFlight.insert(packet.sequenceNumber);
    state->httpTried.erase(packet.sequenceNumber);
    state->dueAt.erase(packet.sequenceNumber);
    reportActivity();
    runDetached(sendAndAnswer(state, packet, epoch, sentAt), QStringLiteral("streaming a packet"));
}

QCoro::Task<void> PacketSender::sendAndAnswer(StatePtr state, StreamingPacket packet, qint64 epoch,
                                              SysTime sentAt)
{
    const LifeToken alive = m_lifetime.token();
    const std::shared_ptr<PacketStreamSocket> socket = m_deps.socket;
    const EmitMessageResult result = co_await socket->sendOpusPacket(
        state->message.streamKey, state->message.serverGuid, packet.sequenceNumber, packet.data);
    if (!alive) {
        co_return;
    }
    answered(state, packet.sequenceNumber, result, sentAt, epoch, false, false, true);
}

void PacketSender::answered(const StatePtr& state, qint64 sequence, EmitMessageResult result,
                            SysTime sentAt, qint64 epoch, bool httpAnswered, bool viaHttp,
                            bool pumpAfter)
{
    state->inFlight.erase(sequence);
    if (state->dropped || state->cancelling) {
        reportActivity();
        if (pumpAfter) {
            pump();
        }
        return;
    }
    bool resumeAfter = false;
    const SysTime time = now();
    switch (result) {
    case EmitMessageResult::failed:
        if (!viaHttp) {
            m_slowAcks = 0;
        }
        backOff(state, sequence);
        if (m_deps.listener) {
            m_deps.listener->needsStatusCheck(state->id());
        }
        break;
    case EmitMessageResult::retry:
        if (viaHttp) {
            if (overHttp() && !m_socketReady) {
                backOff(state, sequence, httpAnswered);
            }
        } else if (epoch == m_connectionEpoch) {
            if (time - sentAt >= kSlowAnswer) {
                ++m_slowAcks;
            }
            backOff(state, sequence);
        }
        break;
    case EmitMessageResult::success:
        if (!viaHttp && m_slowAcks >= kSlowAnswersForDegraded) {
            makeEverythingDue();
            resumeAfter = true;
        }
        if (!viaHttp) {
            m_slowAcks = 0;
        }
        state->buffer.erase(sequence);
        state->dueAt.erase(sequence);
        state->attempts.erase(sequence);
        state->httpTried.erase(sequence);
        state->acked.insert(sequence);
        state->lastAckAt = time;
        state->pendingAcks.append(sequence);
        if (state->pendingAcks.size() >= kAckBatch ||
            (state->inFlight.empty() && state->buffer.empty())) {
            flushAcks(state);
        } else {
            armFlush(state);
        }
        break;
    }
    if (pumpAfter) {
        if (resumeAfter) {
            resume();
        } else {
            pump();
            maybeFinish(state);
        }
        reportActivity();
    }
}

void PacketSender::backOff(const StatePtr& state, qint64 sequence, bool reportNoProgress)
{
    const qint64 attempt = ++state->attempts[sequence];
    const SysTime time = now();
    state->dueAt[sequence] = time + retryDelay(attempt);
    if (!reportNoProgress) {
        return;
    }
    const SysTime since = state->lastAckAt.value_or(state->startedAt);
    if (time - since >= kNoProgressAfter &&
        (!state->lastNoProgressAt || time - *state->lastNoProgressAt >= kNoProgressAfter)) {
        state->lastNoProgressAt = time;
        if (m_deps.listener) {
            m_deps.listener->noProgress(state->id());
        }
    }
}

void PacketSender::makeEverythingDue()
{
    m_slowAcks = 0;
    m_httpFailures = 0;
    m_httpRetryAt.reset();
    for (const StatePtr& state : m_states) {
        state->dueAt.clear();
        state->attempts.clear();
        state->controlRetryAt.reset();
    }
}

// ---- acknowledgements ---------------------------------------------------------------------------

Completer<void> PacketSender::flushAcks(const StatePtr& state)
{
    state->flushTimer.cancel();
    if (state->pendingAcks.isEmpty() && state->lateAcks.empty()) {
        return state->flushChain;
    }
    QList<qint64> taken = std::exchange(state->pendingAcks, {});
    std::set<qint64> takenLate = std::exchange(state->lateAcks, {});
    QList<StreamingPacketRef> refs = refsOf(state->message.ids(), taken, takenLate);
    Completer<void> done;
    Completer<void> previous = std::exchange(state->flushChain, done);
    runDetached(
        flushStep(state, previous, done, std::move(refs), std::move(taken), std::move(takenLate)),
        QStringLiteral("recording acknowledged packets"));
    return done;
}

void PacketSender::armFlush(const StatePtr& state)
{
    if (state->flushTimer.isActive() || state->dropped) {
        return;
    }
    std::weak_ptr<MessageState> weak = state;
    state->flushTimer = m_clock.singleShot(std::chrono::milliseconds(kAckFlushDelay), [this, weak] {
        if (const StatePtr locked = weak.lock()) {
            flushAcks(locked);
        }
    });
}

QCoro::Task<void> PacketSender::flushStep(StatePtr state, Completer<void> previous,
                                          Completer<void> done, QList<StreamingPacketRef> refs,
                                          QList<qint64> taken, std::set<qint64> takenLate)
{
    const LifeToken alive = m_lifetime.token();
    co_await previous.future();
    if (!alive) {
        done.complete();
        co_return;
    }
    const std::shared_ptr<StreamingPacketStore> store = m_deps.store;
    const VoidResult failed = co_await store->markSent(std::move(refs), DateTime::now(m_clock));
    if (!alive) {
        done.complete();
        co_return;
    }
    if (failed) {
        m_log->e(QStringLiteral("Could not record acknowledged packets"),
                 {.context = messageContext(state->id()), .ex = *failed});
        state->pendingAcks = taken + state->pendingAcks;
        state->lateAcks.insert(takenLate.begin(), takenLate.end());
        armFlush(state);
    } else if (!taken.isEmpty() && m_deps.listener) {
        const std::shared_ptr<PacketSenderListener> listener = m_deps.listener;
        const VoidResult counted =
            co_await listener->packetsAcknowledged(state->id(), int(taken.size()));
        if (alive && counted) {
            m_log->e(QStringLiteral("Could not count acknowledged packets"),
                     {.context = messageContext(state->id()), .ex = *counted});
        }
    }
    done.complete();
}

// ---- wake, activity, connection -----------------------------------------------------------------

void PacketSender::armWake(std::optional<SysTime> from)
{
    m_wakeTimer.cancel();
    const SysTime time = from.value_or(now());
    std::optional<SysTime> earliest;
    const auto consider = [&](SysTime candidate) {
        if (candidate > time && (!earliest || candidate < *earliest)) {
            earliest = candidate;
        }
    };
    for (const StatePtr& state : m_states) {
        if (!state->cancelling) {
            for (const auto& [sequence, due] : state->dueAt) {
                consider(due);
            }
        }
        if (state->controlRetryAt && !state->done && !state->checking) {
            const bool idle = state->cancelling ? !state->cancelSending
                                                : !state->finishing && state->buffer.empty() &&
                                                      state->inFlight.empty();
            if (idle) {
                consider(*state->controlRetryAt);
            }
        }
        if (state->loadRetryAt && state->needsLoad) {
            consider(*state->loadRetryAt);
        }
    }
    if (m_httpRetryAt && overHttp()) {
        consider(*m_httpRetryAt);
    }
    if (!earliest) {
        return;
    }
    m_wakeTimer =
        m_clock.singleShot(untilAtLeast(*earliest - now(), kMinWake), [this] { resume(); });
}

void PacketSender::resume()
{
    pump();
    const std::vector<StatePtr> snapshot = m_states;
    for (const StatePtr& state : snapshot) {
        maybeFinish(state);
        if (state->cancelling && !state->cancelSending) {
            sendCancel(state);
        }
    }
}

void PacketSender::reportActivity()
{
    const bool active = isBusy() || isHoldingEndStream();
    if (active != m_active) {
        m_active = active;
        if (m_deps.listener) {
            m_deps.listener->activityChanged();
        }
    }
}

void PacketSender::ensureConnected()
{
    if (m_connecting || m_gated || m_offline || m_reconnectPending) {
        return;
    }
    const bool work = std::any_of(m_states.begin(), m_states.end(), [](const StatePtr& s) {
        return !s->buffer.empty() || s->endSeen || s->cancelling || s->needsLoad;
    });
    if (work) {
        connect();
    }
}

void PacketSender::connect()
{
    m_connecting = true;
    m_reconnectAgain = false;
    runDetached(connectTask(m_connectionLosses), QStringLiteral("connecting the packet socket"));
}

QCoro::Task<void> PacketSender::connectTask(qint64 losses)
{
    const LifeToken alive = m_lifetime.token();
    const std::shared_ptr<PacketStreamSocket> socket = m_deps.socket;
    const SocketConnectionResult result = co_await socket->assertConnected();
    if (!alive) {
        co_return;
    }
    m_connecting = false;
    if (result == SocketConnectionResult::success) {
        if (losses == m_connectionLosses && !m_socketReady) {
            connectionReady();
        }
        co_return;
    }
    if (m_gated) {
        co_return;
    }
    if (m_reconnectAgain) {
        connect();
    } else {
        armReconnect();
    }
}

void PacketSender::armReconnect()
{
    m_reconnectTimer.cancel();
    const auto delay =
        std::chrono::duration_cast<Duration>(m_reconnectDelay * (0.5 + 0.5 * m_random()));
    m_reconnectPending = true;
    m_reconnectTimer =
        m_clock.singleShot(untilAtLeast(delay, std::chrono::milliseconds(1)), [this] {
            m_reconnectPending = false;
            pump();
        });
    m_reconnectDelay = std::min<Duration>(2 * m_reconnectDelay, kReconnectMax);
}

void PacketSender::connectionReady()
{
    m_socketReady = true;
    ++m_connectionEpoch;
    m_slowAcks = 0;
    if (m_uploadAbort) {
        m_uploadAbort->cancel(QStringLiteral("the socket is back"));
    }
    m_offline = false;
    m_reconnectTimer.cancel();
    m_reconnectPending = false;
    const std::vector<StatePtr> snapshot = m_states;
    for (const StatePtr& state : snapshot) {
        state->dueAt.clear();
        state->attempts.clear();
        state->controlRetryAt.reset();
        if (state->needsLoad) {
            loadPage(state);
        }
    }
    resume();
}

void PacketSender::connectionLost()
{
    m_socketReady = false;
    ++m_connectionLosses;
    if (!m_reconnectPending) {
        armReconnect();
    }
}

void PacketSender::serverReady()
{
    m_reconnectDelay = kReconnectBase;
}

void PacketSender::reconnectNow(bool userAsked)
{
    if (m_gated) {
        return;
    }
    if (!m_socketReady) {
        if (m_offline && !userAsked) {
            return;
        }
        m_reconnectDelay = kReconnectBase;
        m_reconnectTimer.cancel();
        m_reconnectPending = false;
        if (m_connecting) {
            m_reconnectAgain = true;
        } else {
            connect();
        }
        if (!overHttp()) {
            return;
        }
    }
    makeEverythingDue();
    resume();
}

void PacketSender::setGated(bool gated)
{
    const bool was = m_gated;
    m_gated = gated;
    if (!gated) {
        if (was) {
            reconnectNow();
        }
        resume();
    }
}

void PacketSender::setLive(std::optional<QString> messageId)
{
    if (messageId != m_liveMessageId) {
        m_liveMessageId = std::move(messageId);
        pump();
    }
}

// ---- HTTP ---------------------------------------------------------------------------------------

void PacketSender::pumpHttp(const StatePtr& live, const std::vector<StatePtr>& others, SysTime time,
                            bool degraded)
{
    if (m_uploading || (m_httpRetryAt && *m_httpRetryAt > time) || !m_deps.httpChannel) {
        return;
    }
    std::vector<StatePtr> candidates;
    if (live && !m_lastBatchWasLive) {
        candidates.push_back(live);
    }
    candidates.insert(candidates.end(), others.begin(), others.end());
    if (live && m_lastBatchWasLive) {
        candidates.push_back(live);
    }
    for (const StatePtr& state : candidates) {
        std::vector<StreamingPacket> batch = httpBatchOf(state, time, degraded);
        if (!batch.empty()) {
            m_lastBatchWasLive = state == live;
            upload(state, std::move(batch));
            return;
        }
    }
}

std::vector<StreamingPacket> PacketSender::httpBatchOf(const StatePtr& state, SysTime time,
                                                       bool degraded)
{
    std::vector<StreamingPacket> batch;
    if (state->cancelling || state->done) {
        return batch;
    }
    qint64 total = 0;
    for (const auto& [sequence, packet] : state->buffer) {
        if (qint64(batch.size()) >= m_httpBatchSize) {
            break;
        }
        if (state->inFlight.contains(sequence) ||
            (degraded && state->httpTried.contains(sequence))) {
            continue;
        }
        if (packet.data.size() > kHttpMaxPacketBytes) {
            // Only the socket can carry it: say so once, so a take that cannot finish while the
            // socket is down is not stuck without a word.
            if (!m_socketReady && state->oversizeLogged.insert(sequence).second) {
                m_log->w(QStringLiteral("Packet %1 of %2 (%3 bytes) is too large for an HTTP "
                                        "chunk upload; it waits for the socket")
                             .arg(sequence)
                             .arg(state->id())
                             .arg(packet.data.size()));
            }
            continue;
        }
        const auto due = state->dueAt.find(sequence);
        if (due != state->dueAt.end() && due->second > time) {
            continue;
        }
        total += packet.data.size();
        if (!batch.empty() && total > kHttpBatchBytes) {
            break;
        }
        batch.push_back(packet);
    }
    return batch;
}

void PacketSender::upload(const StatePtr& state, std::vector<StreamingPacket> batch)
{
    m_uploading = true;
    CancelToken abort;
    m_uploadAbort = abort;
    const SysTime startedAt = now();
    qint64 total = 0;
    std::vector<StreamChunk> chunks;
    chunks.reserve(batch.size());
    for (const StreamingPacket& packet : batch) {
        state->inFlight.insert(packet.sequenceNumber);
        state->httpInFlight.insert(packet.sequenceNumber);
        state->httpTried.insert(packet.sequenceNumber);
        state->dueAt.erase(packet.sequenceNumber);
        total += packet.data.size();
    }
    reportActivity();
    // Ten seconds plus the base64 text at 2,048 bytes per second.
    const qint64 transferMs = (total * 4000 + 6143) / 6144;
    const std::chrono::milliseconds timeout =
        std::chrono::seconds(10) + std::chrono::milliseconds(transferMs);
    runDetached(uploadTask(state, std::move(batch), abort, timeout, startedAt),
                QStringLiteral("uploading stream chunks"));
}

QCoro::Task<void> PacketSender::uploadTask(StatePtr state, std::vector<StreamingPacket> batch,
                                           CancelToken abort, std::chrono::milliseconds timeout,
                                           SysTime startedAt)
{
    const LifeToken alive = m_lifetime.token();
    std::vector<StreamChunk> chunks;
    chunks.reserve(batch.size());
    for (const StreamingPacket& packet : batch) {
        chunks.push_back(StreamChunk{.sequenceNumber = packet.sequenceNumber, .data = packet.data});
    }
    const std::shared_ptr<StreamUploadChannel> channel = m_deps.httpChannel;
    const std::optional<ChunkAnswers> answers = co_await channel->uploadChunks(
        state->message.streamKey, state->message.serverGuid, std::move(chunks), abort, timeout);
    if (!alive) {
        co_return;
    }
    uploaded(state, batch, answers, abort.isCancelled(), startedAt);
}

void PacketSender::uploaded(const StatePtr& state, const std::vector<StreamingPacket>& batch,
                            const std::optional<ChunkAnswers>& answers, bool aborted,
                            SysTime startedAt)
{
    const SysTime time = now();
    if (!aborted) {
        if (!answers) {
            ++m_httpFailures;
            m_httpBatchSize = std::max(m_httpBatchSize / 2, kHttpMinBatch);
            m_httpRetryAt = time + retryDelay(m_httpFailures);
        } else {
            m_httpFailures = 0;
            m_httpRetryAt.reset();
            if (qint64(batch.size()) >= m_httpBatchSize) {
                m_httpBatchSize = std::min(m_httpBatchSize * 2, kHttpMaxBatch);
            }
        }
    }
    int acknowledged = 0;
    if (answers) {
        for (const auto& [sequence, result] : *answers) {
            acknowledged += result == EmitMessageResult::success ? 1 : 0;
        }
    }
    m_log->d(
        QStringLiteral("http upload for %1: %2 chunk(s) from sqn %3, %4 after %5ms; next "
                       "batch %6")
            .arg(state->id())
            .arg(batch.size())
            .arg(batch.empty() ? -1 : batch.front().sequenceNumber)
            .arg(answers ? QStringLiteral("%1 acknowledged").arg(acknowledged)
                         : QStringLiteral("no answer"))
            .arg(std::chrono::duration_cast<std::chrono::milliseconds>(time - startedAt).count())
            .arg(m_httpBatchSize));
    for (const StreamingPacket& packet : batch) {
        state->httpInFlight.erase(packet.sequenceNumber);
        EmitMessageResult result = EmitMessageResult::retry;
        if (answers) {
            const auto it = answers->find(packet.sequenceNumber);
            if (it != answers->end()) {
                result = it->second;
            }
        }
        answered(state, packet.sequenceNumber, result, startedAt, m_connectionEpoch,
                 answers.has_value(), true, false);
    }
    m_uploading = false;
    pump();
    maybeFinish(state);
    reportActivity();
}

// ---- end of stream ------------------------------------------------------------------------------

bool PacketSender::controlOverHttp(const StatePtr& state) const
{
    if (!overHttp()) {
        return false;
    }
    if (m_socketReady) {
        // Degraded: the attempts alternate, HTTP first.
        return state->controlAttempts % 2 == 0;
    }
    return true;
}

void PacketSender::scheduleControlRetry(const StatePtr& state)
{
    ++state->controlAttempts;
    state->controlRetryAt = now() + retryDelay(state->controlAttempts);
    armWake();
}

void PacketSender::maybeFinish(const StatePtr& state)
{
    if (!state->endSeen || state->cancelling || state->dropped || state->done || state->finishing ||
        state->checking) {
        return;
    }
    if (!state->buffer.empty() || !state->inFlight.empty() || state->needsLoad || state->loading) {
        return;
    }
    if ((state->controlRetryAt && *state->controlRetryAt > now()) || m_gated) {
        return;
    }
    if (!m_socketReady) {
        ensureConnected();
        if (!overHttp()) {
            return;
        }
    }
    state->checking = true;
    reportActivity();
    runDetached(finishCheck(state), QStringLiteral("the end-of-stream check"));
}

void PacketSender::endCheck(const StatePtr& state)
{
    state->checking = false;
    state->finishing = false;
    if (state->controlRetryAt) {
        armWake();
    }
    reportActivity();
}

QCoro::Task<Result<std::set<qint64>>> PacketSender::missingThrough(StatePtr state,
                                                                   qint64 lastSequence)
{
    const std::shared_ptr<StreamingPacketStore> store = m_deps.store;
    const QStringList ids = state->message.ids();
    const Result<qint64> count = co_await store->countPackets(ids, 0, lastSequence);
    if (!count) {
        co_return std::unexpected(count.error());
    }
    std::set<qint64> missing;
    if (*count == lastSequence + 1) {
        co_return missing;
    }
    const Result<QList<StreamingPacketRef>> refs = co_await store->readRefsForMessageIds(ids);
    if (!refs) {
        co_return std::unexpected(refs.error());
    }
    std::set<qint64> stored;
    for (const StreamingPacketRef& ref : *refs) {
        stored.insert(ref.sequenceNumber);
    }
    for (qint64 sequence = 0; sequence <= lastSequence; ++sequence) {
        if (!stored.contains(sequence) && !state->acked.contains(sequence)) {
            missing.insert(sequence);
        }
    }
    co_return missing;
}

QCoro::Task<void> PacketSender::finishCheck(StatePtr state)
{
    const LifeToken alive = m_lifetime.token();
    const std::shared_ptr<StreamingPacketStore> store = m_deps.store;
    const QStringList ids = state->message.ids();
    std::optional<OndrelError> failure;

    // Missing packets an earlier check remembered: hold while any is still missing.
    if (state->missing) {
        const std::set<qint64> remembered = *state->missing;
        for (qint64 sequence : remembered) {
            if (state->acked.contains(sequence)) {
                state->missing->erase(sequence);
                continue;
            }
            const Result<qint64> count = co_await store->countPackets(ids, sequence, sequence);
            if (!alive) {
                co_return;
            }
            if (!count) {
                failure = count.error();
                break;
            }
            if (*count > 0 && state->missing) {
                state->missing->erase(sequence);
            }
        }
        if (!failure && state->missing && !state->missing->empty() && state->missingSince &&
            now() - *state->missingSince < kMissingGrace) {
            state->controlRetryAt = now() + kRecheckAfter;
            endCheck(state);
            co_return;
        }
        if (!failure) {
            state->missing.reset();
        }
    }

    if (!failure) {
        co_await flushAcks(state).future();
        if (!alive) {
            co_return;
        }
        const Result<SendStatusReconciliation> repair = co_await store->reconcileSendStatus(ids);
        if (!alive) {
            co_return;
        }
        if (!repair) {
            failure = repair.error();
        } else if ((repair->restored > 0 || repair->removed > 0) && !state->repairLogged) {
            state->repairLogged = true;
            m_log->e(QStringLiteral("Streaming packet send status out of step with stored packets "
                                    "at end-of-stream - repaired"),
                     {.context = {{QStringLiteral("messageId"), state->id()},
                                  {QStringLiteral("packets"), QString::number(repair->packets)},
                                  {QStringLiteral("statuses"), QString::number(repair->statuses)},
                                  {QStringLiteral("restored"), QString::number(repair->restored)},
                                  {QStringLiteral("removed"), QString::number(repair->removed)}}});
        }
    }

    if (!failure) {
        const Result<QList<StreamingPacketRef>> unsent =
            co_await store->readUnsentRefsForMessageIds(ids);
        if (!alive) {
            co_return;
        }
        if (!unsent) {
            failure = unsent.error();
        } else {
            QList<StreamingPacketRef> acknowledged;
            std::optional<qint64> lowestUnacknowledged;
            for (const StreamingPacketRef& ref : *unsent) {
                if (ref.sequenceNumber < 0) {
                    continue;
                }
                if (state->acked.contains(ref.sequenceNumber)) {
                    acknowledged.append(ref);
                } else if (!lowestUnacknowledged || ref.sequenceNumber < *lowestUnacknowledged) {
                    lowestUnacknowledged = ref.sequenceNumber;
                }
            }
            if (!acknowledged.isEmpty()) {
                const VoidResult marked =
                    co_await store->markSent(std::move(acknowledged), DateTime::now(m_clock));
                if (!alive) {
                    co_return;
                }
                if (marked) {
                    failure = *marked;
                }
            }
            if (!failure && lowestUnacknowledged) {
                // Stored but never taken: read them again from the lowest one.
                state->needsLoad = true;
                if (state->loadedThrough && *state->loadedThrough >= *lowestUnacknowledged) {
                    state->loadedThrough = *lowestUnacknowledged - 1;
                }
                state->controlRetryAt = now() + kRecheckAfter;
                loadPage(state);
                endCheck(state);
                co_return;
            }
        }
    }

    if (!failure && !state->lastSequence && legacyPending()) {
        m_log->d(QStringLiteral("Holding end-of-stream for %1: legacy packets not migrated yet")
                     .arg(state->id()));
        state->controlRetryAt = now() + kRecheckAfter;
        endCheck(state);
        co_return;
    }

    if (!failure && state->lastSequence && *state->lastSequence >= 0) {
        const Result<std::set<qint64>> missing =
            co_await missingThrough(state, *state->lastSequence);
        if (!alive) {
            co_return;
        }
        if (!missing) {
            failure = missing.error();
        } else if (!missing->empty()) {
            if (!state->missingSince) {
                state->missingSince =
                    state->message.completedAt ? state->message.completedAt->toSysTime() : now();
            }
            const Duration heldFor = now() - *state->missingSince;
            if ((state->endForced || heldFor >= kMissingGrace) && !legacyPending()) {
                if (!state->graceLogged) {
                    state->graceLogged = true;
                    m_log->e(
                        QStringLiteral("Sending end-of-stream with packets never stored"),
                        {.context = {{QStringLiteral("messageId"), state->id()},
                                     {QStringLiteral("missing"), QString::number(missing->size())},
                                     {QStringLiteral("lastSequence"),
                                      QString::number(*state->lastSequence)}}});
                    if (m_deps.listener) {
                        m_deps.listener->endStreamWithoutPackets(state->id(), heldFor,
                                                                 int(missing->size()));
                    }
                }
            } else {
                m_log->d(QStringLiteral("Holding end-of-stream for %1: %2 packet(s) not stored yet")
                             .arg(state->id())
                             .arg(missing->size()));
                if (missing->size() <= kMaxRememberedMissing) {
                    state->missing = *missing;
                }
                state->controlRetryAt = now() + kRecheckAfter;
                endCheck(state);
                co_return;
            }
        }
    }

    if (failure) {
        m_log->e(QStringLiteral("End-of-stream check failed"),
                 {.context = messageContext(state->id()), .ex = *failure});
        scheduleControlRetry(state);
        endCheck(state);
        co_return;
    }
    if (state->dropped || state->cancelling) {
        endCheck(state);
        co_return;
    }
    if (state->buffer.empty() && state->inFlight.empty() && !state->needsLoad) {
        const bool viaHttp = controlOverHttp(state);
        if (!viaHttp && !m_socketReady) {
            ensureConnected();
            endCheck(state);
            co_return;
        }
        state->finishing = true;
        state->controlRetryAt.reset();
        EmitMessageResult result = EmitMessageResult::retry;
        if (viaHttp) {
            const std::shared_ptr<StreamUploadChannel> channel = m_deps.httpChannel;
            if (channel) {
                result = co_await channel->finishStream(state->message.streamKey,
                                                        state->message.serverGuid,
                                                        std::chrono::milliseconds(kControlTimeout));
            }
        } else {
            const std::shared_ptr<PacketStreamSocket> socket = m_deps.socket;
            result =
                co_await socket->endStream(state->message.streamKey, state->message.serverGuid);
        }
        if (!alive) {
            co_return;
        }
        state->finishing = false;
        if (state->dropped || state->cancelling) {
            endCheck(state);
            co_return;
        }
        if (m_deps.listener) {
            m_deps.listener->endStreamAnswered(state->id(), result == EmitMessageResult::success);
        }
        switch (result) {
        case EmitMessageResult::success:
            state->done = true;
            if (m_deps.listener) {
                m_deps.listener->delivered(state->id());
            }
            break;
        case EmitMessageResult::failed:
            if (m_deps.listener) {
                m_deps.listener->needsStatusCheck(state->id());
            }
            scheduleControlRetry(state);
            break;
        case EmitMessageResult::retry:
            if (state->controlAttempts >= kStatusCheckAfterControlRetries && m_deps.listener) {
                m_deps.listener->needsStatusCheck(state->id());
            }
            scheduleControlRetry(state);
            break;
        }
    }
    endCheck(state);
}

// ---- cancel and drop ----------------------------------------------------------------------------

void PacketSender::cancel(const QString& messageId)
{
    m_waiting.remove(messageId);
    const StatePtr state = m_statesById.value(messageId);
    if (!state) {
        if (!m_droppedIds.contains(messageId)) {
            rememberIn(m_cancelledBeforeStart, messageId);
        }
        return;
    }
    if (state->cancelling) {
        return;
    }
    state->cancelling = true;
    state->buffer.clear();
    state->needsLoad = false;
    state->lastSequence.reset();
    state->endSeen = false;
    state->missing.reset();
    state->controlRetryAt.reset();
    state->controlAttempts = 0;
    sendCancel(state);
    reportActivity();
    pump();
}

void PacketSender::sendCancel(const StatePtr& state)
{
    if (state->dropped || state->done || state->cancelSending ||
        (state->controlRetryAt && *state->controlRetryAt > now()) || m_gated) {
        return;
    }
    if (!m_socketReady) {
        ensureConnected();
        if (!overHttp()) {
            return;
        }
    }
    state->cancelSending = true;
    state->controlRetryAt.reset();
    reportActivity();
    if (m_deps.listener) {
        m_deps.listener->cancelSent(state->id(), state->message.serverGuid);
    }
    runDetached(cancelTask(state), QStringLiteral("cancelling a stream"));
}

QCoro::Task<void> PacketSender::cancelTask(StatePtr state)
{
    const LifeToken alive = m_lifetime.token();
    EmitMessageResult result = EmitMessageResult::retry;
    if (controlOverHttp(state)) {
        const std::shared_ptr<StreamUploadChannel> channel = m_deps.httpChannel;
        if (channel) {
            result =
                co_await channel->cancelStream(state->message.streamKey, state->message.serverGuid,
                                               std::chrono::milliseconds(kControlTimeout));
        }
    } else {
        const std::shared_ptr<PacketStreamSocket> socket = m_deps.socket;
        result = co_await socket->cancelStream(state->message.streamKey, state->message.serverGuid);
    }
    if (!alive) {
        co_return;
    }
    state->cancelSending = false;
    reportActivity();
    if (state->dropped) {
        co_return;
    }
    switch (result) {
    case EmitMessageResult::success:
    case EmitMessageResult::failed:
        state->done = true;
        if (m_deps.listener) {
            m_deps.listener->cancelled(state->id(), result == EmitMessageResult::failed);
        }
        break;
    case EmitMessageResult::retry:
        if (state->controlAttempts >= kStatusCheckAfterControlRetries && m_deps.listener) {
            m_deps.listener->needsStatusCheck(state->id());
        }
        scheduleControlRetry(state);
        break;
    }
}

QCoro::Task<void> PacketSender::drop(QString messageId)
{
    m_waiting.remove(messageId);
    m_cancelledBeforeStart.removeAll(messageId);
    rememberIn(m_droppedIds, messageId);
    const StatePtr state = stateOf(messageId);
    if (!state) {
        co_return;
    }
    std::erase(m_states, state);
    for (const QString& id : state->message.ids()) {
        rememberIn(m_droppedIds, id);
        if (m_statesById.value(id) == state) {
            m_statesById.remove(id);
        }
    }
    state->dropped = true;
    state->flushTimer.cancel();
    if (m_liveMessageId == state->id()) {
        m_liveMessageId.reset();
    }
    reportActivity();
    pump();
    const Completer<void> chain = state->flushChain;
    co_await dropTask(state, chain);
}

QCoro::Task<void> PacketSender::dropTask(StatePtr state, Completer<void> flushed)
{
    const LifeToken alive = m_lifetime.token();
    co_await flushed.future();
    if (!alive || (state->pendingAcks.isEmpty() && state->lateAcks.empty())) {
        co_return;
    }
    QList<StreamingPacketRef> refs =
        refsOf(state->message.ids(), std::exchange(state->pendingAcks, {}),
               std::exchange(state->lateAcks, {}));
    const std::shared_ptr<StreamingPacketStore> store = m_deps.store;
    const VoidResult failed = co_await store->markSent(std::move(refs), DateTime::now(m_clock));
    if (alive && failed) {
        m_log->e(QStringLiteral("Could not record acknowledged packets"),
                 {.context = messageContext(state->id()), .ex = *failed});
    }
}

void PacketSender::dropAll()
{
    QStringList ids = messageIds();
    for (auto it = m_waiting.constBegin(); it != m_waiting.constEnd(); ++it) {
        ids.append(it.key());
    }
    ids.append(m_cancelledBeforeStart);
    for (const QString& id : ids) {
        runDetached(drop(id), QStringLiteral("dropping a message"));
    }
}

} // namespace ondrel
