#include "surface/DrawingSurface.h"

#include "app/access/AccessibleFactory.h"
#include "app/access/Announcement.h"
#include "surface/DotWriter.h"
#include "surface/ThickLine.h"
#include "app/access/StatusText.h"
#include "surface/Twips.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// How many of a scale mode's units make an inch; user-defined units (0) have none.
double unitsPerInch(int16_t mode, double dpi)
{
    switch (mode) {
    case 2: return 72.0;   // points
    case 3: return dpi;    // pixels
    case 5: return 1.0;    // inches
    case 6: return 25.4;   // millimetres
    case 7: return 2.54;   // centimetres
    default: return kTwipsPerInch;
    }
}

// Cohen-Sutherland: moves each end that lies outside onto the edge it crosses,
// setting that coordinate exactly, so even far ends land where they should.
// False when nothing of the segment is inside.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    const auto outcode = [&r](QPointF p) {
        return (p.x() < r.left() ? 1 : p.x() > r.right() ? 2 : 0) | (p.y() < r.top() ? 4 : p.y() > r.bottom() ? 8 : 0);
    };
    for (int step = 0; step < 8; ++step) {
        const int codeA = outcode(a), codeB = outcode(b);
        if ((codeA | codeB) == 0)
            return true;
        if (codeA & codeB)
            return false;
        QPointF &p = codeA ? a : b;
        const QPointF q = codeA ? b : a;
        const int code = codeA ? codeA : codeB;
        const double dx = q.x() - p.x(), dy = q.y() - p.y();
        if (code & 3) {
            const double edge = code & 1 ? r.left() : r.right();
            p = QPointF(edge, p.y() + dy * ((edge - p.x()) / dx));
        } else {
            const double edge = code & 4 ? r.top() : r.bottom();
            p = QPointF(p.x() + dx * ((edge - p.y()) / dy), edge);
        }
    }
    return false;
}

} // namespace

DrawingSurface::DrawingSurface(QWidget *parent)
    : QWidget(parent), m_announcement(new Announcement(this)), m_status(new StatusText(this))
{
    installAccessible<DrawingSurface, RoleAccessible<QAccessible::Canvas>>();
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Window-wide, so that it works whichever button has the focus; a focused
    // text field still copies its own text.
    auto *copy = new QAction(QStringLiteral("Copia immagine"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, &DrawingSurface::copyToClipboard);
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ensureImage();
    setScaleMode(m_scaleMode);
}

void DrawingSurface::setScaleMode(int16_t mode)
{
    m_scaleMode = mode;
    if (mode == 0)
        return;
    const double perInch = unitsPerInch(mode, logicalDpiX());
    m_scaleWidth = static_cast<float>(width() * perInch / logicalDpiX());
    m_scaleHeight = static_cast<float>(height() * perInch / logicalDpiY());
    updateMapping();
}

void DrawingSurface::setScaleWidth(float w)
{
    m_scaleMode = 0;
    m_scaleWidth = w;
    updateMapping();
}

void DrawingSurface::setScaleHeight(float h)
{
    m_scaleMode = 0;
    m_scaleHeight = h;
    updateMapping();
}

void DrawingSurface::PlotPoint(float x, float y, QRgb color)
{
    DotWriter(*this, color).PlotPoint(x, y);
}

void DrawingSurface::changed()
{
    if (m_repaintAsked)
        return;
    m_repaintAsked = true;
    update();
}

void DrawingSurface::DrawLine(float x1, float y1, float x2, float y2)
{
    QPointF a = deviceOf(x1, y1);
    QPointF b = deviceOf(x2, y2);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return;
    const int pen = m_penPixels;
    if (!clipSegment(a, b, deviceArea().adjusted(-pen, -pen, pen, pen)))
        return;
    drawThickLine(m_image, a, b, pen, palette().color(QPalette::WindowText).rgb(), deviceArea().toAlignedRect());
    changed();
}

void DrawingSurface::ClearSurface()
{
    m_image.fill(backgroundColor());
    changed();
}

QColor DrawingSurface::backgroundColor() const
{
    return palette().color(QPalette::Window);
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    m_repaintAsked = false;
    QPainter painter(this);
    const double ratio = m_imageRatio;
    const QRectF target = event->rect();
    const QRectF source(target.topLeft() * ratio, target.size() * ratio);
    // Beyond what the screens can show the area holds nothing but the background.
    if (!QRectF(m_image.rect()).contains(source))
        painter.fillRect(target, backgroundColor());
    painter.drawImage(target, m_image, source);
}

void DrawingSurface::showEvent(QShowEvent *)
{
    // The window may have reached a screen of another pixel ratio.
    ensureImage();
    updateMapping();
}

void DrawingSurface::resizeEvent(QResizeEvent *)
{
    ensureImage();
    // User units stretch with the area; the physical units follow its size.
    if (m_scaleMode == 0)
        updateMapping();
    else
        setScaleMode(m_scaleMode);
}

void DrawingSurface::ensureImage()
{
    // The pixels are addressed in device pixels; the ratio they were made for
    // is kept aside, to rescale them if the screen changes. The buffer is no
    // bigger than the screens can show: a larger window draws its visible part.
    const double ratio = devicePixelRatioF();
    const QSize screenSize = screen() ? screen()->virtualSize() : size();
    const QSize needed = screenSize * ratio;
    if (!m_image.isNull() && m_image.size() == needed && m_imageRatio == ratio)
        return;
    const QImage old = m_image;
    m_image = QImage(needed, QImage::Format_RGB32);
    m_image.fill(backgroundColor());
    m_pixels = reinterpret_cast<QRgb *>(m_image.bits());
    m_stride = m_image.bytesPerLine() / qsizetype(sizeof(QRgb));
    if (!old.isNull()) {
        QPainter painter(&m_image);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(old.size()) * (ratio / m_imageRatio)), old);
    }
    m_imageRatio = ratio;
}

QImage DrawingSurface::drawing() const
{
    return m_image.copy(0, 0, m_areaPixelsX, m_areaPixelsY);
}

void DrawingSurface::describe(const DeferredText &text)
{
    // Not as the drawing's own description as well: a reader speaks each
    // change of the description of an object around the focus, and would
    // say every new figure and value twice, beside its announcement.
    m_status->setText(text);
}

void DrawingSurface::announce(const DeferredText &text)
{
    m_announcement->announce(text);
}

void DrawingSurface::copyToClipboard()
{
    QGuiApplication::clipboard()->setImage(drawing());
    announce(QStringLiteral("Immagine copiata negli appunti"));
}

void DrawingSurface::updateMapping()
{
    const QRectF area = deviceArea();
    m_areaWidth = area.width();
    m_areaHeight = area.height();
    m_areaPixelsX = std::min(static_cast<int>(area.width()), m_image.width());
    m_areaPixelsY = std::min(static_cast<int>(area.height()), m_image.height());
    setDrawWidth(m_drawWidth);
    m_perUnitX = area.width() / m_scaleWidth;
    m_perUnitY = area.height() / m_scaleHeight;
}

void DrawingSurface::setDrawWidth(int16_t width)
{
    m_drawWidth = width;
    m_penPixels = std::max(1, static_cast<int>(std::lround(width * m_imageRatio)));
    m_halfPen = m_penPixels * 0.5;
    m_dotShift = m_penPixels + 1;
    // A dot lies wholly inside when its first pixel is at least 0 and at most
    // the area's width less the pen: its shifted value below these.
    m_insideRight = m_areaPixelsX + 2.0;
    m_insideBottom = m_areaPixelsY + 2.0;
}

QRectF DrawingSurface::deviceArea() const
{
    return QRectF(QPointF(0, 0), QSizeF(size()) * m_imageRatio);
}
