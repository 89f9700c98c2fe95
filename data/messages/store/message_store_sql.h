#pragma once

#include "platform/sqlite/sql_value.h"

#include <QStringList>
#include <vector>

// The bound values of an id list, shared by the message store's read and write files.
namespace ondrel::message_store_sql {

inline std::vector<sqlite::SqlValue> textValues(const QStringList& texts)
{
    std::vector<sqlite::SqlValue> values;
    values.reserve(std::size_t(texts.size()));
    for (const QString& text : texts) {
        values.emplace_back(text);
    }
    return values;
}

} // namespace ondrel::message_store_sql
