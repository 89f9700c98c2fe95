#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

namespace ondrel {

// Kind of a failure. Its text form (logs) is "OndrelErrorType." followed by the value's name.
enum class OndrelErrorType {
    apiError,
    custom,
    known,
    forbidden,
    notFound,
    noInternet,
    ssoRequired,
    unknown,
    valueOrPropertyError,
};

// "apiError", "notFound", ...
QString ondrelErrorTypeName(OndrelErrorType type);
// "OndrelErrorType.apiError", ...
QString toString(OndrelErrorType type);
std::optional<OndrelErrorType> ondrelErrorTypeFromName(const QString& name);

struct OndrelError;

// What lies beneath a failure: the caught exception, the HTTP failure object, a wrapped error.
// Layers above this one (HTTP, sign-in, audio) derive their own causes and answer the questions
// below; the crash-report filter and the retry logic ask only these questions, so they never need
// to know the concrete types.
class ErrorCause
{
public:
    virtual ~ErrorCause() = default;

    virtual QString toString() const = 0;
    // The class of the failure as a crash report names it ("std::runtime_error", "RequestFailure").
    virtual QString typeName() const { return QStringLiteral("Error"); }

    // The HTTP status the failure carries, when it carries one.
    virtual std::optional<int> httpStatus() const { return std::nullopt; }
    // No connection, socket or handshake failure, time-out, cancelled request, open breaker.
    virtual bool isTransportFailure() const { return false; }
    // The HTTP layer already logged this failure itself.
    virtual bool wasHandledByInterceptor() const { return false; }
    // A failure the product meets in daily use and never reports (a cloud kit that is offline,
    // a refresh grant the identity provider rejected).
    virtual bool isExpectedFailure() const { return false; }
    // A wrapper whose report verdict is that of the failure it wraps (a token-refresh failure).
    virtual std::shared_ptr<const ErrorCause> judgedCause() const { return nullptr; }
    // Set when the cause is itself an error value carried along.
    virtual const OndrelError* asOndrelError() const { return nullptr; }
};

using CausePtr = std::shared_ptr<const ErrorCause>;

namespace detail {
std::uint64_t nextErrorInstanceId();
}

// The one failure value of the application. Two errors are equal only when one is a copy of the
// other (the same failure passed along), never because their fields match: a screen that shows a
// second failure with the same text must still see a change.
struct OndrelError
{
    // Human-readable text or a translation key; never absent, possibly empty.
    QString message = {};
    OndrelErrorType type = OndrelErrorType::unknown;
    // HTTP status where one exists; 0 when none; -1 for an unknown failure; -500 when offline.
    int code = 0;
    CausePtr cause = {};
    // Set only by the unknown-failure form.
    std::optional<QString> stackTrace = {};
    // Server-requested wait before a retry.
    std::optional<std::chrono::milliseconds> retryAfter = {};
    // Identity shared by copies; see the equality above.
    std::uint64_t instanceId = detail::nextErrorInstanceId();

    static constexpr const char* kUnknownMessage =
        "Encountered an unknown error at an unrecoverable point.";
    static constexpr const char* kApiErrorMessage = "Api error.";
    static constexpr const char* kOfflineMessage = "No internet connection error.";

    // The form of every catch-all handler: type unknown, code -1.
    static OndrelError unknown(CausePtr cause, std::optional<QString> stackTrace = std::nullopt);
    // Inside `catch (...)`: the unknown form for the exception being handled, with the trace of
    // the handler.
    static OndrelError fromCurrentException();
    // Type apiError, code 0, the given message or "Api error.". The code stays 0 even when the
    // cause carries a status: mapping statuses is the HTTP layer's business.
    static OndrelError fromException(CausePtr cause, std::optional<QString> message = std::nullopt);
    // Shared constant forms.
    static const OndrelError& missingAnswer();
    static const OndrelError& offline();
    static const OndrelError& silentRefusal();

    // "OndrelError{message: ..., type: OndrelErrorType.x, code: n, error: <cause or null>}".
    QString toString() const;

    // `code` is -500 or a retryable status.
    bool isRetryableNetworkError() const;
    // forbidden or notFound; an apiError with 403; or a terminal 4xx code.
    bool isTerminalClientError() const;
    // A terminal client error other than 401.
    bool isDefinitiveLookupRefusal() const;

    bool operator==(const OndrelError& other) const { return instanceId == other.instanceId; }
};

// 500 to 599 and 429.
bool isRetryableStatusCode(std::optional<int> code);
// 400 to 499 except 429.
bool isTerminalClientStatusCode(std::optional<int> code);

// A plain text cause.
class TextCause final : public ErrorCause
{
public:
    explicit TextCause(QString text, QString typeName = QStringLiteral("Error"))
        : m_text(std::move(text)), m_typeName(std::move(typeName))
    {}
    QString toString() const override { return m_text; }
    QString typeName() const override { return m_typeName; }

private:
    QString m_text;
    QString m_typeName;
};

// A caught C++ exception, kept as its class name and text (the exception object itself does not
// outlive the handler).
class ExceptionCause final : public ErrorCause
{
public:
    ExceptionCause(QString typeName, QString what)
        : m_typeName(std::move(typeName)), m_what(std::move(what))
    {}
    QString toString() const override { return m_what; }
    QString typeName() const override { return m_typeName; }

private:
    QString m_typeName;
    QString m_what;
};

// An error value carried as the cause of another.
class OndrelErrorCause final : public ErrorCause
{
public:
    explicit OndrelErrorCause(OndrelError error) : m_error(std::move(error)) {}
    QString toString() const override { return m_error.toString(); }
    QString typeName() const override { return QStringLiteral("OndrelError"); }
    const OndrelError* asOndrelError() const override { return &m_error; }

private:
    OndrelError m_error;
};

CausePtr textCause(const QString& text);
CausePtr causeFrom(const std::exception& exception);
CausePtr causeFrom(const OndrelError& error);
// The exception being handled (call inside a catch block): a thrown error value keeps its type, any
// other non-standard exception becomes "unknown exception".
CausePtr causeFromCurrentException();

// The current call stack, one frame a line, where the platform can tell; else empty.
QString currentStackTrace();

} // namespace ondrel
