// The server-synced user preferences and the recents of LocalRepositoryImpl.
#include "data/preferences/ai_prompt_mapper.h"
#include "data/preferences/local_repository_impl.h"
#include "data/preferences/preference_keys.h"
#include "platform/async/detached.h"

#include <QSet>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace ondrel {

using json::Json;
namespace keys = preference_keys;

namespace {

constexpr int kMaxRecentItems = 50;
constexpr int kRecentAiPromptsShown = 5;

QString categoryIdentifier(UserPreferencesCategory category)
{
    switch (category) {
    case UserPreferencesCategory::swaggerGeneratedUnknown:
        return QStringLiteral("swaggerGeneratedUnknown");
    case UserPreferencesCategory::messageCard:
        return QStringLiteral("messageCard");
    case UserPreferencesCategory::onboarding:
        return QStringLiteral("onboarding");
    case UserPreferencesCategory::playback:
        return QStringLiteral("playback");
    case UserPreferencesCategory::recording:
        return QStringLiteral("recording");
    case UserPreferencesCategory::label:
        return QStringLiteral("label");
    case UserPreferencesCategory::conversationFeed:
        return QStringLiteral("conversationFeed");
    case UserPreferencesCategory::tooltips:
        return QStringLiteral("tooltips");
    case UserPreferencesCategory::home:
        return QStringLiteral("home");
    }
    return {};
}

// The category's identifier followed by the name's, with no separator:
// "recordingsingleTapToRecord".
QString userPreferenceKey(UserPreferencesCategory category, UserPreferencesName name)
{
    return categoryIdentifier(category) + enumToText(kUserPreferencesNameNames, name);
}

Result<QList<AiPrompt>> decodePrompts(const QString& stored)
{
    Result<Json> list = json::parse(stored.toUtf8());
    if (!list) {
        return failure(list.error());
    }
    if (!list->is_array()) {
        return failure(OndrelError::unknown(textCause(QStringLiteral("not a list"))));
    }
    QList<AiPrompt> prompts;
    for (const Json& element : *list) {
        Result<AiPrompt> prompt = AiPromptMapper::fromJson(element);
        if (!prompt) {
            return failure(prompt.error());
        }
        prompts.push_back(std::move(*prompt));
    }
    return prompts;
}

} // namespace

// --- server-synced user preferences

void LocalRepositoryImpl::saveUserPreferences(const UserPreferences& preferences)
{
    for (const BooleanPreferences& entry : preferences.booleanPreferences) {
        const QString key = userPreferenceKey(entry.category, entry.name);
        runDetached(awaitWrite(m_prefStorage->setValue(key, Json(entry.value)), key),
                    QStringLiteral("save user preference"));
        if (entry.name == UserPreferencesName::waitingRoom) {
            runDetached(saveWaitingRoomEnabled(entry.value), QStringLiteral("save waiting room"));
        }
    }
    for (const DoublePreferences& entry : preferences.doublePreferences) {
        const QString key = userPreferenceKey(entry.category, entry.name);
        runDetached(awaitWrite(m_prefStorage->setValue(key, Json(entry.value)), key),
                    QStringLiteral("save user preference"));
    }
    for (const StringPreferences& entry : preferences.stringPreferences) {
        const QString key = userPreferenceKey(entry.category, entry.name);
        auto write = entry.value ? m_prefStorage->setValue(key, json::fromQString(*entry.value))
                                 : m_prefStorage->remove(key);
        runDetached(awaitWrite(std::move(write), key), QStringLiteral("save user preference"));
    }
}

QCoro::Task<void> LocalRepositoryImpl::saveUserPreference(UserPreferencesCategory category,
                                                          UserPreferencesName name,
                                                          UserPreferenceValue value)
{
    const QString key = userPreferenceKey(category, name);
    Json stored = std::visit(
        [](const auto& v) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>) {
                return Json(v.toStdString());
            } else {
                return Json(v);
            }
        },
        value);
    co_await awaitWrite(m_prefStorage->setValue(key, std::move(stored)), key);
}

std::optional<UserPreferenceValue>
LocalRepositoryImpl::getUserPreference(UserPreferencesCategory category,
                                       UserPreferencesName name) const
{
    const std::optional<Json> stored = m_prefStorage->value(userPreferenceKey(category, name));
    if (!stored) {
        return std::nullopt;
    }
    if (stored->is_boolean()) {
        return stored->get<bool>();
    }
    if (stored->is_number()) {
        return stored->get<double>();
    }
    if (stored->is_string()) {
        return QString::fromStdString(stored->get_ref<const std::string&>());
    }
    return std::nullopt;
}

// --- recents

QList<RecentItem> LocalRepositoryImpl::recentInvites() const
{
    return RecentItem::parseList(
        m_deps.platformPreferences->getString(QLatin1String(keys::kRecentItems))
            .value_or(QString()));
}

QCoro::Task<void> LocalRepositoryImpl::saveRecentItems(QList<RecentItem> items)
{
    QList<RecentItem> list = items;
    for (const RecentItem& stored : recentInvites()) {
        const bool replaced = std::any_of(items.begin(), items.end(), [&](const RecentItem& item) {
            return item.type == stored.type && item.id == stored.id;
        });
        if (!replaced) {
            list.push_back(stored);
        }
    }
    if (list.size() > kMaxRecentItems) {
        list.resize(kMaxRecentItems);
    }
    co_await awaitWrite(
        m_deps.platformPreferences->setString(QLatin1String(keys::kRecentItems),
                                              RecentItem::listToStorageString(list)),
        QLatin1String(keys::kRecentItems));
}

QCoro::Task<void> LocalRepositoryImpl::saveRecentContacts(QStringList userIds)
{
    const QStringList stored =
        m_deps.platformPreferences->getString(QLatin1String(keys::kRecentContacts))
            .value_or(QString())
            .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    const QSet<QString> given(userIds.begin(), userIds.end());
    QStringList list = userIds;
    for (const QString& id : stored) {
        if (!given.contains(id)) {
            list.push_back(id);
        }
    }
    co_await awaitWrite(m_deps.platformPreferences->setString(QLatin1String(keys::kRecentContacts),
                                                              list.join(QLatin1Char('|'))),
                        QLatin1String(keys::kRecentContacts));
}

Stream<QList<AiPrompt>> LocalRepositoryImpl::recentAiPromptsStream() const
{
    return m_sharedPreferences
        .getString(QLatin1String(keys::kRecentAiPrompts), QStringLiteral("[]"))
        .stream()
        .map([](const QString& stored) {
            Result<QList<AiPrompt>> prompts = decodePrompts(stored);
            if (!prompts) {
                return QList<AiPrompt>{};
            }
            return prompts->mid(0, kRecentAiPromptsShown);
        });
}

QCoro::Task<VoidResult> LocalRepositoryImpl::saveRecentAiPrompt(AiPrompt prompt)
{
    const QString key = QLatin1String(keys::kRecentAiPrompts);
    Result<QList<AiPrompt>> stored =
        decodePrompts(m_deps.platformPreferences->getString(key).value_or(QStringLiteral("[]")));
    if (!stored) {
        co_return stored.error();
    }
    Json list = Json::array();
    list.push_back(AiPromptMapper::toJson(prompt));
    for (const AiPrompt& existing : *stored) {
        if (existing.id != prompt.id) {
            list.push_back(AiPromptMapper::toJson(existing));
        }
    }
    co_await awaitWrite(
        m_deps.platformPreferences->setString(key, QString::fromUtf8(json::dump(list))), key);
    co_return std::nullopt;
}

} // namespace ondrel
