#include "app/core/presentation/theme/ondrel_colors.h"
#include "app/core/utils/linkified_text.h"
#include "app/core/utils/supported_domains.h"
#include "app/core/utils/url_utils.h"
#include "domain/attachments/attachment_view_type.h"
#include "domain/core/string_extensions.h"
#include "platform/ui/testing/recording_ui_services_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

QString yes(bool value)
{
    return value ? "true" : "false";
}

QString orNone(const std::optional<QString>& value)
{
    return value.value_or("<none>");
}

QString uriOf(const QString& text)
{
    const std::optional<QUrl> uri = getUri(text);
    return uri ? uri->toString() : "<none>";
}

QString launched(const QString& address)
{
    ui::test::RecordingUrlLauncher launcher;
    const ui::LaunchResult result = launchURL(launcher, address);
    if (!result) {
        return result.error().message;
    }
    return "opened " + launcher.opened.at(0).toString();
}

struct Row
{
    const char* call;
    QString input;
    std::function<QString(const QString&)> run;
    QString expected;
};

TEST(UrlUtilsTest, LinkHelpersAsOneTable)
{
    const auto isUrlOf = [](const QString& s) { return yes(UrlUtils::isUrl(s)); };
    const auto likely = [](const QString& s) { return yes(isLikelyUrl(s)); };
    const auto otherService = [](const QString& s) { return yes(isOtherOndrelServiceLink(s)); };
    const auto mainDomain = [](const QString& s) {
        return orNone(SupportedDomains::extractMainDomain(s));
    };
    const auto asset = [](const QString& s) { return orNone(SupportedDomains::getAssetForUrl(s)); };
    const auto name = [](const QString& s) { return orNone(SupportedDomains::getNameForUrl(s)); };
    const auto messageLink = [](const QString& s) { return yes(isOndrelMessageLink(s)); };
    const auto urls = [](const QString& s) { return extractUrls(s).join(" | "); };

    const std::vector<Row> rows{
        {"isUrl", "example.com and more words", isUrlOf, "true"},
        {"isUrl", "ping it at 10.0.0.1", isUrlOf, "true"},
        {"isUrl", "nodot", isUrlOf, "false"},
        {"fixURL", "  www.example.com  ", fixURL, "https://www.example.com"},
        {"fixURL", "word", fixURL, "http://word"},
        {"fixURL", " HTTPS://Example.com/x ", fixURL, "HTTPS://Example.com/x"},
        {"isLikelyUrl", "hello.cool", likely, "true"},
        {"isLikelyUrl", "sub-domain.co.uk/path", likely, "true"},
        {"isLikelyUrl", "WWW.x", likely, "true"},
        {"isLikelyUrl", "hello", likely, "false"},
        {"isOtherOndrelServiceLink", "https://help.ondrel.com/x", otherService, "true"},
        {"isOtherOndrelServiceLink", "http://api.ondrel.link", otherService, "true"},
        {"isOtherOndrelServiceLink", "https://ondrel.com/a", otherService, "false"},
        {"isOtherOndrelServiceLink", "https://www.ondrel.com", otherService, "false"},
        {"isOtherOndrelServiceLink", "https://dev.ondrel.com", otherService, "false"},
        {"isOtherOndrelServiceLink", "https://stage.ondrel.link", otherService, "false"},
        {"isOtherOndrelServiceLink", "https://embed.ondrel.com", otherService, "false"},
        {"isOtherOndrelServiceLink", "ftp://help.ondrel.com", otherService, "false"},
        {"isOtherOndrelServiceLink", "https://ondrel.com.evil.net", otherService, "false"},
        {"isOtherOndrelServiceLink", "https://evilondrel.com", otherService, "false"},
        {"extractMainDomain", "https://docs.google.com/document/d/1", mainDomain,
         "google.com/document"},
        {"extractMainDomain", "https://docs.google.com/spreadsheets/d/1", mainDomain,
         "google.com/spreadsheets"},
        {"extractMainDomain", "https://mail.google.com/", mainDomain, "google.com"},
        {"extractMainDomain", "https://example.org/x", mainDomain, "example.org"},
        {"extractMainDomain", "http://[::1", mainDomain, "<none>"},
        {"getNameForUrl", "https://docs.google.com/document/d/1", name, "Google Docs"},
        {"getNameForUrl", "https://team.slack.com/archives", name, "Slack"},
        {"getNameForUrl", "https://ondrel.com/a/home", name, "Ondrel"},
        {"getNameForUrl", "https://example.org/x", name, "<none>"},
        {"getAssetForUrl", "https://meet.google.com/abc", asset,
         "assets/icons/google_meet_icon.svg"},
        {"getAssetForUrl", "https://example.org/x", asset, "<none>"},
        {"isOndrelMessageLink", "https://ondrel.com/m/abc", messageLink, "true"},
        {"isOndrelMessageLink", "HTTPS://Ondrel.com/m/abc", messageLink, "true"},
        {"isOndrelMessageLink", "https://ondrel.com/m/abc and more", messageLink, "false"},
        {"isOndrelMessageLink", "https://ondrel.com.evil.net/m/abc", messageLink, "false"},
        {"toFormatHttpIfLink", "Https://x.com", toFormatHttpIfLink, "https://x.com"},
        {"toFormatHttpIfLink", "HTTP://x.com", toFormatHttpIfLink, "HTTP://x.com"},
        {"toFormatHttpIfLink", "http://x.com", toFormatHttpIfLink, "http://x.com"},
        {"getUri", "5551234567", uriOf, "tel:5551234567"},
        {"getUri", "someone@example.com", uriOf, "mailto:someone@example.com"},
        {"getUri", "www.example.com", uriOf, "https://www.example.com"},
        {"getUri", "http://[::1", uriOf, "<none>"},
        {"extractUrls", "see https://a.com/x, and http://www.b.org now", urls,
         "https://a.com/x | http://www.b.org"},
        {"launchURL", "https://example.com/x", launched, "opened https://example.com/x"},
        {"launchURL", "mailto:someone@example.com", launched, "opened mailto:someone@example.com"},
        {"launchURL", "file:///etc/passwd", launched, "Could not launch file:///etc/passwd"},
        {"launchURL", "javascript:alert(1)", launched, "Could not launch javascript:alert(1)"},
        {"launchURL", "ondrel://a/home", launched, "Could not launch ondrel://a/home"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((QString(row.call) + "(" + row.input + ")").toStdString());
        EXPECT_EQ(row.run(row.input), row.expected);
    }
    EXPECT_FALSE(UrlUtils::isUrl(std::nullopt));
}

QStringList textsOf(const std::vector<LinkifiedSpan>& spans)
{
    QStringList texts;
    for (const LinkifiedSpan& span : spans) {
        texts << span.text;
    }
    return texts;
}

TEST(UrlUtilsTest, LinkifiedText)
{
    const OndrelColors palette = OndrelColors::light();
    const ui::TextStyle base{.size = 14};
    QStringList tapped;
    const auto onTap = [&](const QString& link) { tapped << link; };

    EXPECT_EQ(textsOf(getLinkifiedText("same line\nsame line", base, palette, onTap, false)),
              QStringList({"same ", "line ", "\n", "same ", "line "}));
    EXPECT_EQ(textsOf(getLinkifiedText("see x.com\n", base, palette, onTap, false)),
              QStringList({"see ", "x.com ", "\n", " "}))
        << "the empty last line is one space";
    EXPECT_EQ(textsOf(getLinkifiedText("a  b", base, palette, onTap, false)),
              QStringList({"a ", " ", "b "}))
        << "two spaces give an empty word";

    const std::vector<LinkifiedSpan> spans =
        getLinkifiedText("visit https://ondrel.com/m/1, now", base, palette, onTap, false);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_FALSE(spans[0].clickable);
    EXPECT_EQ(spans[0].style, base);
    const LinkifiedSpan& link = spans[1];
    EXPECT_EQ(link.text, "https://ondrel.com/m/1, ");
    EXPECT_TRUE(link.underline);
    EXPECT_TRUE(link.clickable);
    EXPECT_EQ(link.style.color, palette.info);
    link.onTap();
    EXPECT_EQ(tapped, QStringList({"https://ondrel.com/m/1,"})) << "the comma goes along";

    const std::vector<LinkifiedSpan> accented =
        getLinkifiedText("www.example.com!", base, palette, onTap, true);
    EXPECT_EQ(accented.at(0).style.color, palette.primaryText);
}

TEST(UrlUtilsTest, AHundredThousandCharactersReturn)
{
    const QString letters(100000, 'a');
    const QString longDomain = QString(99996, 'a') + ".com";
    EXPECT_FALSE(isLikelyUrl(letters));
    EXPECT_TRUE(isLikelyUrl(longDomain));
    EXPECT_FALSE(UrlUtils::isUrl(letters));
    EXPECT_TRUE(extractUrls("http://" + letters).isEmpty());
    const std::vector<LinkifiedSpan> spans = getLinkifiedText(
        letters + " " + longDomain, ui::TextStyle{}, OndrelColors::light(), {}, false);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_FALSE(spans[0].clickable);
    EXPECT_TRUE(spans[1].clickable);
}

} // namespace
} // namespace ondrel
