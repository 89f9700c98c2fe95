#include "api_client/wire/number.h"

#include "api_client/wire/value_semantics.h"

#include <cmath>
#include <limits>

namespace ondrel::wire {

bool Number::isNaN() const
{
    return !m_isInteger && std::isnan(m_real);
}

bool Number::isInfinite() const
{
    return !m_isInteger && std::isinf(m_real);
}

qint64 Number::toInteger() const
{
    if (m_isInteger) {
        return m_integer;
    }
    if (std::isnan(m_real)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (m_real >= limit) {
        return std::numeric_limits<qint64>::max();
    }
    if (m_real < -limit) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(std::trunc(m_real));
}

QString Number::toString() const
{
    return m_isInteger ? integerText(m_integer) : realText(m_real);
}

quint32 Number::hash() const
{
    return m_isInteger ? integerHash(m_integer) : realHash(m_real);
}

bool operator==(const Number& a, const Number& b)
{
    if (a.m_isInteger && b.m_isInteger) {
        return a.m_integer == b.m_integer;
    }
    if (!a.m_isInteger && !b.m_isInteger) {
        return a.m_real == b.m_real;
    }
    return a.m_isInteger ? integerEqualsReal(a.m_integer, b.m_real)
                         : integerEqualsReal(b.m_integer, a.m_real);
}

} // namespace ondrel::wire
