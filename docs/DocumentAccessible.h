#pragma once

#include <QAccessibleWidget>

class DocumentView;

// What a screen reader finds in a document area: a read-only document whose
// children are its paragraphs, in order, each as static text at its place on
// the screen, so that it can be read paragraph by paragraph; the equations'
// picture is a graphic named by the equations written out.
class DocumentAccessible : public QAccessibleWidget
{
public:
    explicit DocumentAccessible(DocumentView *view);
    ~DocumentAccessible() override;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // Installs the factory that gives every document area this interface.
    static void install();

private:
    struct Paragraph
    {
        int index;     // in the document
        QString text;  // its lines as shown, joined, or what its picture shows
        QRectF twips;  // where its lines lie in the document
        QAccessible::Role role;
    };
    std::vector<Paragraph> m_paragraphs;
    // Made on first request and kept registered while the document lives.
    mutable std::vector<QAccessible::Id> m_children;
};
