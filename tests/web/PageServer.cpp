/*
 * Runs the Python server as a child process and talks to it only through its standard output: the
 * constructor takes the port line off m_output, and bytesSent() adds up the "sent" lines that
 * follow.
 */
#include "tests/web/PageServer.h"

#include "tests/e2e/Desktop.h"

#include <QElapsedTimer>

PageServer::PageServer(const QString &folder, double bytesPerSecond, bool compressing)
{
    QStringList arguments{QStringLiteral(TORO_WEB_SERVE), folder};
    if (bytesPerSecond > 0)
        arguments << QStringLiteral("--rate") << QString::number(bytesPerSecond);
    if (compressing)
        arguments << QStringLiteral("--compress");
    m_server.start(QStringLiteral("python3"), arguments);
    // Its first line names the port it took.
    QElapsedTimer clock;
    clock.start();
    // A server that exits early ends the wait at once; without a full line m_root stays empty, so
    // isReady() is false.
    while (!m_output.contains('\n') && clock.elapsed() < 20000 && m_server.state() != QProcess::NotRunning) {
        m_server.waitForReadyRead(200);
        m_output += m_server.readAllStandardOutput();
    }
    const qsizetype end = m_output.indexOf('\n');
    if (!m_output.startsWith("port ") || end < 0)
        return;
    // For "port 8000" and its newline, end is 9 and the four characters from 5 are the number.
    m_root = QStringLiteral("http://127.0.0.1:%1/").arg(m_output.mid(5, end - 5).toInt());
    m_output.remove(0, end + 1);
}

PageServer::~PageServer()
{
    stop();
}

qint64 PageServer::bytesSent()
{
    // What it has said so far: its lines come at once after each response.
    while (m_server.state() == QProcess::Running && m_server.waitForReadyRead(100))
        m_output += m_server.readAllStandardOutput();
    m_output += m_server.readAllStandardOutput();
    // Only whole lines are consumed; a partial one stays in m_output for the next call.
    for (qsizetype end; (end = m_output.indexOf('\n')) >= 0;) {
        const QList<QByteArray> words = m_output.left(end).split(' ');
        if (words.size() >= 2 && words[0] == "sent")
            m_sent += words[1].toLongLong();
        m_output.remove(0, end + 1);
    }
    return m_sent;
}

void PageServer::stop()
{
    Desktop::end(m_server, 5000);
}
