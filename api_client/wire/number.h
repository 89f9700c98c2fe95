#pragma once

#include <QString>
#include <QtGlobal>
#include <concepts>

namespace ondrel::wire {

// The wire family's "number": an integer or a real, held in the form it arrived in (2 stays an
// integer, 2.5 and 2.0 stay reals) so it is written back the same way. Two numbers compare by
// value (2 equals 2.0; not-a-number equals nothing) and equal numbers hash alike.
class Number
{
public:
    Number() = default;
    template <std::integral I>
    requires(!std::same_as<I, bool>) Number(I value)
        : m_integer(static_cast<qint64>(value)), m_isInteger(true)
    {}
    Number(double value) : m_real(value), m_isInteger(false) {}

    static Number integer(qint64 value) { return Number(value); }
    static Number real(double value) { return Number(value); }

    bool isInteger() const { return m_isInteger; }
    bool isNaN() const;
    bool isInfinite() const;
    double toDouble() const { return m_isInteger ? static_cast<double>(m_integer) : m_real; }
    // The whole-number value: a fraction is dropped, a real beyond the integer range saturates,
    // not-a-number gives 0. Never undefined, whatever the service sent.
    qint64 toInteger() const;

    // "2", "2.5", "2.0", "NaN", "Infinity", "-Infinity".
    QString toString() const;
    // Equal numbers give equal hashes, whatever their form.
    quint32 hash() const;

    friend bool operator==(const Number& a, const Number& b);

private:
    qint64 m_integer = 0;
    double m_real = 0.0;
    bool m_isInteger = true;
};

} // namespace ondrel::wire
