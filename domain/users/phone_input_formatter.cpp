#include "domain/users/phone_input_formatter.h"

namespace ondrel {

namespace {

bool isKept(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+');
}

QString grouped(const QString& s)
{
    const qsizetype n = s.size();
    if (n == 12 || n == 13) {
        const qsizetype p = n == 12 ? 2 : 3;
        return s.left(p) + QLatin1String(" (") + s.mid(p, 3) + QLatin1String(") ") +
               s.mid(p + 3, 3) + QLatin1Char('-') + s.mid(p + 6);
    }
    if (n < 3) {
        return s;
    }
    const qsizetype p = s.startsWith(QLatin1String("+1")) ? 2 : 3;
    if (n > p + 3) {
        return s.left(p) + QLatin1String(" (") + s.mid(p, 3) + QLatin1String(") ") + s.mid(p + 3);
    }
    if (n > p) {
        return s.left(p) + QLatin1String(" (") + s.mid(p);
    }
    return s;
}

} // namespace

TextEditingValue PhoneInputFormatter::formatEditUpdate(const TextEditingValue& /*oldValue*/,
                                                       const TextEditingValue& newValue) const
{
    if (!newValue.text.startsWith(QLatin1Char('+'))) {
        return newValue;
    }
    QString kept;
    qsizetype keptBeforeCursor = 0;
    for (qsizetype i = 0; i < newValue.text.size(); ++i) {
        const QChar c = newValue.text.at(i);
        if (isKept(c)) {
            kept.append(c);
            if (i < newValue.cursor) {
                ++keptBeforeCursor;
            }
        }
    }
    const QString text = grouped(kept);

    qsizetype cursor = text.size();
    if (keptBeforeCursor > 0) {
        qsizetype seen = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (isKept(text.at(i)) && ++seen == keptBeforeCursor) {
                cursor = i + 1;
                break;
            }
        }
    }
    return TextEditingValue{.text = text, .cursor = cursor};
}

} // namespace ondrel
