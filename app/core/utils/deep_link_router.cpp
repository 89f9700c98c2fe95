#include "app/core/utils/deep_link_router.h"

#include "app/core/utils/link_settings.h"
#include "domain/attachments/attachment_view_type.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace ondrel {

namespace {

std::optional<QUrl> parsedLink(const QString& link)
{
    QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

bool usesAppScheme(const QUrl& url)
{
    return url.scheme().compare(LinkSettings::current()->appScheme, Qt::CaseInsensitive) == 0;
}

} // namespace

bool DeepLinkRouter::isOndrelDeepLink(const QString& link)
{
    const std::optional<QUrl> url = parsedLink(link);
    if (!url) {
        return false;
    }
    if (usesAppScheme(*url)) {
        return true;
    }
    const QString host = url->host().toLower();
    if (host.isEmpty()) {
        return false;
    }
    const auto settings = LinkSettings::current();
    if (host == settings->localDevelopmentHost && url->port() == settings->localDevelopmentPort) {
        return true;
    }
    return isOndrelAppHost(host);
}

bool DeepLinkRouter::pointsToStaticWebFile(const QString& link)
{
    static const QRegularExpression extension(QStringLiteral(R"re(\.[A-Za-z0-9]{1,8}$)re"));
    const std::optional<QUrl> url = parsedLink(link);
    if (!url) {
        return false;
    }
    const QStringList segments =
        url->path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !segments.isEmpty() && extension.match(segments.last()).hasMatch();
}

bool DeepLinkRouter::isOndrelPreviewPermalink(const QString& link)
{
    if (!isOndrelDeepLink(link)) {
        return false;
    }
    const QUrl url = *parsedLink(link);
    QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "<scheme>://m/<id>": the product's own scheme names the first segment as its host.
    if (usesAppScheme(url) && !url.host().isEmpty()) {
        segments.prepend(url.host());
    }
    if (segments.isEmpty()) {
        return false;
    }
    const QString first = segments.first();
    return first == QLatin1String("m") || first == QLatin1String("s") ||
           first == QLatin1String("c");
}

} // namespace ondrel
