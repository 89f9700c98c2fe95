#pragma once

#include "platform/ui/text_style.h"

#include <QString>
#include <optional>

namespace ondrel {

// Shortens a transcript to a number of laid-out lines, paragraph by paragraph: paragraphs (split at
// blank lines) that fit are kept whole, the first one that does not is cut after a whole word and
// ends in "...", and every later one is dropped. Measured with Qt's text layout in the given style;
// `textScale` multiplies the style's size, as the reader's text-size setting does.
class TextLineTruncator
{
public:
    // The shortened text, or none when everything fits (the caller keeps the full text) or
    // nothing can be measured (no text, no lines, no width).
    static std::optional<QString> collapseToLines(int maxLines, const ui::TextStyle& style,
                                                  const QString& text, double textScale,
                                                  double maxWidth);

    // The number of lines `text` takes at `maxWidth`, or none when it needs more than `maxLines`.
    static std::optional<int> lineCount(const QString& text, const ui::TextStyle& style,
                                        int maxLines, double textScale, double maxWidth);
    // The longest prefix that fits in `maxLines` with "..." behind it, moved back to a word
    // boundary when one exists after the first character; "..." alone when nothing fits.
    static QString cutToLines(const QString& text, const ui::TextStyle& style, int maxLines,
                              double textScale, double maxWidth);
};

} // namespace ondrel
