#include "app/core/utils/supported_domains.h"

#include "app/core/utils/link_settings.h"
#include "domain/attachments/attachment_link_settings.h"

#include <QUrl>
#include <vector>

namespace ondrel {

namespace {

struct KnownWebApp
{
    QString key;
    bool wholeAddress = false; // else the host is tested
    QString asset;
    QString name;
};

std::vector<KnownWebApp> knownWebApps()
{
    const auto links = LinkSettings::current();
    const auto service = AttachmentLinkSettings::current();
    const QString google = links->googleDomain;
    return {
        {links->slackDomain, false, QStringLiteral("assets/icons/slack_icon.svg"),
         QStringLiteral("Slack")},
        {google + QStringLiteral("/spreadsheets"), true,
         QStringLiteral("assets/icons/google_sheets_icon.svg"), QStringLiteral("Google Sheets")},
        {google + QStringLiteral("/document"), true,
         QStringLiteral("assets/icons/google_docs_icon.svg"), QStringLiteral("Google Docs")},
        {google + QStringLiteral("/presentation"), true,
         QStringLiteral("assets/icons/google_slides_icon.svg"), QStringLiteral("Google Slides")},
        {links->googleMeetHost, true, QStringLiteral("assets/icons/google_meet_icon.svg"),
         QStringLiteral("Google Meet")},
        {google, false, QStringLiteral("assets/icons/brand_gmail.svg"), QStringLiteral("Google")},
        {links->zoomDomain, false, QStringLiteral("assets/icons/zoom_icon.svg"),
         QStringLiteral("Zoom")},
        {links->atlassianDomain, false, QStringLiteral("assets/icons/atlassian_icon.svg"),
         QStringLiteral("Atlassian")},
        {links->notionDomain, false, QStringLiteral("assets/icons/notion_icon.svg"),
         QStringLiteral("Notion")},
        {links->quipDomain, false, QStringLiteral("assets/icons/quip_icon.svg"),
         QStringLiteral("Quip")},
        {service->webDomain + QStringLiteral("/a/"), true,
         QStringLiteral("assets/images/notification_icon.svg"), QStringLiteral("Ondrel")},
    };
}

std::optional<QUrl> parsed(const QString& address)
{
    QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

const KnownWebApp* rowOf(const std::vector<KnownWebApp>& rows, const QString& mainDomain)
{
    for (const KnownWebApp& row : rows) {
        if (row.key == mainDomain) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

std::optional<QString> SupportedDomains::extractMainDomain(const QString& address)
{
    const std::optional<QUrl> url = parsed(address);
    if (!url) {
        return std::nullopt;
    }
    const QString host = url->host();
    for (const KnownWebApp& row : knownWebApps()) {
        if ((row.wholeAddress ? address : host).contains(row.key)) {
            return row.key;
        }
    }
    return host;
}

std::optional<QString> SupportedDomains::getAssetForUrl(const QString& address)
{
    const std::optional<QString> main = extractMainDomain(address);
    const std::vector<KnownWebApp> rows = knownWebApps();
    const KnownWebApp* row = main ? rowOf(rows, *main) : nullptr;
    return row ? std::optional<QString>(row->asset) : std::nullopt;
}

std::optional<QString> SupportedDomains::getNameForUrl(const QString& address)
{
    const std::optional<QString> main = extractMainDomain(address);
    const std::vector<KnownWebApp> rows = knownWebApps();
    const KnownWebApp* row = main ? rowOf(rows, *main) : nullptr;
    return row ? std::optional<QString>(row->name) : std::nullopt;
}

std::optional<QString> SupportedDomains::extractPath(const QString& address)
{
    const std::optional<QUrl> url = parsed(address);
    if (!url) {
        return std::nullopt;
    }
    return url->path();
}

} // namespace ondrel
