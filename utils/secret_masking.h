#pragma once

#include <QString>
#include <QStringView>
#include <nlohmann/json_fwd.hpp>

// Secrets never reach a log line, a crash report or an analytics event. Every text bound for one
// passes through here: the logger and the analytics facade mask what they are handed, and the
// HTTP layer masks headers, bodies and URLs before it logs them.
namespace ondrel {

// What a masked value becomes.
inline constexpr QStringView kMaskedSecret = u"***";

// Headers that carry a credential: Authorization, Proxy-Authorization, hvtoken, X-Stream-Key,
// Cookie, Set-Cookie, X-Api-Key (any case).
bool isSensitiveHeader(QStringView name);
// JSON, query and context keys whose values are credentials: tokens of every kind (access,
// refresh, id, hvtoken, stream key, personal access token "pat"), magic keys and codes, one-time
// codes, passwords, client secrets, API keys and URL signatures. Case, "_" and "-" are ignored.
bool isSensitiveKey(QStringView key);

// The value of header `name` as it may be logged.
QString maskHeaderValue(QStringView name, const QString& value);

// A URL as it may be logged: a signed URL (its query carries a signature or credential) keeps
// only its scheme, host and path; otherwise the values of sensitive query and fragment parameters
// are masked, and the token of a magic-link path.
QString maskUrl(const QString& url);

// Free text as it may be logged: every URL through `maskUrl`; "Bearer"/"Basic" credentials;
// header lines of sensitive headers; `key=value`, `"key": "value"` and `key: value` pairs whose key
// is sensitive; and JSON web tokens wherever they stand.
QString maskSecrets(const QString& text);

// Masks, in place, the string values under sensitive keys at any depth and every string that
// `maskSecrets` would change.
void maskJsonSecrets(nlohmann::ordered_json& value);

} // namespace ondrel
