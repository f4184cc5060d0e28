/*
 * Supplies what the catalogue cannot derive from a type's name: full namespaces, the elements of a
 * few classes and the values of a few enumerations. Lookups go by XML name and namespace together
 * and answer with an empty list for anything not listed. The element lists come from the contract
 * classes in contracts.h and the enumeration values from the name arrays below, so the registry
 * and the client types share one source.
 */
#include "module/services/contracts.h"

namespace orbek {

namespace services {

QString dataContractNamespace(const char *segment)
{
    const QString text = QString::fromLatin1(segment);
    // SGT.WebService gets the data-contract prefix, while text starting with http is returned
    // unchanged, so a full namespace can stand in a segment column.
    return text.startsWith(QLatin1String("http")) ? text : QLatin1String(kDataContractPrefix) + text;
}

namespace contracts {

namespace {

// The names in these arrays stand in the order of their enumerators: StatusMDFe::Autorizado has
// the value 4, and so has its index. A new enumerator needs its name at the same position and a
// larger array size.
constexpr std::array<const char *, 4> kTipoDocumentoRetorno{"Nenhum", "PDF", "XML", "Todos"};
constexpr std::array<const char *, 3> kOpcaoSimNao{"Nao", "Sim", "Todos"};
constexpr std::array<const char *, 3> kTipoAmbiente{"Nenhum", "Producao", "Homologacao"};
constexpr std::array<const char *, 2> kTipoPessoa{"Fisica", "Juridica"};
constexpr std::array<const char *, 13> kStatusMDFe{"Todos",
                                                   "EmDigitacao",
                                                   "Pendente",
                                                   "Enviado",
                                                   "Autorizado",
                                                   "EmEncerramento",
                                                   "Encerrado",
                                                   "EmCancelamento",
                                                   "Cancelado",
                                                   "Rejeicao",
                                                   "EmitidoContingencia",
                                                   "AguardandoCompraValePedagio",
                                                   "EventoInclusaoMotoristaEnviado"};

// Holds a function instead of a finished list, so the elements are built only when a lookup
// matches.
struct KnownClass {
    QString xmlNamespace;
    QString xmlName;
    QList<platform::soap::ElementInfo> (*elements)();
};

template <class T> KnownClass known()
{
    return {T::xmlNamespaceUri(), QString::fromLatin1(T::XmlName), &platform::soap::elementsOf<T>};
}

// Envelopes and pages take their elements from their names (catalogue.cpp),
// also those with a class here.
const QList<KnownClass> &knownClasses()
{
    // Protocolos and ProtocolosCTe have the same XML name and differ only in namespace, which is
    // why lookups compare both.
    static const QList<KnownClass> classes{
        known<Protocolos>(),
        known<ProtocolosCTe>(),
        known<CamposCCe>(),
    };
    return classes;
}

// The argument's value is ignored; its type selects the soapNames overload.
template <class E> QStringList namesOf(E value)
{
    QStringList names;
    for (const char *name : soapNames(value))
        names << QString::fromLatin1(name);
    return names;
}

} // namespace

// The spans returned by these overloads view constant arrays of static lifetime, so callers may
// keep them.
std::span<const char *const> soapNames(TipoDocumentoRetorno)
{
    return kTipoDocumentoRetorno;
}
std::span<const char *const> soapNames(OpcaoSimNao)
{
    return kOpcaoSimNao;
}
std::span<const char *const> soapNames(TipoAmbiente)
{
    return kTipoAmbiente;
}
std::span<const char *const> soapNames(TipoPessoa)
{
    return kTipoPessoa;
}
std::span<const char *const> soapNames(StatusMDFe)
{
    return kStatusMDFe;
}

QList<platform::soap::ElementInfo> knownElements(const QString &xmlNamespace, const QString &xmlName)
{
    for (const KnownClass &candidate : knownClasses())
        if (candidate.xmlNamespace == xmlNamespace && candidate.xmlName == xmlName)
            return candidate.elements();
    // An unlisted class is no error: it is registered without elements.
    return {};
}

QStringList knownValues(const QString &xmlNamespace, const QString &xmlName)
{
    struct KnownEnumeration {
        const char *segment;
        QStringList values;
    };
    // The key is the XML name alone, so the table holds one namespace per name; a second
    // enumeration of the same name would need a different key.
    static const QHash<QString, KnownEnumeration> enumerations{
        {QStringLiteral("TipoDocumentoRetorno"),
         {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", namesOf(TipoDocumentoRetorno{})}},
        {QStringLiteral("OpcaoSimNao"), {kEnumeradores, namesOf(OpcaoSimNao{})}},
        {QStringLiteral("TipoAmbiente"), {kEnumeradores, namesOf(TipoAmbiente{})}},
        {QStringLiteral("TipoPessoa"), {kEnumeradores, namesOf(TipoPessoa{})}},
        {QStringLiteral("StatusMDFe"), {kEnumeradores, namesOf(StatusMDFe{})}},
    };
    const auto found = enumerations.find(xmlName);
    // The stored segment is expanded before the comparison because callers pass the full
    // namespace. A known name in another namespace yields no values.
    if (found == enumerations.end() || dataContractNamespace(found->segment) != xmlNamespace)
        return {};
    return found->values;
}

} // namespace contracts
} // namespace services

} // namespace orbek
