#include "app/core/application/user_profile_use_cases.h"

#include "data/preferences/local_repository.h"

namespace ondrel {

GetUserId::GetUserId(std::shared_ptr<LocalRepository> localRepository)
    : m_local(std::move(localRepository))
{}

std::optional<QString> GetUserId::call() const
{
    const std::optional<MyProfile> profile = m_local->getMyProfile();
    return profile ? std::optional<QString>(profile->id) : std::nullopt;
}

WatchUserProfile::WatchUserProfile(std::shared_ptr<LocalRepository> localRepository)
    : m_local(std::move(localRepository))
{}

Stream<std::optional<MyProfile>> WatchUserProfile::call() const
{
    return m_local->myProfileStream();
}

QString toString(LoadingIndicator indicator)
{
    switch (indicator) {
    case LoadingIndicator::idle:
        return QStringLiteral("LoadingIndicator.idle");
    case LoadingIndicator::loading:
        return QStringLiteral("LoadingIndicator.loading");
    case LoadingIndicator::success:
        return QStringLiteral("LoadingIndicator.success");
    case LoadingIndicator::error:
        return QStringLiteral("LoadingIndicator.error");
    }
    return {};
}

} // namespace ondrel
