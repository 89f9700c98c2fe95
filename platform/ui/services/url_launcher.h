#pragma once

#include <QString>
#include <QUrl>
#include <expected>

namespace ondrel::ui {

// The failure of a launch: "Could not launch <address>".
struct LaunchFailure
{
    QString message = {};
};
using LaunchResult = std::expected<void, LaunchFailure>;

// Opens an address in another application. Only http, https, mailto, tel and sms are handed on:
// links come from other people's messages and from server data, and on the desktop another scheme
// (file:, a UNC path, a custom protocol handler) can open or run local programs. The product's
// own links never come here; they go to the in-app router.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;

    static bool isAllowedScheme(const QUrl& url);

    // Refuses a scheme outside the list, or an address the system could not open.
    LaunchResult launch(const QUrl& url);

protected:
    // The system's opener, asked only for allowed addresses; false when it could not open it.
    virtual bool open(const QUrl& url) = 0;
};

// Over QDesktopServices::openUrl.
class QtUrlLauncher final : public UrlLauncher
{
protected:
    bool open(const QUrl& url) override;
};

} // namespace ondrel::ui
