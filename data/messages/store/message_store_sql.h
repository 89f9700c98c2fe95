#pragma once

#include "platform/sqlite/sql_value.h"

#include <QStringList>
#include <vector>

// Small pieces of the message store's statements, shared by its read and write files.
namespace ondrel::message_store_sql {

// "?, ?, ?" for `count` values.
inline QString placeholders(qsizetype count)
{
    QString text;
    text.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i) {
        text += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    return text;
}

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
