#include "platform/prefs/preference.h"
#include "platform/testkit/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::prefs {
namespace {

using testkit::runTask;

class PreferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto file = PreferencesFile::create(folder.file("platform.json"));
        ASSERT_TRUE(runTask(file->load()));
        preferences = std::make_shared<PlatformPreferences>(file);
    }

    testkit::TempFolder folder;
    std::shared_ptr<PlatformPreferences> preferences;
};

// A key holding a value of another kind reads as absent, like a missing key.
TEST_F(PreferenceTest, TypedReadsAnswerOnlyTheirOwnKind)
{
    const std::shared_ptr<PreferencesFile>& file = preferences->file();
    runTask(file->setValue("bool", Json(true)));
    runTask(file->setValue("int", Json(7)));
    runTask(file->setValue("double", Json(1.5)));
    runTask(file->setValue("text", Json("t")));
    runTask(file->setValue("list", Json::array({"a", "b"})));
    runTask(file->setValue("mixed list", Json::array({"a", 1})));

    EXPECT_EQ(preferences->getBool("bool"), true);
    EXPECT_EQ(preferences->getBool("int"), std::nullopt);
    EXPECT_EQ(preferences->getInt("int"), 7);
    EXPECT_EQ(preferences->getInt("double"), std::nullopt);
    EXPECT_EQ(preferences->getDouble("double"), 1.5);
    EXPECT_EQ(preferences->getDouble("int"), 7.0);
    EXPECT_EQ(preferences->getDouble("text"), std::nullopt);
    EXPECT_EQ(preferences->getString("text"), QString("t"));
    EXPECT_EQ(preferences->getString("list"), std::nullopt);
    EXPECT_EQ(preferences->getStringList("list"), QStringList({"a", "b"}));
    EXPECT_EQ(preferences->getStringList("mixed list"), std::nullopt);
    EXPECT_EQ(preferences->getBool("missing"), std::nullopt);
}

TEST_F(PreferenceTest, HandleStreamsTheValueOrTheDefault)
{
    StreamingPreferences view(preferences);
    Preference<qint64> speed = view.getInt("speed", 4);
    EXPECT_EQ(speed.value(), 4);
    EXPECT_FALSE(speed.isSet());

    std::vector<qint64> seen;
    Subscription subscription = speed.stream().listen([&](qint64 v) { seen.push_back(v); });
    testkit::drainEvents();
    runTask(speed.setValue(2));
    // Written past the view, seen all the same; the wrong kind reads as the default.
    runTask(preferences->setString("speed", "fast"));
    runTask(preferences->setInt("speed", 9));
    runTask(speed.clear());
    testkit::drainEvents();
    EXPECT_THAT(seen, ::testing::ElementsAre(4, 2, 4, 9, 4));
    EXPECT_FALSE(preferences->contains("speed"));
}

} // namespace
} // namespace ondrel::prefs
