#pragma once

#include "domain/core/ondrel_cubit.h"
#include "domain/messages/message_side_records.h"
#include "platform/async/clock.h"
#include "platform/async/lifetime.h"

#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class Analytics;

struct GlobalTagDeliveryState
{
    // From a failure until 2 s later.
    bool hasRecentFailure = false;

    bool operator==(const GlobalTagDeliveryState&) const = default;
};

// Turns each failed delivery of a message's tagged users into an analytics event and a flag
// that lasts 2 s (the root's listener shows one toast per rise of the flag).
class GlobalTagDeliveryCubit final : public OndrelCubit<GlobalTagDeliveryState>
{
public:
    static constexpr std::chrono::seconds kFlagDuration{2};

    // `failures`: the tag-delivery queue's failures; null: none come.
    GlobalTagDeliveryCubit(std::function<Stream<MessageTagDeliveryFailure>()> failures,
                           std::shared_ptr<Analytics> analytics, Clock& clock);

    QCoro::Task<void> resetForLogout();

private:
    void init();
    static QCoro::Task<void> onFailure(GlobalTagDeliveryCubit* self, LifeToken alive,
                                       MessageTagDeliveryFailure failure);

    std::function<Stream<MessageTagDeliveryFailure>()> m_failures;
    std::shared_ptr<Analytics> m_analytics;
    Clock& m_clock;
};

} // namespace ondrel
