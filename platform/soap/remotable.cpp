#include "platform/soap/remotable.h"

#include "platform/soap/xmltext.h"

#include <QCoreApplication>
#include <QXmlStreamWriter>

namespace platform::soap {

const XmlNode *XmlNode::child(QAnyStringView localName) const
{
    for (const auto &candidate : children)
        if (QAnyStringView(candidate->name) == localName)
            return candidate.get();
    return nullptr;
}

void ElementWriter::writeChildren(QXmlStreamWriter &xml, const Remotable &object)
{
    ElementWriter writer(xml, object.xmlNamespace());
    object.write(writer);
}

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

void ElementWriter::writeValue(const QString &name, const QStringList &items)
{
    startArray(name);
    for (const QString &item : items)
        m_xml.writeTextElement(QLatin1String(kArraysNamespace), QStringLiteral("string"), item);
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

void ElementWriter::endArray()
{
    m_xml.writeEndElement();
}

void ElementReader::readValue(const XmlNode &node, qint32 &value)
{
    bool ok = false;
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
    value = *parsed;
}

void ElementReader::readValue(const XmlNode &node, double &value)
{
    bool ok = false;
    value = node.text.trimmed().toDouble(&ok);
    if (!ok)
        invalid(node);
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
        if (child->name == QLatin1String("string"))
            items << child->text;
}

void ElementReader::readValue(const XmlNode &node, QList<qint32> &items)
{
    for (const auto &child : node.children)
        if (child->name == QLatin1String("int")) {
            qint32 item = 0;
            readValue(*child, item);
            items << item;
        }
}

void ElementReader::invalid(const XmlNode &node)
{
    throw SoapError(QCoreApplication::translate(
                        "SoapClient", "A resposta do serviço traz o valor \"%1\", que não é válido no elemento %2.")
                        .arg(node.text.left(60), node.name));
}

} // namespace platform::soap
