#pragma once

#include "platform/ui/services/url_launcher.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The app's link helpers. `UrlUtils::isUrl` (domain/core/string_extensions.h) and
// `isOtherOndrelServiceLink` / `isOndrelAppHost` (domain/attachments/attachment_view_type.h) are
// the shared ones beside them. Every pattern here is written so a long text cannot make it run
// away (QRegularExpression, never std::regex, which recurses per character).
namespace ondrel {

// Every web address in `text` ("http://" or "https://" and a dotted host), whole, in order.
QStringList extractUrls(const QString& text);
// "www." in front, a domain-like text ("name.tld", "name.co.uk", a path after it), or any of
// ".com", ".org", ".net", ".edu", ".gov", ".io", ".co", ".app", ".dev" anywhere in it.
bool isLikelyUrl(const QString& text);
// Trimmed; unchanged when it starts with "http://" or "https://" in any case; else "https://"
// in front of a likely address and "http://" in front of anything else.
QString fixURL(const QString& text);
// A phone number as "tel:", an e-mail address as "mailto:", else `fixURL` parsed strictly;
// nothing when that does not parse.
std::optional<QUrl> getUri(const QString& text);
// Opens `address` in another application through `launcher` (http, https, mailto, tel and sms
// only); an address that does not parse or is refused fails with "Could not launch <address>".
ui::LaunchResult launchURL(ui::UrlLauncher& launcher, const QString& address);

// A message link of the service's web domain ("https://<domain>/m/..."), without spaces.
bool isOndrelMessageLink(const QString& text);
// A text starting with "Http" gets that "Http" replaced by "http"; anything else stays. The
// message renditions' rule (message_text::toFormatHttpIfLink), so both read links alike.
QString toFormatHttpIfLink(const QString& text);

} // namespace ondrel
