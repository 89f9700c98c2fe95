#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// One row of the dial-code list.
struct Country
{
    // The English name.
    QString name;
    // "+" and the calling code; North American members other than Canada and the United States
    // carry "+1" and their area code.
    QString dialCode;
    // ISO 3166-1 alpha-2.
    QString code;

    bool operator==(const Country&) const = default;
};

// A phone number cut into its dial code and its national digits.
struct DialCodeSplit
{
    QString dialCode;
    QString nationalNumber;

    bool operator==(const DialCodeSplit&) const = default;
};

class Countries
{
public:
    // The 242 countries and territories, alphabetical by English name but for two pairs. The
    // order decides between rows whose dial codes are equal or contain each other.
    static const QList<Country>& allCountries();

    // The last row of the list whose dial code occurs anywhere in `phone` decides: the dial code
    // is that many first characters of the text and the national part the digits after them.
    // Without a match the dial code is `defaultDialCode` and the national part all the digits.
    static DialCodeSplit splitDialCode(const QString& phone, const QString& defaultDialCode = {});
};

} // namespace ondrel
