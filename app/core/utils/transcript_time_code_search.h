#pragma once

#include "domain/messages/transcription_time_codes.h"

#include <QList>

// The two searches over a transcript's time codes that move the highlighted words while a message
// plays. The codes are sorted by time and do not overlap.
namespace ondrel {

// The index of the code playing at `positionMs`: the code that holds it; in a gap between two
// codes the later one; before the first 0; after the last end the last index. `codes` is never
// empty.
qsizetype findNearestTimeCodeIndex(const QList<TranscriptionTimeCodes>& codes, qint64 positionMs);

// The index of the last code of the run highlighted from `startIndex`: codes are added while the
// run spans less than a second and codes are left.
qsizetype findHighlightEndIndex(const QList<TranscriptionTimeCodes>& codes, qsizetype startIndex);

} // namespace ondrel
