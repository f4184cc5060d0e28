#pragma once
// The data contracts that the services' messages define element by
// element: the result envelope, the page, the protocol record in its two
// forms, the types of the operations with telling signatures, and the
// enumerations whose values are known. Elements are in contract order
// (ordinal, as the service framework writes them); every element is
// optional and is sent only once set.

#include "platform/soap/remotable.h"

#include <array>
#include <memory>
#include <vector>

namespace orbek {

namespace services {

inline constexpr char kTargetNamespace[] = "http://tempuri.org/";
inline constexpr char kDataContractPrefix[] = "http://schemas.datacontract.org/2004/07/";
inline constexpr char kResultSegment[] = "SGT.WebService";

// The data-contract namespace of a segment; a full URI is kept as it is.
QString dataContractNamespace(const char *segment);

namespace contracts {

using platform::soap::Element;

template <class Derived> class DataContract : public platform::soap::Contract<Derived> {
public:
    static QString xmlNamespaceUri() { return dataContractNamespace(Derived::Segment); }
};

// Types whose elements follow the services' published contracts: named and
// placed, without elements.
template <const char *Name, const char *SegmentName> class Opaque : public DataContract<Opaque<Name, SegmentName>> {
public:
    static constexpr const char *XmlName = Name;
    static constexpr const char *Segment = SegmentName;
    template <class A, class S> static void fields(A &, S &) { }
};

inline constexpr char kPessoa[] = "Pessoa";
inline constexpr char kPessoas[] = "Dominio.ObjetosDeValor.Embarcador.Pessoas";
inline constexpr char kCTe[] = "CTe";
inline constexpr char kCampoCCe[] = "CampoCCe";
inline constexpr char kWebServiceCTe[] = "Dominio.ObjetosDeValor.WebService.CTe";
inline constexpr char kCargaIntegracao[] = "CargaIntegracao";
inline constexpr char kWebServiceCarga[] = "Dominio.ObjetosDeValor.WebService.Carga";
inline constexpr char kTokenNF[] = "TokenNF";
inline constexpr char kEmbarcadorNFe[] = "Dominio.ObjetosDeValor.Embarcador.NFe";

using Pessoa = Opaque<kPessoa, kPessoas>;
using CTe = Opaque<kCTe, kWebServiceCTe>;
using CampoCCe = Opaque<kCampoCCe, kWebServiceCTe>;
using CargaIntegracao = Opaque<kCargaIntegracao, kWebServiceCarga>;
using TokenNF = Opaque<kTokenNF, kEmbarcadorNFe>;

// The protocol record of loads and orders.
class Protocolos : public DataContract<Protocolos> {
public:
    static constexpr const char *XmlName = "Protocolos";
    static constexpr const char *Segment = kWebServiceCarga;

    Element<qint32> protocoloIntegracaoCarga;
    Element<qint32> protocoloIntegracaoPedido;

    template <class A, class S> static void fields(A &a, S &s)
    {
        a.element("protocoloIntegracaoCarga", s.protocoloIntegracaoCarga);
        a.element("protocoloIntegracaoPedido", s.protocoloIntegracaoPedido);
    }
};

// The protocol record as the CT-e service takes it: with sender, recipient
// and the customer's own identification.
class ProtocolosCTe : public DataContract<ProtocolosCTe> {
public:
    static constexpr const char *XmlName = "Protocolos";
    static constexpr const char *Segment = "Dominio.ObjetosDeValor.Embarcador.Documentos";

    Element<std::unique_ptr<Pessoa>> Destinatario;
    Element<QString> ParametroIdentificacaoCliente;
    Element<QString> RastreamentoPedido;
    Element<std::unique_ptr<Pessoa>> Remetente;
    Element<qint32> protocoloIntegracaoCarga;
    Element<qint32> protocoloIntegracaoPedido;

    template <class A, class S> static void fields(A &a, S &s)
    {
        a.element("Destinatario", s.Destinatario);
        a.element("ParametroIdentificacaoCliente", s.ParametroIdentificacaoCliente);
        a.element("RastreamentoPedido", s.RastreamentoPedido);
        a.element("Remetente", s.Remetente);
        a.element("protocoloIntegracaoCarga", s.protocoloIntegracaoCarga);
        a.element("protocoloIntegracaoPedido", s.protocoloIntegracaoPedido);
    }
};

// The fields of a correction letter (CC-e) for one CT-e.
class CamposCCe : public DataContract<CamposCCe> {
public:
    static constexpr const char *XmlName = "CamposCCe";
    static constexpr const char *Segment = kWebServiceCTe;

    Element<std::vector<std::unique_ptr<contracts::CampoCCe>>> CampoCCe;

    template <class A, class S> static void fields(A &a, S &s) { a.element("CampoCCe", s.CampoCCe); }
};

template <class Item, const char *Name> class PaginacaoOf : public DataContract<PaginacaoOf<Item, Name>> {
public:
    static constexpr const char *XmlName = Name;
    static constexpr const char *Segment = kResultSegment;

    Element<std::vector<std::unique_ptr<Item>>> Itens;
    Element<qint32> NumeroTotalDeRegistro;

    template <class A, class S> static void fields(A &a, S &s)
    {
        a.element("Itens", s.Itens);
        a.element("NumeroTotalDeRegistro", s.NumeroTotalDeRegistro);
    }
};

// The envelope every operation answers with; `Payload` is the type named
// after "Of" (an owned object, a list, or a simple value).
template <class Payload, const char *Name> class RetornoOf : public DataContract<RetornoOf<Payload, Name>> {
public:
    static constexpr const char *XmlName = Name;
    static constexpr const char *Segment = kResultSegment;

    Element<qint32> CodigoMensagem;
    Element<QString> DataRetorno;
    Element<QString> Mensagem;
    Element<Payload> Objeto;
    Element<bool> Status;

    template <class A, class S> static void fields(A &a, S &s)
    {
        a.element("CodigoMensagem", s.CodigoMensagem);
        a.element("DataRetorno", s.DataRetorno);
        a.element("Mensagem", s.Mensagem);
        a.element("Objeto", s.Objeto);
        a.element("Status", s.Status);
    }
};

inline constexpr char kPaginacaoOfCTe[] = "PaginacaoOfCTepIzbOyUQ";
inline constexpr char kPaginacaoOfProtocolos[] = "PaginacaoOfProtocolosVQbIXuKl";
inline constexpr char kRetornoOfboolean[] = "RetornoOfboolean";
inline constexpr char kRetornoOfstring[] = "RetornoOfstring";
inline constexpr char kRetornoOfint[] = "RetornoOfint";
inline constexpr char kRetornoOfPaginacaoOfCTe[] = "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU";
inline constexpr char kRetornoOfProtocolos[] = "RetornoOfProtocolosVQbIXuKl";
inline constexpr char kRetornoOfPaginacaoOfProtocolos[] = "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU";
inline constexpr char kRetornoOfRetornoSolicitacaoCancelamento[] = "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX";

using PaginacaoOfCTepIzbOyUQ = PaginacaoOf<CTe, kPaginacaoOfCTe>;
using PaginacaoOfProtocolosVQbIXuKl = PaginacaoOf<Protocolos, kPaginacaoOfProtocolos>;
using RetornoOfboolean = RetornoOf<bool, kRetornoOfboolean>;
using RetornoOfstring = RetornoOf<QString, kRetornoOfstring>;
using RetornoOfint = RetornoOf<qint32, kRetornoOfint>;
using RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU =
    RetornoOf<std::unique_ptr<PaginacaoOfCTepIzbOyUQ>, kRetornoOfPaginacaoOfCTe>;
using RetornoOfProtocolosVQbIXuKl = RetornoOf<std::unique_ptr<Protocolos>, kRetornoOfProtocolos>;
using RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU =
    RetornoOf<std::unique_ptr<PaginacaoOfProtocolosVQbIXuKl>, kRetornoOfPaginacaoOfProtocolos>;
// The values of RetornoSolicitacaoCancelamento follow the service's contract:
// the name is kept as the service sends it.
using RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX = RetornoOf<QString, kRetornoOfRetornoSolicitacaoCancelamento>;

// The enumerations that the operations take directly.
enum class TipoDocumentoRetorno { Nenhum, PDF, XML, Todos };
enum class OpcaoSimNao { Nao, Sim, Todos };
enum class TipoAmbiente { Nenhum, Producao, Homologacao };
enum class TipoPessoa { Fisica, Juridica };
enum class StatusMDFe {
    Todos,
    EmDigitacao,
    Pendente,
    Enviado,
    Autorizado,
    EmEncerramento,
    Encerrado,
    EmCancelamento,
    Cancelado,
    Rejeicao,
    EmitidoContingencia,
    AguardandoCompraValePedagio,
    EventoInclusaoMotoristaEnviado
};

inline constexpr char kEnumeradores[] = "Dominio.Enumeradores";

std::span<const char *const> soapNames(TipoDocumentoRetorno);
std::span<const char *const> soapNames(OpcaoSimNao);
std::span<const char *const> soapNames(TipoAmbiente);
std::span<const char *const> soapNames(TipoPessoa);
std::span<const char *const> soapNames(StatusMDFe);
constexpr const char *soapTypeName(TipoDocumentoRetorno)
{
    return "TipoDocumentoRetorno";
}
constexpr const char *soapTypeName(OpcaoSimNao)
{
    return "OpcaoSimNao";
}
constexpr const char *soapTypeName(TipoAmbiente)
{
    return "TipoAmbiente";
}
constexpr const char *soapTypeName(TipoPessoa)
{
    return "TipoPessoa";
}
constexpr const char *soapTypeName(StatusMDFe)
{
    return "StatusMDFe";
}

// What the registry learns from the classes above (envelopes and pages
// apart, which it derives from their names): the elements of a class,
// and the values of an enumeration, by namespace and XML name (empty where
// the published contracts give them).
QList<platform::soap::ElementInfo> knownElements(const QString &xmlNamespace, const QString &xmlName);
QStringList knownValues(const QString &xmlNamespace, const QString &xmlName);

} // namespace contracts
} // namespace services

} // namespace orbek
