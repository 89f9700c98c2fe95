#pragma once

#include <QString>
#include <memory>

namespace ondrel {

// The link facts of the environment that the app's link helpers need beyond the service's own
// domains (AttachmentLinkSettings): the product's URL scheme, the local development web server,
// and the domains of the web apps a link card names. Start-up installs them once; until then the
// defaults hold. Domains are lower case without a scheme.
struct LinkSettings
{
    QString appScheme = QStringLiteral("ondrel");
    QString localDevelopmentHost = QStringLiteral("localhost");
    int localDevelopmentPort = 3000;

    QString slackDomain = QStringLiteral("slack.com");
    QString googleDomain = QStringLiteral("google.com");
    QString googleMeetHost = QStringLiteral("meet.google.com");
    QString zoomDomain = QStringLiteral("zoom.us");
    QString atlassianDomain = QStringLiteral("atlassian.net");
    QString notionDomain = QStringLiteral("notion.so");
    QString quipDomain = QStringLiteral("quip.com");

    static std::shared_ptr<const LinkSettings> current();
    static void install(LinkSettings settings);
};

} // namespace ondrel
