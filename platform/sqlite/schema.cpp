#include "platform/sqlite/schema.h"

namespace ondrel::sqlite {

ColumnDecl ColumnDecl::of(const char* name, const char* definition)
{
    return ColumnDecl{QString::fromLatin1(name), QString::fromLatin1(definition)};
}

ColumnDecl ColumnDecl::flag(const char* name, const char* definition)
{
    const QString column = QString::fromLatin1(name);
    return ColumnDecl{column, QString::fromLatin1(definition) + QStringLiteral(" CHECK (\"") +
                                  column + QStringLiteral("\" IN (0, 1))")};
}

IndexDecl IndexDecl::on(const char* name, const char* target)
{
    const QString indexName = QString::fromLatin1(name);
    return IndexDecl{indexName, QStringLiteral("CREATE INDEX ") + indexName +
                                    QStringLiteral(" ON ") + QString::fromLatin1(target)};
}

QString quoteIdentifier(QStringView name)
{
    QString quoted;
    quoted.reserve(name.size() + 2);
    quoted.append(QLatin1Char('"'));
    for (QChar c : name) {
        if (c == QLatin1Char('"')) {
            quoted.append(QLatin1Char('"'));
        }
        quoted.append(c);
    }
    quoted.append(QLatin1Char('"'));
    return quoted;
}

QString TableDecl::createStatement(bool ifNotExists) const
{
    QStringList parts;
    for (const auto& column : columns) {
        parts.append(quoteIdentifier(column.name) + QLatin1Char(' ') + column.definition);
    }
    parts.append(constraints);
    QString sql = QStringLiteral("CREATE TABLE ");
    if (ifNotExists) {
        sql += QStringLiteral("IF NOT EXISTS ");
    }
    sql += quoteIdentifier(name) + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
           QLatin1Char(')');
    if (withoutRowId) {
        sql += QStringLiteral(" WITHOUT ROWID");
    }
    return sql;
}

const ColumnDecl* TableDecl::column(QStringView wanted) const
{
    for (const auto& c : columns) {
        if (c.name == wanted) {
            return &c;
        }
    }
    return nullptr;
}

QStringList TableDecl::columnNames() const
{
    QStringList names;
    for (const auto& c : columns) {
        names.append(c.name);
    }
    return names;
}

QString entityName(const SchemaEntity& entity)
{
    return std::visit([](const auto& e) { return e.name; }, entity);
}

QString entityKind(const SchemaEntity& entity)
{
    switch (entity.index()) {
    case 0:
        return QStringLiteral("table");
    case 1:
        return QStringLiteral("index");
    case 2:
        return QStringLiteral("trigger");
    default:
        return QStringLiteral("view");
    }
}

std::vector<const TableDecl*> Schema::tables() const
{
    std::vector<const TableDecl*> result;
    for (const auto& entity : entities) {
        if (const auto* table = std::get_if<TableDecl>(&entity)) {
            result.push_back(table);
        }
    }
    return result;
}

const TableDecl* Schema::table(QStringView name) const
{
    for (const auto* t : tables()) {
        if (t->name == name) {
            return t;
        }
    }
    return nullptr;
}

QStringList Schema::tableNames() const
{
    QStringList names;
    for (const auto* t : tables()) {
        names.append(t->name);
    }
    return names;
}

} // namespace ondrel::sqlite
