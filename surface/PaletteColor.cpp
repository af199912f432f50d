/*
 * Turns a colour index into an opaque pixel value or a spoken name, through two tables that must
 * keep the same order.
 */
#include "surface/PaletteColor.h"

#include <array>

QRgb PaletteColor(int16_t index)
{
    static constexpr std::array<QRgb, 16> palette = {
        0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
        0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff,
    };
    // The cast makes a negative index wrap too: -1 becomes 4294967295, whose remainder by 16 is
    // 15, white.
    return palette[static_cast<unsigned>(index) % palette.size()];
}

QString paletteColorName(int16_t index)
{
    // Built on the first call and then kept, as a QString cannot be a compile-time constant here.
    static const std::array<QString, 16> names = {
        QStringLiteral("nero"),          QStringLiteral("blu"),          QStringLiteral("verde"),
        QStringLiteral("ciano"),         QStringLiteral("rosso"),        QStringLiteral("magenta"),
        QStringLiteral("marrone"),       QStringLiteral("grigio chiaro"), QStringLiteral("grigio scuro"),
        QStringLiteral("blu chiaro"),    QStringLiteral("verde chiaro"), QStringLiteral("ciano chiaro"),
        QStringLiteral("rosso chiaro"),  QStringLiteral("magenta chiaro"), QStringLiteral("giallo"),
        QStringLiteral("bianco"),
    };
    return names[static_cast<unsigned>(index) % names.size()];
}
