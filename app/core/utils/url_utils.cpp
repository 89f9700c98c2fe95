#include "app/core/utils/url_utils.h"

#include "domain/attachments/attachment_link_settings.h"
#include "domain/core/string_extensions.h"
#include "domain/messages/message_text.h"

#include <QRegularExpression>

namespace ondrel {

QStringList extractUrls(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(
            R"re(https?:\/\/(?:www\.)?[a-zA-Z0-9@:%._\+~#=]{1,256}\.[a-zA-Z0-9()]{1,6}\b(?:[-a-zA-Z0-9@:%_\+.~#?&//=']*[-a-zA-Z0-9@:%_\+.~#?&//=])?)re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        found << it.next().captured(0);
    }
    return found;
}

bool isLikelyUrl(const QString& text)
{
    // The label is "[a-zA-Z0-9][a-zA-Z0-9-]*[a-zA-Z0-9]*" as first written: the last run adds
    // nothing the middle one does not match, and taking it apart (possessively) keeps a long
    // run of letters without a dot linear instead of quadratic.
    static const QRegularExpression domain(
        QStringLiteral(
            R"re(^[a-zA-Z0-9][a-zA-Z0-9-]*+\.([a-zA-Z]{2,}|[a-zA-Z]{2}\.[a-zA-Z]{2})(/.*)?$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QString lower = text.toLower();
    if (lower.startsWith(QLatin1String("www."))) {
        return true;
    }
    if (domain.match(text).hasMatch()) {
        return true;
    }
    for (const char* ending :
         {".com", ".org", ".net", ".edu", ".gov", ".io", ".co", ".app", ".dev"}) {
        if (lower.contains(QLatin1String(ending))) {
            return true;
        }
    }
    return false;
}

QString fixURL(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString lower = trimmed.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"))) {
        return trimmed;
    }
    return (isLikelyUrl(trimmed) ? QStringLiteral("https://") : QStringLiteral("http://")) +
           trimmed;
}

std::optional<QUrl> getUri(const QString& text)
{
    QString address;
    if (isValidPhoneFormat(text)) {
        address = QStringLiteral("tel:") + text;
    } else if (isEmail(text)) {
        address = QStringLiteral("mailto:") + text;
    } else {
        address = fixURL(text);
    }
    QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

ui::LaunchResult launchURL(ui::UrlLauncher& launcher, const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::unexpected(ui::LaunchFailure{QStringLiteral("Could not launch ") + address});
    }
    return launcher.launch(url);
}

bool isOndrelMessageLink(const QString& text)
{
    if (text.contains(QLatin1Char(' '))) {
        return false;
    }
    const QString prefix = QStringLiteral("https://") +
                           AttachmentLinkSettings::current()->webDomain + QStringLiteral("/m/");
    return text.toLower().startsWith(prefix);
}

QString toFormatHttpIfLink(const QString& text)
{
    return message_text::toFormatHttpIfLink(text);
}

} // namespace ondrel
