#include "platform/soap/client.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform::soap {

Client::Client(const QString &interfaceName, const QUrl &address)
    : m_contract(invokableRegistry().find(interfaceName))
    , m_address(address)
{
    if (!m_contract)
        throw SoapError(
            QCoreApplication::translate("SoapClient", "A interface %1 não está registrada.").arg(interfaceName));
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw SoapError(QCoreApplication::translate("SoapClient", "O endereço \"%1\" não é um endereço http ou https.")
                            .arg(address.toDisplayString()));
}

bool Client::call(const QString &operationName, const QVariantList &arguments, Remotable &result)
{
    const OperationInfo *operation = m_contract->operation(operationName);
    if (!operation)
        throw SoapError(QCoreApplication::translate("SoapClient", "A interface %1 não tem a operação %2.")
                            .arg(m_contract->name, operationName));
    const QByteArray request = buildRequest(*m_contract, *operation, arguments);
    const Response response = post(m_contract->soapAction(operationName), request);
    if (response.status == 200)
        return readResponse(response.body, *operation, result);
    // A SOAP 1.1 fault comes with status 500: its text says what went wrong.
    if (response.status == 500) {
        try {
            readResponse(response.body, *operation, result);
        } catch (const SoapFault &) {
            throw;
        } catch (const SoapError &) {
        }
    }
    throw SoapError(QCoreApplication::translate("SoapClient", "A comunicação com o serviço falhou (HTTP %1): %2")
                        .arg(response.status)
                        .arg(response.errorText));
}

Client::Response Client::post(const QString &soapAction, const QByteArray &request)
{
    QNetworkAccessManager manager;
    QNetworkRequest message(m_address);
    message.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("text/xml; charset=%1").arg(m_contract->encoding));
    message.setRawHeader("SOAPAction", '"' + soapAction.toUtf8() + '"');
    // A redirect would send the body somewhere the caller did not choose.
    message.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply *reply = manager.post(message, request);
    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_maxResponseSize) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (body.size() + reply->bytesAvailable() > m_maxResponseSize) {
            tooLarge = true;
            reply->abort();
            return;
        }
        body += reply->readAll();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!tooLarge && !timedOut && body.size() + reply->bytesAvailable() <= m_maxResponseSize)
        body += reply->readAll();
    else if (!tooLarge && !timedOut)
        tooLarge = true;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    delete reply;

    if (tooLarge)
        throw SoapError(QCoreApplication::translate(
                            "SoapClient", "A resposta do serviço passa do limite de %1 bytes e foi abandonada.")
                            .arg(m_maxResponseSize));
    if (timedOut)
        throw SoapError(QCoreApplication::translate("SoapClient", "O serviço não respondeu em %1 segundos.")
                            .arg(m_timeout.count() / 1000.0));
    return {status, error == QNetworkReply::NoError ? QString() : errorText, body};
}

} // namespace platform::soap
