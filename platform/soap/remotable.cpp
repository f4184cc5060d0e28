/*
 * Moves contract values between C++ and SOAP XML. Going out, the overloads of writeValue turn a
 * specified element into text that passes through writeText, or into a nested object or array
 * element on the same stream. Coming in, the overloads of readValue convert the text or the
 * children of a parsed node. Text that does not convert ends in invalid and a wrong namespace in
 * checkNamespace, both of which throw SoapError. Array items of simple type are written and
 * expected in kArraysNamespace, not in the contract's own.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/xmltext.h"

#include <QCoreApplication>
#include <QXmlStreamWriter>

namespace platform::soap {

// Looks at direct children only and returns the first match. The namespace is not compared, so a
// caller that cares must run checkNamespace on the result. The node stays owned by this one, so
// the pointer is good only while the tree lives.
const XmlNode *XmlNode::child(QAnyStringView localName) const
{
    for (const auto &candidate : children)
        if (QAnyStringView(candidate->name) == localName)
            return candidate.get();
    return nullptr;
}

void ElementWriter::writeChildren(QXmlStreamWriter &xml, const Remotable &object)
{
    // A second writer on the same stream: its output lands inside the element now open, but the
    // names take the object's own namespace, which may differ from that of the enclosing contract.
    ElementWriter writer(xml, object.xmlNamespace());
    object.write(writer);
}

// `xmlNamespace` qualifies the element itself, while its children follow the object's namespace. A
// null object still produces an element, marked nil, so a null array item keeps its place.
void ElementWriter::writeObject(const QString &name, const Remotable *object, const QString &xmlNamespace)
{
    m_xml.writeStartElement(xmlNamespace, name);
    if (object)
        writeChildren(m_xml, *object);
    else
        m_xml.writeAttribute(QLatin1String(kInstanceNamespace), QStringLiteral("nil"), QStringLiteral("true"));
    m_xml.writeEndElement();
}

void ElementWriter::writeText(const QString &name, const QString &text)
{
    // QXmlStreamWriter would drop the character and go on: the service
    // would get another text than the one given.
    if (const qsizetype at = xmltext::firstInvalidCharacter(text); at >= 0)
        throw SoapError(
            QCoreApplication::translate("SoapClient",
                                        "O elemento %1 traz o caractere %2 (na posição %3), que o XML não pode levar.")
                .arg(name, xmltext::characterCode(text, at))
                .arg(at + 1));
    m_xml.writeTextElement(m_namespace, name, text);
}

void ElementWriter::writeValue(const QString &name, bool value)
{
    writeText(name, xmltext::boolean(value));
}

void ElementWriter::writeValue(const QString &name, double value)
{
    writeText(name, xmltext::decimal(value));
}

void ElementWriter::writeValue(const QString &name, const QDateTime &value)
{
    writeText(name, xmltext::dateTime(value));
}

// The items need kArraysNamespace and so cannot go through writeText, which is why its character
// check is repeated here. The error names the array element and counts the position within the
// item. An empty list still writes an empty element.
void ElementWriter::writeValue(const QString &name, const QStringList &items)
{
    startArray(name);
    for (const QString &item : items) {
        if (const qsizetype at = xmltext::firstInvalidCharacter(item); at >= 0)
            throw SoapError(
                QCoreApplication::translate(
                    "SoapClient", "O elemento %1 traz o caractere %2 (na posição %3), que o XML não pode levar.")
                    .arg(name, xmltext::characterCode(item, at))
                    .arg(at + 1));
        m_xml.writeTextElement(QLatin1String(kArraysNamespace), QStringLiteral("string"), item);
    }
    endArray();
}

void ElementWriter::writeValue(const QString &name, const QList<qint32> &items)
{
    startArray(name);
    for (qint32 item : items)
        m_xml.writeTextElement(QLatin1String(kArraysNamespace), QStringLiteral("int"), QString::number(item));
    endArray();
}

void ElementWriter::startArray(const QString &name)
{
    m_xml.writeStartElement(m_namespace, name);
}

// Closes whichever element was opened last, so each item must be complete before this is called.
void ElementWriter::endArray()
{
    m_xml.writeEndElement();
}

void ElementReader::readValue(const XmlNode &node, qint32 &value)
{
    bool ok = false;
    // Empty text and numbers out of range also clear `ok`: "2147483648" is refused here but fits
    // the qint64 overload.
    value = node.text.trimmed().toInt(&ok);
    if (!ok)
        invalid(node);
}

void ElementReader::readValue(const XmlNode &node, qint64 &value)
{
    bool ok = false;
    value = node.text.trimmed().toLongLong(&ok);
    if (!ok)
        invalid(node);
}

void ElementReader::readValue(const XmlNode &node, bool &value)
{
    const std::optional<bool> parsed = xmltext::parseBoolean(node.text);
    if (!parsed)
        invalid(node);
    // Reached only with a value, since invalid does not return.
    value = *parsed;
}

void ElementReader::readValue(const XmlNode &node, double &value)
{
    bool ok = false;
    value = node.text.trimmed().toDouble(&ok);
    if (!ok)
        invalid(node);
}

void ElementReader::readValue(const XmlNode &node, Decimal &value)
{
    // Trimmed here because fromText's pattern allows no spaces around the number. An exponent such
    // as "1E5" is refused, though the double overload takes it.
    const std::optional<Decimal> parsed = Decimal::fromText(node.text.trimmed());
    if (!parsed)
        invalid(node);
    value = *parsed;
}

void ElementReader::readValue(const XmlNode &node, QDateTime &value)
{
    value = QDateTime::fromString(node.text.trimmed(), Qt::ISODateWithMs);
    if (!value.isValid())
        invalid(node);
}

void ElementReader::readValue(const XmlNode &node, QStringList &items)
{
    for (const auto &child : node.children)
        if (child->name == QLatin1String("string")) {
            checkNamespace(*child, QLatin1String(kArraysNamespace));
            // Not trimmed, unlike the numbers: blanks are part of a string.
            items << child->text;
        }
}

void ElementReader::readValue(const XmlNode &node, QList<qint32> &items)
{
    for (const auto &child : node.children)
        if (child->name == QLatin1String("int")) {
            checkNamespace(*child, QLatin1String(kArraysNamespace));
            qint32 item = 0;
            // Goes through the qint32 overload, so one bad item refuses the whole list.
            readValue(*child, item);
            items << item;
        }
}

void ElementReader::checkNamespace(const XmlNode &node, const QString &expected)
{
    if (node.xmlNamespace != expected)
        throw SoapError(
            QCoreApplication::translate(
                "SoapClient", "A resposta do serviço traz o elemento %1 no espaço de nomes \"%2\", e não em \"%3\".")
                .arg(node.name, node.xmlNamespace, expected));
}

void ElementReader::invalid(const XmlNode &node)
{
    // At most 60 characters of the value are quoted. Both arguments go in through one arg() call,
    // so a "%2" inside the service's text stays as it is.
    throw SoapError(QCoreApplication::translate(
                        "SoapClient", "A resposta do serviço traz o valor \"%1\", que não é válido no elemento %2.")
                        .arg(node.text.left(60), node.name));
}

} // namespace platform::soap
