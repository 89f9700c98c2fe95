#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace ondrel {

// The addresses the player builds from message data. Audio addresses come from the service's
// answers, other users' messages, translations and share links, so the service token goes only to
// the service's own origin.

// The address to play for `url`: with a token, a URL of the service's own origin (scheme, host and
// port of `serviceBase`) carries it as its one "hvtoken" query item (one already there replaced,
// the rest of the query kept); any other URL is left as it is.
QUrl buildAudioUri(const QString& url, const std::optional<QString>& token,
                   const QUrl& serviceBase);

// The live Opus variant of an HLS address: the same address with its last path segment
// "stream.m3u8" replaced by "stream.opus" (query kept); none for any other last segment.
std::optional<QUrl> opusUriFor(const QUrl& uri);

// The service's picture of a user: "/user/headshot/<creator id>" on the service's host, the id
// one encoded path segment; none for an id that cannot be one ("", ".", "..").
std::optional<QUrl> headshotUrl(const QUrl& serviceBase, const QString& creatorId);

// An address as log lines and analytics show it: its secrets (the token's value) masked.
QString maskedAddress(const QUrl& uri);

} // namespace ondrel
