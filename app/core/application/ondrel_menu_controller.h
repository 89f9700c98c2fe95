#pragma once

#include "domain/users/my_profile.h"
#include "platform/async/stream.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class LocalRepository;
class OndrelLogger;

// The application's version and build number as the platform's package information gives them.
struct PackageInfo
{
    QString version = {};
    QString buildNumber = {};

    bool operator==(const PackageInfo&) const = default;
};

// The user menu's controller: caches the signed-in user's profile and prepares the version
// texts the menu shows.
class OndrelMenuController
{
public:
    OndrelMenuController(std::shared_ptr<LocalRepository> localRepository,
                         std::function<QCoro::Task<PackageInfo>()> packageInfo,
                         std::shared_ptr<OndrelLogger> logger = nullptr);

    // Reads the profile into the cache and starts filling the version texts.
    void onInit();
    QCoro::Task<void> loadAppVersion();
    // The cached profile; read once on first need, even when it was none.
    std::optional<MyProfile> getUserProfile();

    // Empty until the platform answered: "<version_build>", "Version <v>", "Build <b>".
    BehaviorSubject<QString>& versionBuildText() { return m_versionBuild; }
    BehaviorSubject<QString>& versionText() { return m_version; }
    BehaviorSubject<QString>& buildText() { return m_build; }

private:
    std::shared_ptr<LocalRepository> m_local;
    std::function<QCoro::Task<PackageInfo>()> m_packageInfo;
    std::shared_ptr<OndrelLogger> m_log;
    std::optional<MyProfile> m_profile;
    bool m_profileRead = false;
    BehaviorSubject<QString> m_versionBuild{QString()};
    BehaviorSubject<QString> m_version{QString()};
    BehaviorSubject<QString> m_build{QString()};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
    ~OndrelMenuController() { *m_alive = false; }
};

} // namespace ondrel
