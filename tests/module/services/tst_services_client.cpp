// The client against a local HTTP server on 127.0.0.1: a canned page of
// CT-e read back, a SOAP fault, HTTP and XML errors, hostile responses,
// servers that fail to answer, credentials and TLS.

#include "tests/module/services/soaptestsupport.h"
#include "tests/platform/core/printers.h"

#include "module/services/WSCTe.h"
#include "module/services/WSCargas.h"
#include "module/services/services.h"
#include "platform/soap/client.h"
#include "platform/soap/record.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace orbek;

namespace {

namespace soap = platform::soap;

// A page of three items under a total of 57, so a reader that confuses the two numbers is caught.
// One item has a key, one is empty and one is nil. Several tests edit this text by replacing exact
// substrings, so changing the spelling or the prefixes here means changing those replacements as
// well.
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

// Googletest builds a new fixture for each test, so the server and its recorded requests start
// empty every time, while the registrations are built once and shared by the whole suite. The two
// helpers build a new client per call, so client settings do not carry over from one call to the
// next.
class ServiceClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registrations = new services::Registrations; }
    // The pointer is reset after the delete, so a repeated run of the suite starts from null and
    // SetUpTestSuite can allocate again.
    static void TearDownTestSuite()
    {
        delete registrations;
        registrations = nullptr;
    }

    // Calls BuscarCTes on the server and reads the page back.
    bool buscarCTes(WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU &result, qint64 maxResponse = 16 * 1024 * 1024)
    {
        soap::Client client(QStringLiteral("ICTe"), QUrl(server.url()));
        // An upper bound for a call that hangs, far above what a local answer needs. The tests
        // about timing set a value of their own.
        client.setTimeout(std::chrono::seconds(20));
        client.setMaxResponseSize(maxResponse);
        // Just one field of the argument is set; the others keep the state the constructor gave
        // them.
        WSCTe::Protocolos protocolo;
        protocolo.protocoloIntegracaoCarga = 42;
        // Arguments are matched to the operation's parameters by position, which is how "PDF" ends
        // up in tipoDocumentoRetorno. The return value tells whether a result came back: a nil
        // result gives false, while errors leave as exceptions.
        return client.call(QStringLiteral("BuscarCTes"), {soap::objectArgument(protocolo), QStringLiteral("PDF"), 0, 3},
                           result);
    }

    // Turns the exception into its text so a test can compare one string. The page that was read
    // is dropped, and the size limit is passed on so a test can lower it from the default of 16
    // MiB.
    QString errorOf(qint64 maxResponse = 16 * 1024 * 1024)
    {
        WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
        try {
            buscarCTes(result, maxResponse);
        } catch (const soap::SoapError &error) {
            return error.message();
        }
        // A marker that differs from the expected messages, so a call that wrongly succeeds fails
        // the comparison and shows why in the output.
        return QStringLiteral("(no error)");
    }

    // Not static on purpose: tests count requests and connections from zero, which needs a server
    // of their own.
    soaptest::CannedServer server;
    // Owned by the suite: allocated in SetUpTestSuite and freed in TearDownTestSuite. Being
    // inline, it needs no definition outside the class.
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
    // An ASSERT, because the lines below dereference the pointer and a null one would crash the
    // whole test program instead of failing this test.
    ASSERT_NE(result.Objeto.value(), nullptr);
    // The total is the service's own count, not the number of items in this page: 57 here against
    // 3 items.
    EXPECT_EQ(result.Objeto.value()->NumeroTotalDeRegistro.value(), 57);
    // The empty item and the nil item each keep their place in the list, so positions still match
    // the answer.
    EXPECT_EQ(result.Objeto.value()->Itens.value().size(), 3u);

    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray &sent = server.requests.front();
    EXPECT_TRUE(sent.startsWith("POST /CTe.svc HTTP/1.1\r\n")) << sent.left(40).toStdString();
    EXPECT_TRUE(sent.contains("SOAPAction: \"http://tempuri.org/ICTe/BuscarCTes\"\r\n"));
    EXPECT_TRUE(sent.toLower().contains("content-type: text/xml; charset=utf-8\r\n"));
    // The recorded request holds the HTTP head and the body together. The blank line is four
    // bytes, "\r\n\r\n", so stepping 4 past its start leaves the XML alone.
    const QStringList lines = soaptest::elementLines(sent.mid(sent.indexOf("\r\n\r\n") + 4));
    // Each level of nesting adds two spaces: the envelope has none, the body 2, the operation 4
    // and its parameters 6. The line therefore checks the depth of the parameter as well as its
    // namespace and value.
    EXPECT_TRUE(lines.contains(QStringLiteral("      {http://tempuri.org/}tipoDocumentoRetorno = PDF")))
        << lines.join('\n').toStdString();
}

// Three cases that are easily mixed up: an element sent as false, an element not sent at all, and
// a whole result sent as nil. The first is specified, the second is not, and the third makes the
// call return false without an exception.
TEST_F(ServiceClient, AbsentElementsStayUnspecifiedAndANilResultIsNoResult)
{
    server.answer("200 OK", R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
        <BuscarCTesResponse xmlns="http://tempuri.org/"><BuscarCTesResult xmlns:a="http://schemas.datacontract.org/2004/07/SGT.WebService"><a:Status>false</a:Status>
        <a:Mensagem>Protocolo não encontrado</a:Mensagem></BuscarCTesResult></BuscarCTesResponse></s:Body></s:Envelope>)");
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
    ASSERT_TRUE(buscarCTes(result));
    // Checked apart from the value, since an absent Status could also read as false; specified()
    // is what tells a sent false from a missing one.
    EXPECT_TRUE(result.Status.specified());
    EXPECT_FALSE(result.Status.value());
    EXPECT_EQ(result.Mensagem.value(), QStringLiteral("Protocolo não encontrado"));
    EXPECT_FALSE(result.CodigoMensagem.specified());
    EXPECT_FALSE(result.Objeto.specified());

    server.answer(
        "200 OK",
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
        <s:Body><BuscarCTesResponse xmlns="http://tempuri.org/"><BuscarCTesResult i:nil="true"/></BuscarCTesResponse></s:Body></s:Envelope>)");
    // A second, untouched object, so the check on Status below cannot be answered by what the
    // first call stored.
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU nothing;
    EXPECT_FALSE(buscarCTes(nothing));
    EXPECT_FALSE(nothing.Status.specified());
}

TEST_F(ServiceClient, ASoapFaultIsRaisedWithItsText)
{
    // The fault travels under status 500, and the body has to be looked at before the status is
    // reported. A 500 whose body is plain HTML is expected to give the HTTP error instead, as the
    // next test checks.
    server.answer("500 Internal Server Error",
                  R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
        <s:Fault><faultcode>s:Client</faultcode><faultstring xml:lang="pt-BR">Token inválido.</faultstring></s:Fault>
        </s:Body></s:Envelope>)");
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
    try {
        buscarCTes(result);
        // Reached when the call returns normally. FAIL also leaves the test function, so a missing
        // exception cannot pass unnoticed.
        FAIL() << "the fault was not raised";
    } catch (const soap::SoapFault &fault) {
        // The code is compared with its prefix as sent, "s:Client", and the same text appears in
        // the message built for the user.
        EXPECT_EQ(fault.faultCode(), QStringLiteral("s:Client"));
        EXPECT_EQ(fault.faultString(), QStringLiteral("Token inválido."));
        EXPECT_EQ(fault.message(),
                  QStringLiteral("O serviço recusou a operação BuscarCTes (s:Client): Token inválido."));
    }
}

TEST_F(ServiceClient, HttpAndXmlErrorsAreRaisedClearly)
{
    // Each row sends one kind of bad answer: XML cut short, XML that is not SOAP, an envelope with
    // another response in it, two HTTP failures, and a word where a boolean belongs. The last one
    // declares the right namespace as default on Status itself, so the value is at fault and not
    // the name.
    const struct {
        QByteArray status;
        QByteArray body;
        const char *message;
    } cases[] = {
        {"200 OK", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><BuscarCTesResponse>",
         "A resposta do serviço não é um XML válido: Premature end of document. (linha 1)."},
        {"200 OK", "<html><body>Manutenção</body></html>", "A resposta do serviço não é um envelope SOAP 1.1."},
        {"200 OK",
         "<s:Envelope "
         "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><OutraResponse/></s:Body></s:Envelope>",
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
        // Compared by prefix because the two HTTP messages go on after the colon with a reason the
        // test leaves open.
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(testCase.message))) << message.toStdString();
    }
}

// The ways an HTTP/1.1 server may frame the same answer.
TEST_F(ServiceClient, EveryHttpFramingOfTheAnswerIsRead)
{
    const QByteArray body = kPageOfCTes;
    QByteArray chunked;
    // Cuts the body into pieces of 100 bytes. mid() returns what is left at the end, so the last
    // piece may be shorter, and its real size is the one announced.
    for (qsizetype at = 0; at < body.size(); at += 100) {
        const QByteArray piece = body.mid(at, 100);
        // Chunk sizes are hexadecimal, so 100 bytes are announced as "64". The first chunk carries
        // an extension, "64;nome=valor", which a reader has to skip to get at the size.
        chunked += QByteArray::number(piece.size(), 16) + (at == 0 ? ";nome=valor" : "") + "\r\n" + piece + "\r\n";
    }
    // A chunk of size zero marks the end of the body, and the empty line after it closes the
    // trailer section.
    chunked += "0\r\n\r\n";
    // Stops after a complete header line and without the blank line, so each framing below can add
    // its own headers and then end the head.
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n";
    // In order: chunked, a body ended by closing the connection, an interim 100 answer ahead of
    // the real one, and an announced length followed by stray bytes. All four carry the same page,
    // so all must read the same.
    const QByteArray framings[] = {
        head + "Transfer-Encoding: chunked\r\n\r\n" + chunked,
        head + "Connection: close\r\n\r\n" + body,
        "HTTP/1.1 100 Continue\r\n\r\n" + head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
            + body,
        // Bytes after the announced length are not part of the body.
        head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body + "lixo",
    };
    for (const QByteArray &framing : framings) {
        // Sent as complete raw bytes, since the status line and the framing headers are the very
        // things under test.
        server.answerRaw(framing);
        WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
        ASSERT_TRUE(buscarCTes(result)) << framing.left(60).toStdString();
        EXPECT_EQ(result.Objeto.value()->NumeroTotalDeRegistro.value(), 57) << framing.left(60).toStdString();
    }
    // Three answers broken at different points: no HTTP status line, a Content-Length that is not
    // a number, and a chunk size, "zz", that is not hexadecimal. All are expected to end in the
    // same message, which names the operation.
    for (const QByteArray &broken : {QByteArray("SMTP ready\r\n\r\n"), head + "Content-Length: muitos\r\n\r\n",
                                     head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n"}) {
        server.answerRaw(broken);
        EXPECT_EQ(errorOf(),
                  QStringLiteral("A resposta do serviço à operação BuscarCTes não é uma resposta HTTP válida."))
            << broken.toStdString();
    }
}

TEST_F(ServiceClient, EntityExpansionIsRefused)
{
    // Each entity from b to f repeats the one before it 16 times, so a single &f; stands for 16^5
    // = 1,048,576 copies of a, and the eight in Mensagem for over 8 million. The answer itself is
    // tiny, so the limit on its size would not stop it.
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
    // The message names the document type declaration, so the refusal is for the DTD as such and
    // does not depend on how far the entities would expand.
    EXPECT_EQ(
        errorOf(),
        QStringLiteral("A resposta do serviço traz uma declaração de tipo de documento (DTD), que não é aceita."));
}

TEST_F(ServiceClient, DeepNestingIsRefused)
{
    // The 100,000 open tags take 3 bytes each, about 300 kB, well under the default limit of 16
    // MiB. Depth is therefore what must trigger the refusal, and it has to come before the missing
    // end tags are reported as bad XML.
    QByteArray body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>";
    for (int level = 0; level < 100000; ++level)
        body += "<x>";
    server.answer("200 OK", body);
    EXPECT_EQ(errorOf(), QStringLiteral("A resposta do serviço é grande ou profunda demais para ser lida."));
}

TEST_F(ServiceClient, UnexpectedElementsAreIgnored)
{
    QByteArray body = kPageOfCTes;
    // Adds an unknown element with a child of its own, which must be skipped as a whole, and one
    // from a foreign namespace whose name matches nothing expected.
    body.replace("<a:CodigoMensagem>",
                 "<a:Extra><a:Mais>1</a:Mais></a:Extra><z:Outro xmlns:z=\"urn:x\">?</z:Outro><a:CodigoMensagem>");
    // An element with the name of an item, but placed in the page instead of inside Itens. It must
    // not be counted, which is why the size below stays 3.
    body.replace("<a:NumeroTotalDeRegistro>", "<a:CTe>fora do lugar</a:CTe><a:NumeroTotalDeRegistro>");
    // Puts a stranger ahead of the response wrapper, so the wrapper has to be found by name and
    // not taken as the first child of the body. The search text starts with "<B", so the closing
    // tag is left alone.
    body.replace("<BuscarCTesResponse", "<Aviso>ignorar</Aviso><BuscarCTesResponse");
    server.answer("200 OK", body);
    WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU result;
    ASSERT_TRUE(buscarCTes(result));
    EXPECT_EQ(result.CodigoMensagem.value(), 200);
    EXPECT_EQ(result.Objeto.value()->NumeroTotalDeRegistro.value(), 57);
    EXPECT_EQ(result.Objeto.value()->Itens.value().size(), 3u);
}

// The highest resident memory of the process so far, which Linux reports in KiB. The mark does not
// go down when memory is freed, so the difference between two readings shows growth beyond the
// earlier peak, not current use.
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
    // Taken before the first answer, so that both rounds count towards the growth checked at the
    // end.
    const long before = peakResidentKiB();
    for (const bool announceLength : {true, false}) {
        server.answerWithFiller(kFiftyMegabytes, announceLength);
        // The limit is lowered to 1 MiB, which is the 1048576 in the message. With the length
        // announced the client could refuse from the header alone; without it, it has to count
        // bytes as they come.
        EXPECT_EQ(errorOf(1024 * 1024),
                  QStringLiteral("A resposta do serviço passa do limite de 1048576 bytes e foi abandonada."))
            << "length announced: " << announceLength;
    }
    // The server could not deliver a full body, which shows that the client hung up early and did
    // not read to the end before complaining.
    EXPECT_LT(server.fillerWritten, kFiftyMegabytes);
    // 30 * 1024 KiB is 30 MiB: room for buffers and the 1 MiB limit, yet less than one body of 50
    // MiB, so holding a whole answer would exceed it.
    EXPECT_LT(peakResidentKiB() - before, 30 * 1024);
}

// Wraps a payload in the response and result elements of an operation: "EncerrarCarga" gives
// EncerrarCargaResponse around EncerrarCargaResult. The prefixes a and i are declared here, so
// payloads may use them freely. Both arguments go in as raw XML without escaping, and the payload
// must be well formed.
QByteArray envelopeOf(const QByteArray &operation, const QByteArray &result)
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body><)"
        + operation + R"(Response xmlns="http://tempuri.org/"><)" + operation
        + R"(Result xmlns:a="http://schemas.datacontract.org/2004/07/SGT.WebService">)" + result + "</" + operation
        + "Result></" + operation + "Response></s:Body></s:Envelope>";
}

// The answer of a successful EncerrarCarga. Other tests change its Status and Mensagem by exact
// text, so those elements must keep this form.
const QByteArray kCargaEncerrada = envelopeOf("EncerrarCarga",
                                              "<a:CodigoMensagem>0</a:CodigoMensagem>"
                                              "<a:DataRetorno>18/12/2026 08:00:00</a:DataRetorno>"
                                              "<a:Mensagem>Carga encerrada.</a:Mensagem>"
                                              "<a:Objeto>true</a:Objeto><a:Status>true</a:Status>");

// The error a call of EncerrarCarga raised, with the time it took.
struct Outcome {
    // The message of the error, or "(no error)" when the call returned.
    QString error;
    qint64 elapsedMs = 0;
};

// Takes a client the test has already configured, so timeouts, credentials and TLS stay in the
// test's hands. What the service answered is dropped: even a nil result or a Status of false
// counts as "(no error)".
Outcome encerrarCarga(soap::Client &client)
{
    // Started just before the call and read on both ways out, so a failed call is timed just like
    // a successful one.
    QElapsedTimer clock;
    clock.start();
    WSCargas::RetornoOfboolean2 retorno;
    try {
        client.call(QStringLiteral("EncerrarCarga"), {4711, QStringLiteral("Entregue")}, retorno);
    } catch (const soap::SoapError &error) {
        return {error.message(), clock.elapsed()};
    }
    return {QStringLiteral("(no error)"), clock.elapsed()};
}

// 300,000 attributes on one element, 3.3 MB, under the size cap: the XML
// reader alone would take minutes on it; the call ends well within its
// timeout with the reason.
TEST_F(ServiceClient, ManyAttributesOnOneElementAreRefusedWithinTheTimeout)
{
    QByteArray attributes;
    // The names are numbered, a0 to a299999, because repeating an attribute name would make the
    // XML invalid and give a different error. Each takes 6 bytes plus its digits, 3,488,890 bytes
    // in all.
    for (int index = 0; index < 300000; ++index)
        attributes += " a" + QByteArray::number(index) + "=\"1\"";
    QByteArray body = kCargaEncerrada;
    body.replace("<a:Status>", "<a:Status" + attributes + ">");
    // Proves that the replacement happened: without a match, replace() leaves the body unchanged
    // at a few hundred bytes and the test would check nothing.
    ASSERT_GT(body.size(), 3 * 1000 * 1000);
    server.answer("200 OK", body);
    soap::Client client(QStringLiteral("ICargas"), QUrl(server.url()));
    client.setTimeout(std::chrono::seconds(20));
    const Outcome outcome = encerrarCarga(client);
    EXPECT_EQ(outcome.error, QStringLiteral("A resposta do serviço traz um elemento com mais de 64 atributos."));
    // The same 20 seconds as the client's timeout, so the refusal has to come from reading the
    // answer and not from time running out.
    EXPECT_LT(outcome.elapsedMs, 20000);
    EXPECT_EQ(server.requests.size(), 1);
}

// A call that may have run on the service is never sent again: the server
// that closes without a word sees one connection and one request.
TEST_F(ServiceClient, AServerThatClosesWithoutAnsweringReceivesOneRequest)
{
    server.stayQuiet(soaptest::CannedServer::Silence::Close);
    soap::Client client(QStringLiteral("ICargas"), QUrl(server.url()));
    client.setTimeout(std::chrono::seconds(20));
    // The user is told that the outcome is unknown. The server received the request, so the load
    // may have been closed, and sending it again could repeat the operation.
    EXPECT_EQ(encerrarCarga(client).error,
              QStringLiteral("O serviço fechou a conexão sem responder à operação EncerrarCarga. A chamada não foi "
                             "repetida: confira no serviço se ela foi executada."));
    // Requests and connections are counted apart, so a second connection shows up even if no
    // request was completed on it.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.connections, 1);
}

TEST_F(ServiceClient, AServerThatSaysNothingRunsOutTheTimeoutOnce)
{
    server.stayQuiet(soaptest::CannedServer::Silence::Hold);
    soap::Client client(QStringLiteral("ICargas"), QUrl(server.url()));
    // Short, so the test does not wait long, and below one second, so the message has to show a
    // fraction: 300 ms becomes "0.3 segundos".
    client.setTimeout(std::chrono::milliseconds(300));
    EXPECT_EQ(encerrarCarga(client).error, QStringLiteral("O serviço não respondeu em 0.3 segundos."));
    // The request did arrive, so the time ran out while waiting for the answer and not while
    // connecting. A count of one also rules out a retry after the timeout.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.connections, 1);
}

TEST_F(ServiceClient, NoServerIsReportedWithTheAddress)
{
    quint16 port = 0;
    {
        // Listening on port 0 lets the system pick a free port. The probe is destroyed at the end
        // of the block, which closes the port again and leaves an address where nobody is expected
        // to listen.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    soap::Client client(QStringLiteral("ICargas"), QUrl(QStringLiteral("http://127.0.0.1:%1/Cargas.svc").arg(port)));
    client.setTimeout(std::chrono::seconds(20));
    // The reason after the colon is left unchecked; the test fixes the address and port, which are
    // what a user needs to find a wrong setting.
    EXPECT_TRUE(encerrarCarga(client).error.startsWith(
        QStringLiteral("Não foi possível conectar ao serviço em 127.0.0.1:%1: ").arg(port)));
}

// The wrapper, the result, the envelope's elements and the page's items
// are each looked for in the namespace the registration names.
TEST_F(ServiceClient, ElementsInAnotherNamespaceAreRefused)
{
    // Each row changes the namespace of one element and leaves its local name as it was. The first
    // two do it through the default namespace, the third binds the prefix a again on Objeto alone,
    // and the last two bring in a new prefix.
    const struct {
        const char *from;
        const char *to;
        const char *message;
    } cases[] = {
        {R"(<BuscarCTesResponse xmlns="http://tempuri.org/">)", R"(<BuscarCTesResponse xmlns="urn:evil">)",
         R"(A resposta do serviço traz o elemento BuscarCTesResponse no espaço de nomes "urn:evil", e não em "http://tempuri.org/".)"},
        {R"(<BuscarCTesResult xmlns:a=)", R"(<BuscarCTesResult xmlns="urn:evil" xmlns:a=)",
         R"(A resposta do serviço traz o elemento BuscarCTesResult no espaço de nomes "urn:evil", e não em "http://tempuri.org/".)"},
        {"<a:Objeto>", R"(<a:Objeto xmlns:a="urn:evil">)",
         R"(A resposta do serviço traz o elemento Objeto no espaço de nomes "urn:evil", e não em "http://schemas.datacontract.org/2004/07/SGT.WebService".)"},
        {"<a:Status>true</a:Status>", R"(<e:Status xmlns:e="urn:evil">true</e:Status>)",
         R"(A resposta do serviço traz o elemento Status no espaço de nomes "urn:evil", e não em "http://schemas.datacontract.org/2004/07/SGT.WebService".)"},
        {"<b:CTe><b:Chave>", R"(<e:CTe xmlns:e="urn:evil"><b:Chave>)",
         R"(A resposta do serviço traz o elemento CTe no espaço de nomes "urn:evil", e não em "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe".)"},
    };
    for (const auto &testCase : cases) {
        QByteArray body = kPageOfCTes;
        // replace() does nothing when the text is not found, so a change to the canned page would
        // otherwise turn a row into a test of the unmodified answer.
        ASSERT_TRUE(body.contains(testCase.from)) << testCase.from;
        body.replace(testCase.from, testCase.to);
        // The row for the item changes just the opening tag. The closing tag must follow, or the
        // answer would fail as badly formed XML before the namespace is looked at.
        if (QByteArray(testCase.to).contains("e:CTe"))
            body.replace("</b:Chave></b:CTe>", "</b:Chave></e:CTe>");
        server.answer("200 OK", body);
        EXPECT_EQ(errorOf(), QString::fromUtf8(testCase.message)) << testCase.to;
    }
}

// Refused before anything is sent, with the operation and the type named.
TEST_F(ServiceClient, AnUnknownSignatureOrAResultOfAnotherTypeIsNotSent)
{
    // An answer is ready even though none should be needed: a request sent by mistake is then
    // answered at once and shows up in the count at the end.
    server.answer("200 OK", kCargaEncerrada);
    soap::Client cargas(QStringLiteral("ICargas"), QUrl(server.url()));
    WSCargas::RetornoOfboolean2 confirmacao;
    try {
        // The interface is known but the parameters of this operation are not registered, so the
        // call must stop instead of sending an element without content.
        cargas.call(QStringLiteral("ConfirmarFrete"), {}, confirmacao);
        ADD_FAILURE() << "an empty wrapper was sent";
    } catch (const soap::SoapError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Os parâmetros da operação ConfirmarFrete da interface ICargas não "
                                 "estão registrados: ela não pode ser chamada."));
    }
    const struct {
        const char *interfaceName;
        const char *operation;
        // Held by reference, so results of different classes fit in one table without being cut
        // down to the base. The temporaries they are bound to live as long as the table does.
        const soap::Remotable &result;
        const char *message;
    } mismatches[] = {
        {"ICTe", "BuscarCTes", WSCTe::RetornoOfboolean2(),
         "A operação BuscarCTes devolve um RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU; o resultado dado é um "
         "RetornoOfboolean."},
        {"ICargas", "AdicionarCarga", WSCargas::Protocolos(),
         "A operação AdicionarCarga devolve um RetornoOfProtocolosVQbIXuKl; o resultado dado é um Protocolos."},
        {"ICargas", "BuscarCargasPorTransportadorV2", WSCargas::Protocolos(),
         "A operação BuscarCargasPorTransportadorV2 devolve um envelope RetornoOf… de "
         "http://schemas.datacontract.org/2004/07/SGT.WebService; o resultado dado é um "
         "{http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga}Protocolos."},
    };
    for (const auto &mismatch : mismatches) {
        soap::Client client(QString::fromLatin1(mismatch.interfaceName), QUrl(server.url()));
        // Looked up through the client's own contract and dereferenced straight away, so the
        // operations named in the table must be registered.
        const soap::OperationInfo &operation = *client.contract().operation(QString::fromLatin1(mismatch.operation));
        // One empty value for each parameter, so the number of arguments is right and the type of
        // the result is the thing left to object to.
        QVariantList arguments(operation.parameters.size());
        try {
            client.call(operation.name, arguments, const_cast<soap::Remotable &>(mismatch.result));
            ADD_FAILURE() << "accepted: " << mismatch.message;
        } catch (const soap::SoapError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(mismatch.message));
        }
    }
    // Covers all the calls above, since they share this server: none of the refusals came after
    // something was sent.
    EXPECT_TRUE(server.requests.isEmpty());
}

// An envelope without a class of its own is read by its registration:
// payload, page and items.
TEST_F(ServiceClient, AnEnvelopeWithoutAClassIsReadByItsRegistration)
{
    server.answer("200 OK",
                  envelopeOf("BuscarCargasPorTransportadorV2",
                             R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>2 cargas</a:Mensagem>
                                <a:Objeto><a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
                                <b:Protocolos><b:protocoloIntegracaoCarga>11</b:protocoloIntegracaoCarga></b:Protocolos>
                                <b:Protocolos><b:protocoloIntegracaoCarga>12</b:protocoloIntegracaoCarga>
                                <b:protocoloIntegracaoPedido>7</b:protocoloIntegracaoPedido></b:Protocolos></a:Itens>
                                <a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>)"));
    soap::Client client(QStringLiteral("ICargas"), QUrl(server.url()));
    client.setTimeout(std::chrono::seconds(20));
    // Found by the names of its unit and type, as no C++ class exists for it. The description
    // drives the reading and is used again for the second set of answers below.
    const soap::RemotableTypeInfo *type = soap::remotableRegistry().findClass(
        QStringLiteral("WSCargas"), QStringLiteral("RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"));
    ASSERT_NE(type, nullptr);
    soap::Record retorno(*type);
    // The arguments go by position, and the empty QVariant for the third is sent as a nil element,
    // as the check on the request shows further down.
    ASSERT_TRUE(client.call(QStringLiteral("BuscarCargasPorTransportadorV2"), {0, 50, QVariant()}, retorno));
    EXPECT_EQ(retorno.value(QStringLiteral("CodigoMensagem")), QVariant(qlonglong(200)));
    EXPECT_EQ(retorno.value(QStringLiteral("Mensagem")).toString(), QStringLiteral("2 cargas"));
    EXPECT_EQ(retorno.value(QStringLiteral("Status")), QVariant(true));
    // has() tells whether the element came at all, in the way specified() does for the generated
    // classes; the answer above carries no DataRetorno.
    EXPECT_FALSE(retorno.has(QStringLiteral("DataRetorno")));
    const soap::Record *pagina = retorno.object(QStringLiteral("Objeto"));
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->value(QStringLiteral("NumeroTotalDeRegistro")), QVariant(qlonglong(2)));
    const auto &itens = pagina->items(QStringLiteral("Itens"));
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0]->value(QStringLiteral("protocoloIntegracaoCarga")), QVariant(qlonglong(11)));
    // The first item came without this element and the second with 7, so the values of one item
    // must not leak into another.
    EXPECT_FALSE(itens[0]->has(QStringLiteral("protocoloIntegracaoPedido")));
    EXPECT_EQ(itens[1]->value(QStringLiteral("protocoloIntegracaoPedido")), QVariant(qlonglong(7)));

    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray &sent = server.requests.front();
    const QStringList lines = soaptest::elementLines(sent.mid(sent.indexOf("\r\n\r\n") + 4));
    EXPECT_TRUE(lines.contains(QStringLiteral("      {http://tempuri.org/}naoRetornarCargasComplementares nil")))
        << lines.join('\n').toStdString();

    // The registration's namespaces hold here too.
    const struct {
        QByteArray body;
        const char *element;
    } evil[] = {
        {envelopeOf("BuscarCargasPorTransportadorV2", R"(<e:Objeto xmlns:e="urn:evil"/>)"), "Objeto"},
        {envelopeOf("BuscarCargasPorTransportadorV2",
                    R"(<a:Objeto><a:Itens><e:Protocolos xmlns:e="urn:evil"/></a:Itens></a:Objeto>)"),
         "Protocolos"},
    };
    for (const auto &testCase : evil) {
        server.answer("200 OK", testCase.body);
        // A new record for each answer, so nothing read earlier is mixed with what is refused
        // here.
        soap::Record other(*type);
        try {
            client.call(QStringLiteral("BuscarCargasPorTransportadorV2"), {0, 50, QVariant()}, other);
            ADD_FAILURE() << "accepted " << testCase.element;
        } catch (const soap::SoapError &error) {
            // The prefix ends after the namespace that was found; the one expected differs between
            // the rows and is left out.
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("A resposta do serviço traz o elemento %1 no espaço "
                                                                  "de nomes \"urn:evil\"")
                                                       .arg(QLatin1String(testCase.element))))
                << error.message().toStdString();
        }
    }
}

// What the server received, header by header.
QByteArray headerOf(const QByteArray &request, const QByteArray &name)
{
    // The search stops at the blank line, so text in the body cannot pass for a header. Names are
    // compared without regard to case, and splitting at '\n' leaves a '\r' that trimmed() removes
    // together with the space after the colon: "SOAPAction: x\r" gives "x".
    for (const QByteArray &line : request.left(request.indexOf("\r\n\r\n")).split('\n'))
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(name.size() + 1).trimmed();
    // An absent header gives an empty array, the same as a header without a value.
    return {};
}

TEST_F(ServiceClient, CredentialsAndHeadersGoWithTheRequest)
{
    server.answer("200 OK", kCargaEncerrada);
    soap::Client client(QStringLiteral("ICargas"), QUrl(server.url()));
    client.setTimeout(std::chrono::seconds(20));
    // The password holds letters outside ASCII, so the check below also fixes the encoding: the
    // bytes turned into base64 are those of the UTF-8 text.
    client.setHttpCredentials(QStringLiteral("integracao"), QStringLiteral("s3nh@ção"));
    client.addSoapHeader(
        {.xmlNamespace = QStringLiteral("Token"), .name = QStringLiteral("Token"), .text = QStringLiteral("abc123")});
    client.setUsernameToken(QStringLiteral("erp"), QStringLiteral("segredo"));
    EXPECT_EQ(encerrarCarga(client).error, QStringLiteral("(no error)"));

    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray &sent = server.requests.front();
    EXPECT_EQ(headerOf(sent, "Authorization"), "Basic " + QByteArray("integracao:s3nh@ção").toBase64());
    const QString security =
        QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd");
    const QStringList lines = soaptest::elementLines(sent.mid(sent.indexOf("\r\n\r\n") + 4));
    // Skips the envelope's own line and takes the next six: the Header element and all it
    // contains. The exact list also fixes the order, with the added header ahead of Security.
    const QStringList header = lines.mid(1, 6);
    EXPECT_EQ(
        header,
        QStringList({QStringLiteral("  {http://schemas.xmlsoap.org/soap/envelope/}Header"),
                     QStringLiteral("    {Token}Token = abc123"), QStringLiteral("    {%1}Security").arg(security),
                     QStringLiteral("      {%1}UsernameToken").arg(security),
                     QStringLiteral("        {%1}Username = erp").arg(security),
                     QStringLiteral("        {%1}Password = segredo").arg(security)}))
        << lines.join('\n').toStdString();
    // Looked for in the raw request because the lines compared above show elements and their text,
    // not this attribute.
    EXPECT_TRUE(sent.contains("mustUnderstand=\"1\""));

    // Anywhere but this machine, credentials travel only over https.
    for (const bool inMessage : {false, true}) {
        soap::Client remote(QStringLiteral("ICargas"), QUrl(QStringLiteral("http://192.0.2.10/Cargas.svc")));
        if (inMessage)
            remote.setUsernameToken(QStringLiteral("erp"), QStringLiteral("segredo"));
        else
            remote.setHttpCredentials(QStringLiteral("erp"), QStringLiteral("segredo"));
        EXPECT_EQ(encerrarCarga(remote).error,
                  QStringLiteral("As credenciais só são enviadas por https; o endereço http://192.0.2.10/Cargas.svc "
                                 "usa http."));
    }
    // Basic authentication joins user and password with a colon and the receiver splits at the
    // first one, so a user "a:b" would arrive as user "a" with a password starting with "b:".
    EXPECT_THROW(client.setHttpCredentials(QStringLiteral("a:b"), QString()), soap::SoapError);
}

// A certificate authority, a server certificate for 127.0.0.1 and a client
// certificate (its key under a passphrase), made with openssl for the test.
class Certificates {
public:
    // The order matters: the authority must exist before it can sign, and the client's key before
    // it can be encrypted. Failures do not throw but collect in m_error, so a test has to check
    // error() before using the files.
    Certificates()
    {
        // Runs one openssl command inside the temporary directory, so plain file names are enough.
        // The arguments are added to the error text too, which keeps it from being empty when the
        // program could not start and printed nothing.
        const auto run = [this](const QStringList &arguments) {
            QProcess openssl;
            openssl.setWorkingDirectory(m_dir.path());
            openssl.start(QStringLiteral("openssl"), arguments);
            if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
                m_error += QString::fromLocal8Bit(openssl.readAllStandardError()) + arguments.join(' ');
        };
        // Options shared by all the key requests: a new P-256 key, written without a passphrase so
        // that the later commands can read it unattended.
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        run(QStringList{"req", "-x509", "-days", "2", "-subj", "/CN=Orbek Teste CA", "-keyout", "ca.key", "-out",
                        "ca.pem"}
            + ec);
        // The client connects to an IP address, and that is matched against the alternative names
        // of the certificate, not its common name. Without this entry the server would be refused
        // even under a trusted authority.
        QFile extensions(m_dir.filePath(QStringLiteral("server.ext")));
        if (extensions.open(QIODevice::WriteOnly))
            extensions.write("subjectAltName=IP:127.0.0.1\n");
        // Flushes the text to disk before openssl reads the file in the signing step.
        extensions.close();
        // Two steps for each name: a key with a signing request, then a certificate signed by the
        // authority. The extension file is added for the server alone.
        for (const char *name : {"server", "client"}) {
            const QString base = QString::fromLatin1(name);
            run(QStringList{"req", "-subj", base == "server" ? "/CN=127.0.0.1" : "/CN=Cliente ERP", "-keyout",
                            base + ".key", "-out", base + ".csr"}
                + ec);
            QStringList sign{"x509",   "-req",   "-in",        base + ".csr",     "-CA",
                             "ca.pem", "-CAkey", "ca.key",     "-CAcreateserial", "-days",
                             "2",      "-out",   base + ".pem"};
            if (base == "server")
                sign << "-extfile"
                     << "server.ext";
            run(sign);
        }
        // Writes an encrypted copy of the key and leaves the plain one in place. The tests hand
        // this copy to the client, so the passphrase is really needed.
        run({"pkey", "-in", "client.key", "-aes256", "-passout", "pass:segredo", "-out", "client-enc.key"});
    }

    const QString &error() const { return m_error; }
    QByteArray pem(const char *file) const
    {
        // Read from disk on each call, so this works while the object and its directory exist. A
        // file that cannot be opened gives an empty array.
        QFile in(m_dir.filePath(QString::fromLatin1(file)));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // The server's side: its certificate, and the CA its clients must show.
    QSslConfiguration serverConfiguration() const
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(pem("server.pem")));
        // The algorithm has to be named and must match how the key was made; with another one the
        // key would be null.
        configuration.setPrivateKey(QSslKey(pem("server.key"), QSsl::Ec));
        configuration.setCaCertificates(QSslCertificate::fromData(pem("ca.pem")));
        // On the server's side this makes the client's certificate mandatory: a client that shows
        // none fails the handshake.
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        return configuration;
    }

private:
    // Removes the directory with the keys when the object is destroyed.
    QTemporaryDir m_dir;
    QString m_error;
};

TEST_F(ServiceClient, TlsTrustsTheClientsOwnAuthorityAndShowsItsCertificate)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    const Certificates certificates;
    ASSERT_TRUE(certificates.error().isEmpty()) << certificates.error().toStdString();
    // Set before the clients are built, as they take their address from server.url().
    server.useTls(certificates.serverConfiguration());
    server.answer("200 OK", kCargaEncerrada);

    // The system's authorities do not know the company's own CA.
    {
        soap::Client client(QStringLiteral("ICargas"), QUrl(server.url()));
        client.setTimeout(std::chrono::seconds(20));
        const QString error = encerrarCarga(client).error;
        EXPECT_TRUE(error.startsWith(QStringLiteral("A conexão segura com 127.0.0.1 foi recusada: ")))
            << error.toStdString();
    }
    // Trusted, but without the certificate the server asks for.
    {
        soap::Client client(QStringLiteral("ICargas"), QUrl(server.url()));
        client.setTimeout(std::chrono::seconds(20));
        client.setTlsSettings({.caCertificates = {certificates.pem("ca.pem")}});
        // Just the failure is checked, not its wording: under TLS 1.3 a client may finish its side
        // of the handshake before it learns that the server wanted a certificate, so the error can
        // surface in more than one way.
        EXPECT_NE(encerrarCarga(client).error, QStringLiteral("(no error)"));
    }
    // Both refusals came during the handshake, so no operation reached the service.
    EXPECT_TRUE(server.requests.isEmpty());

    soap::Client client(QStringLiteral("ICargas"), QUrl(server.url()));
    client.setTimeout(std::chrono::seconds(20));
    // The complete set: the authority to trust, the certificate to show, and its key with the
    // passphrase. This is the one combination in the test that gets through.
    client.setTlsSettings({.caCertificates = {certificates.pem("ca.pem")},
                           .clientCertificate = certificates.pem("client.pem"),
                           .clientKey = certificates.pem("client-enc.key"),
                           .clientKeyPassphrase = "segredo"});
    client.setHttpCredentials(QStringLiteral("erp"), QStringLiteral("segredo"));
    EXPECT_EQ(encerrarCarga(client).error, QStringLiteral("(no error)"));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests.front().startsWith("POST /CTe.svc HTTP/1.1\r\n"));
    // Shows that the server really saw the client's certificate, and not merely that the
    // connection was encrypted.
    EXPECT_TRUE(server.clientSubjects.contains(QStringLiteral("Cliente ERP")))
        << server.clientSubjects.join(',').toStdString();

    // Settings that must be refused when they are given, not at the next call: text that is not
    // PEM, a certificate without its key, and a key with the wrong passphrase.
    const struct {
        soap::TlsSettings settings;
        const char *message;
    } refused[] = {
        {{.caCertificates = {"não é PEM"}},
         "Um certificado de autoridade dado ao cliente do serviço não pôde ser lido (PEM)."},
        {{.clientCertificate = certificates.pem("client.pem")},
         "O certificado do cliente e a sua chave privada devem ser dados juntos."},
        {{.clientCertificate = certificates.pem("client.pem"),
          .clientKey = certificates.pem("client-enc.key"),
          .clientKeyPassphrase = "errada"},
         "A chave privada do certificado do cliente não pôde ser lida (PEM, RSA ou EC; confira a senha)."},
    };
    for (const auto &testCase : refused) {
        try {
            client.setTlsSettings(testCase.settings);
            ADD_FAILURE() << "accepted: " << testCase.message;
        } catch (const soap::SoapError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(testCase.message));
        }
    }
}

// The example of module/services/README.md; the local server speaks http, so
// it takes no CA there.
QString closeLoad(const QUrl &address, const QByteArray &companyCaPem, const QString &token,
                  qint32 protocoloIntegracaoCarga)
{
    soap::Client client(QStringLiteral("ICargas"), address); // https://…/Cargas.svc
    client.setTimeout(std::chrono::seconds(30));
    // With no authority given, the TLS settings are left untouched and the system's authorities
    // apply.
    if (!companyCaPem.isEmpty())
        client.setTlsSettings({.caCertificates = {companyCaPem}});
    client.addSoapHeader({.xmlNamespace = QStringLiteral("Token"), .name = QStringLiteral("Token"), .text = token});

    orbek::WSCargas::RetornoOfboolean2 retorno;
    // False stands for a nil result, which is neither a success nor a refusal. Connection errors
    // and faults are not caught here; they reach the caller as exceptions.
    if (!client.call(QStringLiteral("EncerrarCarga"), {protocoloIntegracaoCarga, QStringLiteral("Entregue")}, retorno))
        return QStringLiteral("O serviço não devolveu resposta.");
    // A refusal by the service is an ordinary answer with Status false, so it has to be checked
    // separately from the errors that are raised.
    if (!retorno.Status.value())
        return retorno.Mensagem.value(); // the service says why
    return QStringLiteral("Carga encerrada em %1.").arg(retorno.DataRetorno.value());
}

TEST_F(ServiceClient, TheReadmeExampleClosesALoad)
{
    server.answer("200 OK", kCargaEncerrada);
    EXPECT_EQ(closeLoad(QUrl(server.url()), {}, QStringLiteral("tk-1"), 4711),
              QStringLiteral("Carga encerrada em 18/12/2026 08:00:00."));
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray &sent = server.requests.front();
    EXPECT_EQ(headerOf(sent, "SOAPAction"), "\"http://tempuri.org/ICargas/EncerrarCarga\"");
    const QStringList lines = soaptest::elementLines(sent.mid(sent.indexOf("\r\n\r\n") + 4));
    // Compares all the lines after the envelope's own, so an extra, missing or reordered element
    // fails the test. The arguments show up under the parameter names of the contract, in its
    // order.
    EXPECT_EQ(lines.mid(1),
              QStringList({QStringLiteral("  {http://schemas.xmlsoap.org/soap/envelope/}Header"),
                           QStringLiteral("    {Token}Token = tk-1"),
                           QStringLiteral("  {http://schemas.xmlsoap.org/soap/envelope/}Body"),
                           QStringLiteral("    {http://tempuri.org/}EncerrarCarga"),
                           QStringLiteral("      {http://tempuri.org/}protocoloIntegracaoCarga = 4711"),
                           QStringLiteral("      {http://tempuri.org/}ObservacaoEncerramento = Entregue")}))
        << lines.join('\n').toStdString();

    // Turns the success into a refusal with a reason of its own. DataRetorno stays in the answer,
    // so the text returned must come from Mensagem because of Status, not because the date is
    // missing.
    QByteArray refused = kCargaEncerrada;
    refused.replace("<a:Mensagem>Carga encerrada.</a:Mensagem>", "<a:Mensagem>Carga já encerrada.</a:Mensagem>");
    refused.replace("<a:Status>true</a:Status>", "<a:Status>false</a:Status>");
    server.answer("200 OK", refused);
    EXPECT_EQ(closeLoad(QUrl(server.url()), {}, QStringLiteral("tk-1"), 4711), QStringLiteral("Carga já encerrada."));
}

TEST_F(ServiceClient, OnlyHttpAddressesAndRegisteredInterfacesAreTaken)
{
    // Both mistakes are caught by the constructor, before any call: an address that is not http or
    // https, and an interface that is not registered.
    EXPECT_THROW(soap::Client(QStringLiteral("ICTe"), QUrl(QStringLiteral("file:///etc/passwd"))), soap::SoapError);
    EXPECT_THROW(soap::Client(QStringLiteral("IFrete"), QUrl(server.url())), soap::SoapError);
}

} // namespace
