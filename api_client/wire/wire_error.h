#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>
#include <expected>
#include <memory>

namespace ondrel::wire {

// A failure of the wire-model family: building a record, reading or writing JSON. Its text form
// is what the other layers show of it, so the first three kinds carry the exact texts the service
// family is known by.
class WireError
{
public:
    enum class Kind {
        // A required field was unset at build time.
        missingField,
        // A nested record failed to build; `inner` holds why.
        nestedField,
        // A serializer failed while reading; `inner` holds why.
        deserialization,
        // A value refused by a writer or an encoder (a local date-time).
        invalidArgument,
        // A JSON value of the wrong kind, a null where none may stand, a one-of without a match.
        type,
        // Text that should hold a date or date-time and does not.
        format,
        // A lookup that the registry cannot answer.
        state,
    };

    static WireError missingField(const QString& className, const QString& field);
    static WireError nestedField(const QString& className, const QString& field, WireError inner);
    static WireError deserialization(const QString& typeName, WireError inner);
    static WireError invalidArgument(const QString& argument, const QString& message);
    static WireError typeError(const QString& message);
    static WireError formatError(const QString& message);
    static WireError stateError(const QString& message);

    Kind kind() const { return m_kind; }
    // The record, field, type or argument named by the error (empty where none is).
    const QString& subject() const { return m_subject; }
    const QString& field() const { return m_field; }
    // The failure this one wraps (nested-field and deserialization errors).
    const WireError* inner() const { return m_inner.get(); }
    // The innermost failure, through every wrapping layer.
    const WireError& root() const;

    QString toString() const;

    // A read failure of this kind is wrapped in one deserialization layer per nesting level.
    // Format failures (unparsable date text) pass through unchanged, as the registry does with
    // failures that are not programming errors.
    bool isWrappedOnRead() const { return m_kind != Kind::format; }

    // The application's failure value: the unknown form, with this error as its cause.
    OndrelError toOndrelError() const;

private:
    WireError(Kind kind, QString subject, QString field, QString message,
              std::shared_ptr<const WireError> inner);

    Kind m_kind;
    QString m_subject;
    QString m_field;
    QString m_message;
    std::shared_ptr<const WireError> m_inner;
};

template <class T> using WireResult = std::expected<T, WireError>;

inline std::unexpected<WireError> wireFailure(WireError error)
{
    return std::unexpected<WireError>(std::move(error));
}

// Lets a wire failure travel inside an OndrelError as its cause.
class WireErrorCause final : public ErrorCause
{
public:
    explicit WireErrorCause(WireError error) : m_error(std::move(error)) {}
    QString toString() const override { return m_error.toString(); }
    QString typeName() const override;
    const WireError& error() const { return m_error; }

private:
    WireError m_error;
};

} // namespace ondrel::wire
