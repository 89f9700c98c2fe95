#include "data/preferences/local_repository_impl.h"

#include "data/preferences/preference_keys.h"
#include "data/preferences/session/session_tab_sync.h"
#include "data/preferences/store_failure.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "utils/analytics.h"

#include <nlohmann/json.hpp>

namespace ondrel {

using json::Json;
namespace keys = preference_keys;

namespace {

std::optional<QString> textOf(const std::optional<Json>& value)
{
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(value->get_ref<const std::string&>());
}

// A stored JSON text decoded into a value; nothing when the text is missing or not JSON.
Result<Json> decodeText(const std::optional<Json>& stored)
{
    const std::optional<QString> content = textOf(stored);
    if (!content) {
        return failure(OndrelError::unknown(textCause(QStringLiteral("not a text"))));
    }
    return json::parse(content->toUtf8());
}

} // namespace

LocalRepositoryImpl::LocalRepositoryImpl(Dependencies dependencies)
    : m_deps(std::move(dependencies)),
      m_logger(LoggerFactory::getLogger(QStringLiteral("LocalRepository"))),
      m_sharedPreferences(m_deps.platformPreferences)
{}

LocalRepositoryImpl::~LocalRepositoryImpl() = default;

// --- store access

QString LocalRepositoryImpl::fileText(const char* key, const QString& fallback) const
{
    return fileOptText(key).value_or(fallback);
}

std::optional<QString> LocalRepositoryImpl::fileOptText(const char* key) const
{
    return textOf(m_prefStorage->value(QLatin1String(key)));
}

bool LocalRepositoryImpl::fileBool(const char* key, bool fallback) const
{
    const std::optional<Json> value = m_prefStorage->value(QLatin1String(key));
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::optional<qint64> LocalRepositoryImpl::fileInt(const char* key) const
{
    const std::optional<Json> value = m_prefStorage->value(QLatin1String(key));
    if (!value || !value->is_number_integer()) {
        return std::nullopt;
    }
    return value->get<qint64>();
}

QCoro::Task<void> LocalRepositoryImpl::writeFile(const char* key, Json value)
{
    const QString name = QLatin1String(key);
    if (docstore::StoreStatus failed = co_await m_prefStorage->setValue(name, std::move(value))) {
        m_logger->e(QStringLiteral("Failed to write ") + name, {.cause = toOndrelError(*failed)});
    }
}

QCoro::Task<void> LocalRepositoryImpl::removeFileKey(const char* key)
{
    const QString name = QLatin1String(key);
    if (docstore::StoreStatus failed = co_await m_prefStorage->remove(name)) {
        m_logger->e(QStringLiteral("Failed to remove ") + name, {.cause = toOndrelError(*failed)});
    }
}

QCoro::Task<void> LocalRepositoryImpl::awaitWrite(QCoro::Task<docstore::StoreStatus> write,
                                                  QString key)
{
    if (docstore::StoreStatus failed = co_await std::move(write)) {
        m_logger->e(QStringLiteral("Failed to write ") + key, {.cause = toOndrelError(*failed)});
    }
}

// --- life cycle

QCoro::Task<VoidResult> LocalRepositoryImpl::init()
{
    m_prefStorage = prefs::PreferencesFile::create(
        m_deps.paths.getPersistentDataPath(QLatin1String(keys::kPreferencesFileName)));
    const std::vector<std::shared_ptr<prefs::PreferencesFile>> files = {
        m_prefStorage, m_deps.platformPreferences->file()};
    for (const auto& file : files) {
        auto loaded = co_await file->load();
        if (!loaded) {
            co_return toOndrelError(loaded.error());
        }
        if (loaded->recoveredFromBackup) {
            m_logger->w(QStringLiteral("Preferences file was damaged; its backup was read: ") +
                        file->path());
        }
        if (loaded->startedEmpty) {
            m_logger->e(
                QStringLiteral("Preferences file and backup were damaged; starting empty: ") +
                file->path());
        }
    }

    auto token = co_await m_deps.secureStore->read(QLatin1String(keys::kUserToken));
    if (token) {
        m_token = *token;
    } else {
        m_logger->e(QStringLiteral("Failed to read the credential store"),
                    {.cause = toOndrelError(token.error())});
    }
    auto magicKey = co_await m_deps.secureStore->read(QLatin1String(keys::kUserMagicKey));
    if (magicKey) {
        m_magicKey = *magicKey;
    }
    co_await moveSecretsOutOfTheFile();

    if (m_token) {
        m_tokenSubject.add(m_token);
    }
    if (getMyProfile() && m_deps.analytics) {
        m_deps.analytics->trackEvent(QStringLiteral("User Saved"));
    }
    co_return std::nullopt;
}

// Earlier builds kept the token, and the profile's magic key, in the plain preferences file.
QCoro::Task<void> LocalRepositoryImpl::moveSecretsOutOfTheFile()
{
    if (const std::optional<QString> fileToken = fileOptText(keys::kUserToken)) {
        if (!m_token) {
            if (docstore::StoreStatus failed = co_await m_deps.secureStore->write(
                    QLatin1String(keys::kUserToken), *fileToken)) {
                m_logger->e(QStringLiteral("Failed to move the token to the credential store"),
                            {.cause = toOndrelError(*failed)});
                co_return; // keep the file's copy rather than lose the session
            }
            m_token = fileToken;
        }
        // A copy in the clear goes even when the credential store already held one.
        co_await removeFileKey(keys::kUserToken);
    }

    Result<Json> profile = decodeText(m_prefStorage->value(QLatin1String(keys::kUserProfile)));
    if (!profile || !profile->is_object()) {
        co_return;
    }
    const auto stored = profile->find("magicKey");
    if (stored == profile->end() || stored->is_null()) {
        co_return;
    }
    if (stored->is_string() && !m_magicKey) {
        co_await storeMagicKey(QString::fromStdString(stored->get_ref<const std::string&>()));
    }
    (*profile)["magicKey"] = nullptr;
    co_await writeFile(keys::kUserProfile,
                       json::fromQString(QString::fromUtf8(json::dump(*profile))));
}

QCoro::Task<void> LocalRepositoryImpl::storeMagicKey(std::optional<QString> key)
{
    if (key == m_magicKey) {
        co_return;
    }
    m_magicKey = key;
    const QString name = QLatin1String(keys::kUserMagicKey);
    // Two awaits in one conditional expression make g++ 12 destroy the answer twice.
    docstore::StoreStatus failed;
    if (key) {
        failed = co_await m_deps.secureStore->write(name, *key);
    } else {
        failed = co_await m_deps.secureStore->remove(name);
    }
    if (failed) {
        m_logger->e(QStringLiteral("Failed to store the magic key"),
                    {.cause = toOndrelError(*failed)});
    }
}

// --- credential

QCoro::Task<bool> LocalRepositoryImpl::saveHvToken(QString token)
{
    m_profileSubject.add(std::nullopt);
    m_token = token;
    docstore::StoreStatus failed =
        co_await m_deps.secureStore->write(QLatin1String(keys::kUserToken), token);
    if (failed) {
        m_logger->e(QStringLiteral("Failed to store the token"), {.cause = toOndrelError(*failed)});
    }
    m_tokenSubject.add(m_token);
    co_return !failed;
}

QCoro::Task<bool> LocalRepositoryImpl::saveRefreshedUserHvToken(QString token)
{
    m_token = token;
    docstore::StoreStatus failed =
        co_await m_deps.secureStore->write(QLatin1String(keys::kUserToken), token);
    if (failed) {
        m_logger->e(QStringLiteral("Failed to store the token"), {.cause = toOndrelError(*failed)});
    }
    m_tokenSubject.add(m_token);
    co_return !failed;
}

QCoro::Task<void> LocalRepositoryImpl::removeAllTokens()
{
    m_logger->d(QStringLiteral("Removing all tokens"));
    m_token.reset();
    if (docstore::StoreStatus failed =
            co_await m_deps.secureStore->remove(QLatin1String(keys::kUserToken))) {
        m_logger->e(QStringLiteral("Failed to remove the token"),
                    {.cause = toOndrelError(*failed)});
    }
    co_await removeFileKey(keys::kUserToken);
    co_await removeFileKey(keys::kFirebaseTokenId);
    co_await removeFileKey(keys::kIsKeycloakSession);
    m_tokenSubject.add(std::nullopt);
}

bool LocalRepositoryImpl::isKeycloakSession() const
{
    return fileBool(keys::kIsKeycloakSession, false);
}

QCoro::Task<void> LocalRepositoryImpl::saveIsKeycloakSession(bool flag)
{
    co_await writeFile(keys::kIsKeycloakSession, Json(flag));
    m_tokenSubject.add(m_token);
}

Stream<bool> LocalRepositoryImpl::hasCredentialStream() const
{
    return m_tokenSubject.stream()
        .map([this](const std::optional<QString>&) { return hasCredential(); })
        .distinct();
}

// --- profile

bool LocalRepositoryImpl::hasMyProfile() const
{
    return m_profileSubject.value().has_value() ||
           m_prefStorage->contains(QLatin1String(keys::kUserProfile));
}

std::optional<MyProfile> LocalRepositoryImpl::getMyProfile()
{
    if (const std::optional<MyProfile>& cached = m_profileSubject.value()) {
        return cached;
    }
    const std::optional<Json> stored = m_prefStorage->value(QLatin1String(keys::kUserProfile));
    if (!stored) {
        return std::nullopt;
    }
    Result<Json> decoded = decodeText(stored);
    Result<MyProfile> profile =
        decoded ? MyProfile::fromJson(*decoded) : Result<MyProfile>(failure(decoded.error()));
    if (!profile) {
        m_profileSubject.add(std::nullopt);
        runDetached(removeFileKey(keys::kUserProfile), QStringLiteral("remove unreadable profile"));
        return std::nullopt;
    }
    MyProfile withKey = profile->withMagicKey(m_magicKey);
    m_profileSubject.add(withKey);
    return withKey;
}

std::optional<QString> LocalRepositoryImpl::storedProfileId() const
{
    Result<Json> decoded = decodeText(m_prefStorage->value(QLatin1String(keys::kUserProfile)));
    if (!decoded) {
        return std::nullopt;
    }
    Result<MyProfile> profile = MyProfile::fromJson(*decoded);
    return profile ? std::optional<QString>(profile->id) : std::nullopt;
}

QCoro::Task<void> LocalRepositoryImpl::saveUserProfile(MyProfile profile)
{
    const std::optional<QString> previousId = storedProfileId();
    m_profileSubject.add(profile);
    co_await storeMagicKey(profile.magicKey);
    // toJson leaves the magic key out: it lives in the secure store.
    co_await writeFile(keys::kUserProfile,
                       json::fromQString(QString::fromUtf8(json::dump(profile.toJson()))));
    if (m_deps.analytics) {
        m_deps.analytics->trackEvent(QStringLiteral("User Saved"));
    }
    if (previousId != profile.id && m_deps.sessionTabSync) {
        m_deps.sessionTabSync->announceSignedIn(profile.id);
    }
}

QCoro::Task<void> LocalRepositoryImpl::removeMyProfile()
{
    m_logger->d(QStringLiteral("Removing stored profile"));
    m_profileSubject.add(std::nullopt);
    co_await removeFileKey(keys::kUserProfile);
    co_await storeMagicKey(std::nullopt);
}

// --- environment

Result<std::optional<UserEnvironment>> LocalRepositoryImpl::getUserEnvironment() const
{
    const std::optional<Json> stored = m_prefStorage->value(QLatin1String(keys::kEnvironmentName));
    if (!stored) {
        return std::optional<UserEnvironment>{};
    }
    Result<Json> decoded = decodeText(stored);
    if (!decoded) {
        return failure(decoded.error());
    }
    Result<UserEnvironment> environment = UserEnvironment::fromJson(*decoded);
    if (!environment) {
        return failure(environment.error());
    }
    return std::optional<UserEnvironment>(std::move(*environment));
}

QCoro::Task<void> LocalRepositoryImpl::saveUserEnvironment(UserEnvironment environment)
{
    co_await writeFile(keys::kEnvironmentName,
                       json::fromQString(QString::fromUtf8(json::dump(environment.toJson()))));
    const auto readBack = getUserEnvironment();
    const std::optional<UserEnvironment> stored = readBack ? *readBack : std::nullopt;
    const QString null = QStringLiteral("null");
    m_logger->d(QStringLiteral("After saving environment: ") + environment.name +
                QStringLiteral(" we got ") + (stored ? stored->name : null) +
                QStringLiteral(" with ") + (stored ? stored->apiUrl : null) +
                QStringLiteral(" and [WS] ") + (stored ? stored->wsUrl : null));
}

// --- languages

QList<Language> LocalRepositoryImpl::getAllLanguages()
{
    if (m_languages) {
        return *m_languages;
    }
    const std::optional<Json> stored = m_prefStorage->value(QLatin1String(keys::kAllLanguages));
    if (!stored) {
        return {};
    }
    // The list is kept encoded twice: the stored text decodes to a text holding the list.
    Result<Json> once = decodeText(stored);
    Result<QList<Language>> languages =
        !once ? Result<QList<Language>>(failure(once.error()))
        : !once->is_string()
            ? Result<QList<Language>>(
                  failure(OndrelError::unknown(textCause(QStringLiteral("not encoded twice")))))
            : LanguageListExtensions::fromJson(
                  QByteArray::fromStdString(once->get_ref<const std::string&>()));
    if (!languages) {
        m_logger->e(QStringLiteral("Failed to getAllLanguages"), {.ex = languages.error()});
        return {};
    }
    m_languages = *languages;
    return *languages;
}

QCoro::Task<void> LocalRepositoryImpl::saveAllLanguages(QList<Language> languages)
{
    const Json list = json::recordListToJson(languages);
    const Json inner(QString::fromUtf8(json::dump(list)).toStdString());
    m_languages.reset();
    co_await writeFile(keys::kAllLanguages,
                       json::fromQString(QString::fromUtf8(json::dump(inner))));
    m_languages.reset();
}

qint64 LocalRepositoryImpl::getLanguagesLastFetchTimestamp() const
{
    return fileInt(keys::kLanguagesLastFetch).value_or(0);
}

QCoro::Task<void> LocalRepositoryImpl::saveLanguagesLastFetchTimestamp(qint64 milliseconds)
{
    co_await writeFile(keys::kLanguagesLastFetch, Json(milliseconds));
}

// --- sign-in bookkeeping

QCoro::Task<void> LocalRepositoryImpl::savePendingKeycloakLoginAttempt(PendingLoginAttempt attempt)
{
    co_await writeFile(keys::kPendingKeycloakLoginAttempt,
                       json::fromQString(QString::fromUtf8(json::dump(attempt.toJson()))));
}

QCoro::Task<std::optional<PendingLoginAttempt>>
LocalRepositoryImpl::takePendingKeycloakLoginAttempt()
{
    const std::optional<Json> stored =
        m_prefStorage->value(QLatin1String(keys::kPendingKeycloakLoginAttempt));
    if (!stored) {
        co_return std::nullopt;
    }
    if (co_await m_prefStorage->remove(QLatin1String(keys::kPendingKeycloakLoginAttempt))) {
        co_return std::nullopt;
    }
    Result<Json> decoded = decodeText(stored);
    if (!decoded) {
        co_return std::nullopt;
    }
    Result<PendingLoginAttempt> attempt = PendingLoginAttempt::fromJson(*decoded);
    if (!attempt) {
        co_return std::nullopt;
    }
    co_return std::move(*attempt);
}

QCoro::Task<void> LocalRepositoryImpl::clearPendingKeycloakLoginAttempt()
{
    co_await removeFileKey(keys::kPendingKeycloakLoginAttempt);
}

std::optional<LoginMethod> LocalRepositoryImpl::loginMethod() const
{
    const std::optional<QString> name =
        m_deps.platformPreferences->getString(QLatin1String(keys::kUserLoginMethod));
    return name ? enumFromText(kLoginMethodNames, *name) : std::nullopt;
}

QCoro::Task<void> LocalRepositoryImpl::saveLoginMethod(LoginMethod method)
{
    co_await awaitWrite(
        m_deps.platformPreferences->setString(QLatin1String(keys::kUserLoginMethod),
                                              enumToText(kLoginMethodNames, method)),
        QLatin1String(keys::kUserLoginMethod));
}

// --- personal links

std::optional<PersonalizedOndrelLink>
LocalRepositoryImpl::getPersonalizedOndrelLink(const QString& workspaceId)
{
    const QString key = QLatin1String(keys::kPersonalizedPrefix) + QLatin1Char('-') + workspaceId;
    const std::optional<Json> stored = m_prefStorage->value(key);
    // The stored link is not logged whole, only whether it is there.
    m_logger->d(QStringLiteral("getPersonalizedOndrelLink: ") +
                (stored ? QStringLiteral("stored") : QStringLiteral("null")));
    if (!stored) {
        return std::nullopt;
    }
    Result<Json> decoded = decodeText(stored);
    Result<PersonalizedOndrelLink> link =
        decoded ? PersonalizedOndrelLink::fromJson(*decoded)
                : Result<PersonalizedOndrelLink>(failure(decoded.error()));
    if (!link) {
        m_logger->d(QStringLiteral("getPersonalizedOndrelLink: ") + link.error().toString());
        runDetached(awaitWrite(m_prefStorage->remove(key), key),
                    QStringLiteral("remove unreadable personal link"));
        return std::nullopt;
    }
    m_logger->d(QStringLiteral("getPersonalizedOndrelLink finished"));
    return std::move(*link);
}

QCoro::Task<void> LocalRepositoryImpl::saveOndrelPersonalized(PersonalizedOndrelLink link)
{
    const QString key = QLatin1String(keys::kPersonalizedPrefix) + QLatin1Char('-') +
                        link.workspaceGuid.value_or(QStringLiteral("null"));
    co_await awaitWrite(m_prefStorage->setValue(
                            key, json::fromQString(QString::fromUtf8(json::dump(link.toJson())))),
                        key);
}

} // namespace ondrel
