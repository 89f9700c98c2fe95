#pragma once

#include <QString>
#include <memory>

namespace ondrel {

// The hosts the attachment rules recognise, settings of the service's environment. Start-up
// installs them once before anything reads them; until then the defaults hold. Domains are
// written in lower case without a scheme.
struct AttachmentLinkSettings
{
    QString webDomain = QStringLiteral("ondrel.com");
    QString shortLinkDomain = QStringLiteral("ondrel.link");
    QString giphyDomain = QStringLiteral("giphy.com");
    QString tenorDomain = QStringLiteral("tenor.com");
    QString giphyMediaHost = QStringLiteral("media.giphy.com");

    static std::shared_ptr<const AttachmentLinkSettings> current();
    static void install(AttachmentLinkSettings settings);
};

} // namespace ondrel
