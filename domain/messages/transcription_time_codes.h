#pragma once

#include "domain/core/json_utils.h"

#include <QList>

namespace ondrel {

// One time-coded segment of a transcript.
struct TranscriptionTimeCodes
{
    std::optional<QString> words = {};
    qint64 startMs = 0;
    qint64 endMs = 0;

    bool operator==(const TranscriptionTimeCodes&) const = default;
    json::Json toJson() const;
    // "startMs" and "endMs" are required; "words" may be missing.
    static Result<TranscriptionTimeCodes> fromJson(const json::Json& value);
};

// The transcript rebuilt from the segments' words: segments without words are skipped; the
// segment at index 0 loses its leading white space and gets its first character upper-cased;
// every piece is trimmed (an empty one is kept) and the pieces are joined with single spaces.
QString timecodeText(const QList<std::optional<QString>>& words);

} // namespace ondrel
