#pragma once
// A document/literal SOAP 1.1 client over HTTP/1.1 for one registered
// interface. The caller supplies the address; nothing is kept between calls.
// A call waits in a local event loop, so it must not be made from inside a
// handler that cannot be re-entered.
//
// One call is one request on one connection: when the connection fails or
// the service closes it without answering, the failure is raised and the
// request is never sent again, since the service may have run it. The
// timeout covers the whole call: connecting, sending, receiving and reading
// the response.

#include "platform/soap/envelope.h"

#include <QUrl>

#include <chrono>
#include <vector>

namespace platform::soap {

// Per client: whom to trust and how to show who we are. Certificates and
// keys in PEM.
struct TlsSettings {
    // When given, only these authorities are trusted (a service whose
    // certificate comes from the company's own CA); else the system's.
    QList<QByteArray> caCertificates;
    // A client certificate, for services that ask for one, and its key (RSA
    // or EC), with the key's passphrase where it has one.
    QByteArray clientCertificate;
    QByteArray clientKey;
    QByteArray clientKeyPassphrase;
};

class Client {
public:
    // Throws SoapError when the interface is not registered or the address
    // is not http or https.
    Client(const QString &interfaceName, const QUrl &address);

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // A response longer than this is abandoned as it arrives.
    void setMaxResponseSize(qint64 bytes) { m_maxResponseSize = bytes; }
    void setParseLimits(const ParseLimits &limits) { m_parseLimits = limits; }

    // HTTP Basic authentication, sent with the request. Credentials travel
    // only over https (or to this machine's own loopback address).
    void setHttpCredentials(const QString &user, const QString &password);
    // A SOAP header element sent with every call, such as a token.
    void addSoapHeader(SoapHeader header);
    // A WS-Security UsernameToken header (password as text), for services
    // that authenticate in the message; the same transport rule applies.
    void setUsernameToken(const QString &user, const QString &password);
    // Throws SoapError for a certificate or key that cannot be read, or a
    // certificate without its key.
    void setTlsSettings(const TlsSettings &settings);

    // Sends the operation once and reads its result element into `result`,
    // which must be of the operation's registered result type; false when
    // the service sent none (nil or absent).
    bool call(const QString &operation, const QVariantList &arguments, Remotable &result);

    const InterfaceInfo &contract() const { return *m_contract; }

private:
    struct Tls;

    const InterfaceInfo *m_contract = nullptr;
    QUrl m_address;
    std::chrono::milliseconds m_timeout{60000};
    qint64 m_maxResponseSize = 16 * 1024 * 1024;
    ParseLimits m_parseLimits;
    QByteArray m_authorization;
    bool m_secretHeaders = false;
    std::vector<SoapHeader> m_headers;
    std::shared_ptr<const Tls> m_tls;
};

} // namespace platform::soap
