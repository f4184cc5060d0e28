#include "platform/soap/envelope.h"

#include "platform/soap/xmltext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::soap {

namespace {

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

class RequestWriter {
public:
    RequestWriter(QXmlStreamWriter &xml, const OperationInfo &operation, const QString &targetNamespace)
        : m_xml(xml)
        , m_operation(operation)
        , m_namespace(targetNamespace)
    {
    }

    void write(const ParameterInfo &parameter, const QVariant &argument)
    {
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
            if (argument.typeId() != QMetaType::Bool)
                fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 espera um valor lógico."),
                     parameter);
            return text(parameter, xmltext::boolean(argument.toBool()));
        case ValueKind::DateTime:
            if (argument.typeId() != QMetaType::QDateTime || !argument.toDateTime().isValid())
                fail(QCoreApplication::translate("SoapClient",
                                                 "O parâmetro %1 da operação %2 espera uma data e hora válida."),
                     parameter);
            return text(parameter, xmltext::dateTime(argument.toDateTime()));
        case ValueKind::Enumeration:
            return text(parameter, enumeration(parameter, argument.toString()));
        case ValueKind::Stream:
            return text(parameter, QString::fromLatin1(argument.toByteArray().toBase64()));
        case ValueKind::Object:
            return object(parameter, argument);
        case ValueKind::Array:
            return array(parameter, argument);
        }
    }

    [[noreturn]] void fail(const QString &message, const ParameterInfo &parameter) const
    {
        throw SoapError(message.arg(parameter.name, m_operation.name));
    }

private:
    void text(const ParameterInfo &parameter, const QString &value)
    {
        m_xml.writeTextElement(m_namespace, parameter.name, value);
    }

    QString integer(const ParameterInfo &parameter, const QVariant &argument) const
    {
        bool ok = false;
        const qlonglong value = argument.toLongLong(&ok);
        if (!ok || (argument.typeId() == QMetaType::Double && double(value) != argument.toDouble()))
            fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 espera um número inteiro."),
                 parameter);
        return QString::number(value);
    }

    QString decimal(const ParameterInfo &parameter, const QVariant &argument) const
    {
        if (argument.typeId() == QMetaType::QString) {
            static const QRegularExpression decimalText(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
            if (!decimalText.match(argument.toString()).hasMatch())
                fail(QCoreApplication::translate("SoapClient",
                                                 "O parâmetro %1 da operação %2 espera um número decimal."),
                     parameter);
            return argument.toString();
        }
        bool ok = false;
        const double value = argument.toDouble(&ok);
        if (!ok)
            fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 espera um número decimal."),
                 parameter);
        return xmltext::decimal(value);
    }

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

    void object(const ParameterInfo &parameter, const QVariant &argument)
    {
        if (!argument.canConvert<const Remotable *>())
            fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 espera um objeto."),
                 parameter);
        const Remotable *value = argument.value<const Remotable *>();
        checkType(parameter, value, parameter.typeName);
        m_xml.writeStartElement(m_namespace, parameter.name);
        ElementWriter::writeChildren(m_xml, *value);
        m_xml.writeEndElement();
    }

    void array(const ParameterInfo &parameter, const QVariant &argument)
    {
        m_xml.writeStartElement(m_namespace, parameter.name);
        if (parameter.typeNamespace == latin1(kArraysNamespace)) {
            const QString item = parameter.typeName.mid(int(qstrlen("ArrayOf")));
            for (const QString &value : argument.toStringList())
                m_xml.writeTextElement(parameter.typeNamespace, item, value);
        } else {
            if (!argument.canConvert<QList<const Remotable *>>())
                fail(QCoreApplication::translate("SoapClient",
                                                 "O parâmetro %1 da operação %2 espera uma lista de objetos."),
                     parameter);
            const QString itemType = parameter.typeName.mid(int(qstrlen("ArrayOf")));
            for (const Remotable *item : argument.value<QList<const Remotable *>>()) {
                checkType(parameter, item, itemType);
                m_xml.writeStartElement(item->xmlNamespace(), itemType);
                ElementWriter::writeChildren(m_xml, *item);
                m_xml.writeEndElement();
            }
        }
        m_xml.writeEndElement();
    }

    QXmlStreamWriter &m_xml;
    const OperationInfo &m_operation;
    QString m_namespace;
};

bool isSoleStream(const OperationInfo &operation)
{
    return operation.parameters.size() == 1 && operation.parameters.front().kind == ValueKind::Stream;
}

} // namespace

QVariant objectArgument(const Remotable &object)
{
    return QVariant::fromValue(&object);
}

QVariant arrayArgument(QList<const Remotable *> items)
{
    return QVariant::fromValue(std::move(items));
}

QByteArray buildRequest(const InterfaceInfo &contract, const OperationInfo &operation, const QVariantList &arguments)
{
    if (contract.style != InvocationStyle::Document)
        throw SoapError(QCoreApplication::translate("SoapClient", "A interface %1 não usa o estilo documento/literal.")
                            .arg(contract.name));
    if (arguments.size() != operation.parameters.size())
        throw SoapError(QCoreApplication::translate("SoapClient", "A operação %1 espera %2 parâmetros; foram dados %3.")
                            .arg(operation.name)
                            .arg(operation.parameters.size())
                            .arg(arguments.size()));
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeNamespace(latin1(kEnvelopeNamespace), QStringLiteral("s"));
    xml.writeNamespace(latin1(kInstanceNamespace), QStringLiteral("i"));
    xml.writeStartElement(latin1(kEnvelopeNamespace), QStringLiteral("Envelope"));
    xml.writeStartElement(latin1(kEnvelopeNamespace), QStringLiteral("Body"));
    if (isSoleStream(operation)) {
        // An upload is the bare stream element, without the operation's wrapper.
        const ParameterInfo &stream = operation.parameters.front();
        if (!arguments.front().isValid())
            RequestWriter(xml, operation, contract.targetNamespace)
                .fail(QCoreApplication::translate("SoapClient", "O parâmetro %1 da operação %2 não pode ser nulo."),
                      stream);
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
    return body;
}

std::unique_ptr<XmlNode> parseDocument(const QByteArray &document, const ParseLimits &limits)
{
    QXmlStreamReader xml(document);
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode *> open;
    int elements = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            throw SoapError(QCoreApplication::translate(
                "SoapClient",
                "A resposta do serviço traz uma declaração de tipo de documento (DTD), que não é aceita."));
        case QXmlStreamReader::StartElement: {
            if (int(open.size()) >= limits.maxDepth || ++elements > limits.maxElements)
                throw SoapError(QCoreApplication::translate(
                    "SoapClient", "A resposta do serviço é grande ou profunda demais para ser lida."));
            auto node = std::make_unique<XmlNode>();
            node->xmlNamespace = xml.namespaceUri().toString();
            node->name = xml.name().toString();
            const QStringView nil = xml.attributes().value(latin1(kInstanceNamespace), QStringLiteral("nil"));
            node->nil = nil == QLatin1String("true") || nil == QLatin1String("1");
            XmlNode *raw = node.get();
            if (open.empty())
                root = std::move(node);
            else
                open.back()->children.push_back(std::move(node));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->text += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError() || !root)
        throw SoapError(
            QCoreApplication::translate("SoapClient", "A resposta do serviço não é um XML válido: %1 (linha %2).")
                .arg(xml.errorString())
                .arg(xml.lineNumber()));
    return root;
}

bool readResponse(const QByteArray &body, const OperationInfo &operation, Remotable &result, const ParseLimits &limits)
{
    const std::unique_ptr<XmlNode> envelope = parseDocument(body, limits);
    const XmlNode *soapBody =
        envelope->name == QLatin1String("Envelope") && envelope->xmlNamespace == latin1(kEnvelopeNamespace)
            ? envelope->child(u"Body")
            : nullptr;
    if (!soapBody)
        throw SoapError(QCoreApplication::translate("SoapClient", "A resposta do serviço não é um envelope SOAP 1.1."));
    if (const XmlNode *fault = soapBody->child(u"Fault"); fault && fault->xmlNamespace == latin1(kEnvelopeNamespace)) {
        const XmlNode *code = fault->child(u"faultcode");
        const XmlNode *text = fault->child(u"faultstring");
        const QString faultCode = code ? code->text.trimmed() : QString();
        const QString faultString = text ? text->text.trimmed() : QString();
        throw SoapFault(QCoreApplication::translate("SoapClient", "O serviço recusou a operação %1 (%2): %3")
                            .arg(operation.name, faultCode, faultString),
                        faultCode, faultString);
    }
    const QString responseName = operation.name + QLatin1String("Response");
    const XmlNode *response = soapBody->child(responseName);
    if (!response)
        throw SoapError(QCoreApplication::translate("SoapClient", "A resposta do serviço não traz o elemento %1.")
                            .arg(responseName));
    const XmlNode *resultNode = response->child(operation.resultElement);
    if (!resultNode || resultNode->nil)
        return false;
    result.read(ElementReader(*resultNode));
    return true;
}

} // namespace platform::soap
