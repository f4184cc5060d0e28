#pragma once
// Remotable objects: data-contract classes that the SOAP runtime writes and
// reads element by element. A class lists its elements once, in contract
// order, in a static template `fields(archive, self)`; the writer, the reader
// and the describer (which gives the registry its element list) all walk it.
//
// Every element is optional: `Element<T>` keeps the value and its
// "_Specified" flag, which the setter raises and the writer consults, so an
// element never set is not sent while one set to its default value is.
// Object and array elements own what they hold.

#include "platform/core/errors.h"
#include "platform/soap/registry.h"
#include "platform/soap/xmltext.h"

#include <QAnyStringView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

class QXmlStreamWriter;

namespace platform::soap {

// Raised for a response or a request that cannot be made sense of.
class SoapError : public Error {
public:
    using Error::Error;
};

// A fault sent by the service; the message carries code and text.
class SoapFault : public SoapError {
public:
    SoapFault(const QString &message, QString code, QString text)
        : SoapError(message)
        , m_code(std::move(code))
        , m_text(std::move(text))
    { }
    const QString &faultCode() const { return m_code; }
    const QString &faultString() const { return m_text; }

private:
    QString m_code;
    QString m_text;
};

template <class T> class Element {
public:
    const T &value() const { return m_value; }
    T &value() { return m_value; }
    bool specified() const { return m_specified; }
    void set(T value)
    {
        m_value = std::move(value);
        m_specified = true;
    }
    Element &operator=(T value)
    {
        set(std::move(value));
        return *this;
    }
    // Back to "never set": the element is not sent.
    void clear()
    {
        m_value = T{};
        m_specified = false;
    }

private:
    T m_value{};
    bool m_specified = false;
};

// A parsed response element: local name, namespace, text, nil flag, children.
struct XmlNode {
    QString xmlNamespace;
    QString name;
    QString text;
    bool nil = false;
    std::vector<std::unique_ptr<XmlNode>> children;

    const XmlNode *child(QAnyStringView localName) const;
};

class ElementWriter;
class ElementReader;

class Remotable {
public:
    virtual ~Remotable() = default;
    virtual QString xmlTypeName() const = 0;
    virtual QString xmlNamespace() const = 0;
    virtual void write(ElementWriter &writer) const = 0;
    // Reads the children of `node`, an element of this type.
    virtual void read(const XmlNode &node) = 0;
};

// The base of a contract class: `Derived` gives XmlName, Namespace and fields.
template <class Derived> class Contract : public Remotable {
public:
    QString xmlTypeName() const override { return QString::fromLatin1(Derived::XmlName); }
    QString xmlNamespace() const override { return Derived::xmlNamespaceUri(); }
    void write(ElementWriter &writer) const override;
    void read(const XmlNode &node) override;
};

// Enumerations: a C++ enum with `soapNames(E)` (the contract's names in the
// enum's order) and `soapTypeName(E)`, both found by argument lookup.
template <class E>
concept SoapEnum = std::is_enum_v<E> && requires(E e)
{
    {
        soapNames(e)
        } -> std::convertible_to<std::span<const char *const>>;
    {
        soapTypeName(e)
        } -> std::convertible_to<const char *>;
};

template <SoapEnum E> QString soapName(E value)
{
    const std::span<const char *const> names = soapNames(value);
    const auto index = std::size_t(value);
    return index < names.size() ? QString::fromLatin1(names[index]) : QString();
}

class ElementWriter {
public:
    ElementWriter(QXmlStreamWriter &xml, QString xmlNamespace)
        : m_xml(xml)
        , m_namespace(std::move(xmlNamespace))
    { }

    template <class T> void element(const char *name, const Element<T> &element)
    {
        if (element.specified())
            writeValue(QString::fromLatin1(name), element.value());
    }

    // The children of `object` in its own namespace.
    static void writeChildren(QXmlStreamWriter &xml, const Remotable &object);
    void writeObject(const QString &name, const Remotable *object, const QString &xmlNamespace);

private:
    void writeText(const QString &name, const QString &text);
    void writeValue(const QString &name, const QString &value) { writeText(name, value); }
    void writeValue(const QString &name, qint32 value) { writeText(name, QString::number(value)); }
    void writeValue(const QString &name, qint64 value) { writeText(name, QString::number(value)); }
    void writeValue(const QString &name, bool value);
    void writeValue(const QString &name, double value);
    void writeValue(const QString &name, const Decimal &value) { writeText(name, value.toString()); }
    void writeValue(const QString &name, const QDateTime &value);
    void writeValue(const QString &name, const QStringList &items);
    void writeValue(const QString &name, const QList<qint32> &items);
    template <SoapEnum E> void writeValue(const QString &name, E value) { writeText(name, soapName(value)); }
    template <class R> void writeValue(const QString &name, const std::unique_ptr<R> &object)
    {
        writeObject(name, object.get(), m_namespace);
    }
    template <class R> void writeValue(const QString &name, const std::vector<std::unique_ptr<R>> &items)
    {
        startArray(name);
        for (const auto &item : items)
            writeObject(QString::fromLatin1(R::XmlName), item.get(), R::xmlNamespaceUri());
        endArray();
    }
    void startArray(const QString &name);
    void endArray();

    QXmlStreamWriter &m_xml;
    QString m_namespace;
};

// Reads the children of one element by local name; elements it does not
// know are ignored, absent ones stay unspecified. A known element in a
// namespace other than its type's is refused: it is not the element the
// contract names.
class ElementReader {
public:
    ElementReader(const XmlNode &node, QString xmlNamespace)
        : m_node(node)
        , m_namespace(std::move(xmlNamespace))
    { }

    template <class T> void element(const char *name, Element<T> &element) const
    {
        const XmlNode *child = m_node.child(QLatin1StringView(name));
        if (!child)
            return;
        checkNamespace(*child, m_namespace);
        T value{};
        if (!child->nil)
            readValue(*child, value);
        element.set(std::move(value));
    }

private:
    static void readValue(const XmlNode &node, QString &value) { value = node.text; }
    static void readValue(const XmlNode &node, qint32 &value);
    static void readValue(const XmlNode &node, qint64 &value);
    static void readValue(const XmlNode &node, bool &value);
    static void readValue(const XmlNode &node, double &value);
    static void readValue(const XmlNode &node, Decimal &value);
    static void readValue(const XmlNode &node, QDateTime &value);
    static void readValue(const XmlNode &node, QStringList &items);
    static void readValue(const XmlNode &node, QList<qint32> &items);
    template <SoapEnum E> static void readValue(const XmlNode &node, E &value)
    {
        const std::span<const char *const> names = soapNames(value);
        for (std::size_t index = 0; index < names.size(); ++index)
            if (node.text.trimmed() == QLatin1StringView(names[index])) {
                value = E(index);
                return;
            }
        invalid(node);
    }
    template <class R> static void readValue(const XmlNode &node, std::unique_ptr<R> &object)
    {
        object = std::make_unique<R>();
        object->read(node);
    }
    template <class R> static void readValue(const XmlNode &node, std::vector<std::unique_ptr<R>> &items)
    {
        for (const auto &child : node.children)
            if (child->name == QLatin1StringView(R::XmlName)) {
                checkNamespace(*child, R::xmlNamespaceUri());
                auto item = std::make_unique<R>();
                if (!child->nil)
                    item->read(*child);
                items.push_back(std::move(item));
            }
    }

public:
    [[noreturn]] static void invalid(const XmlNode &node);
    static void checkNamespace(const XmlNode &node, const QString &expected);

private:
    const XmlNode &m_node;
    QString m_namespace;
};

// Gives the registry the element list of a class from its fields.
class ElementDescriber {
public:
    template <class T> void element(const char *name, const Element<T> &)
    {
        ElementInfo info{.name = QString::fromLatin1(name)};
        describe(info, static_cast<T *>(nullptr));
        elements << info;
    }

    QList<ElementInfo> elements;

private:
    struct Simple {
        ValueKind kind;
        const char *typeName;
    };
    // The XML Schema type of each simple value an element may hold.
    static constexpr Simple simple(QString *) { return {ValueKind::Text, "string"}; }
    static constexpr Simple simple(qint32 *) { return {ValueKind::Integer, "int"}; }
    static constexpr Simple simple(qint64 *) { return {ValueKind::Integer, "long"}; }
    static constexpr Simple simple(bool *) { return {ValueKind::Boolean, "boolean"}; }
    static constexpr Simple simple(double *) { return {ValueKind::Decimal, "decimal"}; }
    static constexpr Simple simple(Decimal *) { return {ValueKind::Decimal, "decimal"}; }
    static constexpr Simple simple(QDateTime *) { return {ValueKind::DateTime, "dateTime"}; }
    static constexpr Simple simple(QStringList *) { return {ValueKind::Array, "ArrayOfstring"}; }
    static constexpr Simple simple(QList<qint32> *) { return {ValueKind::Array, "ArrayOfint"}; }

    template <class T>
    requires requires(T *value) { simple(value); }
    static void describe(ElementInfo &info, T *value)
    {
        info.kind = simple(value).kind;
        info.typeName = QString::fromLatin1(simple(value).typeName);
        if (info.kind == ValueKind::Array)
            info.typeNamespace = QLatin1String(kArraysNamespace);
    }
    template <SoapEnum E> static void describe(ElementInfo &info, E *)
    {
        info.kind = ValueKind::Enumeration;
        info.typeName = QString::fromLatin1(soapTypeName(E{}));
    }
    template <class R> static void describe(ElementInfo &info, std::unique_ptr<R> *)
    {
        info.kind = ValueKind::Object;
        info.typeName = QString::fromLatin1(R::XmlName);
        info.typeNamespace = R::xmlNamespaceUri();
        info.nillable = true;
    }
    template <class R> static void describe(ElementInfo &info, std::vector<std::unique_ptr<R>> *)
    {
        info.kind = ValueKind::Array;
        info.typeName = QStringLiteral("ArrayOf") + QString::fromLatin1(R::XmlName);
        info.typeNamespace = R::xmlNamespaceUri();
        info.nillable = true;
    }
};

template <class Derived> void Contract<Derived>::write(ElementWriter &writer) const
{
    Derived::fields(writer, static_cast<const Derived &>(*this));
}

template <class Derived> void Contract<Derived>::read(const XmlNode &node)
{
    const ElementReader reader(node, xmlNamespace());
    Derived::fields(reader, static_cast<Derived &>(*this));
}

template <class T> QList<ElementInfo> elementsOf()
{
    ElementDescriber describer;
    const T object{};
    T::fields(describer, object);
    return describer.elements;
}

} // namespace platform::soap
