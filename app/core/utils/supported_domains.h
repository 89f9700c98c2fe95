#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// The web apps a link card names with an icon: Slack, Google Sheets, Docs and Slides, Meet,
// Google, Zoom, Atlassian, Notion, Quip and the product itself, tried in that order. Their domains
// are settings (LinkSettings, AttachmentLinkSettings).
class SupportedDomains
{
public:
    // The key of the first row that matches, else the address's host; nothing when the address
    // does not parse.
    static std::optional<QString> extractMainDomain(const QString& address);
    // The row's icon asset and display name; nothing for a site without a row.
    static std::optional<QString> getAssetForUrl(const QString& address);
    static std::optional<QString> getNameForUrl(const QString& address);
    // The address's path; nothing when it does not parse.
    static std::optional<QString> extractPath(const QString& address);
};

} // namespace ondrel
