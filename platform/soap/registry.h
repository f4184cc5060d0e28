#pragma once
// The SOAP client runtime's two registries: the invokable interfaces with
// their operations, and the remotable types (data-contract classes, arrays,
// enumerations) that their messages carry. Units register at load and
// unregister by unit name at unload; everything runs on one thread.

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace platform::soap {

// The service framework's namespaces the clients are written against.
inline constexpr char kEnvelopeNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char kInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char kArraysNamespace[] = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr char kMessageNamespace[] = "http://schemas.microsoft.com/Message";
inline constexpr char kOperationNamePlaceholder[] = "%operationName%";

enum class InvocationStyle { Document, Rpc };

enum class ValueKind { Text, Integer, Decimal, Boolean, DateTime, Enumeration, Object, Array, Stream };

struct ParameterInfo {
    QString name;
    ValueKind kind = ValueKind::Text;
    QString typeName; // XML type of an object, array, enumeration or stream; "int" or "long"
    QString typeNamespace; // and its namespace
    bool nillable = false;
    bool qualified = false; // registered with the namespace of its type
};

struct OperationInfo {
    QString name;
    // False where the parameters are not known: such an operation is
    // registered by name and cannot be called.
    bool signatureRegistered = true;
    QList<ParameterInfo> parameters;
    QString resultElement; // "<name>Result"
    QString resultType; // XML type of the envelope, where the catalogue gives it
    QString resultNamespace;
    bool resultOptional = true;
    bool resultNillable = true;
};

struct InterfaceInfo {
    QString name;
    QString unit;
    QString targetNamespace;
    QString encoding;
    QString soapActionPattern; // ends in "<name>/%operationName%"
    InvocationStyle style = InvocationStyle::Document;
    QList<OperationInfo> operations;

    const OperationInfo *operation(const QString &operationName) const;
    QString soapAction(const QString &operationName) const;
};

class InvokableRegistry {
public:
    // An interface name registered twice is refused.
    void registerInterface(InterfaceInfo info);
    void unregisterUnit(const QString &unit);
    const InterfaceInfo *find(const QString &name) const;
    QStringList interfaceNames() const;
    int operationCount() const;

private:
    std::map<QString, InterfaceInfo> m_interfaces;
};

InvokableRegistry &invokableRegistry();

enum class TypeKind { Class, Array, Enumeration, Simple };

struct ElementInfo {
    QString name;
    ValueKind kind = ValueKind::Text;
    QString typeName; // XML type of the value: "int", an object, an array or an enumeration
    QString typeNamespace; // and the namespace of an object, array or enumeration
    bool optional = true;
    bool nillable = false;
};

struct RemotableTypeInfo {
    TypeKind kind = TypeKind::Class;
    QString xmlName;
    QString xmlNamespace;
    QString className; // the client class, with its numeric suffix where it has one
    QString unit;
    QList<ElementInfo> elements; // classes, in the contract's order
    QString itemType; // arrays: the item type and the name of its elements
    QString itemNamespace;
    QString itemElement;
    QStringList values; // enumerations, in order
};

class RemotableRegistry {
public:
    // One unit may not declare the same class name twice; different units
    // declare their own copies of a shared XML type.
    void registerType(RemotableTypeInfo info);
    void unregisterUnit(const QString &unit);
    // Distinct XML types (namespace and name) of one kind, whatever unit
    // declares them.
    int xmlTypeCount(TypeKind kind) const;
    QList<const RemotableTypeInfo *> find(const QString &xmlNamespace, const QString &xmlName) const;
    const RemotableTypeInfo *findClass(const QString &unit, const QString &className) const;
    QList<const RemotableTypeInfo *> ofUnit(const QString &unit) const;

private:
    std::vector<std::unique_ptr<RemotableTypeInfo>> m_types;
};

RemotableRegistry &remotableRegistry();

} // namespace platform::soap
