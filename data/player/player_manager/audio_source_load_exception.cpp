#include "data/player/player_manager/audio_source_load_exception.h"

#include "audio_service/models/audio_failure.h"

#include <QRegularExpression>
#include <array>

namespace ondrel {

namespace {

QString rawMessageOf(const CausePtr& cause)
{
    if (!cause) {
        return QStringLiteral("null");
    }
    if (const auto* player = dynamic_cast<const audio::PlayerException*>(cause.get())) {
        return player->message();
    }
    return cause->toString();
}

} // namespace

AudioSourceLoadException::AudioSourceLoadException(int attempts, CausePtr cause, bool connected)
    : m_cause(std::move(cause)), m_attempts(attempts), m_connected(connected)
{
    static const QRegularExpression coded(QStringLiteral("^\\((-?\\d+)\\)\\s*(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QString raw = rawMessageOf(m_cause);
    const QRegularExpressionMatch match = coded.match(raw);
    if (!match.hasMatch()) {
        m_message = raw;
        return;
    }
    bool isNumber = false;
    const int code = match.captured(1).toInt(&isNumber);
    if (isNumber) {
        m_playerCode = code;
    }
    m_message = match.captured(2);
}

QString AudioSourceLoadException::toString() const
{
    QString text = QStringLiteral("AudioSourceLoadException");
    if (m_playerCode) {
        text += QStringLiteral(" (%1)").arg(*m_playerCode);
    }
    return text + QStringLiteral(": ") + m_message;
}

bool AudioSourceLoadException::isTransportFailure() const
{
    if (!m_connected) {
        return true;
    }
    if (const auto* player = dynamic_cast<const audio::PlayerException*>(m_cause.get());
        player && player->type() == audio::PlayerErrorType::offline) {
        return true;
    }
    static constexpr std::array kTransportCodes{-1001, -1004, -1005, -1008, -1009, -1200};
    return m_playerCode && std::find(kTransportCodes.begin(), kTransportCodes.end(),
                                     *m_playerCode) != kTransportCodes.end();
}

} // namespace ondrel
