#include "data/player/player_manager/audio_address.h"

#include "api/http/http_request_options.h"
#include "api_client/frame/path_encoding.h"
#include "utils/secret_masking.h"

#include <QUrlQuery>

namespace ondrel {

namespace {

const QString& tokenKey()
{
    static const QString key = QStringLiteral("hvtoken");
    return key;
}

} // namespace

QUrl buildAudioUri(const QString& url, const std::optional<QString>& token, const QUrl& serviceBase)
{
    QUrl uri(url);
    if (!token || token->isEmpty() || !uri.isValid() || uri.host().isEmpty() ||
        !isSameOrigin(uri, serviceBase)) {
        return uri;
    }
    QUrlQuery query(uri);
    query.removeAllQueryItems(tokenKey());
    // Encoded here so that "&", "=", "+" and "#" in a token stay inside the one value.
    query.addQueryItem(tokenKey(), QString::fromLatin1(QUrl::toPercentEncoding(*token)));
    uri.setQuery(query);
    return uri;
}

std::optional<QUrl> opusUriFor(const QUrl& uri)
{
    const QString path = uri.path(QUrl::FullyEncoded);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0 || path.mid(slash + 1) != QLatin1String("stream.m3u8")) {
        return std::nullopt;
    }
    QUrl opus = uri;
    opus.setPath(path.left(slash + 1) + QStringLiteral("stream.opus"), QUrl::TolerantMode);
    return opus;
}

std::optional<QUrl> headshotUrl(const QUrl& serviceBase, const QString& creatorId)
{
    const auto segment = api_client::encodePathSegment(creatorId);
    if (!segment || serviceBase.host().isEmpty()) {
        return std::nullopt;
    }
    QUrl url = serviceBase.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    url.setPath(QStringLiteral("/user/headshot/") + *segment, QUrl::StrictMode);
    return url;
}

QString maskedAddress(const QUrl& uri)
{
    return maskUrl(uri.toString(QUrl::FullyEncoded));
}

} // namespace ondrel
