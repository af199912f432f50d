#include "tests/e2e/Atspi.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

QDBusConnection accessibilityBus()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    const QString bus = QStringLiteral("org.a11y.Bus"), path = QStringLiteral("/org/a11y/bus");
    QDBusMessage enable = QDBusMessage::createMethodCall(bus, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("Set"));
    enable << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(true));
    session.call(enable);
    const QDBusMessage address =
        session.call(QDBusMessage::createMethodCall(bus, path, bus, QStringLiteral("GetAddress")));
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        return QDBusConnection(QStringLiteral("no accessibility bus"));
    return QDBusConnection::connectToBus(address.arguments().first().toString(), QStringLiteral("a11y"));
}

QDBusMessage callOn(QDBusConnection &bus, const AccessibleRef &object, const QString &interface, const QString &method,
                    const QVariantList &arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path.path(), interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, 10000);
}

QVariant firstOf(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() ? reply.arguments().first()
                                                                                       : QVariant();
}

} // namespace

AtspiReader::AtspiReader() : m_bus(accessibilityBus()) {}

QString AtspiReader::name(const AccessibleRef &object)
{
    const QVariant value = firstOf(callOn(m_bus, object, QStringLiteral("org.freedesktop.DBus.Properties"),
                                          QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")}));
    return value.value<QDBusVariant>().variant().toString();
}

QString AtspiReader::roleName(const AccessibleRef &object)
{
    return firstOf(callOn(m_bus, object, kAccessible, QStringLiteral("GetRoleName"))).toString();
}

QList<AccessibleRef> AtspiReader::children(const AccessibleRef &object)
{
    QList<AccessibleRef> found;
    const QVariant reply = firstOf(callOn(m_bus, object, kAccessible, QStringLiteral("GetChildren")));
    if (!reply.canConvert<QDBusArgument>())
        return found;
    const QDBusArgument list = reply.value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        AccessibleRef child;
        list.beginStructure();
        list >> child.service >> child.path;
        list.endStructure();
        found << child;
    }
    list.endArray();
    return found;
}

QString AtspiReader::text(const AccessibleRef &object)
{
    return firstOf(callOn(m_bus, object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1}))
        .toString();
}

bool AtspiReader::press(const AccessibleRef &object)
{
    return firstOf(callOn(m_bus, object, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0}))
        .toBool();
}

bool AtspiReader::setValue(const AccessibleRef &object, double value)
{
    return callOn(m_bus, object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                  {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue"),
                   QVariant::fromValue(QDBusVariant(value))})
               .type() == QDBusMessage::ReplyMessage;
}

std::optional<AccessibleRef> AtspiReader::application(const QString &wanted)
{
    const AccessibleRef root{QStringLiteral("org.a11y.atspi.Registry"),
                             QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    for (const AccessibleRef &application : children(root))
        if (name(application) == wanted)
            return application;
    return std::nullopt;
}

std::optional<AccessibleRef> AtspiReader::find(const AccessibleRef &root, const QString &role, const QString &wanted,
                                               int depth)
{
    // Deeper than any screen's tree: a cycle in a broken tree ends here.
    if (depth > 12)
        return std::nullopt;
    for (const AccessibleRef &child : children(root)) {
        if (roleName(child) == role && (wanted.isNull() || name(child) == wanted))
            return child;
        if (auto found = find(child, role, wanted, depth + 1))
            return found;
    }
    return std::nullopt;
}
