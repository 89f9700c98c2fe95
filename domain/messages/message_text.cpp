#include "domain/messages/message_text.h"

namespace ondrel::message_text {

bool isWhiteSpace(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x85 || u == 0xA0 || u == 0x1680 ||
           (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F ||
           u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isWhiteSpace(text.at(start))) {
        ++start;
    }
    while (end > start && isWhiteSpace(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}

QString trimmedStart(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && isWhiteSpace(text.at(start))) {
        ++start;
    }
    return text.mid(start);
}

QString capitalizeFirstLetter(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    const qsizetype first =
        text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}

QString toFormatHttpIfLink(const QString& text)
{
    if (text.startsWith(QLatin1String("Http"))) {
        return QStringLiteral("http") + text.mid(4);
    }
    return text;
}

QString leftWithoutSplitting(const QString& text, qsizetype units)
{
    if (text.size() <= units) {
        return text;
    }
    qsizetype cut = units;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate()) {
        --cut;
    }
    return text.left(cut);
}

} // namespace ondrel::message_text
