// The SOAP runtime without any service: the registries' bookkeeping by unit,
// the text of decimals, the values a request refuses, and the bounds on what
// a response may hold.

#include "platform/soap/envelope.h"
#include "platform/soap/registry.h"
#include "platform/soap/xmltext.h"

#include "tests/platform/core/printers.h"

#include <gtest/gtest.h>

namespace {

namespace soap = platform::soap;

// Several units may register the same XML name and class, and each keeps a copy of its own; an
// interface name exists once across units. Taking a unit out must leave the other units' entries
// in place.
TEST(SoapRegistry, UnitsRegisterTheirOwnCopiesAndUnregisterOnlyThem)
{
    soap::RemotableRegistry types;
    const auto type = [](const char *unit, const char *name, const char *className) {
        return soap::RemotableTypeInfo{.kind = soap::TypeKind::Class,
                                       .xmlName = QString::fromLatin1(name),
                                       .xmlNamespace = QStringLiteral("urn:a"),
                                       .className = QString::fromLatin1(className),
                                       .unit = QString::fromLatin1(unit)};
    };
    types.registerType(type("U1", "RetornoOfboolean", "RetornoOfboolean2"));
    types.registerType(type("U2", "RetornoOfboolean", "RetornoOfboolean2"));
    types.registerType(type("U2", "CTe", "CTe"));
    // Within one unit a class can be registered once: U2 already has CTe, so a different XML name
    // for it is refused.
    EXPECT_THROW(types.registerType(type("U2", "Outro", "CTe")), platform::Error);
    // Counts distinct XML names, not registrations: three entries went in, but two share
    // RetornoOfboolean.
    EXPECT_EQ(types.xmlTypeCount(soap::TypeKind::Class), 2);
    EXPECT_EQ(types.find(QStringLiteral("urn:a"), QStringLiteral("RetornoOfboolean")).size(), 2);

    types.unregisterUnit(QStringLiteral("U2"));
    EXPECT_EQ(types.xmlTypeCount(soap::TypeKind::Class), 1);
    EXPECT_NE(types.findClass(QStringLiteral("U1"), QStringLiteral("RetornoOfboolean2")), nullptr);

    soap::InvokableRegistry interfaces;
    interfaces.registerInterface({.name = QStringLiteral("IA"),
                                  .unit = QStringLiteral("U1"),
                                  .soapActionPattern = QStringLiteral("urn:t/IA/%operationName%"),
                                  .operations = {{.name = QStringLiteral("Op")}}});
    // The name is taken by U1, and coming from a different unit does not make it free. The lookup
    // that follows also shows that the refused call left U1's entry as it was.
    EXPECT_THROW(interfaces.registerInterface({.name = QStringLiteral("IA"), .unit = QStringLiteral("U2")}),
                 platform::Error);
    EXPECT_EQ(interfaces.find(QStringLiteral("IA"))->soapAction(QStringLiteral("Op")), QStringLiteral("urn:t/IA/Op"));
    interfaces.unregisterUnit(QStringLiteral("U1"));
    EXPECT_EQ(interfaces.find(QStringLiteral("IA")), nullptr);
}

TEST(SoapText, DecimalsAreWrittenWithoutExponentOrTrailingZeros)
{
    // The text is in plain notation whatever the size: 1e20 spells out its zeros and 1e-12 takes
    // twelve places. Negative zero loses its sign, and 0.1 comes out as 0.1, not as its long
    // binary expansion. The literal 123456789.123456789 has more digits than a double can keep,
    // hence the shorter text expected for it.
    const struct {
        double value;
        const char *text;
    } cases[] = {{0.0, "0"},
                 {-0.0, "0"},
                 {1234.5, "1234.5"},
                 {1e20, "100000000000000000000"},
                 {0.000125, "0.000125"},
                 {-7.1, "-7.1"},
                 {19.99, "19.99"},
                 {1e-12, "0.000000000001"},
                 {0.1, "0.1"},
                 // The digits the double holds, not ten places rounded.
                 {123456789.123456789, "123456789.12345679"}};
    for (const auto &testCase : cases)
        EXPECT_EQ(soap::xmltext::decimal(testCase.value), QString::fromLatin1(testCase.text)) << testCase.value;
    EXPECT_THROW(soap::xmltext::decimal(std::numeric_limits<double>::infinity()), soap::SoapError);
}

TEST(SoapText, DecimalTextKeepsEveryDigit)
{
    // Long fractions and long integers must survive whole, which a double could not do. Only the
    // spelling is normalised: -0012.3400 becomes -12.34, .5 gains its zero and -0.000 loses its
    // sign. Exponents, commas, blanks and doubled signs or points are refused instead of being
    // read in part.
    const struct {
        const char *text;
        const char *canonical; // nullptr: refused
    } cases[] = {
        {"123456789.123456789", "123456789.123456789"},
        {"0.000000000000000000000001", "0.000000000000000000000001"},
        {"-0012.3400", "-12.34"},
        {"+5", "5"},
        {".5", "0.5"},
        {"7.", "7"},
        {"-0.000", "0"},
        {"99999999999999999999999999.99", "99999999999999999999999999.99"},
        {"1e5", nullptr},
        {"1,5", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"1.2.3", nullptr},
        {" 1", nullptr},
        {"--1", nullptr},
    };
    for (const auto &testCase : cases) {
        const std::optional<soap::Decimal> value = soap::Decimal::fromText(QString::fromLatin1(testCase.text));
        if (!testCase.canonical) {
            EXPECT_FALSE(value.has_value()) << testCase.text;
            continue;
        }
        ASSERT_TRUE(value.has_value()) << testCase.text;
        EXPECT_EQ(value->toString(), QString::fromLatin1(testCase.canonical)) << testCase.text;
    }
}

// An interface built here, with one parameter of each simple kind.
soap::InterfaceInfo valuesInterface()
{
    // Text is the one kind marked nillable here. The type name matters for integers: "int" and
    // "long" share a kind, and the name decides the range a value is checked against.
    const auto parameter = [](const char *name, soap::ValueKind kind, const char *typeName = "") {
        return soap::ParameterInfo{.name = QString::fromLatin1(name),
                                   .kind = kind,
                                   .typeName = QString::fromLatin1(typeName),
                                   .nillable = kind == soap::ValueKind::Text};
    };
    // The tests rely on positions: sent() takes the first operation, the signature test takes
    // index 1, and with() replaces arguments by the parameter order given here.
    return {.name = QStringLiteral("IValores"),
            .unit = QStringLiteral("U"),
            .targetNamespace = QStringLiteral("urn:t"),
            .encoding = QStringLiteral("utf-8"),
            .operations = {{.name = QStringLiteral("Enviar"),
                            .parameters = {parameter("texto", soap::ValueKind::Text),
                                           parameter("inteiro", soap::ValueKind::Integer, "int"),
                                           parameter("longo", soap::ValueKind::Integer, "long"),
                                           parameter("valor", soap::ValueKind::Decimal)}},
                           {.name = QStringLiteral("Desconhecida"), .signatureRegistered = false}}};
}

// The element `name` of the request, or the error it raised.
QString sent(const QVariantList &arguments, const char *name)
{
    const soap::InterfaceInfo contract = valuesInterface();
    try {
        const QByteArray xml = soap::buildRequest(contract, contract.operations.front(), arguments);
        const QByteArray open = "<" + QByteArray(name) + ">";
        // Matches a start tag without attributes, so an element that is left out or carries
        // attributes is reported as absent, together with the whole request.
        const qsizetype start = xml.indexOf(open);
        if (start < 0)
            return QStringLiteral("(absent) ") + QString::fromUtf8(xml);
        // The search for the next '<' starts one past the start tag's own. If valor holds 12 and
        // its tag starts at 0, the tag is 7 characters long and the next '<' is at 9, giving 9 - 0
        // - 7 = 2 characters. Entities are not decoded.
        return QString::fromUtf8(xml.mid(start + open.size(), xml.indexOf('<', start + 1) - start - open.size()));
    } catch (const soap::SoapError &error) {
        return error.message();
    }
}

TEST(SoapRequest, ValuesAreCheckedAndWrittenExactly)
{
    const QVariantList base{QStringLiteral("ok"), 1, 1, QStringLiteral("1")};
    const auto with = [&](int index, const QVariant &value) {
        QVariantList arguments = base;
        arguments[index] = value;
        return arguments;
    };
    // The cast comes before the shift because 1 << 40 overflows a 32-bit int. The result,
    // 1099511627776, is too large for "int" but fits "long".
    const qlonglong twoToThe40 = qlonglong(1) << 40;
    // The control-character literal is split because the f of "fim" would otherwise be read as
    // part of the hex escape. Positions in messages count from 1: linha has five letters, so the
    // refused character is at 6. A whole double such as 12.0 passes as an integer; 2.5 and true do
    // not. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows that integers
    // become decimal text without rounding.
    const struct {
        QVariantList arguments;
        const char *element;
        const char *expected;
    } cases[] = {
        {with(0,
              QStringLiteral("linha\x01"
                             "fim")),
         "texto",
         "O parâmetro texto da operação Enviar traz o caractere U+0001 (na posição 6), que o XML não pode levar."},
        {with(0, QString(QChar(0xD800))), "texto",
         "O parâmetro texto da operação Enviar traz o caractere U+D800 (na posição 1), que o XML não pode levar."},
        {with(0, QStringLiteral("tab\tlinha\nçã 😀")), "texto", "tab\tlinha\nçã 😀"},
        {with(1, twoToThe40), "inteiro",
         "O valor 1099511627776 não cabe no parâmetro inteiro da operação Enviar, um inteiro de -2147483648 a "
         "2147483647."},
        {with(1, QStringLiteral("-2147483649")), "inteiro",
         "O valor -2147483649 não cabe no parâmetro inteiro da operação Enviar, um inteiro de -2147483648 a "
         "2147483647."},
        {with(1, true), "inteiro", "O parâmetro inteiro da operação Enviar espera um número inteiro."},
        {with(1, 2.5), "inteiro", "O parâmetro inteiro da operação Enviar espera um número inteiro."},
        {with(1, 2147483647), "inteiro", "2147483647"},
        {with(1, 12.0), "inteiro", "12"},
        {with(2, twoToThe40), "longo", "1099511627776"},
        {with(2, QVariant::fromValue(std::numeric_limits<qulonglong>::max())), "longo",
         "O valor 18446744073709551615 não cabe no parâmetro longo da operação Enviar, um inteiro de "
         "-9223372036854775808 a 9223372036854775807."},
        {with(3, 1e-12), "valor", "0.000000000001"},
        {with(3, QStringLiteral("123456789.123456789")), "valor", "123456789.123456789"},
        {with(3, QVariant::fromValue(*soap::Decimal::fromText(u"-0.10"))), "valor", "-0.1"},
        {with(3, qlonglong(9007199254740993)), "valor", "9007199254740993"},
        {with(3, true), "valor", "O parâmetro valor da operação Enviar espera um número decimal."},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(sent(testCase.arguments, testCase.element), QString::fromUtf8(testCase.expected))
            << testCase.expected;
}

TEST(SoapRequest, AnOperationWithoutItsSignatureIsNotSent)
{
    const soap::InterfaceInfo contract = valuesInterface();
    try {
        // The empty argument list matches the operation's empty parameter list, so a count check
        // alone would let it through; the signatureRegistered flag has to stop the call.
        soap::buildRequest(contract, contract.operations[1], {});
        FAIL() << "an empty wrapper was written";
    } catch (const soap::SoapError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Os parâmetros da operação Desconhecida da interface IValores não "
                                 "estão registrados: ela não pode ser chamada."));
    }
}

TEST(SoapParse, ElementCountAndDepthAreBoundedAndDeclarationsRefused)
{
    QByteArray wide = "<r>";
    for (int index = 0; index < 1000; ++index)
        wide += "<i/>";
    wide += "</r>";
    // The root counts too: 1 + 1000 children = 1001 elements, which this limit still admits; one
    // less is refused.
    EXPECT_NO_THROW(soap::parseDocument(wide, {.maxDepth = 4, .maxElements = 1001}));
    EXPECT_THROW(soap::parseDocument(wide, {.maxDepth = 4, .maxElements = 1000}), soap::SoapError);
    EXPECT_THROW(soap::parseDocument("<a><b><c/></b></a>", {.maxDepth = 2, .maxElements = 10}), soap::SoapError);
    // A DTD is refused even when it declares nothing harmful.
    EXPECT_THROW(soap::parseDocument("<!DOCTYPE a><a/>"), soap::SoapError);
    EXPECT_THROW(soap::parseDocument("<a>&ext;</a>"), soap::SoapError);

    const auto root = soap::parseDocument(
        R"(<a xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><b i:nil="true"/><c>x &amp; y</c></a>)");
    EXPECT_TRUE(root->child(u"b")->nil);
    EXPECT_EQ(root->child(u"c")->text, QStringLiteral("x & y"));
}

// The attributes are numbered a0, a1 and so on because XML forbids the same name twice in one
// element. A count of 0 gives an element with none.
QByteArray withAttributes(int count)
{
    QByteArray xml = "<r><e";
    for (int index = 0; index < count; ++index)
        xml += " a" + QByteArray::number(index) + "=\"1\"";
    return xml + "/></r>";
}

TEST(SoapParse, WhatOneElementCarriesIsBoundedBeforeTheReaderSeesIt)
{
    // The test data sits on these limits or just past them: 8 and 9 attributes, names of 17
    // characters, texts of 32 and 33. Depth and element count stay at their defaults.
    const soap::ParseLimits small{.maxAttributes = 8, .maxNameLength = 16, .maxTextLength = 32};
    const QByteArray text33(33, 'x');
    const QByteArray name17(17, 'n');
    // The name limit covers elements, attributes and end tags; the text limit covers attribute
    // values and CDATA as well as plain text. Two runs of 20 characters around a comment add up to
    // 40 and exceed the limit of 32.
    const struct {
        QByteArray xml;
        const char *error; // nullptr: read
    } cases[] = {
        {withAttributes(8), nullptr},
        {withAttributes(9), "A resposta do serviço traz um elemento com mais de 8 atributos."},
        // Namespace declarations count; a '=' or '>' inside a value does not.
        {"<r xmlns=\"urn:a\" xmlns:b=\"urn:b=>\" b:c='1=2>3'/>", nullptr},
        {"<r xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" xmlns:c=\"urn:c\" xmlns:d=\"urn:d\" xmlns:e=\"urn:e\" "
         "xmlns:f=\"urn:f\" xmlns:g=\"urn:g\" xmlns:h=\"urn:h\" xmlns:i=\"urn:i\"/>",
         "A resposta do serviço traz um elemento com mais de 8 atributos."},
        {"<r><" + name17 + "/></r>", "A resposta do serviço traz um nome de mais de 16 caracteres."},
        {"<r " + name17 + "=\"1\"/>", "A resposta do serviço traz um nome de mais de 16 caracteres."},
        {"<r></" + name17 + "></r>", "A resposta do serviço traz um nome de mais de 16 caracteres."},
        {"<r>" + QByteArray(32, 'x') + "</r>", nullptr},
        {"<r>" + text33 + "</r>", "A resposta do serviço traz um texto de mais de 32 caracteres."},
        {"<r a=\"" + text33 + "\"/>", "A resposta do serviço traz um texto de mais de 32 caracteres."},
        {"<r><![CDATA[" + text33 + "]]></r>", "A resposta do serviço traz um texto de mais de 32 caracteres."},
        // Pieces that pass one by one still make one text too long.
        {"<r>" + QByteArray(20, 'x') + "<!-- -->" + QByteArray(20, 'x') + "</r>",
         "A resposta do serviço traz um texto de mais de 32 caracteres."},
        {"<r><!ENTITY x \"y\"></r>",
         "A resposta do serviço traz uma declaração de tipo de documento (DTD), que não é aceita."},
    };
    for (const auto &testCase : cases) {
        try {
            soap::parseDocument(testCase.xml, small);
            EXPECT_EQ(testCase.error, nullptr) << testCase.xml.left(80).toStdString();
        } catch (const soap::SoapError &error) {
            // An error where none was expected is compared with "(read)", so the test fails and
            // shows the message that was raised.
            EXPECT_EQ(error.message(), QString::fromUtf8(testCase.error ? testCase.error : "(read)"))
                << testCase.xml.left(80).toStdString();
        }
    }
}

// Far more attributes than allowed: refused at once, where the XML reader's
// own work on them would grow with their square.
TEST(SoapParse, ThreeHundredThousandAttributesAreRefusedInOnePass)
{
    try {
        // No limits are passed, so the 64 in the expected message is the default.
        soap::parseDocument(withAttributes(300000));
        FAIL() << "read";
    } catch (const soap::SoapError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("A resposta do serviço traz um elemento com mais de 64 atributos."));
    }
}

TEST(SoapParse, ReadingStopsAtTheCallsDeadline)
{
    QByteArray wide = "<r>";
    for (int index = 0; index < 5000; ++index)
        wide += "<i/>";
    wide += "</r>";
    // This read shows that the default limits admit the 5001 elements, so the deadline is the one
    // thing that differs in the second read. A timer of 0 ms has already expired when reading
    // begins.
    EXPECT_NO_THROW(soap::parseDocument(wide, {.deadline = QDeadlineTimer(60000)}));
    try {
        soap::parseDocument(wide, {.deadline = QDeadlineTimer(0)});
        FAIL() << "read after the deadline";
    } catch (const soap::SoapError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("A resposta do serviço não foi lida dentro do tempo limite da chamada."));
    }
}

} // namespace
