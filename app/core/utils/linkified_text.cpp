#include "app/core/utils/linkified_text.h"

#include "app/core/presentation/theme/ondrel_colors.h"
#include "app/core/utils/url_utils.h"

#include <QRegularExpression>
#include <QStringList>

namespace ondrel {

std::vector<LinkifiedSpan> getLinkifiedText(const QString& text, const ui::TextStyle& baseStyle,
                                            const OndrelColors& palette,
                                            std::function<void(const QString& link)> onTap,
                                            bool accent)
{
    static const QRegularExpression trailingPunctuation(QStringLiteral("[.,!?;:]$"));
    const ui::TextStyle linkStyle =
        baseStyle.withColor(accent ? palette.primaryText : palette.info);
    std::vector<LinkifiedSpan> spans;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype l = 0; l < lines.size(); ++l) {
        for (const QString& word : lines.at(l).split(QLatin1Char(' '))) {
            const QString trimmed = word.trimmed();
            QString bare = trimmed;
            if (trailingPunctuation.match(bare).hasMatch()) {
                bare.chop(1);
            }
            const bool link = bare.toLower().startsWith(QLatin1String("http")) || isLikelyUrl(bare);
            if (link) {
                spans.push_back({.text = trimmed + QLatin1Char(' '),
                                 .style = linkStyle,
                                 .underline = true,
                                 .clickable = true,
                                 .onTap = [onTap, trimmed] {
                                     if (onTap) {
                                         onTap(trimmed);
                                     }
                                 }});
            } else {
                spans.push_back({.text = trimmed + QLatin1Char(' '), .style = baseStyle});
            }
        }
        if (l + 1 < lines.size()) {
            spans.push_back({.text = QStringLiteral("\n"), .style = baseStyle});
        }
    }
    return spans;
}

} // namespace ondrel
