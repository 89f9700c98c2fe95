#include "domain/core/string_extensions.h"
#include "domain/core/translation_provider.h"
#include "platform/testkit/qt_printing_fixture.h"

#include <QHash>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(StringExtensionsTest, CaseAndLines)
{
    EXPECT_EQ(capitalizeFirst(QString()), "");
    EXPECT_EQ(capitalizeFirst(QStringLiteral("hELLO")), "Hello");
    EXPECT_EQ(capitalize(QStringLiteral("hello  wORLD")), "Hello  World");
    EXPECT_EQ(capitalize(QStringLiteral("émile zola")), "Émile Zola");
    EXPECT_EQ(removeNewLines(QStringLiteral("a\nb\n")), "a b ");
    EXPECT_EQ(compareIgnoreCase(QStringLiteral("ABC"), QStringLiteral("abc")), 0);
    EXPECT_LT(compareIgnoreCase(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
}

TEST(StringExtensionsTest, Patterns)
{
    struct Row
    {
        const char* text;
        bool email, emailAddress, validPhone, phoneNumber, url;
    };
    const Row rows[] = {
        {"ann@example.com", true, true, false, false, false},
        {"ann@localhost", false, false, false, false, false},
        {"\"a b\"@example.org", true, false, false, false, false},
        {"+1 (555) 123-4567", false, false, true, false, false}, // 17 characters
        {"+1 555 123-4567", false, false, true, true, false},
        {"12345678", false, false, true, false, false},           // 8 characters
        {"123456789", false, false, true, true, false},           // 9
        {"1234567890123456", false, false, true, true, false},    // 16
        {"12345678901234567", false, false, false, false, false}, // 17
        {"example.com", false, false, false, false, true},
        {"https://www.example.com/path?q=1", false, false, false, false, true},
        {"not a url", false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(isEmail(text), row.email);
        EXPECT_EQ(isEmailAddress(text), row.emailAddress);
        EXPECT_EQ(isValidPhoneFormat(text), row.validPhone);
        EXPECT_EQ(isPhoneNumber(text), row.phoneNumber);
        EXPECT_EQ(isUrl(text), row.url);
    }
    EXPECT_EQ(emailDomain(QStringLiteral("ann@example.com")), QStringLiteral("example.com"));
    EXPECT_FALSE(emailDomain(QStringLiteral("a@b@example.com")).has_value());
    EXPECT_FALSE(emailDomain(QStringLiteral("nobody")).has_value());
}

TEST(StringExtensionsTest, ToUri)
{
    EXPECT_EQ(toUri(QStringLiteral("example.com")).toString(), "http://example.com");
    EXPECT_EQ(toUri(QStringLiteral("+12345678901")).toString(), "tel:+12345678901");
    EXPECT_EQ(toUri(QStringLiteral("ann@example.com")).toString(), "mailto:ann@example.com");
    EXPECT_EQ(toUri(QStringLiteral("https://x.org/a")).toString(), "https://x.org/a");
}

TEST(StringExtensionsTest, SingleEmoji)
{
    const std::pair<QString, bool> rows[] = {
        {QString(), false},
        {QStringLiteral("👍"), true},
        {QStringLiteral("👍🏽"), true},
        {QStringLiteral("👍👍"), false},
        {QStringLiteral("🇫🇷"), true},
        {QStringLiteral("🏴󠁧󠁢󠁳󠁣󠁴󠁿"), true},
        {QStringLiteral("1️⃣"), true},
        {QStringLiteral("👩‍👩‍👧‍👦"), true},
        {QStringLiteral("a"), false},
        {QStringLiteral("👍 "), false},
        {QStringLiteral("👨") + QString(QStringLiteral("\u200D👨")).repeated(10), true},  // 32 units
        {QStringLiteral("👨") + QString(QStringLiteral("\u200D👨")).repeated(11), false}, // 35 units
    };
    for (const auto& [text, single] : rows) {
        EXPECT_EQ(isSingleEmoji(text), single) << text.toStdString();
    }
    EXPECT_EQ(QString(QStringLiteral("👨") + QString(QStringLiteral("\u200D👨")).repeated(10)).size(),
              32);
}

TEST(StringExtensionsTest, TranslationsAndMatches)
{
    EXPECT_EQ(tr(QStringLiteral("user_not_found")), "user_not_found");

    class Table final : public TranslationProvider
    {
    public:
        std::optional<QString> translate(const QString& key) const override
        {
            if (key == QLatin1String("greeting")) {
                return QStringLiteral("Hello @name, you have @count @name-mails");
            }
            return std::nullopt;
        }
    };
    TranslationProvider::install(std::make_shared<Table>());
    EXPECT_EQ(
        trParams(QStringLiteral("greeting"), {{QStringLiteral("name"), QStringLiteral("Ann")},
                                              {QStringLiteral("count"), QStringLiteral("2")}}),
        "Hello Ann, you have 2 Ann-mails");
    EXPECT_EQ(tr(QStringLiteral("missing_key")), "missing_key");
    TranslationProvider::install(nullptr);

    EXPECT_EQ(findAllMatchesForRegex(QStringLiteral("call 555-1234 or 555-9876"),
                                     QStringLiteral("\\d{3}-\\d{4}")),
              (QStringList{QStringLiteral("555-1234"), QStringLiteral("555-9876")}));
    EXPECT_EQ(findAllMatchesForRegex(QStringLiteral("mail ann@example.com now"), kEmailRegex),
              QStringList{QStringLiteral("ann@example.com ")});
}

TEST(StringExtensionsTest, UrlUtilsIsUrl)
{
    EXPECT_FALSE(UrlUtils::isUrl(std::nullopt));
    EXPECT_TRUE(UrlUtils::isUrl(QStringLiteral("HTTPS://Example.COM/a-b?x=1#top")));
    EXPECT_TRUE(UrlUtils::isUrl(QStringLiteral("192.168.0.1:8080/x")));
    EXPECT_FALSE(UrlUtils::isUrl(QStringLiteral("nodot")));
    EXPECT_FALSE(UrlUtils::isUrl(QStringLiteral("-bad.com")));
    // A long run without a dot is refused at once rather than after exponential backtracking.
    EXPECT_FALSE(UrlUtils::isUrl(QString(5000, QLatin1Char('a')) + QLatin1Char('!')));
}

} // namespace
} // namespace ondrel
