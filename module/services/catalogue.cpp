/*
 * Turns the constant tables of a service unit into entries of the SOAP runtime's two registries,
 * one for types and one for interfaces. Types go in first, in an order that lets later ones look
 * up earlier ones: plain classes, arrays, enumerations, then pages, then envelopes. The operations
 * follow, and their parameter declarations are resolved against the types just registered. The
 * registry itself is the shared state between these steps, so the order of the calls matters. An
 * inconsistency found on the way is thrown as an error, and registerUnit then removes what the
 * unit had registered so far.
 */
#include "module/services/catalogue.h"

#include "module/services/contracts.h"
#include "platform/soap/registry.h"

#include <QCoreApplication>
#include <QHash>

namespace orbek {

namespace services {

namespace soap = platform::soap;

namespace {

// Skipping empty parts lets the tables end their string pieces with a blank, and turns an empty
// string into an empty list.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Where one XML name occurs in several namespaces of a unit, the later
// classes take the first free numeric suffix.
QString freeClassName(const char *unit, const QString &className)
{
    // The lookup covers one unit, so equal names in different units do not collide. A second
    // Protocolos in a unit becomes Protocolos2, a third Protocolos3. The suffix is appended to the
    // requested name: if an explicit Name2 is already taken, the next candidate is Name22.
    const QString unitName = QString::fromLatin1(unit);
    QString candidate = className;
    for (int suffix = 2; soap::remotableRegistry().findClass(unitName, candidate); ++suffix)
        candidate = className + QString::number(suffix);
    return candidate;
}

// How the elements of a class are found: None takes them from the known contracts, the other two
// derive them from the name. It also selects the registration pass a class belongs to.
enum class Generic { None, Page, Envelope };

Generic genericOf(const QString &name)
{
    // Only the start of the name counts, so RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU is an
    // envelope although it contains a page's name.
    if (name.startsWith(QLatin1String("RetornoOf")))
        return Generic::Envelope;
    if (name.startsWith(QLatin1String("PaginacaoOf")))
        return Generic::Page;
    return Generic::None;
}

std::vector<soap::ElementInfo> genericElements(const char *unit, const QString &name);

// Registers the groups' types of `kind`; of the classes only those of
// `generic`, whose elements come from their names.
void registerGroups(const char *unit, soap::TypeKind kind, std::span<const TypeGroup> groups,
                    Generic generic = Generic::None)
{
    for (const TypeGroup &group : groups) {
        const QString xmlNamespace = dataContractNamespace(group.segment);
        for (const QString &entry : words(group.names)) {
            // RetornoOfboolean=RetornoOfboolean2 gives the XML name RetornoOfboolean and the class
            // name RetornoOfboolean2. Without an equals sign the whole entry serves as both.
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            // The class list is walked once per Generic value, and each pass leaves the other
            // classes alone. Arrays and enumerations are not filtered.
            if (kind == soap::TypeKind::Class && genericOf(name) != generic)
                continue;
            const QString className = entry.contains(QLatin1Char('=')) ? entry.section(QLatin1Char('='), 1) : name;
            soap::RemotableTypeInfo info{.kind = kind,
                                         .xmlName = name,
                                         .xmlNamespace = xmlNamespace,
                                         .className = className,
                                         .unit = QString::fromLatin1(unit)};
            if (kind == soap::TypeKind::Class) {
                // Derived elements need their item or payload type in the registry already, while
                // known elements depend on nothing registered.
                if (generic == Generic::None)
                    info.elements = contracts::knownElements(xmlNamespace, name);
                else
                    for (soap::ElementInfo &element : genericElements(unit, name))
                        info.elements << std::move(element);
            }
            if (kind == soap::TypeKind::Enumeration)
                info.values = contracts::knownValues(xmlNamespace, name);
            if (kind == soap::TypeKind::Array) {
                // The table lists the item, so the array's own names are built here: TokenNF
                // becomes ArrayOfTokenNF, whose items are elements named TokenNF.
                info.xmlName = QStringLiteral("ArrayOf") + name;
                info.className = QStringLiteral("ArrayOf") + className;
                info.itemType = name;
                info.itemNamespace = xmlNamespace;
                info.itemElement = name;
            }
            // This comes after the ArrayOf prefix is added, so that the name tested is the one
            // registered, and before registerType, so that the type does not collide with itself.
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
    // A parameter declaration carries no namespace, so the search goes by kind and XML name alone.
    // It runs on after the first match because a second one, from another namespace, would make
    // the choice arbitrary; that case is refused like a missing type.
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

// The service framework ends a generic type's name with a hash of the
// namespace of its argument; these are the ones the services use.
struct HashedNamespace {
    const char *hash;
    const char *segment;
};

// No hash here is the ending of another, so the order of the rows does not affect the match. A
// hash missing from the table makes registration of a unit that uses it fail.
const HashedNamespace kHashes[] = {
    {"pIzbOyUQ", "Dominio.ObjetosDeValor.WebService.CTe"},
    {"VQbIXuKl", "Dominio.ObjetosDeValor.WebService.Carga"},
    {"pqvO6z3K", "Dominio.ObjetosDeValor.WebService.Carga.Resumo"},
    {"g6I2ue_Sm", "Dominio.ObjetosDeValor.WebService.CargaCancelamento"},
    {"gj5B5PAD", "Dominio.ObjetosDeValor.WebService.NFe"},
    {"UBGeyIFJ", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {"R2jBdO9H", "Dominio.ObjetosDeValor.WebService.Pedido"},
    {"YCIsJlsP", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {"_S2VakUsz", "Dominio.ObjetosDeValor.Embarcador.CTe"},
    {"oGuvdyq5", "Dominio.ObjetosDeValor.Embarcador.Documentos"},
    {"6G1AQy_Sx", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"knUzgH84", "Dominio.ObjetosDeValor.Embarcador.Pedido"},
    {"TRAZTvlX", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {"CgwIm_SdB", "Dominio.Enumeradores"},
    {"uHEDJ7Dj", soap::kArraysNamespace},
    {"51p1vPsU", kResultSegment},
};

[[noreturn]] void refuseType(const char *unit, const QString &type, const QString &detail)
{
    throw platform::Error(
        QCoreApplication::translate("Services", "O catálogo da unidade %1 está incorreto no tipo %2: %3")
            .arg(QString::fromLatin1(unit), type, detail));
}

// The name and namespace of the type that `argument` (what follows "Of",
// hash included) names.
std::pair<QString, QString> hashedName(const char *unit, const QString &generic, const QString &argument)
{
    for (const HashedNamespace &hashed : kHashes) {
        // Only the outermost hash is removed. PaginacaoOfCanhoto6G1AQy_Sx51p1vPsU loses 51p1vPsU
        // and yields PaginacaoOfCanhoto6G1AQy_Sx in the result namespace, which is exactly the XML
        // name the page was registered under. The size test refuses an argument that is nothing
        // but a hash.
        const QLatin1StringView hash(hashed.hash);
        if (argument.endsWith(hash) && argument.size() > hash.size())
            return {argument.chopped(hash.size()), dataContractNamespace(hashed.segment)};
    }
    refuseType(unit, generic, QStringLiteral("%1 não termina num sufixo conhecido").arg(argument));
}

const soap::RemotableTypeInfo &declaredType(const char *unit, const QString &generic, const QString &name,
                                            const QString &xmlNamespace)
{
    // Here the namespace is known from the hash, so name and namespace must both match and equal
    // names elsewhere in the unit do no harm. Simple types such as StreamBody are passed over, as
    // typedElement has no case for them.
    for (const soap::RemotableTypeInfo *type : soap::remotableRegistry().ofUnit(QString::fromLatin1(unit)))
        if (type->xmlName == name && type->xmlNamespace == xmlNamespace && type->kind != soap::TypeKind::Simple)
            return *type;
    refuseType(unit, generic, QStringLiteral("%1 de %2 não é declarado").arg(name, xmlNamespace));
}

soap::ElementInfo typedElement(const QString &element, const soap::RemotableTypeInfo &type)
{
    soap::ElementInfo info{.name = element, .typeName = type.xmlName, .typeNamespace = type.xmlNamespace};
    // Objects and arrays may be nil, enumerations may not. The default branch can treat its input
    // as an enumeration because declaredType filters out simple types.
    switch (type.kind) {
    case soap::TypeKind::Class:
        info.kind = soap::ValueKind::Object;
        info.nillable = true;
        break;
    case soap::TypeKind::Array:
        info.kind = soap::ValueKind::Array;
        info.nillable = true;
        break;
    default:
        info.kind = soap::ValueKind::Enumeration;
        break;
    }
    return info;
}

// An element holding a value of the type `argument` names.
soap::ElementInfo valueElement(const char *unit, const QString &generic, const QString &element,
                               const QString &argument)
{
    // Simple payloads carry no hash, so they must be recognized before hashedName sees them. int
    // and long share the Integer kind; the XML type name keeps them apart.
    static const QHash<QString, soap::ValueKind> simple{
        {QStringLiteral("boolean"), soap::ValueKind::Boolean}, {QStringLiteral("int"), soap::ValueKind::Integer},
        {QStringLiteral("long"), soap::ValueKind::Integer},    {QStringLiteral("string"), soap::ValueKind::Text},
        {QStringLiteral("decimal"), soap::ValueKind::Decimal}, {QStringLiteral("dateTime"), soap::ValueKind::DateTime},
    };
    if (const auto found = simple.find(argument); found != simple.end())
        return {.name = element, .kind = *found, .typeName = argument};
    const auto [name, xmlNamespace] = hashedName(unit, generic, argument);
    return typedElement(element, declaredType(unit, generic, name, xmlNamespace));
}

soap::ElementInfo simpleElement(const char *name, soap::ValueKind kind, const char *typeName)
{
    return {.name = QString::fromLatin1(name), .kind = kind, .typeName = QString::fromLatin1(typeName)};
}

std::vector<soap::ElementInfo> genericElements(const char *unit, const QString &name)
{
    // Any name that is not a page is treated as an envelope, so callers pass only names that
    // genericOf has classified as one of the two.
    if (genericOf(name) == Generic::Page) {
        // The items are an array of the type after "PaginacaoOf".
        const QString item = name.mid(int(qstrlen("PaginacaoOf")));
        // int is the one simple item type handled: it has no hash, and its array ArrayOfint lies
        // in the shared arrays namespace. Otherwise Canhoto6G1AQy_Sx splits into Canhoto and its
        // namespace, and ArrayOfCanhoto is looked up there.
        const auto [itemName, itemNamespace] = item == QLatin1String("int")
            ? std::pair(item, QString::fromLatin1(soap::kArraysNamespace))
            : hashedName(unit, name, item);
        return {typedElement(QStringLiteral("Itens"),
                             declaredType(unit, name, QStringLiteral("ArrayOf") + itemName, itemNamespace)),
                simpleElement("NumeroTotalDeRegistro", soap::ValueKind::Integer, "int")};
    }
    // The elements stand in the same order as in RetornoOf in contracts.h, and the two must stay
    // in step. DataRetorno is text here too, not a date.
    return {simpleElement("CodigoMensagem", soap::ValueKind::Integer, "int"),
            simpleElement("DataRetorno", soap::ValueKind::Text, "string"),
            simpleElement("Mensagem", soap::ValueKind::Text, "string"),
            valueElement(unit, name, QStringLiteral("Objeto"), name.mid(int(qstrlen("RetornoOf")))),
            simpleElement("Status", soap::ValueKind::Boolean, "boolean")};
}

soap::ParameterInfo parameter(const char *unit, const QString &operation, const QString &declaration)
{
    // The split is at the first colon. A declaration without one gets an empty kind and ends in
    // the refusal below.
    const QString name = declaration.section(QLatin1Char(':'), 0, 0);
    const QString kind = declaration.section(QLatin1Char(':'), 1);
    soap::ParameterInfo info{.name = name};
    // Completes the parameter from a registered type of the unit, and throws if that type is
    // missing or ambiguous.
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
        // The value kind is the same for both widths, so the declared word is kept as the type
        // name.
        info.typeName = kind;
    } else if (kind == QLatin1String("decimal")) {
        info.kind = soap::ValueKind::Decimal;
    } else if (kind == QLatin1String("datetime")) {
        info.kind = soap::ValueKind::DateTime;
    } else if (kind == QLatin1String("bool") || kind == QLatin1String("bool?")) {
        info.kind = soap::ValueKind::Boolean;
        info.nillable = kind.endsWith(QLatin1Char('?'));
    } else if (kind == QLatin1String("stream")) {
        // StreamBody is not in any table; registerUnit adds it to each unit before it reads the
        // operations.
        typed(soap::ValueKind::Stream, soap::TypeKind::Simple, QStringLiteral("StreamBody"));
    } else if (kind.startsWith(QLatin1Char('@'))) {
        typed(soap::ValueKind::Object, soap::TypeKind::Class, kind.mid(1));
    } else if (kind.startsWith(QLatin1Char('#'))) {
        typed(soap::ValueKind::Enumeration, soap::TypeKind::Enumeration, kind.mid(1));
    } else if (kind.startsWith(QLatin1Char('[')) && kind.endsWith(QLatin1Char(']'))) {
        // Both brackets are dropped: for [TokenNF], nine characters long, the seven from index 1
        // give TokenNF, and the array looked up is ArrayOfTokenNF.
        typed(soap::ValueKind::Array, soap::TypeKind::Array, QStringLiteral("ArrayOf") + kind.mid(1, kind.size() - 2));
    } else {
        refuse(unit, operation, QStringLiteral("tipo %1 desconhecido").arg(kind));
    }
    return info;
}

} // namespace

void registerUnit(const UnitCatalogue &catalogue)
{
    // This check stays outside the try block: a second registration must not reach the handler
    // below, which would remove the unit registered earlier.
    if (!soap::remotableRegistry().ofUnit(QString::fromLatin1(catalogue.unit)).isEmpty()
        || soap::invokableRegistry().find(QString::fromLatin1(catalogue.interfaceName)))
        throw platform::Error(QCoreApplication::translate("Services", "A unidade %1 já está registrada.")
                                  .arg(QString::fromLatin1(catalogue.unit)));
    try {
        // Plain classes come before arrays and enumerations, so on a clash of class names the
        // plain class keeps its name and the later type takes the suffix.
        registerGroups(catalogue.unit, soap::TypeKind::Class, catalogue.classes);
        registerGroups(catalogue.unit, soap::TypeKind::Array, catalogue.arrays);
        registerGroups(catalogue.unit, soap::TypeKind::Enumeration, catalogue.enumerations);
        // Pages name their items, envelopes their payload, which may be a page.
        registerGroups(catalogue.unit, soap::TypeKind::Class, catalogue.classes, Generic::Page);
        registerGroups(catalogue.unit, soap::TypeKind::Class, catalogue.classes, Generic::Envelope);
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
        // The result element is the operation name plus Result, as in EnviarImagemCanhotoResult. A
        // row with null parameters still enters the contract, with signatureRegistered false and
        // an empty parameter list.
        for (const OperationRow &row : catalogue.operations) {
            const QString name = QString::fromLatin1(row.name);
            soap::OperationInfo operation{
                .name = name,
                .signatureRegistered = row.parameters != nullptr,
                .resultElement = name + QLatin1String("Result"),
                .resultType = QString::fromLatin1(row.result),
                .resultNamespace = dataContractNamespace(kResultSegment),
            };
            for (const QString &declaration : words(row.parameters ? row.parameters : ""))
                operation.parameters << parameter(catalogue.unit, name, declaration);
            contract.operations << operation;
        }
        // The interface is registered last, once each row has resolved, so a faulty row never
        // leaves a half-built contract in the registry.
        soap::invokableRegistry().registerInterface(std::move(contract));
    } catch (...) {
        // Types registered before the failure are taken back, so the unit can be registered again;
        // the original error then goes on to the caller.
        unregisterUnit(catalogue.unit);
        throw;
    }
}

void unregisterUnit(const char *unit)
{
    // The interface goes before the types its operations refer to. registerUnit also calls this
    // after a failure, when no interface of the unit may be registered yet.
    soap::invokableRegistry().unregisterUnit(QString::fromLatin1(unit));
    soap::remotableRegistry().unregisterUnit(QString::fromLatin1(unit));
}

} // namespace services

} // namespace orbek
