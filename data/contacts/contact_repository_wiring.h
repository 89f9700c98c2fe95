#pragma once

#include <QString>

namespace ondrel {

class Clock;
class Locator;

// The locator's instance name of the repository implementation; everybody else asks for the
// unnamed `ContactRepository`, which is the instrumented wrapper around it.
inline constexpr const char* kContactRepositoryImplName = "contactRepositoryImpl";

// Wiring code: registers, each made at first use,
// - unless registered already, the contacts database of `folder` (`sqlite::Database` "contacts",
//   closed when disposed) and the `LocalContactDataSourceImpl` over it (with the registered
//   `docstore::DocumentDatabase` as the legacy store, when there is one);
// - `SwaggerRemoteContactDataSource` over the `OndrelApi`, as the `RemoteContactDataSource`;
// - `RemoteUserProfileDataSource` over the `OndrelApi`, unless one is registered already;
// - `ContactRepositoryImpl` under "contactRepositoryImpl";
// - `ContactRepository` (unnamed) as `InstrumentedContactRepositoryImpl` around it, and the same
//   wrapper as the `OndrelRepository` "ContactRepository" the sign-out walk clears.
// Required when the repository is made: `OndrelApi`, `InstrumentationRegistry` and
// `RequestTimeInfoRepository` (whose chain finds the contacts database under "contacts");
// optional: `RemoteLookupSearch` and `NetworkRequestDispatcher` (looked up at each retry). The
// clock and the locator must outlive the repository.
void registerContactRepository(Locator& locator, Clock& clock, const QString& folder);

} // namespace ondrel
