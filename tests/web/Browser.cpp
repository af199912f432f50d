/*
 * Carries what every kind of browser shares: picking the kind, and building waiting, typing and
 * text conversion on the virtual calls that each kind answers through its own protocol.
 */
#include "tests/web/Browser.h"

#include "tests/e2e/Desktop.h"
#include "tests/web/Chromium.h"
#include "tests/web/Firefox.h"

#include <QJsonArray>
#include <QJsonDocument>

std::unique_ptr<Browser> Browser::start(Kind kind, const Options &options)
{
    if (kind == Kind::Firefox)
        return std::make_unique<Firefox>(options);
    return std::make_unique<Chromium>(options);
}

QString Browser::nameOf(Kind kind)
{
    return kind == Kind::Firefox ? QStringLiteral("firefox") : QStringLiteral("chromium");
}

bool Browser::waitFor(const std::function<bool(const QImage &)> &holds, const QString &what, const QString &failedFile,
                      int timeoutMs)
{
    // Each picture is kept in m_last as it is taken, so that lastScreenshot() can be measured
    // after the wait without taking another.
    return Desktop::waitForScreenshot([this] { return m_last = screenshot(); }, holds, what, failedFile, timeoutMs, 100);
}

QImage Browser::fromPng(const QJsonValue &base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64.toString().toLatin1()), "PNG").convertToFormat(QImage::Format_RGB32);
}

QString Browser::quoted(const QString &text)
{
    // JSON's escapes serve for JavaScript too: a"b becomes ["a\"b"], and dropping the first and
    // last byte leaves "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

void Browser::type(const QString &text)
{
    for (QChar c : text)
        key(QString(c));
}
