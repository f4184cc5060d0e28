/*
 * Keeps the registered interfaces in a map ordered by name and the remotable types in a list
 * searched linearly in registration order. Lookups hand out pointers into this storage instead of
 * copies, and these stay valid while other entries are added but dangle once the owning unit is
 * unregistered. Each registry is a single object created on first use.
 */
#include "platform/soap/registry.h"

#include "platform/core/errors.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace platform::soap {

const OperationInfo *InterfaceInfo::operation(const QString &operationName) const
{
    for (const OperationInfo &candidate : operations)
        if (candidate.name == operationName)
            return &candidate;
    return nullptr;
}

QString InterfaceInfo::soapAction(const QString &operationName) const
{
    // The replacement works on a copy, leaving the stored pattern reusable. A pattern ending in
    // "Stock/%operationName%" gives "Stock/GetItem" for GetItem; the name is not checked against
    // the registered operations.
    QString action = soapActionPattern;
    return action.replace(QLatin1String(kOperationNamePlaceholder), operationName);
}

void InvokableRegistry::registerInterface(InterfaceInfo info)
{
    // emplace would silently keep the old entry on a duplicate name, so the clash is turned into
    // an error beforehand.
    if (m_interfaces.contains(info.name))
        throw Error(QCoreApplication::translate("SoapRegistry", "A interface %1 já está registrada.").arg(info.name));
    const QString name = info.name;
    m_interfaces.emplace(name, std::move(info));
}

void InvokableRegistry::unregisterUnit(const QString &unit)
{
    std::erase_if(m_interfaces, [&](const auto &entry) { return entry.second.unit == unit; });
}

const InterfaceInfo *InvokableRegistry::find(const QString &name) const
{
    const auto found = m_interfaces.find(name);
    return found == m_interfaces.end() ? nullptr : &found->second;
}

QStringList InvokableRegistry::interfaceNames() const
{
    QStringList names;
    for (const auto &entry : m_interfaces)
        names << entry.first;
    return names;
}

int InvokableRegistry::operationCount() const
{
    int count = 0;
    // Operations registered by name only, without a known signature, are counted too.
    for (const auto &entry : m_interfaces)
        count += int(entry.second.operations.size());
    return count;
}

InvokableRegistry &invokableRegistry()
{
    static InvokableRegistry registry;
    return registry;
}

void RemotableRegistry::registerType(RemotableTypeInfo info)
{
    if (findClass(info.unit, info.className))
        throw Error(QCoreApplication::translate("SoapRegistry", "A classe %1 já está registrada pela unidade %2.")
                        .arg(info.className, info.unit));
    // Each description has its own allocation, so growing the vector moves only the owning
    // pointers and records can keep the address of their type.
    m_types.push_back(std::make_unique<RemotableTypeInfo>(std::move(info)));
}

void RemotableRegistry::unregisterUnit(const QString &unit)
{
    std::erase_if(m_types, [&](const auto &type) { return type->unit == unit; });
}

int RemotableRegistry::xmlTypeCount(TypeKind kind) const
{
    QSet<QString> distinct;
    for (const auto &type : m_types)
        if (type->kind == kind)
            distinct.insert(type->xmlNamespace + QLatin1Char(' ') + type->xmlName);
    return int(distinct.size());
}

QList<const RemotableTypeInfo *> RemotableRegistry::find(const QString &xmlNamespace, const QString &xmlName) const
{
    // Several units can match, so callers such as Record choose by unit and kind; no match gives
    // an empty list, not an error.
    QList<const RemotableTypeInfo *> found;
    for (const auto &type : m_types)
        if (type->xmlNamespace == xmlNamespace && type->xmlName == xmlName)
            found << type.get();
    return found;
}

const RemotableTypeInfo *RemotableRegistry::findClass(const QString &unit, const QString &className) const
{
    // At most one entry can match, because registerType makes this same search before adding.
    for (const auto &type : m_types)
        if (type->unit == unit && type->className == className)
            return type.get();
    return nullptr;
}

QList<const RemotableTypeInfo *> RemotableRegistry::ofUnit(const QString &unit) const
{
    QList<const RemotableTypeInfo *> found;
    for (const auto &type : m_types)
        if (type->unit == unit)
            found << type.get();
    return found;
}

RemotableRegistry &remotableRegistry()
{
    static RemotableRegistry registry;
    return registry;
}

} // namespace platform::soap
