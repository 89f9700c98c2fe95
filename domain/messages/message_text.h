#pragma once

#include <QString>

// Text rules of message renditions: transcripts and summaries are trimmed and capitalised the
// same way wherever a message is shown or collapsed. Positions count UTF-16 units.
namespace ondrel::message_text {

// U+0009 to U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000 and U+FEFF.
bool isWhiteSpace(QChar c);
QString trimmed(const QString& text);
QString trimmedStart(const QString& text);
// The empty text stays empty; otherwise the first character (a whole surrogate pair) upper-cased
// and the rest unchanged.
QString capitalizeFirstLetter(const QString& text);
// A text starting with "Http" gets that "Http" replaced by "http"; any other text is unchanged.
QString toFormatHttpIfLink(const QString& text);
// At most `units` UTF-16 units from the start, one less when the cut would split a surrogate pair.
QString leftWithoutSplitting(const QString& text, qsizetype units);

} // namespace ondrel::message_text
