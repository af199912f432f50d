#pragma once

#include "app/access/DeferredText.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

// The client area of a screen, beneath its controls, drawn on in user units.
// The drawing is kept in an image at device resolution that holds the whole
// screen, so it survives covering and resizing; painting only copies it.
// This is the one place where coordinates are checked: whatever is not finite
// or lies outside the area never reaches a pixel. Ctrl+C in its window, or
// "Copia immagine" in its context menu, puts the drawing on the clipboard.
// To assistive technology it is a canvas, which its screen names;
// describe() says what it shows to whoever asks, as a status bar over it,
// announce() tells at once what it now shows, and a copy is confirmed.
class Announcement;
class StatusText;

class DrawingSurface : public QWidget
{
    Q_OBJECT
public:
    explicit DrawingSurface(QWidget *parent);

    int16_t ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int16_t mode);
    float ScaleWidth() const { return m_scaleWidth; }
    void setScaleWidth(float width);
    float ScaleHeight() const { return m_scaleHeight; }
    void setScaleHeight(float height);
    // Pen width in device-independent pixels.
    int16_t DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int16_t width);

    // One dot; a loop of them goes faster through a DotWriter (surface/DotWriter.h).
    void PlotPoint(float x, float y, QRgb color);
    void DrawLine(float x1, float y1, float x2, float y2);
    void ClearSurface();

    // Where a point in user units lands, in device pixels of image().
    QPointF deviceOf(float x, float y) const { return {x * m_perUnitX, y * m_perUnitY}; }
    // A copy of the drawing as it is now, at device resolution.
    QImage image() const { return m_image.copy(); }
    // The part of image() the area covers, in device pixels: what is copied.
    QImage drawing() const;
    QColor backgroundColor() const;

    // How many dots have reached none of the drawing since the surface was
    // made: counted where a dot is found to lie at or past the area's edge,
    // so that the dots inside cost nothing more.
    qint64 dotsMissed() const { return m_dotsMissed; }

    // What the drawing shows, for assistive technology to read whenever it asks.
    void describe(const DeferredText &text);
    // Says to assistive technology, at once, what the drawing now shows.
    void announce(const DeferredText &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class DotWriter;

    void ensureImage();
    void updateMapping();
    QRectF deviceArea() const;
    void changed();
    void copyToClipboard();

    Announcement *m_announcement;
    StatusText *m_status;
    // Never shared (image() and drawing() hand out copies), so its pixels stay
    // at m_pixels until ensureImage() makes a new image: dots write there.
    QImage m_image;
    QRgb *m_pixels = nullptr;
    qsizetype m_stride = 0;
    // The device pixel ratio the image was made for; asking the widget costs too much per dot.
    double m_imageRatio = 1;
    int16_t m_scaleMode = 1;
    float m_scaleWidth = 0;
    float m_scaleHeight = 0;
    double m_perUnitX = 0;
    double m_perUnitY = 0;
    int16_t m_drawWidth = 1;
    // Kept from the last resize or pen change, for the dots.
    int m_penPixels = 1;
    double m_halfPen = 0.5;
    double m_dotShift = 2;
    double m_insideRight = 2;
    double m_insideBottom = 2;
    double m_areaWidth = 0;
    double m_areaHeight = 0;
    int m_areaPixelsX = 0;
    int m_areaPixelsY = 0;
    bool m_repaintAsked = false;
    qint64 m_dotsMissed = 0;
};
