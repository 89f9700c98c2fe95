#pragma once

// The channels of a native live Opus player, which this platform does not have: records the
// methods asked for, answers them as scripted, and lets a test send events.

#include "audio_service/platform_interface/live_opus_channel.h"
#include "platform/async/completer.h"

#include <QStringList>
#include <map>

namespace ondrel::audio::testing {

class FakeLiveOpusChannel final : public LiveOpusChannel
{
public:
    QCoro::Task<ChannelAnswer> invoke(QString method, QVariantMap arguments) override
    {
        calls.push_back({method, arguments});
        if (auto failing = failures.find(method); failing != failures.end()) {
            co_return std::unexpected(failing->second);
        }
        if (method == QStringLiteral("open") && holdOpen) {
            co_await held.future(); // answered only when the test says so
        }
        co_return QVariant();
    }
    Stream<std::expected<QVariant, QString>> events() override { return m_events.stream(); }

    void send(const QVariant& event) { m_events.add(event); }
    void sendError(const QString& error) { m_events.add(std::unexpected(error)); }
    QStringList methods() const
    {
        QStringList names;
        for (const auto& call : calls) {
            names << call.first;
        }
        return names;
    }

    std::vector<std::pair<QString, QVariantMap>> calls;
    std::map<QString, ChannelFailure> failures;
    bool holdOpen = false;
    Completer<void> held;

private:
    Subject<std::expected<QVariant, QString>> m_events;
};

} // namespace ondrel::audio::testing
