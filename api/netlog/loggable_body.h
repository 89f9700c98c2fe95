#pragma once

#include <QString>

namespace ondrel {

class HttpBody;

// How the failure log shows an answer's body: the text, its size in bytes (-1 when not measured)
// and whether it was too large to show.
struct LoggableBody
{
    static constexpr qint64 kCapBytes = 262'144;
    static constexpr int kMaxChars = 10'000;

    QString text;
    qint64 size = 0;
    bool oversized = false;
    // Set when encoding failed for another reason than size (logged once as an error).
    QString encodeError;

    static LoggableBody render(const HttpBody& body);
    static LoggableBody clamp(const QString& text, qint64 size);
};

} // namespace ondrel
