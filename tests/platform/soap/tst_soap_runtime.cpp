// The SOAP runtime without any service: the registries' bookkeeping by unit,
// the text of decimals, and the bounds on what a response may hold.

#include "platform/soap/envelope.h"
#include "platform/soap/registry.h"
#include "platform/soap/xmltext.h"

#include <gtest/gtest.h>

namespace {

namespace soap = platform::soap;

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
    EXPECT_THROW(types.registerType(type("U2", "Outro", "CTe")), platform::Error);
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
    EXPECT_THROW(interfaces.registerInterface({.name = QStringLiteral("IA"), .unit = QStringLiteral("U2")}),
                 platform::Error);
    EXPECT_EQ(interfaces.find(QStringLiteral("IA"))->soapAction(QStringLiteral("Op")), QStringLiteral("urn:t/IA/Op"));
    interfaces.unregisterUnit(QStringLiteral("U1"));
    EXPECT_EQ(interfaces.find(QStringLiteral("IA")), nullptr);
}

TEST(SoapText, DecimalsAreWrittenWithoutExponentOrTrailingZeros)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.0, "0"},     {-0.0, "0"},     {1234.5, "1234.5"}, {1e20, "100000000000000000000"}, {0.000125, "0.000125"},
        {-7.1, "-7.1"}, {19.99, "19.99"}};
    for (const auto &testCase : cases)
        EXPECT_EQ(soap::xmltext::decimal(testCase.value), QString::fromLatin1(testCase.text)) << testCase.value;
    EXPECT_THROW(soap::xmltext::decimal(std::numeric_limits<double>::infinity()), soap::SoapError);
}

TEST(SoapParse, ElementCountAndDepthAreBoundedAndDeclarationsRefused)
{
    QByteArray wide = "<r>";
    for (int index = 0; index < 1000; ++index)
        wide += "<i/>";
    wide += "</r>";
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

} // namespace
