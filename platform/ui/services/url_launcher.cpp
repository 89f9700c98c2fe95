#include "platform/ui/services/url_launcher.h"

#include <QDesktopServices>

namespace ondrel::ui {

bool UrlLauncher::isAllowedScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    for (const char* allowed : {"http", "https", "mailto", "tel", "sms"}) {
        if (scheme == QLatin1String(allowed)) {
            return true;
        }
    }
    return false;
}

LaunchResult UrlLauncher::launch(const QUrl& url)
{
    const bool web = url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
                     url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (!url.isValid() || !isAllowedScheme(url) || (web && url.host().isEmpty()) || !open(url)) {
        return std::unexpected(LaunchFailure{QStringLiteral("Could not launch ") + url.toString()});
    }
    return {};
}

bool QtUrlLauncher::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace ondrel::ui
