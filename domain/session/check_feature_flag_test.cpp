#include "domain/session/check_feature_flag.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

TEST(CheckFeatureFlag, AnswersTheBuiltInDefaultsAndFalseForKeysWithoutOne)
{
    CheckFeatureFlag check(std::make_shared<ConfigurationRepositoryImpl>());
    const std::vector<std::pair<const char*, bool>> cases{
        {"offline_operations", true},
        {"catch_up", false},
        {"async_meetings", true},
        {"keycloak_login_feature", true},
        {"easy_agents", false},
        {"waiting_room", false},
        // Asked for, but without a default: always off.
        {"live_mode", false},
        {"workspace_sso_settings", false},
        {"conversation_filter", false},
        {"advanced_notification_settings", false},
        {"", false},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(check.call(QString::fromUtf8(key)), expected) << key;
    }
}

} // namespace
