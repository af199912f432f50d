#pragma once

#include "docs/DocumentLayout.h"

#include <QFrame>
#include <QTransform>

// A read-only document area: the document at natural size from the top-left
// corner inside the frame, clipped to it, with no scrolling and no input.
// The arrow, Home and End keys move its reading caret, which shows nowhere,
// Ctrl with an arrow a word at a time: a screen reader follows it line by
// line, or word by word.
class DocumentView : public QFrame
{
    Q_OBJECT
public:
    DocumentView(const GuidanceDocument &document, QWidget *parent);

    const DocumentLayout &layout() const { return m_layout; }
    // From the document's twips to the widget's pixels: at natural size, from
    // the top-left corner inside the frame. Drawing and the accessible places
    // of its paragraphs both go through it.
    QTransform twipsToWidget() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DocumentLayout m_layout;
};
