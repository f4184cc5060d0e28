// The client against a local HTTP server: a canned page of CT-e read back,
// a SOAP fault, HTTP and XML errors, and hostile responses.

#include "tests/module/services/soaptestsupport.h"

#include "module/services/WSCTe.h"
#include "module/services/services.h"
#include "platform/soap/client.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace orbek;

namespace {

namespace soap = platform::soap;

const QByteArray kPageOfCTes = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
 <s:Body>
  <BuscarCTesResponse xmlns="http://tempuri.org/">
   <BuscarCTesResult xmlns:a="http://schemas.datacontract.org/2004/07/SGT.WebService" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
    <a:CodigoMensagem>200</a:CodigoMensagem>
    <a:DataRetorno>15/12/2026 10:30:00</a:DataRetorno>
    <a:Mensagem>Consulta realizada</a:Mensagem>
    <a:Objeto>
     <a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe">
      <b:CTe><b:Chave>35201212345678000199570010000012341000012345</b:Chave></b:CTe>
      <b:CTe/>
      <b:CTe i:nil="true"/>
     </a:Itens>
     <a:NumeroTotalDeRegistro>57</a:NumeroTotalDeRegistro>
    </a:Objeto>
    <a:Status>true</a:Status>
   </BuscarCTesResult>
  </BuscarCTesResponse>
 </s:Body>
</s:Envelope>)";

class ServiceClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registrations = new services::Registrations; }
    static void TearDownTestSuite()
    {
        delete registrations;
        registrations = nullptr;
    }

    // Calls BuscarCTes on the server and reads the page back.
    bool buscarCTes(WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU &result, qint64 maxResponse = 16 * 1024 * 1024)
    {
        soap::Client client(QStringLiteral("ICTe"), QUrl(server.url()));
        client.setTimeout(std::chrono::seconds(20));
        client.setMaxResponseSize(maxResponse);
        WSCTe::Protocolos protocolo;
        protocolo.protocoloIntegracaoCarga = 42;
        return client.call(QStringLiteral("BuscarCTes"), {soap::objectArgument(protocolo), QStringLiteral("PDF"), 0, 3},
                           result);
    }

    QString errorOf(qint64 maxResponse = 16 * 1024 * 1024)
    {
        WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
        try {
            buscarCTes(result, maxResponse);
        } catch (const soap::SoapError &error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    soaptest::CannedServer server;
    static inline services::Registrations *registrations = nullptr;
};

TEST_F(ServiceClient, ReadsAPageOfCTesBack)
{
    server.answer("200 OK", kPageOfCTes);
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
    ASSERT_TRUE(buscarCTes(result));

    EXPECT_TRUE(result.Status.value());
    EXPECT_EQ(result.CodigoMensagem.value(), 200);
    EXPECT_EQ(result.Mensagem.value(), QStringLiteral("Consulta realizada"));
    EXPECT_EQ(result.DataRetorno.value(), QStringLiteral("15/12/2026 10:30:00"));
    ASSERT_NE(result.Objeto.value(), nullptr);
    EXPECT_EQ(result.Objeto.value()->NumeroTotalDeRegistro.value(), 57);
    EXPECT_EQ(result.Objeto.value()->Itens.value().size(), 3u);

    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray &sent = server.requests.front();
    EXPECT_TRUE(sent.startsWith("POST /CTe.svc HTTP/1.1\r\n")) << sent.left(40).toStdString();
    EXPECT_TRUE(sent.contains("SOAPAction: \"http://tempuri.org/ICTe/BuscarCTes\"\r\n"));
    EXPECT_TRUE(sent.toLower().contains("content-type: text/xml; charset=utf-8\r\n"));
    const QStringList lines = soaptest::elementLines(sent.mid(sent.indexOf("\r\n\r\n") + 4));
    EXPECT_TRUE(lines.contains(QStringLiteral("      {http://tempuri.org/}tipoDocumentoRetorno = PDF")))
        << lines.join('\n').toStdString();
}

TEST_F(ServiceClient, AbsentElementsStayUnspecifiedAndANilResultIsNoResult)
{
    server.answer("200 OK", R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
        <BuscarCTesResponse xmlns="http://tempuri.org/"><BuscarCTesResult xmlns:a="http://schemas.datacontract.org/2004/07/SGT.WebService"><a:Status>false</a:Status>
        <a:Mensagem>Protocolo não encontrado</a:Mensagem></BuscarCTesResult></BuscarCTesResponse></s:Body></s:Envelope>)");
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
    ASSERT_TRUE(buscarCTes(result));
    EXPECT_TRUE(result.Status.specified());
    EXPECT_FALSE(result.Status.value());
    EXPECT_EQ(result.Mensagem.value(), QStringLiteral("Protocolo não encontrado"));
    EXPECT_FALSE(result.CodigoMensagem.specified());
    EXPECT_FALSE(result.Objeto.specified());

    server.answer(
        "200 OK",
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
        <s:Body><BuscarCTesResponse xmlns="http://tempuri.org/"><BuscarCTesResult i:nil="true"/></BuscarCTesResponse></s:Body></s:Envelope>)");
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU nothing;
    EXPECT_FALSE(buscarCTes(nothing));
    EXPECT_FALSE(nothing.Status.specified());
}

TEST_F(ServiceClient, ASoapFaultIsRaisedWithItsText)
{
    server.answer("500 Internal Server Error",
                  R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
        <s:Fault><faultcode>s:Client</faultcode><faultstring xml:lang="pt-BR">Token inválido.</faultstring></s:Fault>
        </s:Body></s:Envelope>)");
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
    try {
        buscarCTes(result);
        FAIL() << "the fault was not raised";
    } catch (const soap::SoapFault &fault) {
        EXPECT_EQ(fault.faultCode(), QStringLiteral("s:Client"));
        EXPECT_EQ(fault.faultString(), QStringLiteral("Token inválido."));
        EXPECT_EQ(fault.message(),
                  QStringLiteral("O serviço recusou a operação BuscarCTes (s:Client): Token inválido."));
    }
}

TEST_F(ServiceClient, HttpAndXmlErrorsAreRaisedClearly)
{
    const struct {
        QByteArray status;
        QByteArray body;
        const char *message;
    } cases[] = {
        {"200 OK", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><BuscarCTesResponse>",
         "A resposta do serviço não é um XML válido: Premature end of document. (linha 1)."},
        {"200 OK", "<html><body>Manutenção</body></html>", "A resposta do serviço não é um envelope SOAP 1.1."},
        {"200 OK",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><OutraResponse/></s:Body></s:Envelope>",
         "A resposta do serviço não traz o elemento BuscarCTesResponse."},
        {"404 Not Found", "", "A comunicação com o serviço falhou (HTTP 404): "},
        {"500 Internal Server Error", "<html><body>Erro interno</body></html>",
         "A comunicação com o serviço falhou (HTTP 500): "},
        {"200 OK",
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><BuscarCTesResponse xmlns="http://tempuri.org/">
            <BuscarCTesResult><Status xmlns="http://schemas.datacontract.org/2004/07/SGT.WebService">talvez</Status></BuscarCTesResult></BuscarCTesResponse></s:Body></s:Envelope>)",
         "A resposta do serviço traz o valor \"talvez\", que não é válido no elemento Status."},
    };
    for (const auto &testCase : cases) {
        server.answer(testCase.status, testCase.body);
        const QString message = errorOf();
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(testCase.message))) << message.toStdString();
    }
}

TEST_F(ServiceClient, EntityExpansionIsRefused)
{
    server.answer("200 OK", R"(<?xml version="1.0"?>
<!DOCTYPE s:Envelope [
 <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
 <!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
 <!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
]>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><BuscarCTesResponse xmlns="http://tempuri.org/">
<BuscarCTesResult><Mensagem>&f;&f;&f;&f;&f;&f;&f;&f;</Mensagem></BuscarCTesResult></BuscarCTesResponse></s:Body></s:Envelope>)");
    EXPECT_EQ(
        errorOf(),
        QStringLiteral("A resposta do serviço traz uma declaração de tipo de documento (DTD), que não é aceita."));
}

TEST_F(ServiceClient, DeepNestingIsRefused)
{
    QByteArray body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>";
    for (int level = 0; level < 100000; ++level)
        body += "<x>";
    server.answer("200 OK", body);
    EXPECT_EQ(errorOf(), QStringLiteral("A resposta do serviço é grande ou profunda demais para ser lida."));
}

TEST_F(ServiceClient, UnexpectedElementsAreIgnored)
{
    QByteArray body = kPageOfCTes;
    body.replace("<a:CodigoMensagem>",
                 "<a:Extra><a:Mais>1</a:Mais></a:Extra><z:Outro xmlns:z=\"urn:x\">?</z:Outro><a:CodigoMensagem>");
    body.replace("<a:NumeroTotalDeRegistro>", "<a:CTe>fora do lugar</a:CTe><a:NumeroTotalDeRegistro>");
    body.replace("<BuscarCTesResponse", "<Aviso>ignorar</Aviso><BuscarCTesResponse");
    server.answer("200 OK", body);
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
    ASSERT_TRUE(buscarCTes(result));
    EXPECT_EQ(result.CodigoMensagem.value(), 200);
    EXPECT_EQ(result.Objeto.value()->NumeroTotalDeRegistro.value(), 57);
    EXPECT_EQ(result.Objeto.value()->Itens.value().size(), 3u);
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 50 MB, with and without its length announced: abandoned as it arrives, so
// the process never holds it.
TEST_F(ServiceClient, AHugeBodyIsAbandonedWithinTheLimit)
{
    constexpr qint64 kFiftyMegabytes = 50 * 1024 * 1024;
    const long before = peakResidentKiB();
    for (const bool announceLength : {true, false}) {
        server.answerWithFiller(kFiftyMegabytes, announceLength);
        EXPECT_EQ(errorOf(1024 * 1024),
                  QStringLiteral("A resposta do serviço passa do limite de 1048576 bytes e foi abandonada."))
            << "length announced: " << announceLength;
    }
    EXPECT_LT(server.fillerWritten, kFiftyMegabytes);
    EXPECT_LT(peakResidentKiB() - before, 30 * 1024);
}

TEST_F(ServiceClient, OnlyHttpAddressesAndRegisteredInterfacesAreTaken)
{
    EXPECT_THROW(soap::Client(QStringLiteral("ICTe"), QUrl(QStringLiteral("file:///etc/passwd"))), soap::SoapError);
    EXPECT_THROW(soap::Client(QStringLiteral("IFrete"), QUrl(server.url())), soap::SoapError);
}

} // namespace
