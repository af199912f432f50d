#include "app/values/TaggedValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Kind = TaggedValue::Kind;

// Empty takes part in arithmetic as the integer 0.
Kind arithmeticKind(const TaggedValue &v)
{
    return v.kind() == Kind::Empty ? Kind::Integer : v.kind();
}

template <typename Op>
TaggedValue combine(const TaggedValue &a, const TaggedValue &b, Op op)
{
    const Kind ka = arithmeticKind(a);
    const Kind kb = arithmeticKind(b);
    if (ka == Kind::Text || kb == Kind::Text)
        return TaggedValue::emptyText();
    // Kind lists the numeric kinds from narrow to wide, so max picks the wider: Integer with
    // Single works in Single.
    switch (std::max(ka, kb)) {
    // No operation overflows int32_t here, as even -32768 * -32768 is 1073741824; the cast back
    // then wraps, so 32767 + 1 gives -32768.
    case Kind::Integer:
        // 16-bit arithmetic wraps rather than invoking undefined behaviour.
        return TaggedValue(static_cast<int16_t>(op(static_cast<int32_t>(a.toDouble()),
                                                   static_cast<int32_t>(b.toDouble()))));
    case Kind::Single:
        return TaggedValue(static_cast<float>(op(a.toSingle(), b.toSingle())));
    default:
        return TaggedValue(op(a.toDouble(), b.toDouble()));
    }
}

} // namespace

bool TaggedValue::isNumber() const
{
    const Kind k = kind();
    return k == Kind::Integer || k == Kind::Single || k == Kind::Double;
}

double TaggedValue::toDouble() const
{
    switch (kind()) {
    case Kind::Empty: return 0.0;
    case Kind::Integer: return std::get<int16_t>(m_value);
    case Kind::Single: return std::get<float>(m_value);
    case Kind::Double: return std::get<double>(m_value);
    case Kind::Text: break;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

TaggedValue operator+(const TaggedValue &a, const TaggedValue &b)
{
    return combine(a, b, [](auto x, auto y) { return x + y; });
}

TaggedValue operator-(const TaggedValue &a, const TaggedValue &b)
{
    return combine(a, b, [](auto x, auto y) { return x - y; });
}

TaggedValue operator*(const TaggedValue &a, const TaggedValue &b)
{
    return combine(a, b, [](auto x, auto y) { return x * y; });
}

TaggedValue TaggedValue::operator-() const
{
    // An Integer zero is the narrowest operand, so the result keeps the kind of a numeric value;
    // -32768 wraps back to itself, and Empty becomes Integer 0.
    return TaggedValue(int16_t(0)) - *this;
}

bool operator>(const TaggedValue &a, const TaggedValue &b)
{
    // NaN (text) compares false both ways.
    return a.toDouble() > b.toDouble();
}

bool operator==(const TaggedValue &a, const TaggedValue &b)
{
    const bool aText = a.kind() == Kind::Text;
    const bool bText = b.kind() == Kind::Text;
    // Empty reads as the empty text; a number never equals text.
    if (aText || bText)
        return (aText || a.kind() == Kind::Empty) && (bText || b.kind() == Kind::Empty);
    // Empty therefore equals both 0 and the empty text, though those two differ from each other.
    return a.toDouble() == b.toDouble();
}
