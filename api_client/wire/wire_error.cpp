#include "api_client/wire/wire_error.h"

namespace ondrel::wire {

WireError::WireError(Kind kind, QString subject, QString field, QString message,
                     std::shared_ptr<const WireError> inner)
    : m_kind(kind), m_subject(std::move(subject)), m_field(std::move(field)),
      m_message(std::move(message)), m_inner(std::move(inner))
{}

WireError WireError::missingField(const QString& className, const QString& field)
{
    return WireError(Kind::missingField, className, field, {}, nullptr);
}

WireError WireError::nestedField(const QString& className, const QString& field, WireError inner)
{
    return WireError(Kind::nestedField, className, field, {},
                     std::make_shared<const WireError>(std::move(inner)));
}

WireError WireError::deserialization(const QString& typeName, WireError inner)
{
    return WireError(Kind::deserialization, typeName, {}, {},
                     std::make_shared<const WireError>(std::move(inner)));
}

WireError WireError::invalidArgument(const QString& argument, const QString& message)
{
    return WireError(Kind::invalidArgument, argument, {}, message, nullptr);
}

WireError WireError::typeError(const QString& message)
{
    return WireError(Kind::type, {}, {}, message, nullptr);
}

WireError WireError::formatError(const QString& message)
{
    return WireError(Kind::format, {}, {}, message, nullptr);
}

WireError WireError::stateError(const QString& message)
{
    return WireError(Kind::state, {}, {}, message, nullptr);
}

const WireError& WireError::root() const
{
    const WireError* error = this;
    while (error->m_inner) {
        error = error->m_inner.get();
    }
    return *error;
}

QString WireError::toString() const
{
    // Iterative, so a deeply layered failure cannot exhaust the stack while it is printed.
    QString text;
    const WireError* error = this;
    while (error) {
        switch (error->m_kind) {
        case Kind::missingField:
            text += QStringLiteral("Tried to construct class \"") + error->m_subject +
                    QStringLiteral("\" with null for non-nullable field \"") + error->m_field +
                    QStringLiteral("\".");
            break;
        case Kind::nestedField:
            text += QStringLiteral("Tried to build class \"") + error->m_subject +
                    QStringLiteral("\" but nested builder for field \"") + error->m_field +
                    QStringLiteral("\" threw: ");
            break;
        case Kind::deserialization:
            text += QStringLiteral("Deserializing to '") + error->m_subject +
                    QStringLiteral("' failed due to: ");
            break;
        case Kind::invalidArgument:
            text += QStringLiteral("Invalid argument (") + error->m_subject +
                    QStringLiteral("): ") + error->m_message;
            break;
        case Kind::type:
        case Kind::format:
        case Kind::state:
            text += error->m_message;
            break;
        }
        error = error->m_inner.get();
    }
    return text;
}

OndrelError WireError::toOndrelError() const
{
    return OndrelError::unknown(std::make_shared<const WireErrorCause>(*this));
}

QString WireErrorCause::typeName() const
{
    switch (m_error.kind()) {
    case WireError::Kind::missingField:
        return QStringLiteral("MissingFieldError");
    case WireError::Kind::nestedField:
        return QStringLiteral("NestedFieldError");
    case WireError::Kind::deserialization:
        return QStringLiteral("DeserializationError");
    case WireError::Kind::invalidArgument:
        return QStringLiteral("ArgumentError");
    case WireError::Kind::type:
        return QStringLiteral("TypeError");
    case WireError::Kind::format:
        return QStringLiteral("FormatError");
    case WireError::Kind::state:
        return QStringLiteral("StateError");
    }
    return QStringLiteral("Error");
}

} // namespace ondrel::wire
