#pragma once

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace ondrel::sqlite {

// Double-quotes an identifier for SQL, doubling any quote inside it. Identifiers come from the
// code's own declarations or from sqlite_master, never from input; quoting keeps even those
// exact.
QString quoteIdentifier(QStringView name);

struct ColumnDecl
{
    QString name;
    // Everything after the name: type and constraints ("TEXT NOT NULL DEFAULT ''").
    QString definition;

    static ColumnDecl of(const char* name, const char* definition);
    // An integer holding 0 or 1: `definition` ("INTEGER NOT NULL DEFAULT 0") and a CHECK of it.
    static ColumnDecl flag(const char* name, const char* definition);
};

struct TableDecl
{
    QString name;
    std::vector<ColumnDecl> columns;
    // Table constraints after the columns ("PRIMARY KEY (a, b)", "FOREIGN KEY ...").
    QStringList constraints;
    bool withoutRowId = false;

    // CREATE TABLE [IF NOT EXISTS] "name" (...).
    QString createStatement(bool ifNotExists = true) const;
    const ColumnDecl* column(QStringView name) const;
    QStringList columnNames() const;
};

// Indexes, triggers and views are declared by their full CREATE statement.
struct IndexDecl
{
    QString name;
    QString createStatement;

    // CREATE INDEX name ON `target` ("messages (conversation_id, message_ts)").
    static IndexDecl on(const char* name, const char* target);
};

struct TriggerDecl
{
    QString name;
    QString createStatement;
};

struct ViewDecl
{
    QString name;
    QString createStatement;
};

using SchemaEntity = std::variant<TableDecl, IndexDecl, TriggerDecl, ViewDecl>;

QString entityName(const SchemaEntity& entity);
// "table", "index", "trigger" or "view", as sqlite_master spells them.
QString entityKind(const SchemaEntity& entity);

// What a store declares: its entities in declared order and the schema version kept in the file
// as `user_version` (1 or more; 0 marks a new file).
struct Schema
{
    int version = 1;
    std::vector<SchemaEntity> entities;

    std::vector<const TableDecl*> tables() const;
    const TableDecl* table(QStringView name) const;
    QStringList tableNames() const;
};

} // namespace ondrel::sqlite
