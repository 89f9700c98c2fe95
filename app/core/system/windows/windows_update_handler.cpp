#include "app/core/system/windows/windows_update_handler.h"

#include "platform/async/detached.h"

namespace ondrel {

namespace {

QCoro::Task<channels::MethodResult> answered(channels::MethodResult result)
{
    co_return result;
}

QCoro::Task<void> reportingUpdateFailure(QCoro::Task<ChannelVoidResult> task, QString what)
{
    if (const ChannelVoidResult failed = co_await std::move(task)) {
        reportUnhandledChannelFailure(what, *failed);
    }
}

} // namespace

WindowsUpdateHandler::WindowsUpdateHandler(channels::BinaryMessenger& messenger)
    : m_channel(kChannelName, messenger)
{}

QCoro::Task<ChannelVoidResult> WindowsUpdateHandler::init()
{
    m_channel.setMethodCallHandler([this](channels::MethodCall call) {
        if (call.method == "updateAvailable") {
            m_available.add(true);
        } else if (call.method == "updateNotAvailable") {
            m_available.add(false);
        }
        return answered(channels::MethodResult::success());
    });
    const LifeToken alive = m_lifetime.token();
    auto asking = m_channel.invoke("isUpdateAvailable");
    const channels::MethodResult result = co_await std::move(asking);
    auto value =
        valueOf(result, QString::fromLatin1(kChannelName), QStringLiteral("isUpdateAvailable"));
    if (!value) {
        co_return value.error();
    }
    if (const bool* available = value->boolean(); alive && available != nullptr && *available) {
        m_available.add(true);
    }
    co_return std::nullopt;
}

QCoro::Task<ChannelVoidResult> WindowsUpdateHandler::checkForUpdates()
{
    auto asking = m_channel.invoke("checkForUpdates");
    const channels::MethodResult result = co_await std::move(asking);
    auto value =
        valueOf(result, QString::fromLatin1(kChannelName), QStringLiteral("checkForUpdates"));
    if (!value) {
        co_return value.error();
    }
    co_return std::nullopt;
}

DesktopUpdateHandler::DesktopUpdateHandler(std::shared_ptr<WindowsUpdateHandler> windows)
    : m_windows(std::move(windows))
{}

void DesktopUpdateHandler::init()
{
    const QString what = QStringLiteral("WindowsUpdateHandler.init");
    runDetached(reportingUpdateFailure(m_windows->init(), what), what);
}

Stream<bool> DesktopUpdateHandler::updateAvailableStream() const
{
    return m_windows->updateAvailableStream();
}

QCoro::Task<ChannelVoidResult> DesktopUpdateHandler::checkForUpdates()
{
    return m_windows->checkForUpdates();
}

} // namespace ondrel
