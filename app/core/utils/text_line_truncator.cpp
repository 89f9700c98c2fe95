#include "app/core/utils/text_line_truncator.h"

#include <QFont>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace ondrel {

namespace {

const QString kTruncationEllipsis = QStringLiteral("...");

QFont scaledFont(const ui::TextStyle& style, double textScale)
{
    QFont font = style.font();
    if (textScale > 0 && textScale != 1.0) {
        if (font.pixelSize() > 0) {
            font.setPixelSize(qMax(1, qRound(font.pixelSize() * textScale)));
        } else {
            font.setPointSizeF(font.pointSizeF() * textScale);
        }
    }
    return font;
}

QString withoutTrailingWhiteSpace(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    return text.left(end);
}

} // namespace

std::optional<int> TextLineTruncator::lineCount(const QString& text, const ui::TextStyle& style,
                                                int maxLines, double textScale, double maxWidth)
{
    QTextLayout layout(text, scaledFont(style, textScale));
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(maxWidth);
        ++lines;
        if (lines > maxLines) {
            layout.endLayout();
            return std::nullopt;
        }
    }
    layout.endLayout();
    return lines;
}

QString TextLineTruncator::cutToLines(const QString& text, const ui::TextStyle& style, int maxLines,
                                      double textScale, double maxWidth)
{
    qsizetype low = 0;
    qsizetype high = text.size();
    qsizetype best = 0;
    while (low <= high) {
        const qsizetype middle = low + (high - low) / 2;
        const QString candidate =
            withoutTrailingWhiteSpace(text.left(middle)) + kTruncationEllipsis;
        if (lineCount(candidate, style, maxLines, textScale, maxWidth)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (best > 0 && best < text.size() && text.at(best) != QLatin1Char(' ')) {
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '), best);
        if (space > 0) {
            best = space;
        }
    }
    return withoutTrailingWhiteSpace(text.left(best)) + kTruncationEllipsis;
}

std::optional<QString> TextLineTruncator::collapseToLines(int maxLines, const ui::TextStyle& style,
                                                          const QString& text, double textScale,
                                                          double maxWidth)
{
    if (text.isEmpty() || maxLines <= 0 || maxWidth <= 0) {
        return std::nullopt;
    }
    QStringList paragraphs;
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"))) {
        if (!paragraph.trimmed().isEmpty()) {
            paragraphs << paragraph;
        }
    }
    if (paragraphs.isEmpty()) {
        return std::nullopt;
    }

    QStringList kept;
    int used = 0;
    int lastLines = 0;
    enum class Stop { none, noLinesLeft, didNotFit } stop = Stop::none;
    qsizetype next = 0;
    for (; next < paragraphs.size(); ++next) {
        const int remaining = maxLines - used;
        if (remaining < 1) {
            stop = Stop::noLinesLeft;
            break;
        }
        const std::optional<int> lines =
            lineCount(paragraphs.at(next), style, remaining, textScale, maxWidth);
        if (!lines) {
            stop = Stop::didNotFit;
            break;
        }
        kept << paragraphs.at(next);
        lastLines = *lines;
        used += *lines;
    }
    if (stop == Stop::none) {
        return std::nullopt;
    }
    QString cut;
    if (stop == Stop::noLinesLeft) {
        // The lines were used up exactly: the last kept paragraph is cut again so "..." fits.
        const QString last = kept.takeLast();
        cut = cutToLines(last, style, lastLines, textScale, maxWidth);
    } else {
        cut = cutToLines(paragraphs.at(next), style, maxLines - used, textScale, maxWidth);
    }
    kept << cut;
    return kept.join(QStringLiteral("\n\n"));
}

} // namespace ondrel
