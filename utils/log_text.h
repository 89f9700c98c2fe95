#pragma once

#include "domain/core/ondrel_logger.h"

#include <QString>
#include <QStringList>

// Pieces of log lines shared by the loggers.
namespace ondrel::log_text {

// " BreadCrumbs:a:b" style tail of an error line: "BreadCrumbs:" + crumbs joined by ":" when
// there are any, then " Context:" + "{key: value, ...}" when there is any context.
QString errorTail(const QStringList& breadCrumbs, const LogContext& context);
// "{key: value, ...}" with secret values masked.
QString contextText(const LogContext& context);
// The context with secret values masked.
LogContext maskedContext(const LogContext& context);
QStringList maskedList(const QStringList& texts);

} // namespace ondrel::log_text
