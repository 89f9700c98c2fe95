#pragma once

#include "api_client/wire/wire_error.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <utility>

namespace ondrel::api_client {

// UTF-8 bytes percent-encoded ("%2F"), every character other than an ASCII letter, a digit, "-",
// ".", "_" or "~".
QString percentEncode(const QString& text);

// A path value as one segment: percent-encoded so it can add no separator, query or fragment.
// "", "." and "..", and text that is not valid UTF-16 (a lone surrogate), are refused (they would
// name another resource), before anything is sent.
wire::WireResult<QString> encodePathSegment(const QString& value);

// The text form of a path argument.
inline QString pathArgument(const QString& value)
{
    return value;
}
inline QString pathArgument(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString pathArgument(qint64 value)
{
    return QString::number(value);
}
inline QString pathArgument(int value)
{
    return QString::number(value);
}

// Replaces each "{name}" of the template (every occurrence) by its encoded argument.
wire::WireResult<QString> expandPath(const QString& pathTemplate,
                                     const QList<std::pair<QString, QString>>& arguments);

} // namespace ondrel::api_client
