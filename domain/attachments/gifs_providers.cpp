#include "domain/attachments/gifs_providers.h"

#include "domain/attachments/attachment_link_settings.h"
#include "domain/core/string_extensions.h"

#include <QUrl>

namespace ondrel {

namespace {

bool isOnDomain(const QString& host, const QString& domain)
{
    return host == domain || host.endsWith(QLatin1Char('.') + domain);
}

bool pathIsGif(const QUrl& url)
{
    return url.path().toLower().endsWith(QLatin1String(".gif"));
}

// The GIF id of a Giphy URL: the segment after "media", else the last segment after its last
// "-" ("funny-cat-abc123" -> "abc123").
std::optional<QString> giphyId(const QUrl& url)
{
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty()) {
        return std::nullopt;
    }
    QString id;
    const qsizetype media = segments.indexOf(QStringLiteral("media"));
    if (media >= 0 && media + 1 < segments.size()) {
        id = segments.at(media + 1);
    } else {
        id = segments.last();
        const qsizetype dash = id.lastIndexOf(QLatin1Char('-'));
        if (dash >= 0) {
            id = id.mid(dash + 1);
        }
    }
    if (id.isEmpty()) {
        return std::nullopt;
    }
    return id;
}

} // namespace

QString gifProviderDomain(GifsProviders provider)
{
    const auto settings = AttachmentLinkSettings::current();
    return provider == GifsProviders::giphy ? settings->giphyDomain : settings->tenorDomain;
}

bool isGifLink(const QString& link)
{
    if (!UrlUtils::isUrl(link)) {
        return false;
    }
    const QUrl url(link);
    const QString host = url.host().toLower();
    for (GifsProviders provider : {GifsProviders::giphy, GifsProviders::tenor}) {
        if (!host.isEmpty() && isOnDomain(host, gifProviderDomain(provider))) {
            return true;
        }
    }
    return pathIsGif(url);
}

bool isGifProvider(const QString& url)
{
    const QString host = QUrl(url).host();
    if (host.isEmpty() || !UrlUtils::isUrl(url)) {
        return false;
    }
    return host == gifProviderDomain(GifsProviders::giphy) ||
           host == gifProviderDomain(GifsProviders::tenor);
}

QStringList getGifProviders(const QStringList& urls)
{
    QStringList providers;
    for (const QString& url : urls) {
        if (isGifProvider(url)) {
            providers.append(url);
        }
    }
    return providers;
}

bool isGiphyLink(const QString& link)
{
    const QString host = QUrl(link).host().toLower();
    return !host.isEmpty() && isOnDomain(host, gifProviderDomain(GifsProviders::giphy));
}

std::optional<QString> directGifUrl(const QString& link)
{
    const QUrl url(link);
    if (pathIsGif(url)) {
        return link;
    }
    if (!isGiphyLink(link)) {
        return std::nullopt;
    }
    const std::optional<QString> id = giphyId(url);
    if (!id) {
        return std::nullopt;
    }
    QUrl media;
    media.setScheme(QStringLiteral("https"));
    media.setHost(AttachmentLinkSettings::current()->giphyMediaHost);
    media.setPath(QStringLiteral("/media/") + *id + QStringLiteral("/giphy.gif"));
    return media.toString();
}

} // namespace ondrel
