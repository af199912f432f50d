/*
 * Drives another program through its accessibility tree with D-Bus calls. Most methods build one
 * message, block until it is answered and unpack the first value, so a failed call comes back as
 * an empty text, false or an empty list instead of an error. Object references come from the
 * registry's root or from an earlier answer and are handed back in for the next question. Showing
 * events travel the other way, from the bus into a slot that collects them.
 */
#include "tests/e2e/Atspi.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// Uses the session bus twice: first to switch accessibility on, then to ask for the address of the
// separate bus on which the accessible objects live.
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
    // A connection made from a name that was never opened is a disconnected one, so isConnected()
    // turns false and later calls return errors.
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        return QDBusConnection(QStringLiteral("no accessibility bus"));
    // Qt keeps connections by name, so a second reader in the same process gets this same
    // connection.
    return QDBusConnection::connectToBus(address.arguments().first().toString(), QStringLiteral("a11y"));
}

const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

QDBusMessage createCall(const AccessibleRef &object, const QString &interface, const QString &method,
                        const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path.path(), interface, method);
    call.setArguments(arguments);
    return call;
}

// An error, a timeout and an answer without arguments all become an invalid QVariant, which the
// callers' conversions turn into an empty or false value.
QVariant firstOf(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() ? reply.arguments().first()
                                                                                       : QVariant();
}

// An array of object references, "a(so)", read off the argument.
QList<AccessibleRef> references(const QDBusArgument &list)
{
    // Reads from wherever the argument stands and leaves it just past the array, so it serves both
    // a whole reply and an array nested in a structure.
    QList<AccessibleRef> found;
    list.beginArray();
    while (!list.atEnd()) {
        AccessibleRef object;
        list.beginStructure();
        list >> object.service >> object.path;
        list.endStructure();
        found << object;
    }
    list.endArray();
    return found;
}

} // namespace

AtspiReader::AtspiReader() : m_bus(accessibilityBus()) {}

QDBusMessage AtspiReader::call(const AccessibleRef &object, const QString &interface, const QString &method,
                               const QVariantList &arguments, int timeoutMs)
{
    return m_bus.call(createCall(object, interface, method, arguments), QDBus::Block, timeoutMs);
}

QString AtspiReader::name(const AccessibleRef &object)
{
    // The Properties interface wraps each value in a D-Bus variant, so it is unwrapped once more
    // before the text is read. Without an answer the wrapper is empty and so is the name.
    const QVariant value =
        firstOf(call(object, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")}));
    return value.value<QDBusVariant>().variant().toString();
}

QString AtspiReader::description(const AccessibleRef &object)
{
    const QVariant value =
        firstOf(call(object, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Description")}));
    return value.value<QDBusVariant>().variant().toString();
}

bool AtspiReader::isFocused(const AccessibleRef &object)
{
    // Two words of state bits; ATSPI_STATE_FOCUSED is bit 12 of the first.
    const QVariant reply = firstOf(call(object, kAccessible, QStringLiteral("GetState")));
    // An array of numbers arrives still marshalled, as a QDBusArgument; an error reply does not,
    // and counts as not focused.
    if (!reply.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument words = reply.value<QDBusArgument>();
    QList<uint> states;
    words >> states;
    // Bit 12 is the value 4096, so a first word of 4096 or 4097 means focused and 4095 does not.
    return !states.isEmpty() && (states.first() & (1u << 12));
}

QList<AccessibleRef> AtspiReader::related(const AccessibleRef &object, uint relation)
{
    QList<AccessibleRef> found;
    const QVariant reply = firstOf(call(object, kAccessible, QStringLiteral("GetRelationSet")));
    if (!reply.canConvert<QDBusArgument>())
        return found;
    const QDBusArgument set = reply.value<QDBusArgument>();
    set.beginArray();
    while (!set.atEnd()) {
        uint type = 0;
        set.beginStructure();
        set >> type;
        // Read even when the type does not match: the targets must be consumed before the
        // structure can be ended and the next relation reached.
        const QList<AccessibleRef> targets = references(set);
        if (type == relation)
            found << targets;
        set.endStructure();
    }
    set.endArray();
    return found;
}

std::optional<AtspiReader::Piece> AtspiReader::textAtOffset(const AccessibleRef &object, int offset, uint boundary,
                                                            int timeoutMs)
{
    // The argument types form the D-Bus signature, so the offset must stay an int and the boundary
    // a uint.
    const QDBusMessage reply = call(object, kText, QStringLiteral("GetTextAtOffset"), {offset, boundary}, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 3)
        return std::nullopt;
    return Piece{reply.arguments()[0].toString(), reply.arguments()[1].toInt(), reply.arguments()[2].toInt()};
}

std::optional<AtspiReader::Piece> AtspiReader::attributeRun(const AccessibleRef &object, int offset)
{
    // The answer is the attributes, then the start and the end of the run. Only the two offsets
    // are kept, and the piece's text stays empty.
    const QDBusMessage reply = call(object, kText, QStringLiteral("GetAttributeRun"), {offset, false});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 3)
        return std::nullopt;
    return Piece{QString(), reply.arguments()[1].toInt(), reply.arguments()[2].toInt()};
}

int AtspiReader::caretOffset(const AccessibleRef &object)
{
    const QVariant value = firstOf(call(object, kProperties, QStringLiteral("Get"), {kText, QStringLiteral("CaretOffset")}));
    // -1 marks a missing answer, which would otherwise look like a caret at offset 0.
    return value.isValid() ? value.value<QDBusVariant>().variant().toInt() : -1;
}

bool AtspiReader::setCaretOffset(const AccessibleRef &object, int offset)
{
    // False means either that the object refused or that no answer came.
    return firstOf(call(object, kText, QStringLiteral("SetCaretOffset"), {offset})).toBool();
}

bool AtspiReader::setTextContents(const AccessibleRef &object, const QString &text)
{
    return firstOf(call(object, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("SetTextContents"), {text}))
        .toBool();
}

void AtspiReader::pressLater(const AccessibleRef &object)
{
    // The message is only sent, so nothing here tells whether the press succeeded.
    m_bus.call(createCall(object, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0}), QDBus::NoBlock);
}

void AtspiReader::listenForShowing()
{
    // The empty service and path match every sender. Connecting comes before registering, so that
    // no event falls between the two. The slot runs from the event loop, so the list grows only
    // while that is running.
    m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
                  this, SLOT(stateChanged(QDBusMessage)));
    m_bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                              QStringLiteral("/org/a11y/atspi/registry"),
                                              QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"))
               << QStringLiteral("object:state-changed:showing"));
}

void AtspiReader::stateChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    // The event carries the state's name and then 1 when it is set or 0 when it is cleared, so
    // hiding is passed over. An object that shows twice is listed twice.
    if (arguments.size() >= 2 && arguments[0].toString() == QStringLiteral("showing") && arguments[1].toInt() == 1)
        shown << AccessibleRef{message.service(), QDBusObjectPath(message.path())};
}

QString AtspiReader::roleName(const AccessibleRef &object)
{
    return firstOf(call(object, kAccessible, QStringLiteral("GetRoleName"))).toString();
}

QList<AccessibleRef> AtspiReader::children(const AccessibleRef &object)
{
    const QVariant reply = firstOf(call(object, kAccessible, QStringLiteral("GetChildren")));
    if (!reply.canConvert<QDBusArgument>())
        return {};
    return references(reply.value<QDBusArgument>());
}

QString AtspiReader::text(const AccessibleRef &object)
{
    // The end offset -1 asks for everything up to the last character.
    return firstOf(call(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1}))
        .toString();
}

bool AtspiReader::press(const AccessibleRef &object)
{
    // Action 0 is the object's first one. The call waits for the answer up to the default timeout
    // of ten seconds.
    return firstOf(call(object, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0}))
        .toBool();
}

bool AtspiReader::setValue(const AccessibleRef &object, double value)
{
    // Setting a property returns no value, so success is read from the kind of reply and not
    // through firstOf().
    return call(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                  {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue"),
                   QVariant::fromValue(QDBusVariant(value))})
               .type() == QDBusMessage::ReplyMessage;
}

std::optional<AccessibleRef> AtspiReader::application(const QString &wanted)
{
    // The registry's root object has the running applications as its children.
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
    // Each child is tested before its own subtree is searched, and the starting object itself is
    // never tested. With depth running from 0 to 12, the search reaches thirteen levels below the
    // start.
    for (const AccessibleRef &child : children(root)) {
        // The role is asked first, which spares a second call for most mismatches. A null name
        // accepts any object of the role, while an empty but non-null one matches only objects
        // without a name.
        if (roleName(child) == role && (wanted.isNull() || name(child) == wanted))
            return child;
        if (auto found = find(child, role, wanted, depth + 1))
            return found;
    }
    return std::nullopt;
}
