#include "domain/contacts/remote_lookup_search.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

// Stands in for the REST facade: records the body sent and hands back a scripted outcome.
class FakeApi final : public ReverseLookupApi
{
public:
    std::optional<Result<ApiAnswer>> outcome;
    bool throwInstead = false;
    std::optional<json::Json> sent;

    QCoro::Task<Result<ApiAnswer>> getUserIdsByReverseLookup(JsonValue body) override
    {
        sent = body.json();
        if (throwInstead) {
            throw std::runtime_error("connection reset");
        }
        co_return *outcome;
    }
};

ApiAnswer answer(int status, const char* body, QString error = {})
{
    ApiAnswer reply;
    reply.statusCode = status;
    if (body) {
        reply.body = JsonValue(json::Json::parse(body));
    }
    reply.errorText = std::move(error);
    return reply;
}

class RemoteLookupSearchTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeApi> api = std::make_shared<FakeApi>();
    RemoteLookupSearch search{api};

    Result<ReverseLookupResult> run(ReverseLookup lookup)
    {
        return testkit::runTask(search.getUserIdsByReverseLookup(std::move(lookup)));
    }
};

TEST_F(RemoteLookupSearchTest, HandleLookupTravelsInNamesWithTheOtherListsUnset)
{
    api->outcome = answer(200, R"({"type": "ondrel_link", "total_lookup_count": 1,
                                   "total_found_count": 1,
                                   "reverse_lookup": [{"ann": "u-ann"}]})");
    ReverseLookup lookup{.type = ReverseLookupType::ondrelLink,
                         .emails = QStringList{QStringLiteral("ignored@example.test")},
                         .ondrelLinks = QStringList{QStringLiteral("ann")}};
    Result<ReverseLookupResult> result = run(lookup);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(json::dump(*api->sent),
              R"({"type":"ondrel_link","emails":null,"phones":null,"names":["ann"]})");
    EXPECT_EQ(result->userIds, QStringList{QStringLiteral("u-ann")});
    EXPECT_EQ(result->foundCount, 1);
}

TEST_F(RemoteLookupSearchTest, BodiesOfEachTypeFillOnlyTheirList)
{
    const QStringList values{QStringLiteral("x")};
    const std::vector<std::pair<ReverseLookup, const char*>> cases{
        {{.type = ReverseLookupType::email, .emails = values, .names = values},
         R"({"type":"email","emails":["x"],"phones":null,"names":null})"},
        {{.type = ReverseLookupType::phone, .phones = values},
         R"({"type":"phone","emails":null,"phones":["x"],"names":null})"},
        {{.type = ReverseLookupType::name, .ondrelLinks = values, .names = values},
         R"({"type":"name","emails":null,"phones":null,"names":["x"]})"},
        {{.type = ReverseLookupType::email},
         R"({"type":"email","emails":null,"phones":null,"names":null})"},
    };
    for (const auto& [lookup, expected] : cases) {
        EXPECT_EQ(json::dump(LookupMapper::toSwaggerReverseLookup(lookup)), expected);
    }
}

TEST_F(RemoteLookupSearchTest, AnswersBecomeResultsOrErrorValues)
{
    struct Case
    {
        const char* name;
        ApiAnswer reply;
        std::optional<QStringList> ids;
        qint64 found;
        OndrelErrorType errorType;
        int code;
    };
    const std::vector<Case> cases{
        {"onlyTextValuesAreIds",
         answer(200, R"({"type": "email", "total_lookup_count": 3, "total_found_count": 2.0,
                        "reverse_lookup": [{"a@x.test": "u1"},
                                           {"b@x.test": "u2", "n": 5, "o": {"p": "u9"},
                                            "z": null, "t": true}]})"),
         QStringList{"u1", "u2"},
         2,
         {},
         0},
        {"noEntries",
         answer(200, R"({"type": "phone", "total_lookup_count": 4,
                                      "total_found_count": 0})"),
         QStringList{},
         0,
         {},
         0},
        {"duplicatesKept",
         answer(201, R"({"total_found_count": 2, "reverse_lookup":
                                           [{"a": "u1"}, {"b": "u1"}]})"),
         QStringList{"u1", "u1"},
         2,
         {},
         0},
        {"notFound", answer(404, R"({"message": "nope"})", QStringLiteral("Not Found")),
         std::nullopt, 0, OndrelErrorType::apiError, 404},
        {"successWithoutBody", answer(204, nullptr), std::nullopt, 0, OndrelErrorType::apiError,
         204},
        {"entryNotAnObject", answer(200, R"({"total_found_count": 1, "reverse_lookup": ["u1"]})"),
         std::nullopt, 0, OndrelErrorType::unknown, -1},
        {"countNotANumber", answer(200, R"({"total_found_count": "1", "reverse_lookup": []})"),
         std::nullopt, 0, OndrelErrorType::unknown, -1},
    };
    for (const Case& c : cases) {
        api->outcome = c.reply;
        Result<ReverseLookupResult> result =
            run({.type = ReverseLookupType::email, .emails = QStringList{"a@x.test"}});
        if (c.ids) {
            ASSERT_TRUE(result.has_value())
                << c.name << ": " << result.error().message.toStdString();
            EXPECT_EQ(result->userIds, *c.ids) << c.name;
            EXPECT_EQ(result->foundCount, c.found) << c.name;
        } else {
            ASSERT_FALSE(result.has_value()) << c.name;
            EXPECT_EQ(result.error().type, c.errorType) << c.name;
            EXPECT_EQ(result.error().code, c.code) << c.name;
        }
    }
    api->outcome = answer(404, nullptr, QStringLiteral("Not Found"));
    EXPECT_EQ(run({}).error().message, QStringLiteral("Not Found"));
}

TEST_F(RemoteLookupSearchTest, FailedOrThrowingCallsGiveTheUnknownError)
{
    api->outcome = failure(OndrelError{.message = QStringLiteral("No internet connection error."),
                                       .type = OndrelErrorType::noInternet,
                                       .code = -500});
    Result<ReverseLookupResult> offline = run({});
    ASSERT_FALSE(offline.has_value());
    EXPECT_EQ(offline.error().type, OndrelErrorType::unknown);
    EXPECT_EQ(offline.error().code, -1);
    EXPECT_EQ(offline.error().message, QString::fromUtf8(OndrelError::kUnknownMessage));
    ASSERT_NE(offline.error().cause, nullptr);
    ASSERT_NE(offline.error().cause->asOndrelError(), nullptr);
    EXPECT_EQ(offline.error().cause->asOndrelError()->code, -500);

    api->throwInstead = true;
    Result<ReverseLookupResult> thrown = run({});
    ASSERT_FALSE(thrown.has_value());
    EXPECT_EQ(thrown.error().type, OndrelErrorType::unknown);
    EXPECT_EQ(thrown.error().code, -1);
    EXPECT_TRUE(thrown.error().cause->toString().contains(QStringLiteral("connection reset")));
}

} // namespace
