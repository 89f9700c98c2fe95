#include "domain/session/send_queue_auth_state.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

struct FakeStore final : SendQueueAuthSource
{
    bool credential = false;
    bool profile = false;
    bool hasCredential() const override { return credential; }
    bool hasMyProfile() const override { return profile; }
};

TEST(SendQueueAuth, ResolvesFromCredentialThenStoredProfile)
{
    struct Case
    {
        bool credential;
        bool profile;
        SendQueueAuthState expected;
    };
    for (const Case& c : {Case{true, true, SendQueueAuthState::authenticated},
                          Case{true, false, SendQueueAuthState::authenticated},
                          Case{false, true, SendQueueAuthState::awaitingReauth},
                          Case{false, false, SendQueueAuthState::signedOut}}) {
        FakeStore store;
        store.credential = c.credential;
        store.profile = c.profile;
        EXPECT_EQ(SendQueueAuth::resolve(store), c.expected) << toString(c.expected).toStdString();
    }
    EXPECT_EQ(toString(SendQueueAuthState::awaitingReauth), "SendQueueAuthState.awaitingReauth");
}

} // namespace
