#pragma once

#include <QString>

namespace ondrel {

class Clock;
class Locator;

// The locator's instance name of the repository implementation; everybody else asks for the
// unnamed `MessageRepository`, which is the instrumented wrapper around it.
inline constexpr const char* kMessageRepositoryImplName = "messageRepositoryImpl";

// Wiring code: registers, each made at first use,
// - `SwaggerRemoteMessageDataSource` over the `OndrelApi`, and the `RemoteMessageDataSource` as
//   its instrumented wrapper;
// - `LocalMessageDataSource` as the instrumented wrapper around the registered
//   `LocalMessageDataSourceImpl`;
// - `LocalMessageInteractionDataSource` over the registered `docstore::DocumentDatabase`;
// - `MessageRepositoryImpl` under "messageRepositoryImpl", given the wrapped store and remote
//   source;
// - `MessageRepository` (unnamed) as `InstrumentedMessageRepository` around it, and the same
//   wrapper as the `OndrelRepository` "MessageRepository" the sign-out walk clears.
// Required when the repository is made: `OndrelApi`, `InstrumentationRegistry`,
// `LocalMessageDataSourceImpl`, `docstore::DocumentDatabase`, `LocalRepository` and
// `RequestTimeInfoRepository`; optional: `AudioCacheRepository`, `MessageConversationServices`,
// `Analytics`, and `NetworkRequestDispatcher` (looked up at each retry). The clock and the
// locator must outlive the repository.
void registerMessageRepository(Locator& locator, Clock& clock);

} // namespace ondrel
