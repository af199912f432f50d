#pragma once

#include <QLabel>

// A left-aligned label that wraps at spaces when its height holds more than one
// line. A one-line label that is too narrow for its text grows to the right just
// enough, so no caption is ever cut.
class CaptionLabel : public QLabel
{
    Q_OBJECT
public:
    CaptionLabel(const QString &text, QWidget *parent, const QFont &font);

    // Places the label at its designed rectangle, grown where it must be.
    void place(const QRect &designed);

    void setTextColor(const QColor &color);
};
