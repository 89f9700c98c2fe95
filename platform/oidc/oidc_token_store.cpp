#include "platform/oidc/oidc_token_store.h"

#include <QJsonDocument>

namespace ondrel::oidc {

namespace {

constexpr const char* kAccess = "access_token";
constexpr const char* kRefresh = "refresh_token";
constexpr const char* kId = "id_token";
constexpr const char* kExpiresAt = "expires_at";
constexpr const char* kClaims = "claims";

OidcError storageError(const docstore::StoreError& error)
{
    return {.kind = OidcErrorKind::storage,
            .message = QStringLiteral("The token store failed: ") + error.message};
}

} // namespace

OidcTokenStore::OidcTokenStore(std::shared_ptr<secure::SecureStore> store, QString prefix)
    : m_store(std::move(store)), m_prefix(std::move(prefix))
{}

QString OidcTokenStore::key(const char* name) const
{
    return m_prefix + QStringLiteral(".secure_tokens.") + QString::fromLatin1(name);
}

QStringList OidcTokenStore::namespaceKeys() const
{
    return {key(kAccess), key(kRefresh), key(kId), key(kExpiresAt), key(kClaims)};
}

QCoro::Task<OidcResult<std::optional<OidcUser>>> OidcTokenStore::load()
{
    QHash<QString, QString> values;
    for (const QString& name : namespaceKeys()) {
        auto read = co_await m_store->read(name);
        if (!read) {
            co_return std::unexpected(storageError(read.error()));
        }
        if (*read) {
            values.insert(name, **read);
        }
    }
    const QString access = values.value(key(kAccess));
    const QString refresh = values.value(key(kRefresh));
    bool expiryRead = false;
    const qint64 expiresAtMs = values.value(key(kExpiresAt)).toLongLong(&expiryRead);
    if (access.isEmpty() || refresh.isEmpty() || !expiryRead) {
        co_return std::optional<OidcUser>{};
    }
    OidcUser user{.tokens = {.accessToken = access,
                             .refreshToken = refresh,
                             .idToken = values.value(key(kId)),
                             .expiresAt = SysTime(std::chrono::milliseconds(expiresAtMs))}};
    const QJsonDocument claims = QJsonDocument::fromJson(values.value(key(kClaims)).toUtf8());
    if (claims.isObject()) {
        user.claims = claims.object();
    }
    co_return std::optional<OidcUser>(std::move(user));
}

QCoro::Task<OidcStatus> OidcTokenStore::save(OidcUser user)
{
    const qint64 expiresAtMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   user.tokens.expiresAt.time_since_epoch())
                                   .count();
    const std::vector<std::pair<QString, QString>> entries = {
        {key(kAccess), user.tokens.accessToken},
        {key(kRefresh), user.tokens.refreshToken},
        {key(kId), user.tokens.idToken},
        {key(kExpiresAt), QString::number(expiresAtMs)},
        {key(kClaims),
         QString::fromUtf8(QJsonDocument(user.claims).toJson(QJsonDocument::Compact))},
    };
    for (const auto& [name, value] : entries) {
        if (auto failed = co_await m_store->write(name, value)) {
            co_return storageError(*failed);
        }
    }
    co_return std::nullopt;
}

QCoro::Task<OidcResult<QStringList>> OidcTokenStore::storedKeys()
{
    QStringList present;
    for (const QString& name : namespaceKeys()) {
        auto read = co_await m_store->read(name);
        if (!read) {
            co_return std::unexpected(storageError(read.error()));
        }
        if (*read) {
            present.append(name);
        }
    }
    co_return present;
}

QCoro::Task<OidcResult<int>> OidcTokenStore::clear()
{
    auto present = co_await storedKeys();
    if (!present) {
        co_return std::unexpected(present.error());
    }
    for (const QString& name : *present) {
        if (auto failed = co_await m_store->remove(name)) {
            co_return std::unexpected(storageError(*failed));
        }
    }
    co_return static_cast<int>(present->size());
}

QCoro::Task<OidcResult<QString>> OidcTokenStore::loadDiscovery()
{
    auto read = co_await m_store->read(m_prefix + QStringLiteral(".discovery"));
    if (!read) {
        co_return std::unexpected(storageError(read.error()));
    }
    co_return read->value_or(QString());
}

QCoro::Task<OidcStatus> OidcTokenStore::saveDiscovery(QByteArray document)
{
    if (auto failed = co_await m_store->write(m_prefix + QStringLiteral(".discovery"),
                                              QString::fromUtf8(document))) {
        co_return storageError(*failed);
    }
    co_return std::nullopt;
}

} // namespace ondrel::oidc
