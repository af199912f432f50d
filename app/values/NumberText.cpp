#include "app/values/NumberText.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Walks the text once, copying what it accepts into a canonical form: digits,
// a point, an exponent.
class Scanner
{
public:
    Scanner(QStringView text, const QLocale &locale)
        : m_text(text), m_decimal(locale.decimalPoint()), m_group(locale.groupSeparator())
    {
    }

    std::optional<double> number()
    {
        skipBlanks();
        sign(m_out);
        const bool intDigits = integerPart();
        bool fracDigits = false;
        if (take(m_decimal)) {
            m_out += '.';
            fracDigits = digits() > 0;
        }
        if (!intDigits && !fracDigits)
            return std::nullopt;
        if (!atEnd() && (peek() == u'e' || peek() == u'E')) {
            ++m_pos;
            m_out += 'e';
            sign(m_out);
            if (digits() == 0)
                return std::nullopt;
        }
        skipBlanks();
        if (!atEnd() || m_malformed)
            return std::nullopt;
        return convert();
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return m_text[m_pos]; }

    bool take(const QString &token)
    {
        if (token.isEmpty() || !m_text.sliced(m_pos).startsWith(token))
            return false;
        m_pos += token.size();
        return true;
    }

    void skipBlanks()
    {
        while (!atEnd() && peek() == u' ')
            ++m_pos;
    }

    void sign(std::string &out)
    {
        if (atEnd())
            return;
        if (peek() == u'+') {
            ++m_pos;
        } else if (peek() == u'-' || peek() == QChar(0x2212)) {
            ++m_pos;
            out += '-';
        }
    }

    qsizetype digits()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isDigit(peek()))
            m_out += static_cast<char>(m_text[m_pos++].unicode());
        return m_pos - start;
    }

    // A first group of one to three digits, then groups of exactly three, when
    // separators are used at all.
    bool integerPart()
    {
        const qsizetype first = digits();
        if (first == 0)
            return false;
        bool grouped = false;
        while (take(m_group)) {
            if ((!grouped && first > 3) || digits() != 3) {
                m_malformed = true;
                return true;
            }
            grouped = true;
        }
        return true;
    }

    std::optional<double> convert() const
    {
        // Qt's own conversion, correctly rounded in every C++ library (some have
        // no from_chars for double); on the canonical form it fails only out of range.
        bool ok = false;
        const double value = QByteArray::fromRawData(m_out.data(), qsizetype(m_out.size())).toDouble(&ok);
        if (!ok) {
            // Too small to tell from zero is zero; too large has no finite value.
            if (!belowOne(m_out))
                return std::nullopt;
            return m_out.front() == '-' ? -0.0 : 0.0;
        }
        if (!std::isfinite(value))
            return std::nullopt;
        return value;
    }

    // Whether the decimal number in canonical form lies below 1 in magnitude,
    // judged from where its first significant digit stands.
    static bool belowOne(std::string_view number)
    {
        const auto mark = number.find('e');
        const std::string_view mantissa = number.substr(0, mark);
        long long exponent = 0;
        if (mark != std::string_view::npos) {
            const std::string_view e = number.substr(mark + 1);
            if (std::from_chars(e.data(), e.data() + e.size(), exponent).ec != std::errc())
                return e.front() == '-';
        }
        // Beyond this no mantissa a person can type tips the balance.
        constexpr long long kFar = 1'000'000'000;
        if (exponent > kFar || exponent < -kFar)
            return exponent < 0;
        const auto dot = std::min(mantissa.find('.'), mantissa.size());
        const auto first = mantissa.find_first_of("123456789");
        if (first == std::string_view::npos)
            return true;
        const long long magnitude = first < dot ? static_cast<long long>(dot - first - 1)
                                                : -static_cast<long long>(first - dot);
        return magnitude + exponent < 0;
    }

    QStringView m_text;
    QString m_decimal;
    QString m_group;
    qsizetype m_pos = 0;
    bool m_malformed = false;
    std::string m_out;
};

} // namespace

QString NumberToText(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15);
}

std::optional<double> parseNumberText(QStringView text, const QLocale &locale)
{
    return Scanner(text, locale).number();
}

bool IsNumericText(const QString &text)
{
    return parseNumberText(text).has_value();
}

double TextToNumber(const QString &text)
{
    return parseNumberText(text).value_or(0.0);
}
