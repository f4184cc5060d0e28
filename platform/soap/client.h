#pragma once
// A document/literal SOAP 1.1 client over HTTP for one registered interface.
// The caller supplies the address; nothing is kept between calls. A call
// waits in a local event loop, so it must not be made from inside a
// handler that cannot be re-entered.

#include "platform/soap/envelope.h"

#include <QUrl>

#include <chrono>

namespace platform::soap {

class Client {
public:
    // Throws SoapError when the interface is not registered or the address
    // is not http or https.
    Client(const QString &interfaceName, const QUrl &address);

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // A response longer than this is abandoned as it arrives.
    void setMaxResponseSize(qint64 bytes) { m_maxResponseSize = bytes; }

    // Sends the operation and reads its result element into `result`; false
    // when the service sent none (nil or absent).
    bool call(const QString &operation, const QVariantList &arguments, Remotable &result);

    const InterfaceInfo &contract() const { return *m_contract; }

private:
    struct Response {
        int status = 0; // 0 when no HTTP answer came
        QString errorText;
        QByteArray body;
    };
    Response post(const QString &soapAction, const QByteArray &request);

    const InterfaceInfo *m_contract = nullptr;
    QUrl m_address;
    std::chrono::milliseconds m_timeout{60000};
    qint64 m_maxResponseSize = 16 * 1024 * 1024;
};

} // namespace platform::soap
