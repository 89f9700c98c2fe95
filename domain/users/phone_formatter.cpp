#include "domain/users/phone_formatter.h"

namespace ondrel {

QString PhoneFormatter::format(const QString& text)
{
    // Length of the prefix kept in front of the area code; 10 has none.
    qsizetype prefix = 0;
    switch (text.size()) {
    case 10:
        return QLatin1Char('(') + text.mid(0, 3) + QLatin1String(") ") + text.mid(3, 3) +
               QLatin1Char('-') + text.mid(6, 4);
    case 12:
        prefix = 2;
        break;
    case 13:
        prefix = 3;
        break;
    default:
        return text;
    }
    return text.left(prefix) + QLatin1String(" (") + text.mid(prefix, 3) + QLatin1String(") ") +
           text.mid(prefix + 3, 3) + QLatin1Char('-') + text.mid(prefix + 6);
}

} // namespace ondrel
