#include "app/core/utils/text_extensions.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(TextExtensionsTest, ToKFormat)
{
    const std::pair<std::optional<qint64>, const char*> rows[] = {
        {std::nullopt, ""}, {0, "0"},       {-5000, "-5000"},   {999, "999"},    {1000, "1.0K"},
        {1234, "1.2K"},     {1250, "1.3K"}, {1150, "1.1K"},     {9999, "10.0K"}, {10000, "10K"},
        {10499, "10K"},     {10500, "11K"}, {1000000, "1000K"},
    };
    for (const auto& [value, expected] : rows) {
        SCOPED_TRACE(value.value_or(-1));
        EXPECT_EQ(IntExtensions::toKFormat(value), QString::fromUtf8(expected));
    }
}

TEST(TextExtensionsTest, LowercaseNoSpaceFormatterClampsTheCursor)
{
    const LowercaseNoSpaceInputFormatter formatter;
    EXPECT_EQ(formatter.formatEditUpdate({}, {.text = QStringLiteral("AB c"), .cursor = 4}),
              (TextEditingValue{.text = QStringLiteral("abc"), .cursor = 3}));
    EXPECT_EQ(formatter.formatEditUpdate({}, {.text = QStringLiteral("Ann B"), .cursor = 2}),
              (TextEditingValue{.text = QStringLiteral("annb"), .cursor = 2}));
    const TextSelection clamped = LowercaseNoSpaceInputFormatter::updateCursorPosition(
        QStringLiteral("abc"), TextSelection{.base = 7, .extent = -2});
    EXPECT_EQ(clamped, (TextSelection{.base = 3, .extent = 0}));
    EXPECT_EQ(clamped.start(), 0);
    EXPECT_EQ(clamped.end(), 3);
}

TEST(TextExtensionsTest, ValidatorsAndStringHelpers)
{
    const std::pair<std::optional<QString>, bool> ids[] = {
        {std::nullopt, false},
        {QString(), false},
        {QStringLiteral("507f1f77bcf86cd799439011"), true},
        {QStringLiteral("507F1F77BCF86CD799439011"), true},
        {QStringLiteral("507f1f77bcf86cd799439011 "), false},
        {QStringLiteral("507f1f77bcf86cd799439011\n"), false},
        {QStringLiteral("507f1f77bcf86cd79943901"), false},
        {QStringLiteral("507f1f77bcf86cd79943901g"), false},
    };
    for (const auto& [text, valid] : ids) {
        SCOPED_TRACE(text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(TamselValidators::isValidMongoObjectId(text), valid);
    }
    EXPECT_FALSE(TamselValidators::isEmpty(std::nullopt));
    EXPECT_FALSE(TamselValidators::isEmpty(QString()));
    EXPECT_TRUE(TamselValidators::isEmpty(QStringLiteral(" ")));

    EXPECT_EQ(StringExtension::capitalizeFirstLetter(QString()), QString());
    EXPECT_EQ(StringExtension::capitalizeFirstLetter(QStringLiteral("hello World")),
              QStringLiteral("Hello World"));
    // A letter outside the BMP is upper-cased whole, not left as a lone high surrogate.
    EXPECT_EQ(StringExtension::capitalizeFirstLetter(QStringLiteral("\U00010428x")),
              QStringLiteral("\U00010400x"));
    EXPECT_TRUE(StringExtension::isWord(QStringLiteral("12 a")));
    EXPECT_FALSE(StringExtension::isWord(QStringLiteral("12 é !")));
    EXPECT_EQ(StringExtension::useCorrectEllipsis(QStringLiteral("a b")),
              QStringLiteral("a\u200B b"));
}

TEST(TextExtensionsTest, IsSameDateReadsEachDateInItsOwnZone)
{
    const DateTime lateEvening = *DateTime::local(2024, 3, 5, 23, 59);
    const DateTime earlyMorning = *DateTime::local(2024, 3, 6, 0, 1);
    EXPECT_FALSE(DateOnlyCompare::isSameDate(lateEvening, earlyMorning));
    EXPECT_TRUE(DateOnlyCompare::isSameDate(lateEvening, *DateTime::local(2024, 3, 5, 0, 0)));
    // A UTC value keeps its own calendar day; it is not converted to local time first.
    const DateTime utcMorning = *DateTime::utc(2024, 3, 5, 0, 30);
    EXPECT_TRUE(DateOnlyCompare::isSameDate(utcMorning, *DateTime::local(2024, 3, 5, 12, 0)));
    EXPECT_FALSE(DateOnlyCompare::isSameDate(utcMorning, *DateTime::utc(2024, 4, 5, 0, 30)));
}

} // namespace
} // namespace ondrel
