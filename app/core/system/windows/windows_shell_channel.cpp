#include "app/core/system/windows/windows_shell_channel.h"

namespace ondrel {

WindowsShellChannel::WindowsShellChannel(channels::BinaryMessenger& messenger)
    : m_channel(kChannelName, messenger)
{}

ChannelResult<channels::ChannelValue>
WindowsShellChannel::valueOf(const channels::MethodResult& result, const QString& method)
{
    return ondrel::valueOf(result, QString::fromLatin1(kChannelName), method);
}

QCoro::Task<ChannelVoidResult> WindowsShellChannel::enableTray(QString openLabel, QString quitLabel,
                                                               QString tooltip)
{
    channels::ChannelMap labels;
    labels.set("tooltip", tooltip.toStdString());
    labels.set("openLabel", openLabel.toStdString());
    labels.set("quitLabel", quitLabel.toStdString());
    auto sent = m_channel.invoke("enableTray", std::move(labels));
    const auto answer = valueOf(co_await std::move(sent), QStringLiteral("enableTray"));
    if (!answer) {
        co_return answer.error();
    }
    co_return std::nullopt;
}

QCoro::Task<ChannelResult<bool>> WindowsShellChannel::isLaunchAtLoginEnabled()
{
    auto sent = m_channel.invoke("isLaunchAtLoginEnabled");
    const auto answer = valueOf(co_await std::move(sent), QStringLiteral("isLaunchAtLoginEnabled"));
    if (!answer) {
        co_return std::unexpected(answer.error());
    }
    const bool* enabled = answer->boolean();
    co_return enabled != nullptr&&* enabled;
}

QCoro::Task<ChannelVoidResult> WindowsShellChannel::setLaunchAtLogin(bool enabled)
{
    auto sent = m_channel.invoke("setLaunchAtLogin", enabled);
    const auto answer = valueOf(co_await std::move(sent), QStringLiteral("setLaunchAtLogin"));
    if (!answer) {
        co_return answer.error();
    }
    co_return std::nullopt;
}

} // namespace ondrel
