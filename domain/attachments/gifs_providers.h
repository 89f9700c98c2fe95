#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// The GIF services whose links show as GIFs; their domains are settings.
enum class GifsProviders { giphy, tenor };

QString gifProviderDomain(GifsProviders provider);

// A URL on a provider's domain (or a subdomain of it), or whose path ends with ".gif" in any case.
bool isGifLink(const QString& link);
// A URL whose host is exactly a provider's domain.
bool isGifProvider(const QString& url);
// Those of `urls` that pass `isGifProvider`, in order (text typed or pasted into the composer).
QStringList getGifProviders(const QStringList& urls);
// The host, lower-cased, is the Giphy domain or a subdomain of it.
bool isGiphyLink(const QString& link);
// The link itself when its path ends with ".gif"; else the image on Giphy's media host for a
// Giphy page with a GIF id; else none.
std::optional<QString> directGifUrl(const QString& link);

} // namespace ondrel
