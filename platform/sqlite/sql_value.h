#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace ondrel::sqlite {

// One SQLite value: NULL, integer, real, text or blob. Values only ever reach SQL as bound
// parameters, never as text spliced into a statement.
class SqlValue
{
public:
    using Storage = std::variant<std::monostate, qint64, double, QString, QByteArray>;

    SqlValue() = default;
    SqlValue(std::nullopt_t) {}
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : m_value(qint64(v)) {}
    SqlValue(unsigned v) : m_value(qint64(v)) {}
    SqlValue(long v) : m_value(qint64(v)) {}
    SqlValue(long long v) : m_value(qint64(v)) {}
    SqlValue(bool v) : m_value(qint64(v ? 1 : 0)) {}
    SqlValue(double v) : m_value(v) {}
    SqlValue(QString v) : m_value(std::move(v)) {}
    SqlValue(const char* v) : m_value(QString::fromUtf8(v)) {}
    SqlValue(QByteArray v) : m_value(std::move(v)) {}
    template <typename T> SqlValue(const std::optional<T>& v)
    {
        if (v) {
            *this = SqlValue(*v);
        }
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isBlob() const { return std::holds_alternative<QByteArray>(m_value); }

    const Storage& storage() const { return m_value; }

    // Typed views; none when the value is NULL or of another type (a real is not an integer).
    std::optional<qint64> toInteger() const;
    // Integers widen to real.
    std::optional<double> toReal() const;
    std::optional<QString> toText() const;
    std::optional<QByteArray> toBlob() const;

    // A short description for diagnostics that never includes the value itself.
    QString typeName() const;

    friend bool operator==(const SqlValue&, const SqlValue&) = default;

private:
    Storage m_value;
};

} // namespace ondrel::sqlite
