// The image search provider against a scripted loopback server standing in for the photo
// service: the three requests, the author links it fills in, and the empty results it answers
// instead of failing.
#include "api/http/http_client.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "data/core/data_core_test_fixture.h"
#include "data/sync/image_search/unsplash_image_provider.h"
#include "platform/async/clock.h"
#include "platform/testkit/scripted_http_server.h"
#include "platform/testkit/test_support.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace ondrel;
using testkit::ScriptedResponse;

namespace {

QByteArray photo(const char* id,
                 const char* links = R"("self":"s","html":"h","photos":"p","portfolio":"f")")
{
    return QByteArray(R"({"id":")") + id +
           R"(","created_at":"2024-01-02T03:04:05Z","description":null,
               "urls":{"small":"https://images.example/s.jpg"},
               "user":{"id":"a1","name":"Ada","profile_image":{"small":"https://images.example/a.jpg"},
                       "links":{)" +
           links + "}}}";
}

class ImageSearch : public ::testing::Test
{
protected:
    ondrel::testing::RecordedLogs logs;
    testkit::ScriptedHttpServer server;
    VirtualClock clock;
    HttpClient http{HttpClientOptions{}, clock};
    UnsplashImageProvider provider{
        UnsplashSettings{.apiHost = server.baseUrl().toString(), .accessKey = u"key-123"_qs}, http};
};

TEST_F(ImageSearch, SearchesWithTheKeywordEncodedAndTheClientKeyInAHeader)
{
    server.enqueue(ScriptedResponse::json(200, "{\"total_pages\":7,\"results\":[" + photo("p1") +
                                                   "," + photo("p2") + "]}"));
    const auto result = testkit::runTask(provider.loadImagesWithKeyword(u"cats & dogs"_qs, 2));
    EXPECT_EQ(result.totalPages, 7);
    ASSERT_EQ(result.photos.size(), 2);
    EXPECT_EQ(result.photos[1].id, u"p2"_qs);

    const auto& sent = server.requests()[0];
    EXPECT_EQ(sent.path, "/search/photos");
    EXPECT_EQ(sent.query, "query=cats%20%26%20dogs&page=2&per_page=10");
    EXPECT_EQ(sent.header("authorization"), "Client-ID key-123");
    EXPECT_EQ(sent.header("accept-version"), "v1");
    for (const auto& line : logs.lines()) {
        EXPECT_FALSE(line.message.contains(u"key-123"_qs));
    }
}

TEST_F(ImageSearch, ASearchAnswerWithoutPageCountGivesZeroPagesWithItsPhotos)
{
    server.enqueue(ScriptedResponse::json(200, "{\"results\":[" + photo("p1") + "]}"));
    const auto result = testkit::runTask(provider.loadImagesWithKeyword(u"sea"_qs, 1));
    EXPECT_EQ(result.totalPages, 0);
    EXPECT_EQ(result.photos.size(), 1);
}

TEST_F(ImageSearch, FillsMissingAuthorLinksAndSkipsWhatIsNotAPhoto)
{
    server.enqueue(ScriptedResponse::json(
        200, "[" + photo("p1", R"("self":"s","html":"h","photos":"p")") + ",42," +
                 photo("p3", R"("self":"s","html":null,"photos":"p","portfolio":"f")") + "]"));
    const auto photos = testkit::runTask(provider.loadImages(3));
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos[0].id, u"p1"_qs);
    EXPECT_EQ(photos[0].user.links.portfolio, QString());
    EXPECT_EQ(photos[1].id, u"p3"_qs);
    EXPECT_EQ(photos[1].user.links.html, QString());
    EXPECT_EQ(photos[0].user.name, u"Ada"_qs);
    EXPECT_EQ(logs.containing(u"Failed to parse unsplash image"_qs).size(), 1u);
    EXPECT_EQ(server.requests()[0].query, "page=3&per_page=15");
}

TEST_F(ImageSearch, LoadsOnePhotoByItsIdAsOnePathSegment)
{
    server.enqueue(ScriptedResponse::json(200, photo("a/b?c")));
    const auto one = testkit::runTask(provider.loadImage(u"a/b?c"_qs));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->id, u"a/b?c"_qs);
    EXPECT_EQ(server.requests()[0].target, "/photos/a%2Fb%3Fc");

    for (const auto& [name, id] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(testkit::runTask(provider.loadImage(id)));
    }
    EXPECT_EQ(server.requestCount(), 1) << "an id that is not one segment is never sent";
}

TEST_F(ImageSearch, EveryFailureAnswersTheEmptyResult)
{
    struct Case
    {
        const char* name;
        ScriptedResponse answer;
        bool listLogged;
    };
    const Case cases[] = {
        {"wrong key", ScriptedResponse::json(401, R"({"errors":["OAuth error"]})"), false},
        {"not JSON", ScriptedResponse::text(200, "<html>"), true},
        {"connection dropped", ScriptedResponse::closeConnection(), true},
    };
    for (const Case& c : cases) {
        logs.clear();
        server.clear();
        server.setDefaultResponse(c.answer);
        EXPECT_TRUE(testkit::runTask(provider.loadImages(1)).isEmpty()) << c.name;
        EXPECT_EQ(logs.containing(u"Failed to load unsplash images"_qs).size(),
                  c.listLogged ? 1u : 0u)
            << c.name;
        const auto search = testkit::runTask(provider.loadImagesWithKeyword(u"x"_qs, 1));
        EXPECT_EQ(search.totalPages, 0) << c.name;
        EXPECT_TRUE(search.photos.isEmpty()) << c.name;
        EXPECT_FALSE(testkit::runTask(provider.loadImage(u"p1"_qs))) << c.name;
        for (const auto& line : logs.lines()) {
            EXPECT_FALSE(line.message.contains(u"key-123"_qs) || line.error.contains(u"key-123"_qs))
                << c.name;
        }
    }
}

TEST(UnsplashSettingsTest, HostAndKeyAreSettings)
{
    AppEnv env;
    env.unsplashAccesskey = u"from-env"_qs;
    const auto lookup = [](const QString& name) -> std::optional<QString> {
        if (name == u"ONDREL_UNSPLASH_API_HOST"_qs) {
            return u"https://images.internal"_qs;
        }
        return std::nullopt;
    };
    const UnsplashSettings settings = UnsplashSettings::fromEnvironment(env, lookup);
    EXPECT_EQ(settings.accessKey, u"from-env"_qs);
    EXPECT_EQ(settings.apiHost, u"https://images.internal"_qs);
    EXPECT_EQ(UnsplashSettings::fromEnvironment(env, {}).apiHost, UnsplashSettings().apiHost);
}

} // namespace
