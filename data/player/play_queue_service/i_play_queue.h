#pragma once

#include "data/player/play_queue_service/play_queue_data.h"
#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel {

class EarConService;
class MessageRepositoryImpl;

// What a queue's `load` publishes: a snapshot of the queue, or a failure of its source.
using PlayQueueSnapshot = Result<QList<Message>>;
// The last channel sequence known for a conversation (its highest sequence minus one), when the
// conversation is known.
using LastSequenceLookup =
    std::function<QCoro::Task<std::optional<qint64>>(QString conversationId)>;

// The ordered list of messages the player walks, with its playhead (the current message), whether
// playback started, and the bookkeeping that keeps the playhead meaningful when the message under
// it is dropped. It moves the playhead with interface sounds, re-reads the next few messages before
// every move and drops those deleted meanwhile, watches the current message for deletion,
// publishes snapshots to its listeners, and asks for the messages of a short window ahead.
//
// The kinds supply where a message goes (`insertInSortedOrder`), what fills the queue
// (`dataSource`, or their own `load`) and whether it can grow before a forward move
// (`extendForward`). Event loop only; made through `std::make_shared`.
class IPlayQueue : public std::enable_shared_from_this<IPlayQueue>
{
public:
    // What became of the message under the playhead.
    enum class DroppedGap {
        none,
        // The current message was dropped; the playhead rests on its follower, not played yet.
        beforeCurrent,
        // The last message was dropped; the playhead went back onto the one before it.
        afterCurrent,
    };

    struct PlayheadMark
    {
        std::optional<Message> message;
        DroppedGap gap = DroppedGap::none;
        std::optional<QString> droppedMessageId;
    };

    static constexpr int kWindow = 5;
    static constexpr int kForwardWindow = 10;

    struct Deps
    {
        // Null: moves are silent.
        std::shared_ptr<EarConService> earCons;
        // Null: nothing is re-read before a move, watched or downloaded.
        std::shared_ptr<MessageRepositoryImpl> messages;
        // Empty: no last sequence is known.
        LastSequenceLookup lastSequence;
        // Null: the named logger "PlayQueue".
        std::shared_ptr<OndrelLogger> logger;
    };

    IPlayQueue(std::optional<QString> currentMessageId, Deps deps);
    virtual ~IPlayQueue();
    IPlayQueue(const IPlayQueue&) = delete;
    IPlayQueue& operator=(const IPlayQueue&) = delete;

    // ---- reading
    qsizetype length() const { return m_messages.size(); }
    const QList<Message>& messages() const { return m_messages; }
    qsizetype getMessageIndex(const QString& messageId) const;
    std::optional<qsizetype> getCurrentMessageIndex() const;
    std::optional<Message> getMessageById(const QString& messageId) const;
    QList<Message> upcomingMessages() const;
    std::optional<Message> nextMessage() const;
    QList<Message> cachedWindowMessages() const;
    const std::optional<Message>& currentMessage() const { return m_currentMessage; }
    const std::optional<QString>& currentMessageId() const { return m_currentMessageId; }
    bool playbackStarted() const { return m_playbackStarted; }
    DroppedGap droppedGap() const { return m_droppedGap; }
    const std::optional<QString>& droppedMessageId() const { return m_droppedMessageId; }
    // Whether this queue walks that conversation in channel order.
    virtual bool isConversation(const QString& conversationId) const;

    // ---- playhead
    void setCurrentMessage(const Message& message);
    void clearCurrentMessage();
    bool markPlaybackStarted();
    void clearDroppedGap();
    PlayheadMark markPlayhead() const;
    void restorePlayhead(const PlayheadMark& mark);
    std::optional<Message> settleOnPlayheadAfterDrop();

    // ---- moves: the message to play, or none
    QCoro::Task<std::optional<Message>> moveToNext(bool withEarCon = true);
    QCoro::Task<std::optional<Message>> moveToPrevious();
    QCoro::Task<std::optional<Message>> moveForwardTo(QString messageId);
    std::optional<Message> moveToMessageById(const QString& messageId);
    bool passOverUpTo(const QString& messageId, const std::function<bool(const Message&)>& keep);

    // ---- content
    QCoro::Task<void> refreshMessage(Message message);
    bool removeMessageIfDeleted(const Message& message);
    bool dropIfDeleted(const Message& message);
    bool removeUnplayedWhere(const std::function<bool(const Message&)>& test);
    void sortUnplayed(const std::function<int(const Message&, const Message&)>& compare);
    // Inserts one arriving message where its kind puts it (a canceled or deleted one is
    // ignored; an unchanged copy changes nothing).
    void insertMessage(const Message& message);

    // ---- lifecycle and loading
    // A single-subscription stream of snapshots, one after each source batch and after every
    // change the queue publishes.
    virtual Stream<PlayQueueSnapshot> load();
    void watchCurrentForDeletion();
    QCoro::Task<qint64> forwardWindowEnd(QString conversationId, qint64 startSequence);
    QCoro::Task<VoidResult> ensureForwardWindowDownloaded(QString conversationId,
                                                          qint64 startSequence);
    // Downloads what is missing around the playhead (the kinds that walk a conversation).
    virtual QCoro::Task<VoidResult> assertMessagesAroundCurrent();

protected:
    // Where a message goes: its index, its present index when queued, or -1 to refuse it.
    virtual qsizetype insertInSortedOrder(const Message& message) = 0;
    // What fills the queue for the base `load`.
    virtual Stream<Result<QList<Message>>> dataSource();
    // May append messages before a forward move; answers whether it did.
    virtual QCoro::Task<bool> extendForward();
    // Called with each source batch before the queue consumes it.
    virtual void onBatch(const QList<Message>& batch, bool first);
    // The kind's name in log lines.
    virtual QString queueTypeName() const = 0;

    qsizetype firstUnplayedIndex() const;
    void assertSelectedMessage();
    void emitQueue();
    // One `load`'s output; it leaves the queue's listeners when it is destroyed.
    struct Output
    {
        int id = 0;
        std::weak_ptr<IPlayQueue> queue;
        StreamController<PlayQueueSnapshot> controller;
        ~Output();
    };
    // A new output, published to by `emitQueue`; starts the deletion watch when it applies.
    std::shared_ptr<Output> addOutput();
    void removeOutput(int id);
    OndrelLogger& log() const { return *m_log; }
    const Deps& deps() const { return m_deps; }
    QList<Message> m_messages;
    QHash<QString, Message> m_messagesById;
    QHash<QString, Message> m_threadRoots;

private:
    struct LoadSession;
    enum class Direction { forward, backward };

    void dropAt(qsizetype index);
    void watchCurrent();
    void stopWatch();
    QList<Message> messagesAhead(Direction direction) const;
    QCoro::Task<bool> purgeDeleted(QList<Message> window);
    QCoro::Task<bool> purgeAhead(Direction direction);
    QCoro::Task<void> playEarConForMove(Message landed);
    QCoro::Task<void> playEndSound();
    QCoro::Task<std::optional<Message>> stepNext(bool withEarCon);
    QCoro::Task<std::optional<Message>> stepPrevious();
    std::optional<Message> landedForward(const Message& landed);
    std::optional<Message> landedBackward(const Message& landed);
    static QCoro::Task<void> drain(std::shared_ptr<LoadSession> session);
    // Fails when the parents of the batch's replies could not be read.
    QCoro::Task<VoidResult> consumeBatch(QList<Message> batch, bool first);

    Deps m_deps;
    std::shared_ptr<OndrelLogger> m_log;
    std::optional<Message> m_currentMessage;
    std::optional<QString> m_currentMessageId;
    bool m_playbackStarted = false;
    bool m_watchesCurrentForDeletion = false;
    Subscription m_currentWatch;
    std::optional<QString> m_watchedMessageId;
    bool m_watchedSeen = false;
    DroppedGap m_droppedGap = DroppedGap::none;
    std::optional<QString> m_droppedMessageId;
    QHash<int, std::weak_ptr<Output>> m_outputs;
    int m_nextOutputId = 0;
};

} // namespace ondrel
