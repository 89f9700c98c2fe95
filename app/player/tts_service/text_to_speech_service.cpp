#include "app/player/tts_service/text_to_speech_service.h"

#include "domain/contacts/contact_repository.h"
#include "domain/core/logger_factory.h"

#include <algorithm>

namespace ondrel {

TTSServiceImpl::TTSServiceImpl(Deps deps)
    : m_deps(std::move(deps)),
      m_log(m_deps.logger ? m_deps.logger : LoggerFactory::getLogger(QStringLiteral("TTSService")))
{
    // The handlers are the engine's set-up; the engine answers as soon as it took a text.
    m_deps.engine->setHandlers(TtsEngine::Handlers{
        .onStart = [this] { m_log->d(QStringLiteral("Playing TTS")); },
        .onProgress =
            [this](const QString& text, int startOffset) {
                if (text.isEmpty()) {
                    return;
                }
                const double progress =
                    std::clamp(double(startOffset) / double(text.size()), 0.0, 1.0);
                m_progress.add(progress);
                m_log->d(QStringLiteral("Progress TTS ") + QString::number(progress));
            },
        .onComplete =
            [this] {
                m_log->d(QStringLiteral("Complete"));
                m_progress.add(1.0);
                m_state.add(TtsState::completed);
            },
        .onError =
            [this](const QString& message) {
                m_log->d(QStringLiteral("Error: ") + message);
                m_state.add(TtsState::error);
            },
    });
}

TTSServiceImpl::~TTSServiceImpl()
{
    m_deps.engine->setHandlers({});
}

bool TTSServiceImpl::isAvailable() const
{
    return m_deps.engine->isAvailable();
}

QCoro::Task<void> TTSServiceImpl::speak(QString text)
{
    m_lastText = text;
    m_state.add(TtsState::playing);
    // The service's volume 0.5, normal rate and pitch.
    m_deps.engine->setVolume(0.5);
    m_deps.engine->setSpeechRate(0.5);
    m_deps.engine->setPitch(1.0);
    const int answer = m_deps.engine->speak(text);
    m_log->d(QStringLiteral("Speak: ") + QString::number(answer));
    co_return;
}

QCoro::Task<void> TTSServiceImpl::stop()
{
    m_state.add(TtsState::stopped);
    m_deps.engine->stop();
    co_return;
}

QCoro::Task<void> TTSServiceImpl::pause()
{
    if (!isUsingTts()) {
        co_return;
    }
    m_state.add(TtsState::paused);
    const int answer = m_deps.engine->pause();
    m_log->d(QStringLiteral("Pause: ") + QString::number(answer));
}

QCoro::Task<void> TTSServiceImpl::resume()
{
    if (m_lastText) {
        co_await speak(*m_lastText);
    }
}

bool TTSServiceImpl::isUsingTts() const
{
    const std::optional<TtsState> state = m_state.value();
    return state == TtsState::playing || state == TtsState::paused;
}

QString TTSServiceImpl::spokenLabel(AttachmentViewType type)
{
    switch (type) {
    case AttachmentViewType::image:
        return QStringLiteral("Image");
    case AttachmentViewType::video:
        return QStringLiteral("Video");
    case AttachmentViewType::audio:
        return QStringLiteral("Audio");
    case AttachmentViewType::gif:
        return QStringLiteral("Gif");
    case AttachmentViewType::pdf:
        return QStringLiteral("PDF");
    case AttachmentViewType::markdown:
        return QStringLiteral("Markdown");
    case AttachmentViewType::text:
        return QStringLiteral("Text");
    case AttachmentViewType::html:
        return QStringLiteral("HTML");
    case AttachmentViewType::otherFile:
        return QStringLiteral("File");
    case AttachmentViewType::url:
        return QStringLiteral("Web link");
    case AttachmentViewType::ondrel:
        return QStringLiteral("Ondrel Link");
    case AttachmentViewType::gifLink:
        return QStringLiteral("Ghipy");
    case AttachmentViewType::agentSettings:
        return QStringLiteral("Agent settings");
    case AttachmentViewType::agentSetupGuide:
        return QStringLiteral("Agent setup guide");
    case AttachmentViewType::ask:
        return QStringLiteral("Agent request");
    }
    return QStringLiteral("File");
}

QCoro::Task<QString> TTSServiceImpl::firstNameOf(QString userId)
{
    if (!m_deps.contacts || userId.isEmpty()) {
        co_return QString();
    }
    const QStringList ids{userId};
    const Result<QHash<QString, Contact>> found =
        co_await m_deps.contacts->getContactsMapByIds(ids, false);
    if (!found || !found->contains(userId)) {
        co_return QString();
    }
    co_return found->value(userId).presentedFirstName();
}

QCoro::Task<std::optional<QString>> TTSServiceImpl::fullNameOf(QString userId)
{
    if (!m_deps.contacts || userId.isEmpty()) {
        co_return std::nullopt;
    }
    const QStringList ids{userId};
    const Result<QHash<QString, Contact>> found =
        co_await m_deps.contacts->getContactsMapByIds(ids, false);
    if (!found || !found->contains(userId)) {
        co_return std::nullopt;
    }
    co_return found->value(userId).fullName();
}

QCoro::Task<QString> TTSServiceImpl::getTextFromAttachmentMessage(Message message)
{
    const QString name = co_await firstNameOf(message.creatorId);
    const QList<Attachment> attachments = message.attachments.value_or(QList<Attachment>());
    if (attachments.isEmpty()) {
        co_return name + QStringLiteral(" shared");
    }
    if (attachments.front().type == AttachmentType::actionItem) {
        co_return getTextForActionItemSummary(message);
    }
    const QString first = spokenLabel(attachments.front().viewType());
    QString text = name + QStringLiteral(" shared ") + first;
    if (attachments.size() == 2) {
        const QString second = spokenLabel(attachments.at(1).viewType());
        if (second == first) {
            co_return name + QStringLiteral(" shared two ") + first + u's';
        }
        co_return text + QStringLiteral(" and ") + second;
    }
    if (attachments.size() > 2) {
        text += QStringLiteral(" and other ") + QString::number(attachments.size()) +
                QStringLiteral(" attachments");
    }
    co_return text;
}

QString TTSServiceImpl::getTextForActionItemSummary(const Message& message) const
{
    const QList<Attachment> attachments = message.attachments.value_or(QList<Attachment>());
    if (attachments.isEmpty()) {
        return QStringLiteral("No action items added.");
    }
    int todo = 0;
    int suggested = 0;
    int untyped = 0;
    for (const Attachment& attachment : attachments) {
        if (attachment.type != AttachmentType::actionItem) {
            continue;
        }
        if (!attachment.mimeType) {
            ++untyped;
        } else if (*attachment.mimeType == QLatin1String("todo")) {
            ++todo;
        } else if (*attachment.mimeType == QLatin1String("suggested")) {
            ++suggested;
        }
    }
    if (untyped > 0) {
        return QString::number(untyped) + QStringLiteral(" action items added.");
    }
    return QString::number(todo) + QStringLiteral(" to-do action items added, and ") +
           QString::number(suggested) + QStringLiteral(" suggested action items added.");
}

QCoro::Task<QString> TTSServiceImpl::getTextFromMessageForward(Message message)
{
    const QString name = co_await firstNameOf(message.creatorId);
    QString text = name + QStringLiteral(" forwarded a message");
    if (message.forwardId && !message.forwardId->isEmpty() && m_deps.forwardCreator) {
        const std::optional<QString> creator = co_await m_deps.forwardCreator(*message.forwardId);
        if (creator) {
            if (const std::optional<QString> full = co_await fullNameOf(*creator)) {
                text = name + QStringLiteral(" forwarded a message from ") + *full;
            }
        }
    }
    const qsizetype count = message.attachments ? message.attachments->size() : 0;
    if (count == 1) {
        text += QStringLiteral(" and an attachment");
    } else if (count > 1) {
        text +=
            QStringLiteral(" and other ") + QString::number(count) + QStringLiteral(" attachments");
    }
    co_return text;
}

} // namespace ondrel
