/*
 * Runs one SOAP operation as one HTTP/1.1 exchange on a socket made for that call. Client::call
 * checks the operation, the result object and the transport, has buildRequest produce the body,
 * then waits in a local event loop whose slots push the received bytes into ResponseParser. The
 * loop merely ends the wait; the parser's state, examined afterwards, separates a complete answer
 * from the different failures. A complete answer goes to readResponse under the deadline that
 * already bounded the network part. The setters store what later calls use, so they must run
 * before the call they are meant to affect.
 */
#include "platform/soap/client.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace platform::soap {

// The parsed form of TlsSettings. It is shared as const and replaced as a whole, so copies of a
// Client can hold the same object. An empty list or a null certificate leaves that part of the
// default configuration as it is.
struct Client::Tls {
    QList<QSslCertificate> authorities;
    QSslCertificate certificate;
    QSslKey key;
};

namespace {

// Applied while the blank line that ends the head has not arrived, so that a peer sending endless
// headers cannot grow the buffer without bound.
constexpr qsizetype kMaxHead = 64 * 1024;

// An HTTP/1.1 response read as it arrives: status line, headers, then a body
// delimited by its length, by chunks or by the end of the connection. The
// body is bounded as it arrives.
class ResponseParser {
public:
    explicit ResponseParser(qint64 maxBody)
        : m_maxBody(maxBody)
    { }

    // Head, Body and Chunks wait for more bytes. The other three are final: feed does not leave
    // them.
    enum class State { Head, Body, Chunks, Done, TooLarge, Malformed };

    // Accepts the stream cut at any point. head and chunk return true when the loop can go on with
    // what is buffered, and false when more bytes are needed or the state is final, so a whole
    // response in one piece is handled in one call.
    void feed(const QByteArray &data)
    {
        m_buffer += data;
        for (;;) {
            switch (m_state) {
            case State::Head:
                if (!head())
                    return;
                break;
            case State::Body:
                // Bytes past the declared length are dropped: with a length of 10, 8 bytes stored
                // and 5 buffered, 13 exceeds 10 and the buffer is cut to 2.
                if (m_length >= 0 && qint64(m_body.size()) + m_buffer.size() > m_length)
                    m_buffer.truncate(m_length - m_body.size());
                append(m_buffer);
                m_buffer.clear();
                // The state is tested again because append may just have changed it to TooLarge.
                if (m_state == State::Body && m_length >= 0 && m_body.size() == m_length)
                    m_state = State::Done;
                return;
            case State::Chunks:
                if (!chunk())
                    return;
                break;
            default:
                return;
            }
        }
    }

    // The connection ended: a body read to its end is complete.
    void closed()
    {
        // A body cut short of its declared length, or in the middle of its chunks, stays
        // unfinished here, and call reports it as an error.
        if (m_state == State::Body && m_length < 0)
            m_state = State::Done;
    }

    State state() const { return m_state; }
    // True while bytes wait in the buffer or once the state has left Head. An interim answer that
    // was consumed whole leaves it false.
    bool started() const { return m_state != State::Head || !m_buffer.isEmpty(); }
    int status() const { return m_status; }
    const QByteArray &reason() const { return m_reason; }
    const QByteArray &body() const { return m_body; }

private:
    // Removes one complete head from the buffer and picks the state that reads what follows it.
    bool head()
    {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_buffer.size() > kMaxHead)
                m_state = State::Malformed;
            return false;
        }
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        m_buffer.remove(0, end + 4);
        const QList<QByteArray> statusLine = lines.front().trimmed().split(' ');
        bool ok = false;
        // toInt runs only for a line of the right shape, so ok stays false otherwise and the test
        // below covers both failures. "HTTP/1.1 200 OK" gives status 200 and reason "OK".
        m_status = statusLine.size() >= 2 && statusLine[0].startsWith("HTTP/1.") ? statusLine[1].toInt(&ok) : 0;
        if (!ok || m_status < 100 || m_status > 999) {
            m_state = State::Malformed;
            return false;
        }
        m_reason = statusLine.mid(2).join(' ');
        // The state stays Head and the interim head is already out of the buffer, so the loop
        // parses the next head.
        if (m_status < 200) // an interim answer ("100 Continue"): the real one follows
            return true;
        bool chunked = false;
        // -1 means that no length was declared: unless chunked, the body then runs to the end of
        // the connection.
        m_length = -1;
        for (qsizetype index = 1; index < lines.size(); ++index) {
            const QByteArray line = lines[index].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                m_length = value.toLongLong(&ok);
                if (!ok || m_length < 0) {
                    m_state = State::Malformed;
                    return false;
                }
            } else if (name == "transfer-encoding") {
                chunked = value.toLower().contains("chunked");
            }
        }
        // A declared length over the limit is refused before any of the body is stored. Without
        // one, append applies the same limit as the bytes arrive.
        if (m_length > m_maxBody) {
            m_state = State::TooLarge;
            return false;
        }
        // These statuses carry no body, and waiting for one would last until the connection closed
        // or the time ran out. Chunked coding is tested before the length, so it decides when both
        // headers are present.
        if (m_status == 204 || m_status == 304)
            m_state = State::Done;
        else if (chunked)
            m_state = State::Chunks;
        else
            m_state = m_length == 0 ? State::Done : State::Body;
        return true;
    }

    // Reads one chunk: its size line, its data and the line end after the data. m_chunkLeft keeps
    // the position between calls: -1 before a size line, above 0 inside the data, 0 while the
    // closing line end is still due.
    bool chunk()
    {
        if (m_chunkLeft < 0) { // at a size line
            const qsizetype end = m_buffer.indexOf("\r\n");
            if (end < 0) {
                // Bounds the buffer when no line end comes where a size line is due.
                if (m_buffer.size() > 1024)
                    m_state = State::Malformed;
                return false;
            }
            bool ok = false;
            // The size is hexadecimal, and extensions may follow a semicolon: "1A;x=1" gives 26.
            const qint64 size = m_buffer.left(end).split(';').front().trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                m_state = State::Malformed;
                return false;
            }
            m_buffer.remove(0, end + 2);
            if (size == 0) {
                // Trailers are not used: the body is complete.
                m_state = State::Done;
                return false;
            }
            m_chunkLeft = size;
        }
        if (m_chunkLeft > 0) {
            // With 1000 bytes left in the chunk and 300 in the buffer, 300 are stored now and 700
            // remain for later calls.
            const qsizetype taken = qsizetype(std::min<qint64>(m_chunkLeft, m_buffer.size()));
            append(m_buffer.left(taken));
            m_buffer.remove(0, taken);
            m_chunkLeft -= taken;
            // append may have refused the data, in which case the final state it set must end the
            // loop.
            if (m_state != State::Chunks || m_chunkLeft > 0)
                return false;
        }
        // The line end may come in a later packet. m_chunkLeft stays 0 meanwhile, so the next call
        // skips both blocks above and resumes here.
        if (m_buffer.size() < 2)
            return false;
        m_buffer.remove(0, 2); // the chunk's line end
        m_chunkLeft = -1;
        return true;
    }

    // The limit is tested before the body grows, so m_body does not exceed m_maxBody. What was
    // already held is released when the limit is passed.
    void append(const QByteArray &data)
    {
        if (qint64(m_body.size()) + data.size() > m_maxBody) {
            m_state = State::TooLarge;
            m_body.clear();
            return;
        }
        m_body += data;
    }

    qint64 m_maxBody;
    State m_state = State::Head;
    // Bytes received but not yet consumed; what arrives behind the head stays here for the body
    // states.
    QByteArray m_buffer;
    QByteArray m_body;
    int m_status = 0;
    QByteArray m_reason;
    qint64 m_length = -1;
    qint64 m_chunkLeft = -1;
};

bool isLoopback(const QUrl &address)
{
    const QHostAddress host(address.host());
    return host.isLoopback() || address.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

// 1500 ms gives "1.5" and 60000 ms gives "60".
QString seconds(std::chrono::milliseconds timeout)
{
    return QString::number(timeout.count() / 1000.0);
}

} // namespace

// The contract is kept as a plain pointer and not owned, so the registered entry must outlive the
// client. Since a failed lookup throws, the other methods dereference it without a test.
Client::Client(const QString &interfaceName, const QUrl &address)
    : m_contract(invokableRegistry().find(interfaceName))
    , m_address(address)
{
    if (!m_contract)
        throw SoapError(
            QCoreApplication::translate("SoapClient", "A interface %1 não está registrada.").arg(interfaceName));
    // QUrl also counts relative addresses and other schemes as valid, so the host and the scheme
    // are tested separately.
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw SoapError(QCoreApplication::translate("SoapClient", "O endereço \"%1\" não é um endereço http ou https.")
                            .arg(address.toDisplayString()));
}

void Client::setHttpCredentials(const QString &user, const QString &password)
{
    // The first colon in the encoded text separates the user from the password: user "a:b" with
    // password "c" would be read as user "a" with password "b:c".
    if (user.contains(QLatin1Char(':')))
        throw SoapError(
            QCoreApplication::translate("SoapClient", "O usuário da autenticação HTTP não pode conter dois-pontos."));
    m_authorization = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void Client::addSoapHeader(SoapHeader header)
{
    m_headers.push_back(std::move(header));
}

void Client::setUsernameToken(const QString &user, const QString &password)
{
    static const QString security =
        QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd");
    SoapHeader token{.xmlNamespace = security, .name = QStringLiteral("UsernameToken")};
    token.children.push_back({.xmlNamespace = security, .name = QStringLiteral("Username"), .text = user});
    token.children.push_back({.xmlNamespace = security, .name = QStringLiteral("Password"), .text = password});
    SoapHeader header{.xmlNamespace = security, .name = QStringLiteral("Security"), .mustUnderstand = true};
    header.children.push_back(std::move(token));
    m_headers.push_back(std::move(header));
    // Makes call refuse plain http to another machine, as it does when m_authorization is set.
    m_secretHeaders = true;
}

// The new settings are built aside and stored last, so when a check throws the client keeps those
// it had.
void Client::setTlsSettings(const TlsSettings &settings)
{
    auto tls = std::make_shared<Tls>();
    for (const QByteArray &pem : settings.caCertificates) {
        // One PEM text may hold several certificates, and all of them are added.
        const QList<QSslCertificate> read = QSslCertificate::fromData(pem, QSsl::Pem);
        if (read.isEmpty())
            throw SoapError(QCoreApplication::translate(
                "SoapClient", "Um certificado de autoridade dado ao cliente do serviço não pôde ser lido (PEM)."));
        tls->authorities << read;
    }
    if (settings.clientCertificate.isEmpty() != settings.clientKey.isEmpty())
        throw SoapError(QCoreApplication::translate(
            "SoapClient", "O certificado do cliente e a sua chave privada devem ser dados juntos."));
    if (!settings.clientCertificate.isEmpty()) {
        const QList<QSslCertificate> read = QSslCertificate::fromData(settings.clientCertificate, QSsl::Pem);
        if (read.isEmpty())
            throw SoapError(
                QCoreApplication::translate("SoapClient", "O certificado do cliente não pôde ser lido (PEM)."));
        tls->certificate = read.front();
        // QSslKey must be told the algorithm before it reads the PEM text, so each one is tried
        // until a key comes out that is not null. A wrong passphrase also gives a null key, hence
        // the hint in the message.
        for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec}) {
            tls->key =
                QSslKey(settings.clientKey, algorithm, QSsl::Pem, QSsl::PrivateKey, settings.clientKeyPassphrase);
            if (!tls->key.isNull())
                break;
        }
        if (tls->key.isNull())
            throw SoapError(QCoreApplication::translate(
                "SoapClient",
                "A chave privada do certificado do cliente não pôde ser lida (PEM, RSA ou EC; "
                "confira a senha)."));
    }
    m_tls = std::move(tls);
}

// What can be refused locally is checked before the socket connects, so such an error means that
// the service received nothing. Once the request has been sent, a failure no longer tells whether
// the operation ran.
bool Client::call(const QString &operationName, const QVariantList &arguments, Remotable &result)
{
    // Started before any other work, so that building the request counts against the same time as
    // the network and the reading.
    const QDeadlineTimer deadline(m_timeout);
    const OperationInfo *operation = m_contract->operation(operationName);
    if (!operation)
        throw SoapError(QCoreApplication::translate("SoapClient", "A interface %1 não tem a operação %2.")
                            .arg(m_contract->name, operationName));
    // readResponse checks this too, but by then the operation would already have run at the
    // service.
    checkResultType(*operation, result);
    const bool https = m_address.scheme().toLower() == QLatin1String("https");
    if ((!m_authorization.isEmpty() || m_secretHeaders) && !https && !isLoopback(m_address))
        throw SoapError(QCoreApplication::translate("SoapClient",
                                                    "As credenciais só são enviadas por https; o endereço %1 usa http.")
                            .arg(m_address.toDisplayString()));
    if (https && !QSslSocket::supportsSsl())
        throw SoapError(
            QCoreApplication::translate("SoapClient", "Este computador não tem suporte a TLS para chamar %1.")
                .arg(m_address.toDisplayString()));
    const QByteArray body = buildRequest(*m_contract, *operation, arguments, m_headers);

    QByteArray target = m_address.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_address.hasQuery())
        target += '?' + m_address.query(QUrl::FullyEncoded).toLatin1();
    const int defaultPort = https ? 443 : 80;
    const quint16 port = quint16(m_address.port(defaultPort));
    // An international name is sent in its ASCII form; when there is no such form the host is used
    // as given.
    QByteArray host = QUrl::toAce(m_address.host());
    if (host.isEmpty())
        host = m_address.host().toLatin1();
    // The colons of an IPv6 literal would be confused with the one before the port, so it goes in
    // brackets.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (port != defaultPort)
        host += ':' + QByteArray::number(port);
    // The length counts the encoded bytes of the body. "Connection: close" asks the service to end
    // the connection after answering, which also ends a body sent without a length.
    QByteArray request = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\nContent-Type: text/xml; charset="
        + m_contract->encoding.toLatin1() + "\r\nSOAPAction: \"" + m_contract->soapAction(operationName).toUtf8()
        + "\"\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n";
    if (!m_authorization.isEmpty())
        request += "Authorization: " + m_authorization + "\r\n";
    request += "\r\n" + body;

    QSslSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.setReadBufferSize(256 * 1024);
    ResponseParser parser(m_maxResponseSize);
    bool timedOut = false;
    bool sent = false;
    QList<QSslError> tlsErrors;
    // Declared after the parser and the flags, and used as the context of every connection below.
    // It is destroyed before them and before the socket, so a signal from the dying socket cannot
    // reach a slot whose captured locals are gone.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // Runs from the connected or encrypted signal. The flag later separates a failure to connect
    // from an answer lost after sending.
    const auto send = [&] {
        sent = true;
        socket.write(request);
    };
    QObject::connect(&socket, &QSslSocket::readyRead, &loop, [&] {
        parser.feed(socket.readAll());
        // A final state ends the wait at once, without waiting for the service to close the
        // connection.
        if (parser.state() != ResponseParser::State::Head && parser.state() != ResponseParser::State::Body
            && parser.state() != ResponseParser::State::Chunks)
            loop.quit();
    });
    QObject::connect(&socket, &QSslSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QSslSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        // The end of a response read to the connection's end is no error.
        if (error != QAbstractSocket::RemoteHostClosedError)
            loop.quit();
    });
    // The errors are kept just for the message. As ignoreSslErrors is not called, the handshake
    // still fails.
    QObject::connect(&socket, &QSslSocket::sslErrors, &loop,
                     [&](const QList<QSslError> &errors) { tlsErrors = errors; });
    if (https) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (m_tls && !m_tls->authorities.isEmpty())
            configuration.setCaCertificates(m_tls->authorities);
        if (m_tls && !m_tls->certificate.isNull()) {
            configuration.setLocalCertificate(m_tls->certificate);
            configuration.setPrivateKey(m_tls->key);
        }
        socket.setSslConfiguration(configuration);
        // The request waits for the end of the handshake, so nothing of it is written before the
        // certificate has been verified.
        QObject::connect(&socket, &QSslSocket::encrypted, &loop, send);
        socket.connectToHostEncrypted(m_address.host(), port);
    } else {
        QObject::connect(&socket, &QSslSocket::connected, &loop, send);
        socket.connectToHost(m_address.host(), port);
    }
    const qint64 left = deadline.remainingTime(); // -1: no deadline
    // With no deadline the timer is not started, and with no time left the loop is not entered.
    // QTimer takes an int, so a longer wait is cut to the largest one.
    if (left > 0)
        timer.start(int(std::min<qint64>(left, std::numeric_limits<int>::max())));
    if (left != 0)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    else
        timedOut = true;
    // Bytes may remain in the socket when the loop ends. They are fed before closed is called,
    // because closed declares a body without a length complete.
    if (!timedOut && parser.state() != ResponseParser::State::TooLarge) {
        parser.feed(socket.readAll());
        if (socket.state() != QAbstractSocket::ConnectedState)
            parser.closed();
    }
    // Both are read before abort, so that they describe the exchange and not its teardown.
    const QString socketError = socket.errorString();
    const QAbstractSocket::SocketError socketErrorCode = socket.error();
    socket.abort();

    switch (parser.state()) {
    case ResponseParser::State::TooLarge:
        throw SoapError(QCoreApplication::translate(
                            "SoapClient", "A resposta do serviço passa do limite de %1 bytes e foi abandonada.")
                            .arg(m_maxResponseSize));
    case ResponseParser::State::Malformed:
        throw SoapError(QCoreApplication::translate(
                            "SoapClient", "A resposta do serviço à operação %1 não é uma resposta HTTP válida.")
                            .arg(operationName));
    case ResponseParser::State::Done:
        break;
    default:
        // Tested first, since an exchange that ran out of time would also match the conditions
        // below.
        if (timedOut)
            throw SoapError(QCoreApplication::translate("SoapClient", "O serviço não respondeu em %1 segundos.")
                                .arg(seconds(m_timeout)));
        if (!tlsErrors.isEmpty()) {
            QStringList texts;
            for (const QSslError &error : tlsErrors)
                texts << error.errorString();
            throw SoapError(QCoreApplication::translate("SoapClient", "A conexão segura com %1 foi recusada: %2")
                                .arg(m_address.host(), texts.join(QStringLiteral("; "))));
        }
        // UnknownSocketError is what a socket holds when it has reported no error, as after an
        // orderly close.
        if (sent
            && (socketErrorCode == QAbstractSocket::RemoteHostClosedError
                || socketErrorCode == QAbstractSocket::UnknownSocketError || parser.started()))
            throw SoapError(QCoreApplication::translate(
                                "SoapClient",
                                "O serviço fechou a conexão sem responder à operação %1. A chamada não foi repetida: "
                                "confira no serviço se ela foi executada.")
                                .arg(operationName));
        throw SoapError(QCoreApplication::translate("SoapClient", "Não foi possível conectar ao serviço em %1: %2")
                            .arg(m_address.authority(), socketError));
    }

    // The call's running deadline replaces whatever deadline setParseLimits was given, so reading
    // gets just the time that is left.
    ParseLimits limits = m_parseLimits;
    limits.deadline = deadline;
    if (parser.status() == 200)
        return readResponse(parser.body(), *m_contract, *operation, result, limits);
    // A SOAP 1.1 fault comes with status 500: its text says what went wrong.
    if (parser.status() == 500) {
        // A body that is no readable SOAP response ends in the HTTP error below. So does one that
        // reads as a normal result, whose return value is ignored.
        try {
            readResponse(parser.body(), *m_contract, *operation, result, limits);
        } catch (const SoapFault &) {
            throw;
        } catch (const SoapError &) { }
    }
    throw SoapError(QCoreApplication::translate("SoapClient", "A comunicação com o serviço falhou (HTTP %1): %2")
                        .arg(parser.status())
                        .arg(QString::fromLatin1(parser.reason())));
}

} // namespace platform::soap
