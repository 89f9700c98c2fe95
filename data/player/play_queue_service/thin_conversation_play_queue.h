#pragma once

#include "data/player/play_queue_service/i_play_queue.h"

#include <memory>

namespace ondrel {

class LocalMessageDataSourceImpl;

// Plays one conversation in channel order from a chosen message onward. It loads the conversation
// from the local store in pages of fifteen, starting five messages before the chosen one, appends
// the next page whenever the conversation's highest stored sequence grows, and extends itself when
// fewer than three messages follow the playhead. Ordered by `messageTs`; a late, older message may
// land before the playhead.
class ThinConversationPlayQueue final : public IPlayQueue
{
public:
    static constexpr int kPage = 15;
    static constexpr int kBefore = 6;

    ThinConversationPlayQueue(QString conversationId, std::optional<QString> currentMessageId,
                              std::shared_ptr<LocalMessageDataSourceImpl> local, Deps deps);

    const QString& conversationId() const { return m_conversationId; }
    qint64 lastLoadedSequence() const { return m_lastLoadedSequence; }
    bool isConversation(const QString& conversationId) const override;
    Stream<PlayQueueSnapshot> load() override;
    // Fails when the download fails.
    QCoro::Task<VoidResult> assertMessagesAroundCurrent() override;

protected:
    QString queueTypeName() const override { return QStringLiteral("ThinConversationPlayQueue"); }
    qsizetype insertInSortedOrder(const Message& message) override;
    QCoro::Task<bool> extendForward() override;

private:
    struct LoadRun;

    QCoro::Task<qint64> findStartSequence();
    // Appends the next page after `sequence`; false when the read failed.
    QCoro::Task<bool> appendLiveMessages(qint64 sequence);
    static QCoro::Task<void> doLoad(std::shared_ptr<LoadRun> run);
    static QCoro::Task<void> onSequence(std::shared_ptr<LoadRun> run, qint64 sequence);

    QString m_conversationId;
    std::shared_ptr<LocalMessageDataSourceImpl> m_local;
    qint64 m_lastLoadedSequence = -1;
};

} // namespace ondrel
