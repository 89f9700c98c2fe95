#include "data/contacts/contact_row_mapper.h"

#include "data/contacts/contact_mapper.h"
#include "domain/contacts/search_regex.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using sqlite::SqlValue;

QString compactJson(const json::Json& value)
{
    return QString::fromUtf8(json::dump(value));
}

std::unexpected<OndrelError> rowFailure(const QString& reason)
{
    return failure(OndrelError{.message = reason, .type = OndrelErrorType::known});
}

Result<json::Json> decodeColumn(const QString& text, const char* column)
{
    auto parsed = json::parse(text.toUtf8());
    if (!parsed) {
        return rowFailure(QStringLiteral("%1 is not valid JSON: %2")
                              .arg(QString::fromLatin1(column), parsed.error().message));
    }
    return std::move(*parsed);
}

std::optional<qint64> integerOf(const json::Json& value)
{
    return value.is_number_integer() ? std::optional<qint64>(value.get<qint64>()) : std::nullopt;
}

std::optional<QString> textOf(const json::Json& value)
{
    return value.is_string() ? std::optional<QString>(json::toQString(value)) : std::nullopt;
}

// The "value" of an e-mail identity map, when it is a text.
std::optional<QString> emailValueOf(const json::Json& identity)
{
    if (!identity.is_object()) {
        return std::nullopt;
    }
    const auto type = identity.find("type");
    const auto value = identity.find("value");
    if (type == identity.end() || value == identity.end() || !type->is_string() ||
        type->get<std::string>() != "email") {
        return std::nullopt;
    }
    return textOf(*value);
}

} // namespace

const QString& ContactRow::selectColumns()
{
    static const QString columns = QStringLiteral(
        "user_id, first_name, last_name, image_url, workspace_ids_json, workspace_roles_json, "
        "is_phone_contact, has_ondrel_account, primary_identity_json, optional_identities_json, "
        "phone_contact_identifier, phone_contact_custom_name, last_updated_at_ms, user_type, "
        "last_seen_at_ms, timezone_offset_minutes, search_text");
    return columns;
}

sqlite::Companion ContactRow::toCompanion() const
{
    static const QStringList names = selectColumns().split(QStringLiteral(", "));
    std::vector<SqlValue> values{userId,
                                 firstName,
                                 lastName,
                                 imageUrl,
                                 workspaceIdsJson,
                                 workspaceRolesJson,
                                 isPhoneContact,
                                 hasOndrelAccount,
                                 primaryIdentityJson,
                                 optionalIdentitiesJson,
                                 phoneContactIdentifier,
                                 phoneContactCustomName,
                                 lastUpdatedAtMs,
                                 userType,
                                 lastSeenAtMs,
                                 timezoneOffsetMinutes,
                                 searchText};
    return sqlite::Companion::ofColumns(names, std::move(values));
}

sqlite::SqlResult<ContactRow> ContactRow::fromSqlRow(const sqlite::Row& row)
{
    static const QStringList names = selectColumns().split(QStringLiteral(", "));
    auto columns = sqlite::PositionalRow::of(row, names, QStringLiteral("contacts"));
    if (!columns) {
        return std::unexpected(columns.error());
    }
    auto text = [&](int i) { return columns->text(i); };
    auto flag = [&](int i) { return columns->flag(i); };
    return columns->finish(ContactRow{
        .userId = text(0),
        .firstName = text(1),
        .lastName = text(2),
        .imageUrl = text(3),
        .workspaceIdsJson = text(4),
        .workspaceRolesJson = text(5),
        .isPhoneContact = flag(6),
        .hasOndrelAccount = flag(7),
        .primaryIdentityJson = columns->optText(8),
        .optionalIdentitiesJson = text(9),
        .phoneContactIdentifier = columns->optText(10),
        .phoneContactCustomName = columns->optText(11),
        .lastUpdatedAtMs = columns->optInteger(12),
        .userType = text(13),
        .lastSeenAtMs = columns->optInteger(14),
        .timezoneOffsetMinutes = columns->optInteger(15),
        .searchText = text(16),
    });
}

QString ContactRowMapper::searchTextOf(const QString& firstName, const QString& lastName,
                                       const QStringList& emails)
{
    QStringList parts{firstName, lastName};
    parts += emails;
    return SearchRegex::foldAccents(parts.join(QLatin1Char(' ')));
}

ContactRow ContactRowMapper::toRow(const Contact& contact)
{
    const json::Json map = ContactMapper::toSembast(contact);
    QStringList emails;
    const json::Json& primary = map["primaryIdentity"];
    if (auto email = emailValueOf(primary)) {
        emails.append(*email);
    }
    const json::Json& optional = map["optionalIdentities"];
    for (const json::Json& identity : optional) {
        if (auto email = emailValueOf(identity)) {
            emails.append(*email);
        }
    }
    const QString firstName = json::toQString(map["firstName"]);
    const QString lastName = json::toQString(map["lastName"]);
    return ContactRow{
        .userId = json::toQString(map["userId"]),
        .firstName = firstName,
        .lastName = lastName,
        .imageUrl = json::toQString(map["imageUrl"]),
        .workspaceIdsJson = compactJson(map["workspaceIds"]),
        .workspaceRolesJson = compactJson(map["workspaceRoles"]),
        .isPhoneContact = map["isPhoneContact"].get<bool>(),
        .hasOndrelAccount = map["hasOndrelAccount"].get<bool>(),
        .primaryIdentityJson =
            primary.is_null() ? std::nullopt : std::optional<QString>(compactJson(primary)),
        .optionalIdentitiesJson = compactJson(optional),
        .phoneContactIdentifier = textOf(map["phoneContactIdentifier"]),
        .phoneContactCustomName = textOf(map["phoneContactCustomName"]),
        .lastUpdatedAtMs = integerOf(map["lastUpdatedAt"]),
        .userType = json::toQString(map["userType"]),
        .lastSeenAtMs = integerOf(map["lastSeenAt"]),
        .timezoneOffsetMinutes = integerOf(map["timezoneOffsetMinutes"]),
        .searchText = searchTextOf(firstName, lastName, emails),
    };
}

Result<json::Json> ContactRowMapper::toRecord(const ContactRow& row)
{
    auto workspaceIds = decodeColumn(row.workspaceIdsJson, "workspace_ids_json");
    if (!workspaceIds) {
        return failure(workspaceIds.error());
    }
    auto workspaceRoles = decodeColumn(row.workspaceRolesJson, "workspace_roles_json");
    if (!workspaceRoles) {
        return failure(workspaceRoles.error());
    }
    json::Json primary;
    if (row.primaryIdentityJson) {
        auto decoded = decodeColumn(*row.primaryIdentityJson, "primary_identity_json");
        if (!decoded) {
            return failure(decoded.error());
        }
        primary = std::move(*decoded);
    }
    auto optional = decodeColumn(row.optionalIdentitiesJson, "optional_identities_json");
    if (!optional) {
        return failure(optional.error());
    }
    json::Json map = json::object();
    json::put(map, "userId", row.userId);
    json::put(map, "firstName", row.firstName);
    json::put(map, "lastName", row.lastName);
    json::put(map, "imageUrl", row.imageUrl);
    json::put(map, "workspaceIds", *workspaceIds);
    json::put(map, "workspaceRoles", *workspaceRoles);
    json::put(map, "isPhoneContact", row.isPhoneContact);
    json::put(map, "hasOndrelAccount", row.hasOndrelAccount);
    json::put(map, "primaryIdentity", primary);
    json::put(map, "optionalIdentities", *optional);
    json::put(map, "phoneContactIdentifier", row.phoneContactIdentifier);
    json::put(map, "phoneContactCustomName", row.phoneContactCustomName);
    json::put(map, "lastUpdatedAt", row.lastUpdatedAtMs);
    json::put(map, "userType", row.userType);
    json::put(map, "lastSeenAt", row.lastSeenAtMs);
    json::put(map, "timezoneOffsetMinutes", row.timezoneOffsetMinutes);
    return map;
}

Result<Contact> ContactRowMapper::fromRow(const ContactRow& row)
{
    auto record = toRecord(row);
    if (!record) {
        return failure(record.error());
    }
    return ContactMapper::fromSembast(*record);
}

VoidResult ContactRowMapper::identityRecords(const ContactRow& row,
                                             const std::function<bool(const json::Json&)>& visit)
{
    if (row.primaryIdentityJson) {
        auto primary = decodeColumn(*row.primaryIdentityJson, "primary_identity_json");
        if (!primary) {
            return primary.error();
        }
        if (!visit(*primary)) {
            return std::nullopt;
        }
    }
    auto optional = decodeColumn(row.optionalIdentitiesJson, "optional_identities_json");
    if (!optional) {
        return optional.error();
    }
    if (!optional->is_array()) {
        return OndrelError{.message = QStringLiteral("optional_identities_json is not a list"),
                           .type = OndrelErrorType::known};
    }
    for (const json::Json& identity : *optional) {
        if (!visit(identity)) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace ondrel
