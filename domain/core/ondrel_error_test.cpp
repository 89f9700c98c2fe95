#include "domain/core/ondrel_error.h"
#include "domain/core/result.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace ondrel {
namespace {

TEST(OndrelErrorTest, StatusCodePredicates)
{
    struct Row
    {
        std::optional<int> code;
        bool retryable;
        bool terminal;
    };
    const Row rows[] = {
        {std::nullopt, false, false},
        {399, false, false},
        {400, false, true},
        {401, false, true},
        {428, false, true},
        {429, true, false},
        {430, false, true},
        {499, false, true},
        {500, true, false},
        {503, true, false},
        {599, true, false},
        {600, false, false},
        {0, false, false},
        {-1, false, false},
        {-500, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code ? *row.code : -9999);
        EXPECT_EQ(isRetryableStatusCode(row.code), row.retryable);
        EXPECT_EQ(isTerminalClientStatusCode(row.code), row.terminal);
    }
}

TEST(OndrelErrorTest, ErrorPredicates)
{
    struct Row
    {
        const char* name;
        OndrelError error;
        bool retryable;
        bool terminal;
        bool definitiveRefusal;
    };
    const Row rows[] = {
        {"offline", OndrelError::offline(), true, false, false},
        {"unknown", OndrelError::unknown(nullptr), false, false, false},
        {"apiError 403",
         OndrelError{.message = "x", .type = OndrelErrorType::apiError, .code = 403}, false, true,
         true},
        {"forbidden code 0", OndrelError{.type = OndrelErrorType::forbidden, .code = 0}, false,
         true, true},
        {"notFound 404", OndrelError{.type = OndrelErrorType::notFound, .code = 404}, false, true,
         true},
        {"apiError 401", OndrelError{.type = OndrelErrorType::apiError, .code = 401}, false, true,
         false},
        {"apiError 429", OndrelError{.type = OndrelErrorType::apiError, .code = 429}, true, false,
         false},
        {"apiError 502", OndrelError{.type = OndrelErrorType::apiError, .code = 502}, true, false,
         false},
        {"custom 400", OndrelError{.type = OndrelErrorType::custom, .code = 400}, false, true,
         true},
        {"missing answer", OndrelError::missingAnswer(), false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.error.isRetryableNetworkError(), row.retryable);
        EXPECT_EQ(row.error.isTerminalClientError(), row.terminal);
        EXPECT_EQ(row.error.isDefinitiveLookupRefusal(), row.definitiveRefusal);
    }
}

TEST(OndrelErrorTest, StandardForms)
{
    const OndrelError unknown = OndrelError::unknown(textCause("boom"), QStringLiteral("#0 f"));
    EXPECT_EQ(unknown.type, OndrelErrorType::unknown);
    EXPECT_EQ(unknown.code, -1);
    EXPECT_EQ(unknown.message, "Encountered an unknown error at an unrecoverable point.");
    EXPECT_EQ(unknown.cause->toString(), "boom");
    EXPECT_EQ(unknown.stackTrace, QStringLiteral("#0 f"));

    const OndrelError missing = OndrelError::missingAnswer();
    EXPECT_EQ(missing.type, OndrelErrorType::apiError);
    EXPECT_EQ(missing.code, 0);
    EXPECT_EQ(missing.message, "Api error.");
    EXPECT_EQ(missing.cause, nullptr);

    // A cause that carries a status does not lend it to the error: mapping statuses belongs to
    // the HTTP layer.
    class StatusCause final : public ErrorCause
    {
    public:
        QString toString() const override { return QStringLiteral("HTTP 503"); }
        std::optional<int> httpStatus() const override { return 503; }
    };
    const OndrelError plain = OndrelError::fromException(std::make_shared<StatusCause>());
    EXPECT_EQ(plain.type, OndrelErrorType::apiError);
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(plain.message, "Api error.");
    EXPECT_FALSE(plain.stackTrace.has_value());
    EXPECT_EQ(OndrelError::fromException(nullptr, QStringLiteral("Server says no")).message,
              "Server says no");

    EXPECT_EQ(OndrelError::offline().code, -500);
    EXPECT_EQ(OndrelError::offline().message, "No internet connection error.");
    EXPECT_EQ(OndrelError::silentRefusal().type, OndrelErrorType::valueOrPropertyError);
    EXPECT_TRUE(OndrelError::silentRefusal().message.isEmpty());
}

TEST(OndrelErrorTest, TextForm)
{
    const OndrelError withoutCause{.message = "Title cannot be empty",
                                   .type = OndrelErrorType::known};
    EXPECT_EQ(withoutCause.toString(),
              "OndrelError{message: Title cannot be empty, type: OndrelErrorType.known, code: 0, "
              "error: null}");
    const OndrelError withCause = OndrelError::fromException(textCause("socket closed"));
    EXPECT_EQ(withCause.toString(),
              "OndrelError{message: Api error., type: OndrelErrorType.apiError, code: 0, error: "
              "socket closed}");
}

TEST(OndrelErrorTest, EqualityIsIdentityOfTheFailure)
{
    const OndrelError first{.message = "same", .type = OndrelErrorType::custom};
    const OndrelError second{.message = "same", .type = OndrelErrorType::custom};
    const OndrelError copy = first;
    EXPECT_EQ(first, copy);
    EXPECT_NE(first, second);
    EXPECT_EQ(OndrelError::offline(), OndrelError::offline());
}

TEST(OndrelErrorTest, CatchAllTurnsExceptionsIntoTheUnknownForm)
{
    Result<int> thrown = runCatching([]() -> int { throw std::runtime_error("disk gone"); });
    ASSERT_FALSE(thrown.has_value());
    EXPECT_EQ(thrown.error().code, -1);
    EXPECT_EQ(thrown.error().type, OndrelErrorType::unknown);
    EXPECT_EQ(thrown.error().cause->toString(), "disk gone");
    EXPECT_EQ(thrown.error().cause->typeName(), "std::runtime_error");

    Result<int> passed =
        runCatching([]() -> Result<int> { return failure(OndrelError::offline()); });
    ASSERT_FALSE(passed.has_value());
    EXPECT_EQ(passed.error(), OndrelError::offline());

    VoidResult nothing = runCatching([] {});
    EXPECT_FALSE(nothing.has_value());
    VoidResult odd = runCatching([] { throw 42; });
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->cause->toString(), "unknown exception");
}

TEST(OndrelErrorTest, AThrownErrorValueKeepsItsTypeAsACause)
{
    CausePtr cause;
    try {
        throw OndrelError::offline();
    } catch (...) {
        cause = causeFromCurrentException();
    }
    ASSERT_TRUE(cause);
    ASSERT_NE(cause->asOndrelError(), nullptr);
    EXPECT_EQ(*cause->asOndrelError(), OndrelError::offline());
}

TEST(OndrelErrorTest, TypeNamesRoundTrip)
{
    for (auto type : {OndrelErrorType::apiError, OndrelErrorType::custom, OndrelErrorType::known,
                      OndrelErrorType::forbidden, OndrelErrorType::notFound,
                      OndrelErrorType::noInternet, OndrelErrorType::ssoRequired,
                      OndrelErrorType::unknown, OndrelErrorType::valueOrPropertyError}) {
        EXPECT_EQ(ondrelErrorTypeFromName(ondrelErrorTypeName(type)), type);
    }
    EXPECT_EQ(toString(OndrelErrorType::valueOrPropertyError),
              "OndrelErrorType.valueOrPropertyError");
    EXPECT_FALSE(ondrelErrorTypeFromName(QStringLiteral("ApiError")).has_value());
}

} // namespace
} // namespace ondrel
