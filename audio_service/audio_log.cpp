#include "audio_service/audio_log.h"

#include "utils/log_tree.h"
#include "utils/secret_masking.h"

#include <cmath>

namespace ondrel::audio {

namespace {

void write(LogLevel level, const QString& tag, const QString& message, const LoggedError& error,
           const QString& stackTrace)
{
    LogTree::log(LogLine{.level = level,
                         .tag = tag,
                         .message = maskSecrets(message),
                         .ex = error ? maskSecrets(error.toString()) : QString(),
                         .stackTrace = stackTrace});
}

} // namespace

void AudioLog::d(const QString& message) const
{
    write(LogLevel::debug, m_tag, message, {}, {});
}

void AudioLog::i(const QString& message) const
{
    write(LogLevel::info, m_tag, message, {}, {});
}

void AudioLog::w(const QString& message, const LoggedError& error) const
{
    write(LogLevel::warning, m_tag, message, error, {});
}

void AudioLog::e(const QString& message, const LoggedError& error, const QString& stackTrace) const
{
    write(LogLevel::error, m_tag, message, error, stackTrace);
}

QString millisecondsText(std::chrono::microseconds duration)
{
    return QString::number(duration.count() / 1000) + QStringLiteral("ms");
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString speedText(double speed)
{
    QString text = QString::number(speed, 'g', 17);
    for (int precision = 1; precision < 17; ++precision) {
        const QString candidate = QString::number(speed, 'g', precision);
        if (candidate.toDouble() == speed) {
            text = candidate;
            break;
        }
    }
    if (std::isfinite(speed) && !text.contains(QLatin1Char('.')) &&
        !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

} // namespace ondrel::audio
