#pragma once
// Helpers of the service tests: XML compared element by element, and a
// local HTTP server on 127.0.0.1 that answers each request with a canned
// response.

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

namespace soaptest {

// One line per element: depth, namespace, local name, xsi:nil and the text
// of leaves. Prefixes, declarations and layout do not matter.
inline QStringList elementLines(const QByteArray &xml)
{
    QStringList lines;
    QXmlStreamReader reader(xml);
    int depth = 0;
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const auto nil = reader.attributes().value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                                                       QStringLiteral("nil"));
            lines << QStringLiteral("%1{%2}%3%4")
                         .arg(QString(depth * 2, QLatin1Char(' ')), reader.namespaceUri(), reader.name(),
                              nil == QLatin1String("true") ? QStringLiteral(" nil") : QString());
            ++depth;
            text.clear();
            break;
        }
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (!text.trimmed().isEmpty())
                lines.last() += QStringLiteral(" = ") + text.trimmed();
            text.clear();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        lines << QStringLiteral("XML error: ") + reader.errorString();
    return lines;
}

// Serves up to `maxRequests` requests, one per connection, then stops
// accepting; it listens on 127.0.0.1 only. A response is either `response`
// as given, or `bodyBytes` of filler after `head`, written as the client
// reads it. With `useTls` the connections are TLS with that configuration.
class CannedServer : public QTcpServer {
public:
    explicit CannedServer(int maxRequests = 16)
        : m_remaining(maxRequests)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, &CannedServer::accept);
    }

    QString url() const
    {
        return QStringLiteral("%1://127.0.0.1:%2/CTe.svc").arg(m_tls ? "https" : "http").arg(serverPort());
    }

    void useTls(const QSslConfiguration &configuration)
    {
        m_tls = true;
        m_tlsConfiguration = configuration;
    }

    // After reading a request: close the connection without a word, or keep
    // it open and say nothing.
    enum class Silence { None, Close, Hold };
    void stayQuiet(Silence silence) { m_silence = silence; }

    void answer(const QByteArray &status, const QByteArray &body)
    {
        m_response = "HTTP/1.1 " + status + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        m_fillerBytes = 0;
    }

    // The response exactly as given, status line and headers included.
    void answerRaw(const QByteArray &response)
    {
        m_response = response;
        m_fillerBytes = 0;
    }

    // A body of `bytes` that the server produces as it goes; with
    // `announceLength` false the length is only known when the connection closes.
    void answerWithFiller(qint64 bytes, bool announceLength)
    {
        m_response = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n"
            + (announceLength ? "Content-Length: " + QByteArray::number(bytes) + "\r\n" : QByteArray())
            + "Connection: close\r\n\r\n";
        m_fillerBytes = bytes;
    }

    QList<QByteArray> requests;
    qint64 fillerWritten = 0;
    int connections = 0;
    // The subjects of the client certificates the TLS connections showed.
    QStringList clientSubjects;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (!m_tls)
            return QTcpServer::incomingConnection(descriptor);
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setSslConfiguration(m_tlsConfiguration);
        connect(socket, &QSslSocket::encrypted, socket, [this, socket] {
            const QSslCertificate peer = socket->peerCertificate();
            if (!peer.isNull())
                clientSubjects << peer.subjectInfo(QSslCertificate::CommonName).join(QLatin1Char(','));
        });
        connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->abort(); });
        addPendingConnection(socket);
        socket->startServerEncryption();
    }

private:
    static constexpr qsizetype kMaxRequest = 4 * 1024 * 1024;

    void accept()
    {
        while (QTcpSocket *socket = nextPendingConnection()) {
            ++connections;
            if (m_remaining-- <= 0) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            auto *received = new QByteArray;
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                *received += socket->readAll();
                if (received->size() > kMaxRequest)
                    return socket->abort();
                const qsizetype headerEnd = received->indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                const QByteArray headers = received->left(headerEnd).toLower();
                const qsizetype lengthAt = headers.indexOf("content-length:");
                const qsizetype length = lengthAt < 0
                    ? 0
                    : headers.mid(lengthAt + 15, headers.indexOf("\r\n", lengthAt) - lengthAt - 15)
                          .trimmed()
                          .toLongLong();
                if (received->size() < headerEnd + 4 + length)
                    return;
                requests << *received;
                received->clear();
                if (m_silence == Silence::Close)
                    return socket->disconnectFromHost();
                if (m_silence == Silence::None)
                    respond(socket);
            });
            connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
                delete received;
                socket->deleteLater();
            });
        }
    }

    void respond(QTcpSocket *socket)
    {
        socket->write(m_response);
        if (m_fillerBytes == 0)
            return socket->disconnectFromHost();
        auto *left = new qint64(m_fillerBytes);
        const auto more = [this, socket, left] {
            static const QByteArray chunk(64 * 1024, ' ');
            while (*left > 0 && socket->bytesToWrite() < 256 * 1024
                   && socket->state() == QAbstractSocket::ConnectedState) {
                const qint64 size = std::min<qint64>(*left, chunk.size());
                socket->write(chunk.constData(), size);
                *left -= size;
                fillerWritten += size;
            }
            if (*left == 0)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        connect(socket, &QObject::destroyed, [left] { delete left; });
        more();
    }

    int m_remaining;
    bool m_tls = false;
    QSslConfiguration m_tlsConfiguration;
    Silence m_silence = Silence::None;
    QByteArray m_response;
    qint64 m_fillerBytes = 0;
};

} // namespace soaptest
