#pragma once

#include "domain/users/my_profile.h"
#include "platform/async/stream.h"

#include <QString>
#include <memory>
#include <optional>

namespace ondrel {

class LocalRepository;

// The signed-in user's id: the stored profile's, none when nobody is signed in.
class GetUserId
{
public:
    explicit GetUserId(std::shared_ptr<LocalRepository> localRepository);
    std::optional<QString> call() const;

private:
    std::shared_ptr<LocalRepository> m_local;
};

// The stored profile, the current one first, then each change (none when signed out).
class WatchUserProfile
{
public:
    explicit WatchUserProfile(std::shared_ptr<LocalRepository> localRepository);
    Stream<std::optional<MyProfile>> call() const;

private:
    std::shared_ptr<LocalRepository> m_local;
};

// The state of a screen's pending operation; text form "LoadingIndicator.<name>".
enum class LoadingIndicator { idle, loading, success, error };
QString toString(LoadingIndicator indicator);

} // namespace ondrel
