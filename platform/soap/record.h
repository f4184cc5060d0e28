#pragma once
// A remotable object read by its registered type: for the envelopes, pages
// and payloads that have no class of their own, the elements the registry
// lists are read into values, nested records and lists of records.

#include "platform/soap/remotable.h"

#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace platform::soap {

class Record : public Remotable {
public:
    // `type` is a class of the registry; it must stay registered while the
    // record lives.
    explicit Record(const RemotableTypeInfo &type);
    // The record of the envelope that `operation` of `contract` returns;
    // SoapError when its type is not registered.
    static Record forResult(const InterfaceInfo &contract, const OperationInfo &operation);

    QString xmlTypeName() const override { return m_type->xmlName; }
    QString xmlNamespace() const override { return m_type->xmlNamespace; }
    void write(ElementWriter &writer) const override;
    void read(const XmlNode &node) override;

    const RemotableTypeInfo &type() const { return *m_type; }
    // Whether the element came in the response (nil included).
    bool has(const QString &element) const { return m_fields.contains(element); }
    // Text, integer (qlonglong), Decimal, bool, QDateTime, an enumeration's
    // name or, for arrays of simple values, a QVariantList; invalid when
    // absent or nil.
    QVariant value(const QString &element) const;
    const Record *object(const QString &element) const;
    const std::vector<std::unique_ptr<Record>> &items(const QString &element) const;

private:
    struct Field {
        QVariant value;
        std::unique_ptr<Record> object;
        std::vector<std::unique_ptr<Record>> items;
    };

    const RemotableTypeInfo &relatedType(const QString &xmlNamespace, const QString &xmlName, TypeKind kind) const;
    QVariant simpleValue(const XmlNode &node, ValueKind kind, const QString &typeName) const;

    const RemotableTypeInfo *m_type;
    std::map<QString, Field> m_fields;
};

} // namespace platform::soap
