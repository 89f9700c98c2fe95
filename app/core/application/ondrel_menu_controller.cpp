#include "app/core/application/ondrel_menu_controller.h"

#include "data/preferences/local_repository.h"
#include "domain/core/logger_factory.h"
#include "domain/core/string_extensions.h"
#include "platform/async/detached.h"

namespace ondrel {

OndrelMenuController::OndrelMenuController(std::shared_ptr<LocalRepository> localRepository,
                                           std::function<QCoro::Task<PackageInfo>()> packageInfo,
                                           std::shared_ptr<OndrelLogger> logger)
    : m_local(std::move(localRepository)), m_packageInfo(std::move(packageInfo)),
      m_log(logger ? std::move(logger) : LoggerFactory::getLogger(QStringLiteral("OndrelMenu")))
{}

void OndrelMenuController::onInit()
{
    getUserProfile();
    runDetached(loadAppVersion(), QStringLiteral("app version"));
}

std::optional<MyProfile> OndrelMenuController::getUserProfile()
{
    if (!m_profileRead) {
        m_profile = m_local ? m_local->getMyProfile() : std::nullopt;
        m_profileRead = true;
    }
    return m_profile;
}

QCoro::Task<void> OndrelMenuController::loadAppVersion()
{
    if (!m_packageInfo) {
        co_return;
    }
    std::weak_ptr<bool> alive = m_alive;
    const PackageInfo info = co_await m_packageInfo();
    if (alive.expired()) {
        co_return;
    }
    m_log->d(QStringLiteral("Version: %1 build %2").arg(info.version, info.buildNumber));
    m_versionBuild.add(
        trParams(QStringLiteral("version_build"), {{QStringLiteral("version"), info.version},
                                                   {QStringLiteral("build"), info.buildNumber}}));
    m_version.add(QStringLiteral("Version ") + info.version);
    m_build.add(QStringLiteral("Build ") + info.buildNumber);
}

} // namespace ondrel
