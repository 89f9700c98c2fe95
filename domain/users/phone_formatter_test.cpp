#include "domain/users/phone_formatter.h"
#include "domain/users/phone_input_formatter.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(PhoneFormatterTest, GroupsByLength)
{
    const std::pair<const char*, const char*> rows[] = {
        {"5551234567", "(555) 123-4567"},
        {"+15551234567", "+1 (555) 123-4567"},
        {"+44201234567", "+4 (420) 123-4567"}, // 12 characters: always a 2-character prefix
        {"+442012345678", "+44 (201) 234-5678"},
        {"55512345678", "55512345678"}, // 11: unchanged
        {"555-1234", "555-1234"},
        {"", ""},
    };
    for (const auto& [input, expected] : rows) {
        EXPECT_EQ(PhoneFormatter::format(QString::fromUtf8(input)), QString::fromUtf8(expected))
            << input;
    }
}

TEST(PhoneInputFormatterTest, RegroupsWhileTypingAndKeepsTheCursorAfterTheSameDigit)
{
    struct Row
    {
        const char* typed;
        qsizetype cursor;
        const char* shown;
        qsizetype shownCursor;
    };
    const Row rows[] = {
        // Not international: left exactly as typed, cursor included.
        {"5551234", 3, "5551234", 3},
        {"(555) 12", 8, "(555) 12", 8},
        // "+1": two-character prefix while typing.
        {"+1", 2, "+1", 2},
        {"+155", 4, "+1 (55", 6},
        {"+1555", 5, "+1 (555", 7},
        {"+15551", 6, "+1 (555) 1", 10},
        // Any other country code: three characters.
        {"+44207", 6, "+44 (207", 8},
        {"+442071", 7, "+44 (207) 1", 11},
        // 12 and 13 characters take the full grouping, whatever the country code.
        {"+15551234567", 12, "+1 (555) 123-4567", 17},
        {"+44201234567", 12, "+4 (420) 123-4567", 17},
        {"+442012345678", 13, "+44 (201) 234-5678", 18},
        // Editing inside an already formatted text: punctuation is dropped and rebuilt.
        {"+1 (555) 12", 11, "+1 (555) 12", 11},
        // A paste with the cursor after its fourth digit keeps it right after that digit.
        {"+15551234567", 5, "+1 (555) 123-4567", 7},
        // A cursor at the very start jumps to the end.
        {"+15551234567", 0, "+1 (555) 123-4567", 17},
    };
    const PhoneInputFormatter formatter;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const TextEditingValue typed{.text = QString::fromUtf8(row.typed), .cursor = row.cursor};
        const TextEditingValue shown = formatter.formatEditUpdate({}, typed);
        EXPECT_EQ(shown.text, QString::fromUtf8(row.shown));
        EXPECT_EQ(shown.cursor, row.shownCursor);
    }
}

} // namespace
} // namespace ondrel
