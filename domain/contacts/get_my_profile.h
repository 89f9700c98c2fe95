#pragma once

#include "domain/users/my_profile.h"

#include <memory>
#include <optional>

namespace ondrel {

// Where the signed-in user's profile is kept: the preferences store answers from its memory copy,
// else from the stored profile (an unreadable one is removed and gives none).
class MyProfileSource
{
public:
    virtual ~MyProfileSource() = default;

    virtual std::optional<MyProfile> getMyProfile() const = 0;
};

// The stored profile of the signed-in user; synchronous, never reads the network, never fails.
class GetMyProfile
{
public:
    explicit GetMyProfile(std::shared_ptr<const MyProfileSource> store) : m_store(std::move(store))
    {}

    std::optional<MyProfile> call() const { return m_store->getMyProfile(); }

private:
    std::shared_ptr<const MyProfileSource> m_store;
};

} // namespace ondrel
