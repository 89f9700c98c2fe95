#pragma once

#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class Clock;
class Locator;

// Wiring code: registers the application-wide controllers, each one instance made at first use
// with its collaborators from the locator (one not registered yet leaves that input silent):
// `GlobalContactsCubit`, `GlobalConversationsCubit`, `GlobalFeedItemsCubit`,
// `GlobalWorkspacesCubit`, `GlobalPlaybackCubit`, `GlobalPendingMessagesCubit`,
// `GlobalTagDeliveryCubit` and `NetworkStatusCubit` (initially connected). Each is closed when
// the locator disposes it. The clock and the locator must outlive them.
void registerGlobalCubits(Locator& locator, Clock& clock);

// The logout and account-switch reset of the controllers, one after another and each awaited,
// in this order: feed items, conversations, contacts, workspaces, pending messages, tag delivery,
// playback; a type not registered is skipped. The controllers stay and serve the next user.
// `reset`, when given, hears each class name as its reset starts.
QCoro::Task<void> resetGlobalCubitsForLogout(Locator* locator,
                                             std::function<void(QString)> reset = {});

// The class names of that order.
const QStringList& globalCubitLogoutOrder();

} // namespace ondrel
