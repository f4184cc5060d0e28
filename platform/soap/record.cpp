/*
 * Fills generic records from parsed response XML, guided by registry descriptions instead of
 * hand-written classes. Reading walks the element list of the record's type, looks up each child
 * by name and converts it to a value, a nested record or a list of records, recursing for objects.
 * Lookups of related types stay within the unit of the record's own type, since several units may
 * describe the same XML type. The getters then query the stored fields by element name, and the
 * pointers and references they return last only until the next read or the end of the record.
 */
#include "platform/soap/record.h"

#include <QCoreApplication>
#include <QXmlStreamWriter>

#include <limits>

namespace platform::soap {

Record::Record(const RemotableTypeInfo &type)
    : m_type(&type)
{ }

Record Record::forResult(const InterfaceInfo &contract, const OperationInfo &operation)
{
    for (const RemotableTypeInfo *type : remotableRegistry().find(operation.resultNamespace, operation.resultType))
        if (type->unit == contract.unit && type->kind == TypeKind::Class)
            return Record(*type);
    throw SoapError(QCoreApplication::translate("SoapClient", "O tipo do resultado da operação %1 não está registrado.")
                        .arg(operation.name));
}

// An XML name alone can match one description per unit and kind, so both are compared here. Nested
// records therefore keep the unit of the outermost one all the way down.
const RemotableTypeInfo &Record::relatedType(const QString &xmlNamespace, const QString &xmlName, TypeKind kind) const
{
    for (const RemotableTypeInfo *type : remotableRegistry().find(xmlNamespace, xmlName))
        if (type->unit == m_type->unit && type->kind == kind)
            return *type;
    throw SoapError(QCoreApplication::translate("SoapClient", "O tipo %1 de %2 não está registrado na unidade %3.")
                        .arg(xmlName, xmlNamespace, m_type->unit));
}

// Conversions that fail set `ok` to false and meet in one report at the end, which names the
// offending node. Only text keeps its surrounding whitespace; the other kinds work on the trimmed
// copy.
QVariant Record::simpleValue(const XmlNode &node, ValueKind kind, const QString &typeName) const
{
    const QString text = node.text.trimmed();
    bool ok = true;
    QVariant value;
    switch (kind) {
    case ValueKind::Text:
        return node.text;
    case ValueKind::Integer: {
        const qlonglong number = text.toLongLong(&ok);
        // Integers are parsed as 64-bit and then narrowed unless the type is "long": 2147483648 is
        // accepted for a "long" but refused for an "int". Empty text fails the parse itself.
        ok = ok
            && (typeName == QLatin1String("long")
                || (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max()));
        value = number;
        break;
    }
    case ValueKind::Decimal:
        if (const std::optional<Decimal> number = Decimal::fromText(text))
            value = QVariant::fromValue(*number);
        else
            ok = false;
        break;
    case ValueKind::Boolean:
        if (const std::optional<bool> flag = xmltext::parseBoolean(text))
            value = *flag;
        else
            ok = false;
        break;
    case ValueKind::DateTime:
        value = QDateTime::fromString(text, Qt::ISODateWithMs);
        ok = value.toDateTime().isValid();
        break;
    default:
        value = text;
        break;
    }
    if (!ok)
        ElementReader::invalid(node);
    return value;
}

void Record::read(const XmlNode &node)
{
    // Clearing first lets a record be read again without keeping elements of the previous
    // response. If a later element throws, the fields read before it remain.
    m_fields.clear();
    for (const ElementInfo &element : m_type->elements) {
        const XmlNode *child = node.child(element.name);
        if (!child)
            continue;
        ElementReader::checkNamespace(*child, m_type->xmlNamespace);
        // The entry is created before the nil test, so has() is true for a nil element while its
        // value stays invalid; an absent element gets no entry at all.
        Field &field = m_fields[element.name];
        if (child->nil)
            continue;
        switch (element.kind) {
        case ValueKind::Object: {
            field.object =
                std::make_unique<Record>(relatedType(element.typeNamespace, element.typeName, TypeKind::Class));
            field.object->read(*child);
            break;
        }
        case ValueKind::Enumeration: {
            const RemotableTypeInfo &type = relatedType(element.typeNamespace, element.typeName, TypeKind::Enumeration);
            const QString name = child->text.trimmed();
            // An enumeration registered without values accepts every name; otherwise the trimmed
            // name must match one exactly, case included.
            if (!type.values.isEmpty() && !type.values.contains(name))
                ElementReader::invalid(*child);
            field.value = name;
            break;
        }
        case ValueKind::Array: {
            const RemotableTypeInfo &array = relatedType(element.typeNamespace, element.typeName, TypeKind::Array);
            // Items in the arrays namespace are plain values gathered into one QVariantList; items
            // in other namespaces become records of a registered class.
            const bool simple = array.itemNamespace == QLatin1String(kArraysNamespace);
            QVariantList values;
            for (const auto &item : child->children) {
                if (item->name != array.itemElement)
                    continue;
                ElementReader::checkNamespace(*item, array.itemNamespace);
                if (simple) {
                    const bool number = array.itemType == QLatin1String("int");
                    values << simpleValue(*item, number ? ValueKind::Integer : ValueKind::Text, array.itemType);
                    continue;
                }
                auto record =
                    std::make_unique<Record>(relatedType(array.itemNamespace, array.itemType, TypeKind::Class));
                // A nil item still adds an empty record, so positions match the response: items A,
                // nil, B give three records, the second without fields.
                if (!item->nil)
                    record->read(*item);
                field.items.push_back(std::move(record));
            }
            if (simple)
                field.value = values;
            break;
        }
        default:
            field.value = simpleValue(*child, element.kind, element.typeName);
            break;
        }
    }
}

void Record::write(ElementWriter &writer) const
{
    // Records are read from responses; requests are written from the
    // contract classes.
    Q_UNUSED(writer);
    throw SoapError(QCoreApplication::translate("SoapClient", "Um registro lido (%1) não pode ser enviado ao serviço.")
                        .arg(m_type->xmlName));
}

QVariant Record::value(const QString &element) const
{
    // An element read as an object or as an array of records also gives an invalid QVariant here,
    // because its content is kept in the other members of the field; has() tells it from an absent
    // one.
    const auto found = m_fields.find(element);
    return found == m_fields.end() ? QVariant() : found->second.value;
}

const Record *Record::object(const QString &element) const
{
    const auto found = m_fields.find(element);
    return found == m_fields.end() ? nullptr : found->second.object.get();
}

const std::vector<std::unique_ptr<Record>> &Record::items(const QString &element) const
{
    // The result is a reference, so absent elements need an empty vector that outlives the call.
    static const std::vector<std::unique_ptr<Record>> none;
    const auto found = m_fields.find(element);
    return found == m_fields.end() ? none : found->second.items;
}

} // namespace platform::soap
