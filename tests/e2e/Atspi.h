#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// What a screen reader holds of an object: the bus name of its application
// and its path there.
struct AccessibleRef
{
    QString service;
    QDBusObjectPath path;
};

// A client of the accessibility bus, as a screen reader is: it finds the
// applications, walks their trees, reads names, roles and texts and presses
// buttons, all through AT-SPI's D-Bus interfaces.
class AtspiReader : public QObject
{
    Q_OBJECT
public:
    // Turns accessibility on for the D-Bus session, as a desktop's
    // accessibility switch does, and connects to its accessibility bus.
    // isConnected() says whether that worked.
    AtspiReader();
    bool isConnected() const { return m_bus.isConnected(); }

    // The application of that name, if it is on the bus.
    std::optional<AccessibleRef> application(const QString &name);

    QString name(const AccessibleRef &object);
    QString roleName(const AccessibleRef &object);
    QList<AccessibleRef> children(const AccessibleRef &object);
    QString text(const AccessibleRef &object);
    QString description(const AccessibleRef &object);
    bool isFocused(const AccessibleRef &object);
    // The objects that stand in this relation to the object (ATSPI_RELATION_*).
    QList<AccessibleRef> related(const AccessibleRef &object, uint relation);

    // A piece of text as the object answers for it: the text, where it starts
    // and ends. Nothing if no answer came within `timeoutMs`, as when the
    // program hangs over the question.
    struct Piece
    {
        QString text;
        int start;
        int end;
    };
    std::optional<Piece> textAtOffset(const AccessibleRef &object, int offset, uint boundary, int timeoutMs);
    // Where the run of text attributes that holds the offset starts and ends.
    std::optional<Piece> attributeRun(const AccessibleRef &object, int offset);
    int caretOffset(const AccessibleRef &object);
    bool setCaretOffset(const AccessibleRef &object, int offset);
    bool setTextContents(const AccessibleRef &object, const QString &text);

    bool press(const AccessibleRef &object);
    // Presses without waiting for the answer, which a button that opens a
    // modal box gives only once the box has closed.
    void pressLater(const AccessibleRef &object);
    // Sets the value of a scroll bar, a slider or the like.
    bool setValue(const AccessibleRef &object, double value);

    // The first object under `root`, depth first in reading order, with this
    // role and (when given) this name.
    std::optional<AccessibleRef> find(const AccessibleRef &root, const QString &roleName, const QString &name = {},
                                      int depth = 0);

    // Asks the registry to pass on the objects' "showing" changes, and notes
    // from then on each object that shows.
    void listenForShowing();
    QList<AccessibleRef> shown;

private slots:
    void stateChanged(const QDBusMessage &message);

private:
    QDBusMessage call(const AccessibleRef &object, const QString &interface, const QString &method,
                      const QVariantList &arguments = {}, int timeoutMs = 10000);
    QDBusConnection m_bus;
};
