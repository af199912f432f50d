// The number grammar under arbitrary text: accepted texts are finite doubles, and
// what NumberToText writes reads back as the same value to 15 significant digits.

#include "app/values/NumberText.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Above this, the 15-digit text of a double rounds past the largest double.
constexpr double kLargestRoundTrip = 1.79769313486231e308;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {QLocale(QStringLiteral("it_IT")), QLocale(QStringLiteral("en_US"))};
    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    const QString texts[] = {QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)),
                             QString::fromUtf16(units.data(), qsizetype(units.size()))};
    for (const QLocale &locale : locales) {
        for (const QString &text : texts) {
            const std::optional<double> value = parseNumberText(text, locale);
            check(!value || std::isfinite(*value));
        }
        if (size >= sizeof(double)) {
            double d;
            std::memcpy(&d, data, sizeof d);
            if (std::isfinite(d) && std::abs(d) <= kLargestRoundTrip) {
                const std::optional<double> back = parseNumberText(NumberToText(d, locale), locale);
                check(back.has_value());
                check(QString::number(*back, 'g', 15) == QString::number(d, 'g', 15));
            }
        }
    }
    return 0;
}
