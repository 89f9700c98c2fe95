#pragma once

#include "api_client/frame/parameter_encoders.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel::api_client {

// The query map of one operation, filled in the operation's order. An absent optional argument is
// left out; a value that cannot be encoded (a local date-time) is kept as the first error and
// ends the operation before anything is sent.
class QueryParameters
{
public:
    explicit QueryParameters(const wire::Serializers& registry) : m_registry(&registry) {}

    QueryParameters& add(const QString& key, const QString& value);
    QueryParameters& add(const QString& key, const char* value);
    QueryParameters& add(const QString& key, qint64 value);
    QueryParameters& add(const QString& key, int value);
    QueryParameters& add(const QString& key, bool value);

    // Date-times, enumerations, numbers: through `encodeQueryParameter`.
    template <class T> QueryParameters& addEncoded(const QString& key, const T& value)
    {
        addResult(key, encodeQueryParameter(*m_registry, wire::ValueTraits<T>::put(value),
                                            wire::typeOf<T>));
        return *this;
    }
    // Lists: through `encodeCollectionQueryParameter`; an empty list sends nothing.
    template <class T>
    QueryParameters& addCollection(const QString& key, const wire::List<T>& values)
    {
        wire::WireResult<QStringList> texts = encodeCollectionQueryParameter(
            *m_registry, values.wireRef(), wire::typeOf<wire::List<T>>);
        if (!texts) {
            keepError(std::move(texts.error()));
        } else if (!texts->isEmpty()) {
            m_entries.append({key, *texts});
        }
        return *this;
    }
    // Optional forms: nothing is added while the argument is absent.
    template <class T>
    QueryParameters& addOptional(const QString& key, const std::optional<T>& value)
    {
        if (value) {
            if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, qint64> ||
                          std::is_same_v<T, int> || std::is_same_v<T, bool>) {
                add(key, *value);
            } else {
                addEncoded(key, *value);
            }
        }
        return *this;
    }

    const QList<QPair<QString, QStringList>>& entries() const { return m_entries; }
    const std::optional<wire::WireError>& error() const { return m_error; }

private:
    void addResult(const QString& key, wire::WireResult<QString> value);
    void keepError(wire::WireError error);

    const wire::Serializers* m_registry;
    QList<QPair<QString, QStringList>> m_entries;
    std::optional<wire::WireError> m_error;
};

} // namespace ondrel::api_client
