#pragma once

#include "platform/async/clock.h"
#include "platform/sqlite/database.h"

#include <memory>

namespace ondrel {

// The file of the client's copy of the user's contacts, "ondrel_contacts_db": one row per contact
// (service people and phone-book entries) and the contacts sync cursor. It keeps SQLite's default
// rollback journal. Every row comes back with the next sync, so a file of any other version is
// rebuilt empty (its cursor with it, so that sync starts from nothing); a file of a newer build is
// refused, as for every store.
namespace contacts_db {

// Any version change rebuilds the file; 1 is kept free so the first layout is never mistaken for
// this one.
inline constexpr int kSchemaVersion = 2;

QString contactsTable();    // "contacts"
QString syncCursorsTable(); // "contact_sync_cursors"

// The 17 columns in their fixed order; the two flags are CHECKed to 0 or 1 and no column has a
// default.
const sqlite::TableDecl& contacts();
// contacts, contact_sync_cursors, then the phone-contact index.
sqlite::Schema schema();
std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock);

} // namespace contacts_db

} // namespace ondrel
