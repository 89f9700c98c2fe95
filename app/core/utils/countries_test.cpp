#include "app/core/utils/countries.h"

#include <QSet>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(CountriesTest, TheListHoldsItsRowsInOrder)
{
    const QList<Country>& rows = Countries::allCountries();
    ASSERT_EQ(rows.size(), 242);
    EXPECT_EQ(rows.first(), (Country{QStringLiteral("Afghanistan"), QStringLiteral("+93"),
                                     QStringLiteral("AF")}));
    EXPECT_EQ(rows.last().code, QStringLiteral("ZW"));
    QSet<QString> codes;
    qsizetype us = -1, vg = -1, ag = -1, rw = -1, re = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Country& row = rows.at(i);
        EXPECT_TRUE(row.dialCode.startsWith(u'+')) << row.code.toStdString();
        codes.insert(row.code);
        if (row.code == QLatin1String("US"))
            us = i;
        if (row.code == QLatin1String("VG"))
            vg = i;
        if (row.code == QLatin1String("AG"))
            ag = i;
        if (row.code == QLatin1String("RW"))
            rw = i;
        if (row.code == QLatin1String("RE"))
            re = i;
        if (row.code == QLatin1String("AS")) {
            EXPECT_EQ(row.name, QStringLiteral("AmericanSamoa"));
        }
        if (row.code == QLatin1String("CV")) {
            EXPECT_EQ(row.name, QStringLiteral("Cape Verde"));
        }
    }
    EXPECT_EQ(codes.size(), 242);
    EXPECT_LT(ag, us);
    EXPECT_LT(us, vg);
    EXPECT_LT(rw, re); // Rwanda stands before Reunion
}

TEST(CountriesTest, TheLastMatchingRowSplitsTheNumber)
{
    struct Row
    {
        const char* phone;
        const char* dialCode;
        const char* national;
    };
    const Row rows[] = {
        {"+12685551234", "+1", "2685551234"},   // US comes after Antigua and Barbuda
        {"+12845551234", "+1284", "5551234"},   // the British Virgin Islands come after US
        {"+447700900123", "+44", "7700900123"}, // United Kingdom, the last +44
        {"+77012345678", "+7", "7012345678"},   // Russia comes after Kazakhstan
        {"+592 222-1234", "+592", "2221234"},   {"+49 (30) 1234", "+49", "301234"},
        {"030 1234", "+33", "0301234"}, // no "+": the caller's default and all digits
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phone);
        EXPECT_EQ(
            Countries::splitDialCode(QString::fromUtf8(row.phone), QStringLiteral("+33")),
            (DialCodeSplit{QString::fromUtf8(row.dialCode), QString::fromUtf8(row.national)}));
    }
    EXPECT_EQ(Countries::splitDialCode(QStringLiteral("5551234")),
              (DialCodeSplit{QString(), QStringLiteral("5551234")}));
}

} // namespace
} // namespace ondrel
