#include "utils/ondrel_background_logger_impl.h"

#include "utils/log_text.h"
#include "utils/log_tree.h"
#include "utils/secret_masking.h"

namespace ondrel {

OndrelBackgroundLoggerImpl::OndrelBackgroundLoggerImpl(QString tag) : m_tag(std::move(tag)) {}

void OndrelBackgroundLoggerImpl::d(const QString& message, const DebugDetails&)
{
    LogTree::log(LogLine{LogLevel::debug, m_tag, maskSecrets(message), {}, {}});
}

void OndrelBackgroundLoggerImpl::i(const QString& message)
{
    LogTree::log(LogLine{LogLevel::info, m_tag, maskSecrets(message), {}, {}});
}

void OndrelBackgroundLoggerImpl::w(const QString& message, const WarningDetails& details)
{
    LogTree::log(LogLine{LogLevel::warning, m_tag, maskSecrets(message),
                         details.ex ? maskSecrets(details.ex.toString()) : QString(),
                         details.stackTrace});
}

void OndrelBackgroundLoggerImpl::e(const QString& message, const ErrorDetails& details)
{
    const QString line = maskSecrets(message) + QLatin1Char(' ') +
                         log_text::errorTail(details.breadCrumbs, details.context);
    LogTree::log(LogLine{LogLevel::error, m_tag, line,
                         details.ex ? maskSecrets(details.ex.toString()) : QString(),
                         details.stackTrace});
}

} // namespace ondrel
