#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QList>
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
class AtspiReader
{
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
    bool press(const AccessibleRef &object);
    // Sets the value of a scroll bar, a slider or the like.
    bool setValue(const AccessibleRef &object, double value);

    // The first object under `root`, depth first in reading order, with this
    // role and (when given) this name.
    std::optional<AccessibleRef> find(const AccessibleRef &root, const QString &roleName, const QString &name = {},
                                      int depth = 0);

private:
    QDBusConnection m_bus;
};
