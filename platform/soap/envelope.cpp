/*
 * Turns an operation and its arguments into a document/literal SOAP 1.1 request, and a response
 * back into the caller's result object or an exception. buildRequest checks the contract and the
 * argument count, then writes a lone stream bare or passes the arguments to RequestWriter, which
 * converts them by the registered kind of each parameter. In the other direction readResponse
 * calls parseDocument, which has checkShape scan the raw bytes and then builds a tree of XmlNode
 * within the limits. The envelope, the fault, the response element and the result are looked up in
 * that tree, in this order. A request that fails a check is reported by SoapError and no part of
 * it is returned.
 */
#include "platform/soap/envelope.h"

#include "platform/soap/xmltext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>
#include <string_view>

namespace platform::soap {

namespace {

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// Writes arguments as children of the operation's wrapper element. It refers to the XML writer and
// the operation without owning them, so both must outlive it. A check may fail after an element
// was opened; the exception then leaves buildRequest and the unfinished text is discarded.
class RequestWriter {
public:
    RequestWriter(QXmlStreamWriter &xml, const OperationInfo &operation, const QString &targetNamespace)
        : m_xml(xml)
        , m_operation(operation)
        , m_namespace(targetNamespace)
    { }

    // The registered kind, not the variant's own type, picks the conversion, so the text "12" is
    // accepted for a Text, an Integer or a Decimal parameter.
    void write(const ParameterInfo &parameter, const QVariant &argument)
    {
        // An invalid variant stands for null and becomes an empty element marked nil. An empty
        // string is a valid variant, so it is written as an empty element without that mark.
        if (!argument.isValid()) {
            if (!parameter.nillable)
                fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 não pode ser nulo."),
                     parameter);
            m_xml.writeStartElement(m_namespace, parameter.name);
            m_xml.writeAttribute(latin1(kInstanceNamespace), QStringLiteral("nil"), QStringLiteral("true"));
            m_xml.writeEndElement();
            return;
        }
        switch (parameter.kind) {
        case ValueKind::Text:
            return text(parameter, argument.toString());
        case ValueKind::Integer:
            return text(parameter, integer(parameter, argument));
        case ValueKind::Decimal:
            return text(parameter, decimal(parameter, argument));
        case ValueKind::Boolean:
            // The type is compared because toBool would convert almost anything: it turns the text
            // "no" into true.
            if (argument.typeId() != QMetaType::Bool)
                fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 espera um valor lógico."),
                     parameter);
            return text(parameter, xmltext::boolean(argument.toBool()));
        case ValueKind::DateTime:
            // toDateTime also converts text, so the type is tested before the validity of the
            // value.
            if (argument.typeId() != QMetaType::QDateTime || !argument.toDateTime().isValid())
                fail(QCoreApplication::translate("SoapClient",
                                                 "O parâmetro %1 da operação %2 espera uma data e hora válida."),
                     parameter);
            return text(parameter, xmltext::dateTime(argument.toDateTime()));
        case ValueKind::Enumeration:
            return text(parameter, enumeration(parameter, argument.toString()));
        case ValueKind::Stream:
            // Base64 is plain ASCII, so the Latin-1 conversion changes nothing.
            return text(parameter, QString::fromLatin1(argument.toByteArray().toBase64()));
        case ValueKind::Object:
            return object(parameter, argument);
        case ValueKind::Array:
            return array(parameter, argument);
        }
    }

    // The message must have %1 for the parameter and %2 for the operation. Both are filled in one
    // step, so a percent sign inside a name is not taken for a place. Being noreturn, it can end a
    // function that returns a value, as in decimal.
    [[noreturn]] void fail(const QString &message, const ParameterInfo &parameter) const
    {
        throw SoapError(message.arg(parameter.name, m_operation.name));
    }

private:
    // XML 1.0 excludes some control characters even in escaped form, so a value that holds one has
    // to be refused, not escaped.
    void checkCharacters(const ParameterInfo &parameter, const QString &value) const
    {
        // The index starts at 0 and the message counts from 1: a bad first character is reported
        // at position 1.
        if (const qsizetype at = xmltext::firstInvalidCharacter(value); at >= 0)
            throw SoapError(
                QCoreApplication::translate(
                    "SoapClient",
                    "O parâmetro %1 da operação %2 traz o caractere %3 (na posição %4), que o XML não pode levar.")
                    .arg(parameter.name, m_operation.name, xmltext::characterCode(value, at))
                    .arg(at + 1));
    }

    // The single-value kinds in write all end here, so the character check covers each of them.
    // The array of texts makes the same check for its items.
    void text(const ParameterInfo &parameter, const QString &value)
    {
        checkCharacters(parameter, value);
        m_xml.writeTextElement(m_namespace, parameter.name, value);
    }

    // Returns the value as decimal digits after a range check. The type name "long" gets the
    // 64-bit range and any other name the 32-bit one. Fractions and booleans are refused instead
    // of being rounded or converted.
    QString integer(const ParameterInfo &parameter, const QVariant &argument) const
    {
        const bool wide = parameter.typeName == QLatin1String("long");
        const qlonglong low = wide ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint32>::min();
        const qlonglong high = wide ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint32>::max();
        // Takes the value as text because it may not fit in a qlonglong at all.
        const auto outOfRange = [&](const QString &value) {
            throw SoapError(
                QCoreApplication::translate(
                    "SoapClient", "O valor %1 não cabe no parâmetro %2 da operação %3, um inteiro de %4 a %5.")
                    .arg(value, parameter.name, m_operation.name)
                    .arg(low)
                    .arg(high));
        };
        qlonglong value = 0;
        switch (argument.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            value = argument.toLongLong();
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // Compared while still unsigned: 18446744073709551615 would become -1 as a signed
            // number and pass the range check below.
            if (argument.toULongLong() > qulonglong(high))
                outOfRange(argument.toString());
            value = argument.toLongLong();
            break;
        case QMetaType::Double: {
            const double number = argument.toDouble();
            // NaN, the infinities and 2.5 are refused; 3.0 passes and is sent as 3.
            if (!std::isfinite(number) || number != std::trunc(number))
                fail(QCoreApplication::translate("SoapClient",
                                                 "O parâmetro %1 da operação %2 espera um número inteiro."),
                     parameter);
            // -double(low) is 2^31 or 2^63, one above the highest value, and a double holds it
            // exactly. Converting the 64-bit maximum instead would round it up to 2^63, and a
            // plain "greater than" would then let 2^63 reach the cast below, where it does not
            // fit.
            if (number < double(low) || number >= -double(low))
                outOfRange(Decimal::fromDouble(number).toString());
            value = qlonglong(number);
            break;
        }
        case QMetaType::QString: {
            // The pattern settles what counts as a number, so a conversion that fails after it is
            // reported as out of range. The text is not sent as it came: "+7" and "007" both leave
            // as "7".
            static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
            const QString text = argument.toString();
            if (!digits.match(text).hasMatch())
                fail(QCoreApplication::translate("SoapClient",
                                                 "O parâmetro %1 da operação %2 espera um número inteiro."),
                     parameter);
            bool ok = false;
            value = text.toLongLong(&ok);
            if (!ok)
                outOfRange(text);
            break;
        }
        default:
            // A Boolean or anything else is not a number the caller meant.
            fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 espera um número inteiro."),
                 parameter);
        }
        // The cases above guard the conversion to 64 bits. A LongLong of 3000000000 gets this far
        // and is refused here when the parameter is a 32-bit one.
        if (value < low || value > high)
            outOfRange(QString::number(value));
        return QString::number(value);
    }

    // Returns from inside the switch when the argument is usable. Whatever breaks out of it,
    // including text that Decimal cannot read, reaches the failure at the end.
    QString decimal(const ParameterInfo &parameter, const QVariant &argument) const
    {
        // The id of this type is assigned at run time, so it cannot be a case label and is
        // compared first.
        if (argument.metaType() == QMetaType::fromType<Decimal>())
            return argument.value<Decimal>().toString();
        switch (argument.typeId()) {
        case QMetaType::QString:
            if (const std::optional<Decimal> value = Decimal::fromText(argument.toString()))
                return value->toString();
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return Decimal(argument.toLongLong()).toString();
        // Values above the qlonglong maximum would not survive the conversion in the case above,
        // so the digits are taken from the variant itself.
        case QMetaType::ULongLong:
            return argument.toString();
        case QMetaType::Double:
        case QMetaType::Float:
            return Decimal::fromDouble(argument.toDouble()).toString();
        default:
            break;
        }
        fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 espera um número decimal."),
             parameter);
    }

    // The name must match exactly in every enumeration registered under this type name that lists
    // its values. When none does, the name is sent as given, since there is nothing to compare it
    // with; an empty name is still refused.
    QString enumeration(const ParameterInfo &parameter, const QString &name) const
    {
        for (const RemotableTypeInfo *type : remotableRegistry().find(parameter.typeNamespace, parameter.typeName))
            if (type->kind == TypeKind::Enumeration && !type->values.isEmpty() && !type->values.contains(name))
                throw SoapError(QCoreApplication::translate(
                                    "SoapClient", "\"%1\" não é um valor de %2 (parâmetro %3 da operação %4).")
                                    .arg(name, parameter.typeName, parameter.name, m_operation.name));
        if (name.isEmpty())
            fail(QCoreApplication::translate("SoapClient",
                                             "O parâmetro %1 da operação %2 espera o nome de um valor da enumeração."),
                 parameter);
        return name;
    }

    // Compares the XML names of the object, not its C++ class, so a derived class passes if it
    // reports the same name and namespace. The expected name is a separate argument because for an
    // array it is the item type, not the parameter's own type.
    void checkType(const ParameterInfo &parameter, const Remotable *value, const QString &typeName) const
    {
        if (!value)
            fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 recebeu um objeto vazio."),
                 parameter);
        if (value->xmlTypeName() != typeName || value->xmlNamespace() != parameter.typeNamespace)
            throw SoapError(
                QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 espera um %3, não um %4.")
                    .arg(parameter.name, m_operation.name, typeName, value->xmlTypeName()));
    }

    // The elements of `value`; a text it cannot carry is refused with the
    // parameter and operation named.
    void children(const ParameterInfo &parameter, const Remotable &value)
    {
        try {
            ElementWriter::writeChildren(m_xml, value);
        } catch (const SoapError &error) {
            throw SoapError(
                QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 não pode ser enviado: %3")
                    .arg(parameter.name, m_operation.name, error.message()));
        }
    }

    void object(const ParameterInfo &parameter, const QVariant &argument)
    {
        // Tested first because value() gives a null pointer for a variant of another type, and
        // checkType would then report an empty object instead of a wrong argument.
        if (!argument.canConvert<const Remotable *>())
            fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 espera um objeto."),
                 parameter);
        const Remotable *value = argument.value<const Remotable *>();
        checkType(parameter, value, parameter.typeName);
        m_xml.writeStartElement(m_namespace, parameter.name);
        children(parameter, *value);
        m_xml.writeEndElement();
    }

    // Has two forms, told apart by the namespace of the type: a list of texts, or a list of
    // objects. The item element is named by what follows "ArrayOf" in the type name, so
    // "ArrayOfstring" gives "string". An empty list writes an empty array element, which differs
    // from the nil element written for null.
    void array(const ParameterInfo &parameter, const QVariant &argument)
    {
        m_xml.writeStartElement(m_namespace, parameter.name);
        if (parameter.typeNamespace == latin1(kArraysNamespace)) {
            const QString item = parameter.typeName.mid(int(qstrlen("ArrayOf")));
            for (const QString &value : argument.toStringList()) {
                checkCharacters(parameter, value);
                m_xml.writeTextElement(parameter.typeNamespace, item, value);
            }
        } else {
            // An unsuitable variant would convert to an empty list and be sent as an array without
            // items, so it is refused here.
            if (!argument.canConvert<QList<const Remotable *>>())
                fail(QCoreApplication::translate("SoapClient",
                                                 "O parâmetro %1 da operação %2 espera uma lista de objetos."),
                     parameter);
            const QString itemType = parameter.typeName.mid(int(qstrlen("ArrayOf")));
            for (const Remotable *item : argument.value<QList<const Remotable *>>()) {
                // Refuses a null item before it is dereferenced. It also ensures that the item's
                // namespace, used on the next line, is the parameter's type namespace.
                checkType(parameter, item, itemType);
                m_xml.writeStartElement(item->xmlNamespace(), itemType);
                children(parameter, *item);
                m_xml.writeEndElement();
            }
        }
        m_xml.writeEndElement();
    }

    QXmlStreamWriter &m_xml;
    const OperationInfo &m_operation;
    QString m_namespace;
};

// Such an operation is sent without its wrapper element. A stream beside other parameters is an
// ordinary Base64 element inside the wrapper.
bool isSoleStream(const OperationInfo &operation)
{
    return operation.parameters.size() == 1 && operation.parameters.front().kind == ValueKind::Stream;
}

// Writes a header entry and, by recursion, its children, followed by its own text. Each level
// checks its text before opening its element.
void writeHeader(QXmlStreamWriter &xml, const SoapHeader &header, bool top)
{
    if (xmltext::firstInvalidCharacter(header.text) >= 0)
        throw SoapError(
            QCoreApplication::translate("SoapClient", "O cabeçalho SOAP %1 traz um caractere que o XML não pode levar.")
                .arg(header.name));
    xml.writeStartElement(header.xmlNamespace, header.name);
    // SOAP gives this attribute a meaning on direct children of Header, so nested entries do not
    // get it even when their flag is set. It has to come before the children and the text, because
    // the writer takes attributes only right after a start element.
    if (top && header.mustUnderstand)
        xml.writeAttribute(latin1(kEnvelopeNamespace), QStringLiteral("mustUnderstand"), QStringLiteral("1"));
    for (const SoapHeader &child : header.children)
        writeHeader(xml, child, false);
    if (!header.text.isEmpty())
        xml.writeCharacters(header.text);
    xml.writeEndElement();
}

// The message is the source text, marked for translation where it is passed in and translated
// here, when a refusal happens. It must hold one place, for the limit.
[[noreturn]] void refuseShape(const char *message, qsizetype limit)
{
    throw SoapError(QCoreApplication::translate("SoapClient", message).arg(limit));
}

[[noreturn]] void readingTimedOut()
{
    throw SoapError(QCoreApplication::translate(
        "SoapClient", "A resposta do serviço não foi lida dentro do tempo limite da chamada."));
}

// A pass over the raw bytes, linear in their number, before the XML reader
// sees them: the reader's work on one element grows with the square of its
// attributes, so a response of a few megabytes could hold the caller for
// minutes. Counts what a start tag holds; quoted values are skipped whole.
void checkShape(const QByteArray &document, const ParseLimits &limits)
{
    // A view, so the substr at each step copies nothing. The document must stay alive and
    // unchanged during the scan.
    const std::string_view xml(document.constData(), std::size_t(document.size()));
    const std::size_t size = xml.size();
    // Gives the position just past the terminator, or the end of the document when there is none.
    // An unclosed comment therefore ends the scan, and the XML reader later reports the error.
    const auto after = [&](std::size_t from, std::string_view terminator) {
        const std::size_t found = xml.find(terminator, from);
        return found == std::string_view::npos ? size : found + terminator.size();
    };
    // Starting at 0 makes the first round look at the clock. After that it is read about once per
    // 64 KiB, and later still when one long text or comment is passed in a single step.
    std::size_t nextCheck = 0;
    std::size_t at = 0;
    while (at < size) {
        if (at >= nextCheck) {
            if (limits.deadline.hasExpired())
                readingTimedOut();
            nextCheck = at + 64 * 1024;
        }
        if (xml[at] != '<') {
            // Without a further '<' the search gives npos, which the minimum turns into the end of
            // the document. The length is in encoded bytes; parseDocument applies the same limit
            // again to the decoded text.
            const std::size_t next = std::min(xml.find('<', at), size);
            if (qsizetype(next - at) > limits.maxTextLength)
                refuseShape(
                    QT_TRANSLATE_NOOP("SoapClient", "A resposta do serviço traz um texto de mais de %1 caracteres."),
                    limits.maxTextLength);
            at = next;
            continue;
        }
        const std::string_view rest = xml.substr(at);
        // Comments and CDATA sections also begin with "<!", so they must be recognised before the
        // general test below. What is left for that test is a declaration such as DOCTYPE, refused
        // before the XML reader sees it.
        if (rest.starts_with("<!--")) {
            at = after(at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = after(at + 9, "]]>");
            // The measured length includes the nine opening and three closing characters of the
            // section.
            if (qsizetype(end - at) > limits.maxTextLength)
                refuseShape(
                    QT_TRANSLATE_NOOP("SoapClient", "A resposta do serviço traz um texto de mais de %1 caracteres."),
                    limits.maxTextLength);
            at = end;
        } else if (rest.starts_with("<!")) {
            throw SoapError(QCoreApplication::translate(
                "SoapClient",
                "A resposta do serviço traz uma declaração de tipo de documento (DTD), que não é aceita."));
        } else if (rest.starts_with("<?")) {
            at = after(at + 2, "?>");
        } else {
            // A start or end tag, up to its '>' outside quotes.
            int attributes = 0;
            int nameLength = 0;
            // The first step passes the '<' itself, so the scan advances even on "<<". It also
            // stops at another '<', so an unclosed tag does not run into the next one; the XML
            // reader judges the broken markup.
            for (++at; at < size && xml[at] != '>' && xml[at] != '<'; ++at) {
                const char c = xml[at];
                if (c == '"' || c == '\'') {
                    // Jumps to the closing quote, so '>' and '=' inside a value are not taken for
                    // markup; the loop's own step then passes the quote. A missing quote moves to
                    // the end of the document.
                    const std::size_t close = std::min(xml.find(c, at + 1), size);
                    if (qsizetype(close - at - 1) > limits.maxTextLength)
                        refuseShape(QT_TRANSLATE_NOOP("SoapClient",
                                                      "A resposta do serviço traz um texto de mais de %1 caracteres."),
                                    limits.maxTextLength);
                    at = close;
                    nameLength = 0;
                } else if (c == '=') {
                    // Each '=' outside quotes counts as one attribute, namespace declarations
                    // included: a tag with b="1" and c="2=3" counts two.
                    if (++attributes > limits.maxAttributes)
                        refuseShape(
                            QT_TRANSLATE_NOOP("SoapClient",
                                              "A resposta do serviço traz um elemento com mais de %1 atributos."),
                            limits.maxAttributes);
                    nameLength = 0;
                } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/') {
                    // White space and '/' end a name, as '=' and quotes do above. A colon does
                    // not, so a prefix and its local name are measured together.
                    nameLength = 0;
                } else if (++nameLength > limits.maxNameLength) {
                    refuseShape(
                        QT_TRANSLATE_NOOP("SoapClient", "A resposta do serviço traz um nome de mais de %1 caracteres."),
                        limits.maxNameLength);
                }
            }
            // When a '<' stopped the scan the position stays on it, and the next round starts
            // there with a new tag.
            if (at < size && xml[at] == '>')
                ++at;
        }
    }
}

// Looks the child up by its local name and then examines its namespace. An absent child gives
// null, which the caller handles; a child of another namespace is handed to
// ElementReader::checkNamespace, the place where such a mismatch is judged.
const XmlNode *qualifiedChild(const XmlNode &parent, const QString &name, const QString &xmlNamespace)
{
    const XmlNode *child = parent.child(name);
    if (child && child->xmlNamespace != xmlNamespace)
        ElementReader::checkNamespace(*child, xmlNamespace);
    return child;
}

// Gives the form "{urn:a}B", used in messages where the name alone would not tell two types apart.
QString qualifiedName(const QString &xmlNamespace, const QString &name)
{
    return QStringLiteral("{%1}%2").arg(xmlNamespace, name);
}

} // namespace

// Stores the address, not a copy, so the object must live until the request has been built. The
// variant is given the exact pointer type that RequestWriter::object asks for.
QVariant objectArgument(const Remotable &object)
{
    return QVariant::fromValue(&object);
}

// The list moves into the variant but the objects stay where they are, so each must live until the
// request has been built. An empty list is a valid argument and differs from null.
QVariant arrayArgument(QList<const Remotable *> items)
{
    return QVariant::fromValue(std::move(items));
}

// Checks first, then writes Envelope, Header and Body in the order SOAP 1.1 requires. The Header
// element is left out when there are no headers.
QByteArray buildRequest(const InterfaceInfo &contract, const OperationInfo &operation, const QVariantList &arguments,
                        const std::vector<SoapHeader> &headers)
{
    if (contract.style != InvocationStyle::Document)
        throw SoapError(QCoreApplication::translate("SoapClient", "A interface %1 não usa o estilo documento/literal.")
                            .arg(contract.name));
    if (!operation.signatureRegistered)
        throw SoapError(QCoreApplication::translate(
                            "SoapClient",
                            "Os parâmetros da operação %1 da interface %2 não estão registrados: ela não pode ser "
                            "chamada.")
                            .arg(operation.name, contract.name));
    // The code below takes the first argument or walks both lists with one index, so their sizes
    // must agree.
    if (arguments.size() != operation.parameters.size())
        throw SoapError(QCoreApplication::translate("SoapClient", "A operação %1 espera %2 parâmetros; foram dados %3.")
                            .arg(operation.name)
                            .arg(operation.parameters.size())
                            .arg(arguments.size()));
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    // Declared before the first element, so both prefixes are placed on Envelope and hold for the
    // whole document.
    xml.writeNamespace(latin1(kEnvelopeNamespace), QStringLiteral("s"));
    xml.writeNamespace(latin1(kInstanceNamespace), QStringLiteral("i"));
    xml.writeStartElement(latin1(kEnvelopeNamespace), QStringLiteral("Envelope"));
    if (!headers.empty()) {
        xml.writeStartElement(latin1(kEnvelopeNamespace), QStringLiteral("Header"));
        for (const SoapHeader &header : headers)
            writeHeader(xml, header, true);
        xml.writeEndElement();
    }
    xml.writeStartElement(latin1(kEnvelopeNamespace), QStringLiteral("Body"));
    if (isSoleStream(operation)) {
        // An upload is the bare stream element, without the operation's wrapper.
        const ParameterInfo &stream = operation.parameters.front();
        // The bare stream has no nil form here, so null is refused whether or not the parameter is
        // registered as nillable.
        if (!arguments.front().isValid())
            RequestWriter(xml, operation, contract.targetNamespace)
                .fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 não pode ser nulo."),
                      stream);
        // Written before the element starts, so the declaration goes on that element and its name
        // needs no prefix. The element is named after the parameter's type, not after the
        // parameter.
        xml.writeDefaultNamespace(stream.typeNamespace);
        xml.writeTextElement(stream.typeNamespace, stream.typeName,
                             QString::fromLatin1(arguments.front().toByteArray().toBase64()));
    } else {
        xml.writeDefaultNamespace(contract.targetNamespace);
        xml.writeStartElement(contract.targetNamespace, operation.name);
        RequestWriter writer(xml, operation, contract.targetNamespace);
        for (qsizetype index = 0; index < arguments.size(); ++index)
            writer.write(operation.parameters[index], arguments[index]);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The XML writer does not throw; it records a failure in this flag, which has to be read
    // before the text is returned.
    if (xml.hasError())
        throw SoapError(QCoreApplication::translate("SoapClient", "A mensagem da operação %1 não pôde ser escrita.")
                            .arg(operation.name));
    return body;
}

// Builds the tree with a stack of the open elements instead of recursion. The stack holds plain
// pointers to nodes owned by the root or by their parents; each node has its own allocation, so
// the pointers stay valid while lists of children grow. When a limit throws, the part already
// built is released with the root.
std::unique_ptr<XmlNode> parseDocument(const QByteArray &document, const ParseLimits &limits)
{
    checkShape(document, limits);
    QXmlStreamReader xml(document);
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode *> open;
    int elements = 0;
    int tokens = 0;
    while (!xml.atEnd()) {
        // The clock is read once in 1024 tokens, so a document with fewer meets its first check
        // after the loop.
        if (++tokens % 1024 == 0 && limits.deadline.hasExpired())
            readingTimedOut();
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        // Predefined entities such as &amp; arrive as ordinary characters. This token stands for
        // an entity the reader could not resolve, which would need a DTD to define it.
        case QXmlStreamReader::EntityReference:
            throw SoapError(QCoreApplication::translate(
                "SoapClient",
                "A resposta do serviço traz uma declaração de tipo de documento (DTD), que não é aceita."));
        case QXmlStreamReader::StartElement: {
            // The stack size is the depth before this element is added: with a maximum of 3, an
            // element with two open ancestors is accepted and one with three is refused.
            if (int(open.size()) >= limits.maxDepth || ++elements > limits.maxElements)
                throw SoapError(QCoreApplication::translate(
                    "SoapClient", "A resposta do serviço é grande ou profunda demais para ser lida."));
            auto node = std::make_unique<XmlNode>();
            node->xmlNamespace = xml.namespaceUri().toString();
            node->name = xml.name().toString();
            // Found by namespace, so the prefix chosen by the service does not matter. XML Schema
            // allows both "true" and "1". No other attribute is kept in the tree.
            const QStringView nil = xml.attributes().value(latin1(kInstanceNamespace), QStringLiteral("nil"));
            node->nil = nil == QLatin1String("true") || nil == QLatin1String("1");
            XmlNode *raw = node.get();
            // With nothing open this is the document element. The reader reports a second one as
            // an error, so the root is set once.
            if (open.empty())
                root = std::move(node);
            else
                open.back()->children.push_back(std::move(node));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            // The reader reports an unmatched end tag as an error and not as this token, so the
            // stack is not empty here.
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty()) {
                // The text of one element can come in several pieces, around comments, CDATA
                // sections or child elements, so the sum is checked: with a limit of 100, 60
                // characters held and 50 new ones are refused.
                if (open.back()->text.size() + xml.text().size() > limits.maxTextLength)
                    refuseShape(QT_TRANSLATE_NOOP("SoapClient",
                                                  "A resposta do serviço traz um texto de mais de %1 caracteres."),
                                limits.maxTextLength);
                open.back()->text += xml.text();
            }
            break;
        default:
            break;
        }
    }
    // The reader's work on one token cannot be interrupted: a call that
    // overran its time while reading still ends with the timeout.
    if (limits.deadline.hasExpired())
        readingTimedOut();
    // The loop also ends on a syntax error, so the partial tree must not be returned before this
    // test.
    if (xml.hasError() || !root)
        throw SoapError(
            QCoreApplication::translate("SoapClient", "A resposta do serviço não é um XML válido: %1 (linha %2).")
                .arg(xml.errorString())
                .arg(xml.lineNumber()));
    return root;
}

// Compares the XML names the object reports with those registered for the operation. It needs no
// response, so Client::call can use it before anything is sent.
void checkResultType(const OperationInfo &operation, const Remotable &result)
{
    const QString typeName = result.xmlTypeName();
    const QString typeNamespace = result.xmlNamespace();
    if (operation.resultType.isEmpty()) {
        // The envelope's type is not registered: any envelope of the services will do.
        if (typeName.startsWith(QLatin1String("RetornoOf")) && typeNamespace == operation.resultNamespace)
            return;
        throw SoapError(
            QCoreApplication::translate("SoapClient",
                                        "A operação %1 devolve um envelope RetornoOf… de %2; o resultado dado é um %3.")
                .arg(operation.name, operation.resultNamespace, qualifiedName(typeNamespace, typeName)));
    }
    if (typeName == operation.resultType && typeNamespace == operation.resultNamespace)
        return;
    // With equal names the namespaces must differ, and the message would name the same type twice;
    // both are then shown with their namespaces.
    const bool sameName = typeName == operation.resultType;
    throw SoapError(
        QCoreApplication::translate("SoapClient", "A operação %1 devolve um %2; o resultado dado é um %3.")
            .arg(operation.name,
                 sameName ? qualifiedName(operation.resultNamespace, operation.resultType) : operation.resultType,
                 sameName ? qualifiedName(typeNamespace, typeName) : typeName));
}

// Ends in one of three ways: true after the result was read, false when the service sent none, or
// an exception, which is SoapFault when the service answered with a fault.
bool readResponse(const QByteArray &body, const InterfaceInfo &contract, const OperationInfo &operation,
                  Remotable &result, const ParseLimits &limits)
{
    // Client::call has checked this before sending; repeating it lets the function hold on its
    // own.
    checkResultType(operation, result);
    // parseDocument throws rather than return null, so the root is dereferenced without a test.
    const std::unique_ptr<XmlNode> envelope = parseDocument(body, limits);
    const XmlNode *soapBody =
        envelope->name == QLatin1String("Envelope") && envelope->xmlNamespace == latin1(kEnvelopeNamespace)
        ? envelope->child(u"Body")
        : nullptr;
    if (!soapBody || soapBody->xmlNamespace != latin1(kEnvelopeNamespace))
        throw SoapError(QCoreApplication::translate("SoapClient", "A resposta do serviço não é um envelope SOAP 1.1."));
    // Tested before the response element, which a refused operation does not send: its absence
    // would otherwise hide the service's own explanation.
    if (const XmlNode *fault = soapBody->child(u"Fault"); fault && fault->xmlNamespace == latin1(kEnvelopeNamespace)) {
        // SOAP 1.1 leaves these two elements without a namespace, so the local name is enough. A
        // missing one gives an empty text and the fault is still raised.
        const XmlNode *code = fault->child(u"faultcode");
        const XmlNode *text = fault->child(u"faultstring");
        const QString faultCode = code ? code->text.trimmed() : QString();
        const QString faultString = text ? text->text.trimmed() : QString();
        throw SoapFault(QCoreApplication::translate("SoapClient", "O serviço recusou a operação %1 (%2): %3")
                            .arg(operation.name, faultCode, faultString),
                        faultCode, faultString);
    }
    // The answer's wrapper is named after the operation: for "Save" it is "SaveResponse".
    const QString responseName = operation.name + QLatin1String("Response");
    const XmlNode *response = qualifiedChild(*soapBody, responseName, contract.targetNamespace);
    if (!response)
        throw SoapError(QCoreApplication::translate("SoapClient", "A resposta do serviço não traz o elemento %1.")
                            .arg(responseName));
    const XmlNode *resultNode = qualifiedChild(*response, operation.resultElement, contract.targetNamespace);
    // An absent result and a nil one are treated alike, and the caller's object keeps the content
    // it had.
    if (!resultNode || resultNode->nil)
        return false;
    // The tree is released on return, so whatever the result keeps from this node must be a copy.
    result.read(*resultNode);
    return true;
}

} // namespace platform::soap
