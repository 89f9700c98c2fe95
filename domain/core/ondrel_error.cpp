#include "domain/core/ondrel_error.h"

#include "domain/core/type_names.h"

#include <QStringList>
#include <array>
#include <atomic>
#include <utility>

#if __has_include(<execinfo.h>)
#include <cstdlib>
#include <execinfo.h>
#define ONDREL_HAVE_EXECINFO 1
#endif

namespace ondrel {

namespace {

constexpr std::array<std::pair<OndrelErrorType, const char*>, 9> kTypeNames{{
    {OndrelErrorType::apiError, "apiError"},
    {OndrelErrorType::custom, "custom"},
    {OndrelErrorType::known, "known"},
    {OndrelErrorType::forbidden, "forbidden"},
    {OndrelErrorType::notFound, "notFound"},
    {OndrelErrorType::noInternet, "noInternet"},
    {OndrelErrorType::ssoRequired, "ssoRequired"},
    {OndrelErrorType::unknown, "unknown"},
    {OndrelErrorType::valueOrPropertyError, "valueOrPropertyError"},
}};

} // namespace

QString ondrelErrorTypeName(OndrelErrorType type)
{
    for (const auto& [value, name] : kTypeNames) {
        if (value == type) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("unknown");
}

QString toString(OndrelErrorType type)
{
    return QStringLiteral("OndrelErrorType.") + ondrelErrorTypeName(type);
}

std::optional<OndrelErrorType> ondrelErrorTypeFromName(const QString& name)
{
    for (const auto& [value, text] : kTypeNames) {
        if (name == QLatin1String(text)) {
            return value;
        }
    }
    return std::nullopt;
}

std::uint64_t detail::nextErrorInstanceId()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

OndrelError OndrelError::unknown(CausePtr cause, std::optional<QString> stackTrace)
{
    return OndrelError{
        .message = QString::fromLatin1(kUnknownMessage),
        .type = OndrelErrorType::unknown,
        .code = -1,
        .cause = std::move(cause),
        .stackTrace = std::move(stackTrace),
    };
}

OndrelError OndrelError::fromCurrentException()
{
    QString trace = currentStackTrace();
    return unknown(causeFromCurrentException(),
                   trace.isEmpty() ? std::nullopt : std::optional<QString>(trace));
}

OndrelError OndrelError::fromException(CausePtr cause, std::optional<QString> message)
{
    return OndrelError{
        .message = message.value_or(QString::fromLatin1(kApiErrorMessage)),
        .type = OndrelErrorType::apiError,
        .code = 0,
        .cause = std::move(cause),
    };
}

const OndrelError& OndrelError::missingAnswer()
{
    static const OndrelError error{
        .message = QString::fromLatin1(kApiErrorMessage),
        .type = OndrelErrorType::apiError,
        .code = 0,
    };
    return error;
}

const OndrelError& OndrelError::offline()
{
    static const OndrelError error{
        .message = QString::fromLatin1(kOfflineMessage),
        .type = OndrelErrorType::noInternet,
        .code = -500,
    };
    return error;
}

const OndrelError& OndrelError::silentRefusal()
{
    static const OndrelError error{
        .message = QString(),
        .type = OndrelErrorType::valueOrPropertyError,
        .code = 0,
    };
    return error;
}

QString OndrelError::toString() const
{
    return QStringLiteral("OndrelError{message: ") + message + QStringLiteral(", type: ") +
           ondrel::toString(type) + QStringLiteral(", code: ") + QString::number(code) +
           QStringLiteral(", error: ") + (cause ? cause->toString() : QStringLiteral("null")) +
           QStringLiteral("}");
}

bool OndrelError::isRetryableNetworkError() const
{
    return code == -500 || isRetryableStatusCode(code);
}

bool OndrelError::isTerminalClientError() const
{
    return type == OndrelErrorType::forbidden || type == OndrelErrorType::notFound ||
           (type == OndrelErrorType::apiError && code == 403) || isTerminalClientStatusCode(code);
}

bool OndrelError::isDefinitiveLookupRefusal() const
{
    return isTerminalClientError() && code != 401;
}

bool isRetryableStatusCode(std::optional<int> code)
{
    return code && ((*code >= 500 && *code <= 599) || *code == 429);
}

bool isTerminalClientStatusCode(std::optional<int> code)
{
    return code && *code >= 400 && *code <= 499 && *code != 429;
}

CausePtr textCause(const QString& text)
{
    return std::make_shared<TextCause>(text);
}

CausePtr causeFrom(const std::exception& exception)
{
    return std::make_shared<ExceptionCause>(demangledTypeName(typeid(exception)),
                                            QString::fromUtf8(exception.what()));
}

CausePtr causeFrom(const OndrelError& error)
{
    return std::make_shared<OndrelErrorCause>(error);
}

CausePtr causeFromCurrentException()
{
    std::exception_ptr current = std::current_exception();
    if (!current) {
        return nullptr;
    }
    try {
        std::rethrow_exception(current);
    } catch (const OndrelError& error) {
        // Thrown as a value by code that raises a failure it already classified.
        return causeFrom(error);
    } catch (const std::exception& exception) {
        return causeFrom(exception);
    } catch (...) {
        return std::make_shared<ExceptionCause>(QStringLiteral("unknown"),
                                                QStringLiteral("unknown exception"));
    }
}

QString currentStackTrace()
{
#ifdef ONDREL_HAVE_EXECINFO
    std::array<void*, 64> frames{};
    const int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames.data(), count),
                                                    std::free);
    if (!symbols) {
        return {};
    }
    QStringList lines;
    // Frame 0 is this function itself.
    for (int i = 1; i < count; ++i) {
        lines << QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromLocal8Bit(symbols.get()[i]));
    }
    return lines.join(QLatin1Char('\n'));
#else
    return {};
#endif
}

} // namespace ondrel
