/*
 * Supplies the program's icon through an engine that holds no pixmaps: each request picks a side
 * from kSides, loads that one resource and scales it if the size differs. Sizes and painting both
 * go through pixmap(), so they agree on the choice.
 */
#include "app/startup/ProgramIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <iterator>

namespace {

// Must stay ascending: pixmap() takes the first side that covers the request, and the last as the
// largest. Each side needs its own toro-N.png resource.
constexpr int kSides[] = {16, 24, 32, 48, 64, 128, 256};

class IconFiles final : public QIconEngine
{
public:
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kSides)
            sizes.append(QSize(side, side));
        return sizes;
    }

    // As Qt's own icon: the smallest size drawn that covers the one asked for,
    // else the largest, scaled down to fit. A window's icon has no other modes.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // The longer side decides: 40 x 20 picks the 48 file, which then scales to 20 x 20.
        const int wanted = std::max(size.width(), size.height());
        const auto covering =
            std::find_if(std::begin(kSides), std::end(kSides), [wanted](int side) { return side >= wanted; });
        const int side = covering == std::end(kSides) ? *std::rbegin(kSides) : *covering;
        const QPixmap drawn(QStringLiteral(":/icons/toro-%1.png").arg(side));
        return drawn.size() == size ? drawn : drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // The engine has no state, so a new one equals a copy.
    QIconEngine *clone() const override { return new IconFiles; }
};

} // namespace

QIcon programIcon()
{
    // QIcon takes ownership of the engine.
    return QIcon(new IconFiles);
}
