#pragma once

#include <cstdint>
#include <variant>

// The value in which the screens keep what they compute or read: empty until
// first assigned, then a 16-bit integer, a single, a double, or text. The only
// text ever stored is the empty text that marks a rejected entry, so the text
// kind carries no characters, and a value copies as cheaply as a double.
class TaggedValue
{
public:
    enum class Kind { Empty, Integer, Single, Double, Text };

    TaggedValue() = default;
    TaggedValue(int16_t v) : m_value(v) {}
    TaggedValue(float v) : m_value(v) {}
    TaggedValue(double v) : m_value(v) {}
    static TaggedValue emptyText()
    {
        TaggedValue v;
        v.m_value = EmptyText{};
        return v;
    }

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNumber() const;

    // Every numeric kind widens to a double exactly; empty counts as 0, text as NaN.
    double toDouble() const;
    // Rounds to the nearest single.
    float toSingle() const { return static_cast<float>(toDouble()); }

    friend TaggedValue operator+(const TaggedValue &a, const TaggedValue &b);
    friend TaggedValue operator-(const TaggedValue &a, const TaggedValue &b);
    friend TaggedValue operator*(const TaggedValue &a, const TaggedValue &b);
    TaggedValue operator-() const;

    friend bool operator>(const TaggedValue &a, const TaggedValue &b);
    friend bool operator==(const TaggedValue &a, const TaggedValue &b);

private:
    struct EmptyText
    {
    };
    std::variant<std::monostate, int16_t, float, double, EmptyText> m_value;
};
