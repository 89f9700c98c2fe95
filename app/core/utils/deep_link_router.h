#pragma once

#include <QString>

namespace ondrel {

// The link tests of the start-up link handling. A link is the product's when it uses the
// product's URL scheme, its host is one of the service's web hosts (the web and short-link
// domains and their "www", "dev", "stage" and "embed" hosts; compared whole, so a look-alike such
// as "<domain>.evil.net" is foreign), or it is the local development web server (LinkSettings).
class DeepLinkRouter
{
public:
    // False for a link that does not parse.
    static bool isOndrelDeepLink(const QString& link);
    // The last non-empty path segment ends in "." and 1 to 8 letters or digits (a file, not a
    // screen); false for a link that does not parse.
    static bool pointsToStaticWebFile(const QString& link);
    // A product link whose first path segment is "m", "s" or "c" (message, share link and
    // conversation previews).
    static bool isOndrelPreviewPermalink(const QString& link);
};

} // namespace ondrel
