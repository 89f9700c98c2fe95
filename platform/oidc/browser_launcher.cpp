#include "platform/oidc/browser_launcher.h"

#include <QDesktopServices>

namespace ondrel::oidc {

bool SystemBrowserLauncher::open(const QUrl& url, std::function<void()> onWindowClosed)
{
    Q_UNUSED(onWindowClosed)
    return QDesktopServices::openUrl(url);
}

} // namespace ondrel::oidc
