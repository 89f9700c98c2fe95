#include "app/core/utils/transcript_time_code_search.h"

#include <algorithm>
#include <cmath>

namespace ondrel {

qsizetype findNearestTimeCodeIndex(const QList<TranscriptionTimeCodes>& codes, qint64 positionMs)
{
    const qsizetype lastIndex = codes.size() - 1;
    const qint64 lastEnd = codes.at(lastIndex).endMs;
    qsizetype guess = 0;
    if (lastEnd <= 0) {
        guess = lastIndex / 2;
    } else {
        // The position's share of the whole transcript is a good first guess for evenly spoken
        // words; the search below corrects it.
        const double share = static_cast<double>(positionMs) / static_cast<double>(lastEnd);
        const double scaled = std::floor(share * static_cast<double>(codes.size()));
        guess = static_cast<qsizetype>(std::clamp(scaled, 0.0, static_cast<double>(lastIndex)));
    }
    qsizetype low = 0;
    qsizetype high = lastIndex;
    while (high >= low) {
        const TranscriptionTimeCodes& code = codes.at(guess);
        if (positionMs < code.startMs) {
            high = guess - 1;
        } else if (code.endMs >= positionMs) {
            return guess;
        } else {
            low = guess + 1;
        }
        guess = low + (high - low) / 2;
    }
    return low < codes.size() ? low : lastIndex;
}

qsizetype findHighlightEndIndex(const QList<TranscriptionTimeCodes>& codes, qsizetype startIndex)
{
    const qint64 start = codes.at(startIndex).startMs;
    const qsizetype lastIndex = codes.size() - 1;
    qsizetype index = startIndex;
    while (codes.at(index).endMs - start < 1000 && index < lastIndex) {
        ++index;
    }
    return index;
}

} // namespace ondrel
