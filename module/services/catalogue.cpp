#include "module/services/catalogue.h"

#include "module/services/contracts.h"
#include "platform/soap/registry.h"

#include <QCoreApplication>

namespace orbek {

namespace services {

namespace soap = platform::soap;

namespace {

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Where one XML name occurs in several namespaces of a unit, the later
// classes take the first free numeric suffix.
QString freeClassName(const char *unit, const QString &className)
{
    const QString unitName = QString::fromLatin1(unit);
    QString candidate = className;
    for (int suffix = 2; soap::remotableRegistry().findClass(unitName, candidate); ++suffix)
        candidate = className + QString::number(suffix);
    return candidate;
}

void registerGroups(const char *unit, soap::TypeKind kind, std::span<const TypeGroup> groups)
{
    for (const TypeGroup &group : groups) {
        const QString xmlNamespace = dataContractNamespace(group.segment);
        for (const QString &entry : words(group.names)) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            const QString className = entry.contains(QLatin1Char('=')) ? entry.section(QLatin1Char('='), 1) : name;
            soap::RemotableTypeInfo info{.kind = kind,
                                         .xmlName = name,
                                         .xmlNamespace = xmlNamespace,
                                         .className = className,
                                         .unit = QString::fromLatin1(unit)};
            if (kind == soap::TypeKind::Class)
                info.elements = contracts::knownElements(xmlNamespace, name);
            if (kind == soap::TypeKind::Enumeration)
                info.values = contracts::knownValues(xmlNamespace, name);
            if (kind == soap::TypeKind::Array) {
                info.xmlName = QStringLiteral("ArrayOf") + name;
                info.className = QStringLiteral("ArrayOf") + className;
                info.itemType = name;
                info.itemNamespace = xmlNamespace;
                info.itemElement = name;
            }
            info.className = freeClassName(unit, info.className);
            soap::remotableRegistry().registerType(std::move(info));
        }
    }
}

[[noreturn]] void refuse(const char *unit, const QString &operation, const QString &detail)
{
    throw platform::Error(
        QCoreApplication::translate("Services", "O catálogo da unidade %1 está incorreto na operação %2: %3")
            .arg(QString::fromLatin1(unit), operation, detail));
}

// The one type of `kind` named `name` that the unit declares.
const soap::RemotableTypeInfo &unitType(const char *unit, const QString &operation, soap::TypeKind kind,
                                        const QString &name)
{
    const soap::RemotableTypeInfo *found = nullptr;
    for (const soap::RemotableTypeInfo *type : soap::remotableRegistry().ofUnit(QString::fromLatin1(unit)))
        if (type->kind == kind && type->xmlName == name) {
            if (found)
                refuse(unit, operation, QStringLiteral("%1 é ambíguo").arg(name));
            found = type;
        }
    if (!found)
        refuse(unit, operation, QStringLiteral("%1 não é declarado").arg(name));
    return *found;
}

soap::ParameterInfo parameter(const char *unit, const QString &operation, const QString &declaration)
{
    const QString name = declaration.section(QLatin1Char(':'), 0, 0);
    const QString kind = declaration.section(QLatin1Char(':'), 1);
    soap::ParameterInfo info{.name = name};
    const auto typed = [&](soap::ValueKind valueKind, soap::TypeKind typeKind, const QString &typeName) {
        const soap::RemotableTypeInfo &type = unitType(unit, operation, typeKind, typeName);
        info.kind = valueKind;
        info.typeName = type.xmlName;
        info.typeNamespace = type.xmlNamespace;
        info.qualified = true;
        // Enumerations are never nil; objects and arrays may be.
        info.nillable = valueKind != soap::ValueKind::Enumeration;
    };
    if (kind == QLatin1String("text")) {
        info.kind = soap::ValueKind::Text;
        info.nillable = true;
    } else if (kind == QLatin1String("int") || kind == QLatin1String("long")) {
        info.kind = soap::ValueKind::Integer;
    } else if (kind == QLatin1String("decimal")) {
        info.kind = soap::ValueKind::Decimal;
    } else if (kind == QLatin1String("datetime")) {
        info.kind = soap::ValueKind::DateTime;
    } else if (kind == QLatin1String("bool") || kind == QLatin1String("bool?")) {
        info.kind = soap::ValueKind::Boolean;
        info.nillable = kind.endsWith(QLatin1Char('?'));
    } else if (kind == QLatin1String("stream")) {
        typed(soap::ValueKind::Stream, soap::TypeKind::Simple, QStringLiteral("StreamBody"));
    } else if (kind.startsWith(QLatin1Char('@'))) {
        typed(soap::ValueKind::Object, soap::TypeKind::Class, kind.mid(1));
    } else if (kind.startsWith(QLatin1Char('#'))) {
        typed(soap::ValueKind::Enumeration, soap::TypeKind::Enumeration, kind.mid(1));
    } else if (kind.startsWith(QLatin1Char('[')) && kind.endsWith(QLatin1Char(']'))) {
        typed(soap::ValueKind::Array, soap::TypeKind::Array, QStringLiteral("ArrayOf") + kind.mid(1, kind.size() - 2));
    } else {
        refuse(unit, operation, QStringLiteral("tipo %1 desconhecido").arg(kind));
    }
    return info;
}

} // namespace

void registerUnit(const UnitCatalogue &catalogue)
{
    if (!soap::remotableRegistry().ofUnit(QString::fromLatin1(catalogue.unit)).isEmpty()
        || soap::invokableRegistry().find(QString::fromLatin1(catalogue.interfaceName)))
        throw platform::Error(QCoreApplication::translate("Services", "A unidade %1 já está registrada.")
                                  .arg(QString::fromLatin1(catalogue.unit)));
    try {
        registerGroups(catalogue.unit, soap::TypeKind::Class, catalogue.classes);
        registerGroups(catalogue.unit, soap::TypeKind::Array, catalogue.arrays);
        registerGroups(catalogue.unit, soap::TypeKind::Enumeration, catalogue.enumerations);
        // The body of the upload operations.
        soap::remotableRegistry().registerType({.kind = soap::TypeKind::Simple,
                                                .xmlName = QStringLiteral("StreamBody"),
                                                .xmlNamespace = QLatin1String(soap::kMessageNamespace),
                                                .className = QStringLiteral("StreamBody"),
                                                .unit = QString::fromLatin1(catalogue.unit)});

        const QString interfaceName = QString::fromLatin1(catalogue.interfaceName);
        soap::InterfaceInfo contract{
            .name = interfaceName,
            .unit = QString::fromLatin1(catalogue.unit),
            .targetNamespace = QLatin1String(kTargetNamespace),
            .encoding = QStringLiteral("utf-8"),
            .soapActionPattern = QLatin1String(kTargetNamespace) + interfaceName + QLatin1Char('/')
                                 + QLatin1String(soap::kOperationNamePlaceholder),
            .style = soap::InvocationStyle::Document,
        };
        for (const OperationRow &row : catalogue.operations) {
            const QString name = QString::fromLatin1(row.name);
            soap::OperationInfo operation{
                .name = name,
                .resultElement = name + QLatin1String("Result"),
                .resultType = QString::fromLatin1(row.result),
                .resultNamespace = dataContractNamespace(kResultSegment),
            };
            for (const QString &declaration : words(row.parameters))
                operation.parameters << parameter(catalogue.unit, name, declaration);
            contract.operations << operation;
        }
        soap::invokableRegistry().registerInterface(std::move(contract));
    } catch (...) {
        unregisterUnit(catalogue.unit);
        throw;
    }
}

void unregisterUnit(const char *unit)
{
    soap::invokableRegistry().unregisterUnit(QString::fromLatin1(unit));
    soap::remotableRegistry().unregisterUnit(QString::fromLatin1(unit));
}

} // namespace services

} // namespace orbek
