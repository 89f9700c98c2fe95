#pragma once

#include "second_api_client/transfer/transfer_object.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel::second_api_client {

// The query map of one operation, in the order the operation lists its parameters. An absent
// value stays in the map and is never sent; an empty text is sent as an empty value ("key=");
// a list sends its key once per element, and nothing when empty.
class SwaggerQuery
{
public:
    SwaggerQuery& addText(const QString& key, std::optional<QString> value);
    SwaggerQuery& addBool(const QString& key, std::optional<bool> value);
    SwaggerQuery& addInteger(const QString& key, std::optional<qint64> value);
    // Written as the service expects reals: "100.0", "1714557600000.0".
    SwaggerQuery& addReal(const QString& key, std::optional<double> value);
    SwaggerQuery& addList(const QString& key, std::optional<QStringList> values);
    // The enumeration's wire text; absent, and `swaggerGeneratedUnknown` (no wire text), send
    // nothing.
    template <transfer::TransferEnum E>
    SwaggerQuery& addEnum(const QString& key, std::optional<E> value)
    {
        return addText(key, value ? transfer::wireTextOf(*value) : std::nullopt);
    }

    struct Entry
    {
        QString key;
        // Absent, or the values (one for a plain value).
        std::optional<QStringList> values;
    };
    const QList<Entry>& entries() const { return m_entries; }

    // What is sent, in order.
    QList<QPair<QString, QStringList>> toRequestQuery() const;

private:
    QList<Entry> m_entries;
};

// The text form of a real in a path or a query: "0.0", "2.75", "1714557600000.0".
QString realArgument(double value);

} // namespace ondrel::second_api_client
