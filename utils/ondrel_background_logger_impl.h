#pragma once

#include "domain/core/ondrel_logger.h"

namespace ondrel {

// The logger of a separate background process where neither crash reports nor the remote log
// exist: lines go to the log tree only, masked like every other line.
class OndrelBackgroundLoggerImpl final : public OndrelLogger
{
public:
    explicit OndrelBackgroundLoggerImpl(QString tag = QStringLiteral("OndrelBackgroundLogger"));

    void d(const QString& message, const DebugDetails& details = {}) override;
    void i(const QString& message) override;
    void w(const QString& message, const WarningDetails& details = {}) override;
    void e(const QString& message, const ErrorDetails& details = {}) override;

private:
    QString m_tag;
};

} // namespace ondrel
