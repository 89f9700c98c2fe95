#include "app/core/system/windows/windows_resident_app.h"

#include "data/preferences/app_shared_preferences.h"
#include "data/preferences/local_repository.h"
#include "domain/core/logger_factory.h"
#include "domain/core/string_extensions.h"
#include "platform/async/detached.h"

namespace ondrel {

namespace {

QCoro::Task<void> reportingFailure(QCoro::Task<ChannelVoidResult> init, QString what)
{
    if (const ChannelVoidResult failed = co_await std::move(init)) {
        reportUnhandledChannelFailure(what, *failed);
    }
}

} // namespace

WindowsResidentApp::WindowsResidentApp(std::shared_ptr<WindowsShellChannel> shell,
                                       std::shared_ptr<AppSharedPreferences> preferences,
                                       std::shared_ptr<LocalRepository> repository)
    : m_shell(std::move(shell)), m_preferences(std::move(preferences)),
      m_repository(std::move(repository)),
      m_log(LoggerFactory::getLogger(QStringLiteral("WindowsResidentApp")))
{}

WindowsResidentApp::~WindowsResidentApp()
{
    m_lifetime.end();
}

void WindowsResidentApp::start()
{
    const QString what = QStringLiteral("WindowsResidentApp.init");
    runDetached(reportingFailure(init(), what), what);
}

QCoro::Task<ChannelVoidResult> WindowsResidentApp::init()
{
    const LifeToken alive = m_lifetime.token();
    auto enabling = enableTray();
    if (ChannelVoidResult failed = co_await std::move(enabling)) {
        co_return failed;
    }
    if (!alive) {
        co_return std::nullopt;
    }
    if (!m_listening) {
        m_listening = true;
        // The current language is the first value: skipped, so only a change relabels the tray.
        auto changes = m_repository->appLocaleStream().distinct();
        auto skippedFirst = std::make_shared<bool>(false);
        m_languageChanges = changes.listen([this, alive, skippedFirst](const auto&) {
            if (!*skippedFirst) {
                *skippedFirst = true;
                return;
            }
            if (!alive) {
                return;
            }
            const QString what = QStringLiteral("WindowsResidentApp.enableTray");
            runDetached(reportingFailure(enableTray(), what), what);
        });
    }
    auto applying = applyLaunchAtLoginDefault();
    co_return co_await std::move(applying);
}

QCoro::Task<ChannelVoidResult> WindowsResidentApp::enableTray()
{
    const std::shared_ptr<OndrelLogger> log = m_log;
    auto enabling =
        m_shell->enableTray(tr(QStringLiteral("tray_open")), tr(QStringLiteral("tray_quit")),
                            tr(QStringLiteral("app_name")));
    ChannelVoidResult failed = co_await std::move(enabling);
    if (failed && failed->isPlatform()) {
        log->e(QStringLiteral("Could not enable the Windows tray icon"),
               {.cause = failed->asCause()});
        co_return std::nullopt;
    }
    co_return failed;
}

QCoro::Task<ChannelVoidResult> WindowsResidentApp::applyLaunchAtLoginDefault()
{
    const QString key = QString::fromLatin1(kDefaultAppliedKey);
    if (m_preferences->readBool(key).value_or(false)) {
        co_return std::nullopt;
    }
    const std::shared_ptr<AppSharedPreferences> preferences = m_preferences;
    const std::shared_ptr<OndrelLogger> log = m_log;
    auto setting = m_shell->setLaunchAtLogin(true);
    ChannelVoidResult failed = co_await std::move(setting);
    if (failed) {
        if (!failed->isPlatform()) {
            co_return failed;
        }
        log->e(QStringLiteral("Could not apply the launch-at-login default"),
               {.cause = failed->asCause()});
        co_return std::nullopt;
    }
    auto storing = preferences->create(key, true);
    const Result<bool> stored = co_await std::move(storing);
    if (!stored || !*stored) {
        // The flag stays unset, so the next start applies the default again.
        log->e(QStringLiteral("Could not apply the launch-at-login default"),
               {.cause = stored ? LoggedError() : LoggedError(stored.error())});
    }
    co_return std::nullopt;
}

} // namespace ondrel
