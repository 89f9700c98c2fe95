#pragma once

#include "domain/contacts/contact.h"
#include "domain/core/json_utils.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/row.h"

#include <functional>
#include <optional>

namespace ondrel {

// One row of "contacts", column for column.
struct ContactRow
{
    QString userId = {};
    QString firstName = {};
    QString lastName = {};
    QString imageUrl = {};
    QString workspaceIdsJson = {};
    QString workspaceRolesJson = {};
    bool isPhoneContact = false;
    bool hasOndrelAccount = false;
    std::optional<QString> primaryIdentityJson = {};
    QString optionalIdentitiesJson = {};
    std::optional<QString> phoneContactIdentifier = {};
    std::optional<QString> phoneContactCustomName = {};
    std::optional<qint64> lastUpdatedAtMs = {};
    QString userType = {};
    std::optional<qint64> lastSeenAtMs = {};
    std::optional<qint64> timezoneOffsetMinutes = {};
    QString searchText = {};

    // Every one of the 17 columns present, the empty nullable ones as NULL, so an upsert of it
    // overwrites the whole stored row (a value the new row lacks is cleared).
    sqlite::Companion toCompanion() const;

    // "user_id, first_name, ..., search_text": the select list `fromSqlRow` reads.
    static const QString& selectColumns();
    static constexpr int kColumnCount = 17;
    // A row read with `selectColumns()` first; a NULL in a NOT NULL column fails, naming it.
    static sqlite::SqlResult<ContactRow> fromSqlRow(const sqlite::Row& row);

    bool operator==(const ContactRow&) const = default;
};

// Between a `Contact` and its row, through the contact's record map (`ContactMapper`): each JSON
// column is the compact JSON text of one value of that map, with keys in the map's fixed order,
// so writing an unchanged contact gives an identical row. `search_text` is the first name, the
// last name and the e-mail identity values (primary first), joined by single spaces and folded
// (lower case, accents taken off) for the search prefilter. Pure conversions.
class ContactRowMapper
{
public:
    static ContactRow toRow(const Contact& contact);
    // Fails when a JSON column cannot be read or the map it gives is not a contact.
    static Result<Contact> fromRow(const ContactRow& row);
    // The record map of the row (the search text is not part of it).
    static Result<json::Json> toRecord(const ContactRow& row);
    // The identity maps of the row, primary first, to `visit` until it answers false; the other
    // identities are decoded only when the visit goes on past the primary one.
    static VoidResult identityRecords(const ContactRow& row,
                                      const std::function<bool(const json::Json&)>& visit);
    // The search text of names and e-mail values as `toRow` builds it.
    static QString searchTextOf(const QString& firstName, const QString& lastName,
                                const QStringList& emails);
};

} // namespace ondrel
