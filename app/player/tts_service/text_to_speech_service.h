#pragma once

#include "app/player/tts_service/tts_engine.h"
#include "data/player/player_manager/tts_service.h"
#include "domain/core/ondrel_logger.h"

#include <functional>
#include <memory>

namespace ondrel {

class ContactRepository;

// Reads messages aloud on the platform's speech engine and builds the sentences for messages
// without a transcript: who shared which attachments, the action items added, who forwarded a
// message from whom. The engine is set up once, at construction; the sentences are English.
class TTSServiceImpl final : public TTSService
{
public:
    // The creator of a forward's original message, when the forward can be read.
    using ForwardCreatorLookup =
        std::function<QCoro::Task<std::optional<QString>>(QString forwardId)>;

    struct Deps
    {
        std::shared_ptr<TtsEngine> engine;
        // The people behind the names; null: every name is unknown.
        std::shared_ptr<ContactRepository> contacts;
        // Empty: forwards are announced without their originator.
        ForwardCreatorLookup forwardCreator;
        // Null: the named logger "TTSService".
        std::shared_ptr<OndrelLogger> logger;
    };

    explicit TTSServiceImpl(Deps deps);
    ~TTSServiceImpl() override;
    TTSServiceImpl(const TTSServiceImpl&) = delete;
    TTSServiceImpl& operator=(const TTSServiceImpl&) = delete;

    bool isAvailable() const override;
    QCoro::Task<void> speak(QString text) override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> pause() override;
    QCoro::Task<void> resume() override;
    bool isUsingTts() const override;
    Stream<std::optional<TtsState>> watchState() const override { return m_state.stream(); }
    Stream<double> watchProgress() const override { return m_progress.stream(); }
    std::optional<TtsState> state() const { return m_state.value(); }
    double progress() const { return m_progress.value(); }
    QCoro::Task<QString> getTextFromAttachmentMessage(Message message) override;
    QString getTextForActionItemSummary(const Message& message) const override;
    QCoro::Task<QString> getTextFromMessageForward(Message message) override;

    // "Image", "PDF", "Web link", ...
    static QString spokenLabel(AttachmentViewType type);

private:
    QCoro::Task<QString> firstNameOf(QString userId);
    QCoro::Task<std::optional<QString>> fullNameOf(QString userId);

    Deps m_deps;
    std::shared_ptr<OndrelLogger> m_log;
    BehaviorSubject<std::optional<TtsState>> m_state{std::nullopt};
    BehaviorSubject<double> m_progress{0.0};
    std::optional<QString> m_lastText;
};

} // namespace ondrel
