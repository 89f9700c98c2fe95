#pragma once

#include "api_client/wire/serializers.h"

#include <QString>
#include <QStringList>

namespace ondrel::api_client {

// The three parameter encoders of the first client. Each takes the registry and the declared
// wire type of its value.

// A query value: text, numbers and booleans as they are; date-times through the registry (UTC
// only: a local value is refused with the registry's argument error), enumerations by wire text.
wire::WireResult<QString> encodeQueryParameter(const wire::Serializers& registry,
                                               const wire::Value& value,
                                               const wire::TypeDescriptor& type);

// A list-valued query parameter (sent as the key once per element). A value that is not a list
// fails with "Invalid value passed to encodeCollectionQueryParameter".
wire::WireResult<QStringList> encodeCollectionQueryParameter(const wire::Serializers& registry,
                                                             const wire::Value& value,
                                                             const wire::TypeDescriptor& type);

// The text of one form field: a text serialization as it is, anything else as compact JSON.
wire::WireResult<QString> encodeFormParameter(const wire::Serializers& registry,
                                              const wire::Value& value,
                                              const wire::TypeDescriptor& type);

template <class T>
wire::WireResult<QString> encodeQueryParameter(const wire::Serializers& registry, const T& value)
{
    return encodeQueryParameter(registry, wire::ValueTraits<T>::put(value), wire::typeOf<T>);
}

template <class T>
wire::WireResult<QString> encodeFormParameter(const wire::Serializers& registry, const T& value)
{
    return encodeFormParameter(registry, wire::ValueTraits<T>::put(value), wire::typeOf<T>);
}

} // namespace ondrel::api_client
