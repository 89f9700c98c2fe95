#pragma once

#include "domain/core/result.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel {

class Clock;
class Locator;

// Wiring code: the data half of the start-up binding, headless. The network half registers
// before it what it builds (`OndrelApi`, `NetworkRequestManager`, `NetworkCircuitBreaker`,
// `LocalRepository`, `InstrumentationRegistry`, `Analytics`, the socket provider, the
// `InternetConnectivityProvider` and the plain `HttpClient` "plainHttpClient" the offline
// request queue sends with).

// Opens the local stores in `folder` and registers each as a singleton whose disposal closes
// it: the document store (`docstore::DocumentDatabase`), the messages, conversations,
// pending-messages, bytes-packets and streaming-packets databases (named "messages",
// "conversations", "pending_messages", "bytes_packets", "streaming_packets" under
// `sqlite::Database`). Answers the failure of the first store that cannot be opened.
QCoro::Task<VoidResult> openDataStores(Locator* locator, Clock* clock, QString folder);

// Registers, each made at first use, over the opened stores: the sync-cursor chain
// (`RequestTimeInfoRepository`), the in-process event pipe, the request dispatcher (the one
// instance; a request type whose repository is not registered answers an error), every
// repository built so far (`registerRepositories`), the offline request queue and the
// offline-cache wipe (`OfflineCacheWipe`, over the sign-out walk, keeping the unsent work).
void registerDataLayer(Locator& locator, Clock& clock, QString folder);

// The repositories, one line each: a new repository adds its registration here.
void registerRepositories(Locator& locator, Clock& clock, const QString& folder);

// The sign-out walk: the repositories `NetworkWiring::logoutRepositoryNames` lists that are
// registered, in that order, then the offline request queue, handed to
// `LocalRepository::addRepositories`. Called once.
void addLogoutRepositories(Locator& locator);

// After a sign-in: the offline request queue and the send queue start processing (each when
// registered) and the socket is asked to connect.
QCoro::Task<void> startAfterSignIn(Locator* locator);

} // namespace ondrel
