// The four service units' registrations and the request envelopes their
// operations produce.

#include "tests/module/services/soaptestsupport.h"
#include "tests/platform/core/printers.h"

#include "module/services/WSCTe.h"
#include "module/services/WSCargas.h"
#include "module/services/WSMDFe.h"
#include "module/services/WSNFe.h"
#include "module/services/services.h"
#include "platform/soap/envelope.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>
#include <memory>

using namespace orbek;

namespace {

namespace soap = platform::soap;

// Ends in a slash because contractNamespace appends the segment directly. Classes, enumerations
// and many expected element lines below share this prefix. Arrays of simple items use
// soap::kArraysNamespace instead.
const QString kDataContracts = QStringLiteral("http://schemas.datacontract.org/2004/07/");

// Joins prefix and segment without a separator, so the segment must not start with a slash:
// "SGT.WebService" becomes the last path part of the namespace. The result serves both as a lookup
// key for remotableRegistry and as the namespace text expected in written XML.
QString contractNamespace(const QString &segment)
{
    return kDataContracts + segment;
}

// The tests share one services::Registrations object, whose lifetime fills and empties the two
// registries. They read it through soap::invokableRegistry() and soap::remotableRegistry(), not
// through the pointer. Registry tests compare names, counts and types directly; request tests go
// through request(), and their XML is compared as the lines of soaptest::elementLines.
class Services : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the registration work is
    // done once for all of them. Every test may therefore assume filled registries and has to
    // leave them filled.
    static void SetUpTestSuite() { registrations = new services::Registrations; }
    static void TearDownTestSuite()
    {
        // Destroying the object takes the entries out of the registries. The pointer is cleared as
        // well, so that a repeated run of the suite starts from the same state as the first.
        delete registrations;
        registrations = nullptr;
    }

    // Turns a missing interface into an exception, which GoogleTest reports as a failure with the
    // name in it, so callers can use the reference without a null check.
    static const soap::InterfaceInfo &contract(const char *name)
    {
        // The registry answers with a pointer, null for an unknown name, and that is the case
        // handled next.
        const soap::InterfaceInfo *found = soap::invokableRegistry().find(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(std::string("not registered: ") + name);
        // This is the registered object itself, not a copy. The nillable check further down
        // compares addresses of parameters reached through two separate calls, and that works only
        // because both calls lead to the same object.
        return *found;
    }

    // Builds the request XML for one operation without any network. Arguments are given in
    // parameter order, and an argument that does not fit makes soap::buildRequest throw
    // soap::SoapError, which the refusal test relies on.
    static QByteArray request(const char *interfaceName, const char *operation, const QVariantList &arguments)
    {
        // An unknown interface throws here. The operation name has to be one that the interface
        // holds, because the pointer from operation() is dereferenced directly in the next
        // statement.
        const soap::InterfaceInfo &info = contract(interfaceName);
        return soap::buildRequest(info, *info.operation(QString::fromLatin1(operation)), arguments);
    }

    // Static because the suite-level set-up and tear-down are static functions. It owns the single
    // Registrations object; a second one cannot exist beside it, since its constructor throws
    // while the units are registered.
    static inline services::Registrations *registrations = nullptr;
};

// The names the catalogue must hold, by namespace segment.
struct Listed {
    // Goes through contractNamespace, so it is the part after the common prefix, such as
    // "Dominio.ObjetosDeValor.MDFe".
    const char *segment;
    // Names are separated by exactly one space. The split keeps empty parts, so a doubled or
    // trailing space would produce an empty name and a failed lookup. Where a list runs over
    // several adjacent literals, each piece but the last must end in a space, or two names merge
    // into one.
    const char *names;
};

// A name may appear under several segments, since the namespace is part of the key: CTe is listed
// under both the Embarcador.CTe and the WebService.CTe segments. A listed name that is not
// registered fails in expectListed; a registered one that is not listed shows up only in the type
// totals.
const Listed kClasses[] = {
    {"Dominio.ObjetosDeValor", "Cliente Empresa Filial Localidade Motorista"},
    {"Dominio.ObjetosDeValor.CTe", "Observacao"},
    {"Dominio.ObjetosDeValor.Embarcador.CTe",
     "ApoliceSeguro CTe CTeAnulacao CTeComplementar CTeSubstituicao DadosAverbacao DocumentoAnterior "
     "DocumentoAnteriorPapel "
     "Duplicata InformacaoCarga InformacaoModal ModalAereo ModalAereoManuseio ModalAquaviario ModalAquaviarioBalsa "
     "ModalAquaviarioContainer ModalAquaviarioContainerDocumento ModalDutoviario ModalFerroviario "
     "ModalFerroviarioFerrovia "
     "ModalMultimodal ModalMultimodalContainer ModalMultimodalContainerDocumento ModalRodoviario NFe NotaFiscal "
     "Observacao "
     "OutroDocumento ProdutoPerigoso QuantidadeCarga Seguradora Seguro TokenCte UnidadeMedida"},
    {"Dominio.ObjetosDeValor.Embarcador.Carga",
     "AgrupamentoCarga Anexo Averbacao BlocoCarregamento CargaPedidoProduto Carregamento CarregamentoPreCarga "
     "CentroCusto "
     "Container Distribuicao DivisaoCapacidadeModeloVeicular Doca EDINotfis EmpresaResponsavel FaixaTemperatura "
     "FreteNegociado FreteNegociadoAprovador Funcionario ModeloVeicular Motorista MotoristaContato Navio Porto "
     "PropostaComercial Schedule TerminalPorto TipoCargaEmbarcador TipoContainer TipoDetalhe TipoOperacao Transbordo "
     "UnidadeDeMedida Viagem"},
    {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", "BlocoCarregamento"},
    {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado ContaContabil"},
    {"Dominio.ObjetosDeValor.Embarcador.Documentos", "Documentacao Protocolos"},
    {"Dominio.ObjetosDeValor.Embarcador.Escrituracao", "RetornoIntegracaoPagamento"},
    {"Dominio.ObjetosDeValor.Embarcador.Filial", "Filial"},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado Justificativa PlanoDeConta"},
    {"Dominio.ObjetosDeValor.Embarcador.Frete", "Componente ComponenteAdicional FreteRota FreteValor"},
    {"Dominio.ObjetosDeValor.Embarcador.Frota",
     "Equipamento Marca Modelo Proprietario SegmentoVeiculo TecnologiaRastreador TipoComunicacaoRastreador Veiculo"},
    {"Dominio.ObjetosDeValor.Embarcador.ICMS", "ICMS"},
    {"Dominio.ObjetosDeValor.Embarcador.ISS", "ISS"},
    {"Dominio.ObjetosDeValor.Embarcador.Localidade", "Endereco EnderecoDadosComplementares Pais Regiao"},
    {"Dominio.ObjetosDeValor.Embarcador.Logistica", "Fronteira SubareaCliente"},
    {"Dominio.ObjetosDeValor.Embarcador.NFe",
     "Canhoto CanhotoAvulso CanhotoNotaFiscal Lote NotaFiscal NotaFiscalChave NotaFiscalContabilizacao TokenNF Volume"},
    {"Dominio.ObjetosDeValor.Embarcador.Pedido",
     "BlocosPedidosCarregamento CanalEntrega CanalVenda Deposito FinalidadeProduto LinhaSeparacao MarcaProduto Produto "
     "ProdutoDivisaoCapacidade RateioFreteProduto RateioFreteProdutoComponentes TipoEmbalagem"},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Banco Certificado DadosBancarios Empresa GrupoPessoa Pessoa"},
    {"Dominio.ObjetosDeValor.Embarcador.Produtos", "EnderecoProduto"},
    {"Dominio.ObjetosDeValor.Embarcador.Usuarios", "PerfilAcesso"},
    {"Dominio.ObjetosDeValor.MDFe", "CIOT ValePedagio"},
    {"Dominio.ObjetosDeValor.WebService", "InformacoesAdicionais MesoRegiao TipoDT TipoPercurso UnidadeNegocio"},
    {"Dominio.ObjetosDeValor.WebService.CTe",
     "CCe CTe CTeAnterior CTeAnteriorNota CTeAverbacao CTeComplementar CTeFatura CampoCCe CamposCCe DadosCTes "
     "DadosDoMercante DocumentosCTe Faturas FaturasCTe RequestAnulacaoGerencial SituacaoCTe Titulo"},
    {"Dominio.ObjetosDeValor.WebService.Carga",
     "AjusteDatasPedido Booking BookingContainer BookingContainerDetails BookingPortage BookingPortageCargoDetails "
     "BookingPortageFreight BookingPortageRoutingInformation BookingStatus BookingStatusAir BookingStatusMaritme Carga "
     "CargaAgrupadaAguardandoIntegracao CargaAtualizacaoRolagem CargaCancelamento CargaDocumentos "
     "CargaFilhaAguardandoIntegracao CargaIntegracao CargaIntegracaoCompleta CargaPreCalculoFrete "
     "CargaPreCalculoFreteDadosPedido CargaRotaFrete CargaSituacao CodigosIntegracao DadosTransporte "
     "DadosTransporteMaritimo Despachante EmbarqueContainer Especie InLand NavioViagem NotaFiscal Pedido PortoViagem "
     "PostagemCorreios PracaValePedagio Protocolos RetornoBooking ValePedagio ViaTransporte"},
    {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "Agrupador PedidoAgrupamento Roteirizacao"},
    {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga Documento Pedido"},
    {"Dominio.ObjetosDeValor.WebService.CargaCancelamento",
     "CargaCancelamento EnvioCancelamentoAverbacaoCTe EnvioCancelamentoCTe EnvioCancelamentoCarga "
     "JustificativaCancelamento"},
    {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Carregamento Pedido Produto"},
    {"Dominio.ObjetosDeValor.WebService.GestaoPatio", "AtualizacaoStatusEtapa"},
    {"Dominio.ObjetosDeValor.WebService.MDFe", "MDFe MDFeAquaviario MDFeManual ProtocoloMDFeManual"},
    {"Dominio.ObjetosDeValor.WebService.NFe", "DadosNotaFiscal"},
    {"Dominio.ObjetosDeValor.WebService.Ocorrencia", "Ocorrencia Pedido"},
    {"Dominio.ObjetosDeValor.WebService.Pedido", "AlteracaoPedido Filiais Organizacao RetornoAlteracaoPedido"},
    {"Dominio.ObjetosDeValor.WebService.Rest", "DocumentoTransporte Motorista Veiculo"},
    {"SGT.WebService",
     "PaginacaoOfCTeAverbacaopIzbOyUQ PaginacaoOfCTeComplementarpIzbOyUQ PaginacaoOfCTeFaturapIzbOyUQ "
     "PaginacaoOfCTepIzbOyUQ PaginacaoOfCanhoto6G1AQy_Sx PaginacaoOfCanhotoAvulso6G1AQy_Sx "
     "PaginacaoOfCarregamentoYCIsJlsP "
     "PaginacaoOfDadosNotaFiscalgj5B5PAD PaginacaoOfMDFeUBGeyIFJ PaginacaoOfModeloVeicularYCIsJlsP "
     "PaginacaoOfNotaFiscal6G1AQy_Sx PaginacaoOfProtocolosVQbIXuKl PaginacaoOfProtocolosoGuvdyq5 "
     "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H PaginacaoOfTipoCargaEmbarcadorYCIsJlsP PaginacaoOfTipoOperacaoYCIsJlsP "
     "PaginacaoOfTitulopIzbOyUQ PaginacaoOfValePedagioVQbIXuKl PaginacaoOfint RetornoOfAgrupamentoCargaYCIsJlsP "
     "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl RetornoOfArrayOfCargaCancelamentog6I2ue_Sm "
     "RetornoOfArrayOfCargaIntegracaoVQbIXuKl RetornoOfArrayOfCargaSituacaoVQbIXuKl RetornoOfArrayOfCargaVQbIXuKl "
     "RetornoOfArrayOfDadosAverbacao_S2VakUsz RetornoOfArrayOfDocumentacaooGuvdyq5 RetornoOfArrayOfEDINotfisYCIsJlsP "
     "RetornoOfArrayOfProtocolosVQbIXuKl RetornoOfArrayOfRateioFreteProdutoknUzgH84 "
     "RetornoOfArrayOfSituacaoCTepIzbOyUQ "
     "RetornoOfArrayOfstringuHEDJ7Dj RetornoOfCTe_S2VakUsz RetornoOfCTepIzbOyUQ RetornoOfCanhotoNotaFiscal6G1AQy_Sx "
     "RetornoOfCargaCancelamentoVQbIXuKl RetornoOfCargaVQbIXuKl RetornoOfCargapqvO6z3K "
     "RetornoOfCarregamentoPreCargaYCIsJlsP "
     "RetornoOfDocumentosCTepIzbOyUQ RetornoOfFaturasCTepIzbOyUQ RetornoOfMDFeUBGeyIFJ "
     "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU "
     "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU "
     "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU "
     "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU "
     "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU "
     "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU "
     "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU "
     "RetornoOfPaginacaoOfint51p1vPsU RetornoOfProtocoloMDFeManualUBGeyIFJ RetornoOfProtocolosVQbIXuKl "
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX RetornoOfStatusMDFeCgwIm_SdB RetornoOfboolean RetornoOfint "
     "RetornoOfstring"},
};

// Same layout and spacing rules as kClasses, but each name must be registered with the kind
// Enumeration. Arrays have no such table, because their names follow from their items and are
// checked by rule instead.
const Listed kEnumerations[] = {
    {"Dominio.Enumeradores",
     "FormaAverbacaoCTE IntegradoraAverbacao OpcaoSimNao StatusAverbacaoCTe StatusCCe StatusMDFe TipoAmbiente "
     "TipoAverbacaoCTe TipoCTE TipoCampoCCe TipoCompraValePedagio TipoDocumentoAnulacao TipoDocumentoAverbacao "
     "TipoDocumentoCTe TipoImpressao TipoPagamento TipoPessoa TipoPropostaFeeder TipoProprietarioVeiculo "
     "TipoRateioProdutos TipoSeguro TipoServico TipoTomador UnidadeMedida"},
    {"Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "AcondicionamentoCarga ClassificacaoNFe DiaSemana DirecaoViagemMultimodal Escolaridade EstadoCivil "
     "FerroviaResponsavel "
     "FretePrepaid IndicadorIE IndicativoColetaEntrega InformacaoManuseio ModalPropostaMultimodal "
     "ModalidadePagamentoFrete ModeloNotaFiscal ModoCompraValePedagioTarget PagamentoMaritimo ParametroRateioFormula "
     "RegimeTributario ResponsavelSeguro RetornoSolicitacaoCancelamento SeguradoraAverbacao SituacaoAlteracaoPedido "
     "SituacaoAverbacaoFechamento SituacaoCTeSefaz SituacaoCancelamentoCarga SituacaoCanhoto SituacaoCarga "
     "SituacaoDigitalizacaoCanhoto SituacaoDocumento SituacaoFatura SituacaoFilial SituacaoNFeSefaz "
     "SituacaoRetornoFreteRota SituacaoTrackingDocumentacao StatusEXP StatusNfe StatusPedidoEmbarcador StatusTitulo "
     "TipoArea TipoCalculoCargaFracionada TipoCancelamentoCarga TipoCanhoto TipoCarroceria TipoCobrancaMultimodal "
     "TipoComercial TipoComponenteFrete TipoContaBanco TipoDocumentoRetorno TipoEmbarcacao TipoEmissaoCTeDocumentos "
     "TipoFavorecidoCIOT TipoFilial TipoIMO TipoInclusaoPedagioBaseCalculoICMS TipoIntegracao TipoModal TipoModalMDFe "
     "TipoModeloVeicularCarga TipoMotorista TipoNotaFiscalIntegrada TipoOperacaoNotaFiscal TipoOutroDocumento "
     "TipoPagamentoCIOT TipoParentesco TipoPedido TipoProbe TipoPropostaMultimodal TipoPropriedadeContainer "
     "TipoPropriedadeVeiculo TipoRodado TipoServicoCarga TipoServicoMultimodal TipoTipoSubareaCliente "
     "TipoTrackingDocumentacao TipoTrafego TipoUltimoPontoRoteirizacao TipoVeiculo UnidadeDeMedidaCTeAereo UsoMaterial "
     "Vazio"},
    {"Dominio.ObjetosDeValor.Enumerador", "OrgaoEmissorRG"},
};

// Takes the table by reference to an array so that its length is deduced and the range loop works
// for both tables. The ASSERT inside leaves only this function: the first missing name ends the
// check of that table, while the calling test goes on with the next one.
template <std::size_t N> void expectListed(const Listed (&groups)[N], soap::TypeKind kind)
{
    // Every group is split into its names, and each name is looked up in the namespace of its own
    // group.
    for (const Listed &group : groups)
        for (const QString &name : QString::fromLatin1(group.names).split(QLatin1Char(' '))) {
            // The lookup returns a list because several units can each register their own copy of
            // the same namespace and name.
            const auto found =
                soap::remotableRegistry().find(contractNamespace(QString::fromLatin1(group.segment)), name);
            // An empty list has to fail here, since the loop over the copies would pass without
            // checking anything.
            ASSERT_FALSE(found.isEmpty()) << group.segment << ' ' << name.toStdString();
            for (const soap::RemotableTypeInfo *type : found)
                EXPECT_EQ(type->kind, kind) << name.toStdString();
        }
}

// The tables and the totals complement each other: the tables catch a type that is missing or of
// the wrong kind, and the totals catch one that was added, which the tables cannot see.
TEST_F(Services, RegistryHoldsEveryInterfaceOperationAndTypeOnce)
{
    // The order counts in this comparison. It is by character code, so "ICTe" precedes "ICargas"
    // because a capital T sorts before a small a.
    EXPECT_EQ(soap::invokableRegistry().interfaceNames(),
              QStringList({QStringLiteral("ICTe"), QStringLiteral("ICargas"), QStringLiteral("IMDFe"),
                           QStringLiteral("INFe")}));
    // The sum of the four interfaces below: 101 + 42 + 34 + 11 = 188. Adding an operation changes
    // this number, one of those four and the two 188s in the unregistration test.
    EXPECT_EQ(soap::invokableRegistry().operationCount(), 188);
    EXPECT_EQ(contract("ICargas").operations.size(), 101);
    EXPECT_EQ(contract("ICTe").operations.size(), 42);
    EXPECT_EQ(contract("INFe").operations.size(), 34);
    EXPECT_EQ(contract("IMDFe").operations.size(), 11);
    // The three kinds are counted separately, so a type registered with the wrong kind changes two
    // totals even if the overall number stays the same.
    EXPECT_EQ(soap::remotableRegistry().xmlTypeCount(soap::TypeKind::Class), 293);
    EXPECT_EQ(soap::remotableRegistry().xmlTypeCount(soap::TypeKind::Array), 106);
    EXPECT_EQ(soap::remotableRegistry().xmlTypeCount(soap::TypeKind::Enumeration), 105);
    // Runs after the totals, which are EXPECT checks, so a wrong count does not hide which names
    // are missing.
    expectListed(kClasses, soap::TypeKind::Class);
    expectListed(kEnumerations, soap::TypeKind::Enumeration);
}

// Checks arrays by their naming rule instead of a table. For an array whose item type is TokenNF,
// the XML name must be ArrayOfTokenNF and each item must be written as an element named TokenNF.
TEST_F(Services, EveryArrayNamesItsItemsAfterARegisteredType)
{
    // Goes unit by unit, so each unit's own copy of an array is checked, not just one per name.
    for (const char *unit : {WSCargas::kUnit, WSCTe::kUnit, WSNFe::kUnit, WSMDFe::kUnit})
        for (const soap::RemotableTypeInfo *type : soap::remotableRegistry().ofUnit(QString::fromLatin1(unit))) {
            // ofUnit also returns classes and enumerations, to which the rule does not apply.
            if (type->kind != soap::TypeKind::Array)
                continue;
            // The expected name is built from the item type, so the array name and the item type
            // cannot drift apart unnoticed.
            EXPECT_EQ(type->xmlName, QStringLiteral("ArrayOf") + type->itemType);
            EXPECT_EQ(type->itemElement, type->itemType);
            // Items in the arrays namespace are exempt from the lookup. Any other item type must
            // be found in the registry; the search is not limited to the current unit, so a copy
            // registered by another unit satisfies it.
            if (type->itemNamespace != QLatin1String(soap::kArraysNamespace)) {
                EXPECT_FALSE(soap::remotableRegistry().find(type->itemNamespace, type->itemType).isEmpty())
                    << type->xmlName.toStdString();
            }
        }
    // Fixed examples back up the rule: the loop above would pass without a single check if no unit
    // had any arrays.
    const auto tokens = soap::remotableRegistry().find(
        contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.NFe")), QStringLiteral("ArrayOfTokenNF"));
    // One match means that a single unit registers this array; it also makes the front() that
    // follows valid.
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens.front()->itemElement, QStringLiteral("TokenNF"));
    // The example for simple items: ArrayOfstring is found in the arrays namespace itself, not
    // under the contract prefix.
    EXPECT_EQ(soap::remotableRegistry()
                  .find(QLatin1String(soap::kArraysNamespace), QStringLiteral("ArrayOfstring"))
                  .front()
                  ->itemElement,
              QStringLiteral("string"));
}

// Separates the two names of a type. The class name, which may carry a number, is the key within a
// unit; the XML name has no number and is what appears in messages, so several classes may share
// it.
TEST_F(Services, ClassNamesCarryTheirSuffixesAndUnitsTheirOwnCopies)
{
    // A reference, so the lookups below read the live registry.
    const auto &registry = soap::remotableRegistry();
    for (const char *unit : {WSCargas::kUnit, WSCTe::kUnit, WSNFe::kUnit, WSMDFe::kUnit}) {
        // Each of the four units must have a class of this name of its own; findClass searches one
        // unit at a time.
        const soap::RemotableTypeInfo *envelope =
            registry.findClass(QString::fromLatin1(unit), QStringLiteral("RetornoOfboolean2"));
        // Ends the test on null, because the next check reads through the pointer.
        ASSERT_NE(envelope, nullptr) << unit;
        EXPECT_EQ(envelope->xmlName, QStringLiteral("RetornoOfboolean"));
        // Searching by the bare XML name must find nothing. This shows that findClass compares
        // class names and does not fall back to the XML name.
        EXPECT_EQ(registry.findClass(QString::fromLatin1(unit), QStringLiteral("RetornoOfboolean")), nullptr);
    }
    const QString cteContracts = contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe"));
    const QString cteService = contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe"));
    // Three classes with the one XML name CTe. CTe2 and CTe3 live in the same unit and differ by
    // namespace; CTe3 and CTe4 share a namespace and differ by unit.
    const struct {
        // Unit and class name together form the lookup key; the namespace is the expected result.
        const char *unit;
        const char *className;
        QString xmlNamespace;
    } cteClasses[] = {
        {"WSCTe", "CTe2", cteService}, {"WSCTe", "CTe3", cteContracts}, {"WSCargas", "CTe4", cteContracts}};
    // Only the namespace distinguishes the results, since the XML name must be CTe in each case.
    for (const auto &expected : cteClasses) {
        const soap::RemotableTypeInfo *type =
            registry.findClass(QString::fromLatin1(expected.unit), QString::fromLatin1(expected.className));
        ASSERT_NE(type, nullptr) << expected.className;
        EXPECT_EQ(type->xmlName, QStringLiteral("CTe"));
        EXPECT_EQ(type->xmlNamespace, expected.xmlNamespace);
    }
}

// Element order is part of what is checked, because elements are written in the order in which
// they are registered. The joined strings therefore compare names and positions at once.
TEST_F(Services, ClassesDefinedElementByElementRegisterTheirElementsInOrder)
{
    // Collects the element names from every registered copy of a type, whichever unit it belongs
    // to, into one string separated by spaces.
    const auto elementNames = [](const QString &segment, const QString &name) {
        QStringList names;
        for (const soap::RemotableTypeInfo *type : soap::remotableRegistry().find(contractNamespace(segment), name))
            for (const soap::ElementInfo &element : type->elements)
                names << element.name;
        // Identical copies collapse into one list: two copies of a page give Itens and
        // NumeroTotalDeRegistro twice, and two names remain. A copy with an additional element
        // would leave that name in the result and fail the comparison.
        names.removeDuplicates();
        return names.join(QLatin1Char(' '));
    };
    // The envelope around a page. The same five elements are required of each RetornoOf class in a
    // later test.
    EXPECT_EQ(elementNames(QStringLiteral("SGT.WebService"), QStringLiteral("RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU")),
              QStringLiteral("CodigoMensagem DataRetorno Mensagem Objeto Status"));
    EXPECT_EQ(elementNames(QStringLiteral("SGT.WebService"), QStringLiteral("PaginacaoOfCTepIzbOyUQ")),
              QStringLiteral("Itens NumeroTotalDeRegistro"));
    // One of two types called Protocolos. This one, from the WebService.Carga namespace, has just
    // the two protocol numbers.
    EXPECT_EQ(elementNames(QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"), QStringLiteral("Protocolos")),
              QStringLiteral("protocoloIntegracaoCarga protocoloIntegracaoPedido"));
    // The other Protocolos, told apart by namespace. Its order is by character code, so the names
    // with a capital come before the two that start with a small p.
    EXPECT_EQ(
        elementNames(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Documentos"), QStringLiteral("Protocolos")),
        QStringLiteral("Destinatario ParametroIdentificacaoCliente RastreamentoPedido Remetente "
                       "protocoloIntegracaoCarga protocoloIntegracaoPedido"));
    // Looks at the first registered copy in detail, beyond the names that elementNames compares.
    const auto envelope = soap::remotableRegistry().find(contractNamespace(QStringLiteral("SGT.WebService")),
                                                         QStringLiteral("RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"));
    ASSERT_FALSE(envelope.isEmpty());
    const QList<soap::ElementInfo> &elements = envelope.front()->elements;
    // Guards the fixed indexes below. Going by the order checked above, index 0 is CodigoMensagem,
    // 3 is Objeto and 4 is Status.
    ASSERT_EQ(elements.size(), 5);
    EXPECT_EQ(elements[0].kind, soap::ValueKind::Integer);
    EXPECT_EQ(elements[3].kind, soap::ValueKind::Object);
    // The payload type is recorded by its XML name, including the suffix that belongs to the
    // page's own name.
    EXPECT_EQ(elements[3].typeName, QStringLiteral("PaginacaoOfCTepIzbOyUQ"));
    EXPECT_EQ(elements[4].typeName, QStringLiteral("boolean"));
    EXPECT_TRUE(elements[4].optional);
    // Left to the published contract: named and placed, no elements.
    EXPECT_EQ(elementNames(QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"), QStringLiteral("Booking")),
              QString());

    // An enumeration has values instead of elements. The count together with the last value
    // catches both a missing value and a changed end of the list.
    const auto statusMDFe = soap::remotableRegistry().find(contractNamespace(QStringLiteral("Dominio.Enumeradores")),
                                                           QStringLiteral("StatusMDFe"));
    ASSERT_FALSE(statusMDFe.isEmpty());
    EXPECT_EQ(statusMDFe.front()->values.size(), 13);
    EXPECT_EQ(statusMDFe.front()->values.last(), QStringLiteral("EventoInclusaoMotoristaEnviado"));
}

// The units walked by the envelope and page test. The two earlier tests that loop over units spell
// out the same list themselves, so a new unit has to be added in all three places to be covered.
const char *const kUnits[] = {WSCargas::kUnit, WSCTe::kUnit, WSNFe::kUnit, WSMDFe::kUnit};

// The unit's type of that namespace and name, or nullptr.
const soap::RemotableTypeInfo *unitType(const QString &unit, const QString &xmlNamespace, const QString &name)
{
    // The registry search goes across units, so the result is narrowed to the requested one.
    // Without this filter a type missing from one unit would go unnoticed as long as another unit
    // had it.
    for (const soap::RemotableTypeInfo *type : soap::remotableRegistry().find(xmlNamespace, name))
        if (type->unit == unit)
            return type;
    // Callers check for null with an ASSERT before they read the type.
    return nullptr;
}

// Lists the elements of exactly one registration and, unlike the elementNames helper above, keeps
// duplicates, so an element registered twice shows. A type without elements gives an empty string.
QString elementList(const soap::RemotableTypeInfo &type)
{
    QStringList names;
    for (const soap::ElementInfo &element : type.elements)
        names << element.name;
    return names.join(QLatin1Char(' '));
}

// The hash suffix that `argument` has after `typeName`: eight characters of
// the framework's base64, where "_S" stands for '/'.
bool isHashAfter(const QString &argument, const QString &typeName)
{
    // The prefix has to match first, because the cut below goes by length alone and would
    // otherwise return an arbitrary piece of the name.
    if (!argument.startsWith(typeName))
        return false;
    // For "CTe_S2VakUsz" after "CTe" this leaves "_S2VakUsz". It is nine characters long but
    // counts as eight, with "_S" as one.
    const QString hash = argument.mid(typeName.size());
    // Each alternative of the group is one position, so the two-character forms count once. The
    // anchors reject anything shorter or longer. This checks the form of the suffix only; which
    // namespace it belongs to is pinned by the payload table in the next test. Static, so the
    // pattern is built once.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9]|_S|_P){8}$"));
    return form.match(hash).hasMatch();
}

// Every "RetornoOf…" and "PaginacaoOf…" of every unit: its elements, and the
// payload or item type its name gives, registered in the same unit.
TEST_F(Services, EveryEnvelopeAndPageCarriesTheElementsItsNameGives)
{
    // Sets, because several units register the same names: RetornoOfboolean is in all four units
    // and still counts once in the totals at the end.
    QSet<QString> envelopes;
    QSet<QString> pages;
    // Simple types appear in an envelope name without a hash suffix, so they need a path of their
    // own.
    const QSet<QString> simple{QStringLiteral("boolean"), QStringLiteral("int"), QStringLiteral("string")};
    for (const char *unitName : kUnits) {
        const QString unit = QString::fromLatin1(unitName);
        for (const soap::RemotableTypeInfo *type : soap::remotableRegistry().ofUnit(unit)) {
            // Unit and type name for the failure messages, since the same type name can come up in
            // several units.
            const std::string where = (unit + QLatin1Char(' ') + type->xmlName).toStdString();
            if (type->kind != soap::TypeKind::Class)
                continue;
            // The "Of" belongs to the prefix. Without it, ordinary classes such as RetornoBooking
            // and RetornoAlteracaoPedido would be taken for envelopes.
            if (type->xmlName.startsWith(QLatin1String("RetornoOf"))) {
                envelopes.insert(type->xmlName);
                // An ASSERT, because the checks that follow index elements 0 to 4 and are only
                // valid once these five are known to be there, in this order.
                ASSERT_EQ(elementList(*type), QStringLiteral("CodigoMensagem DataRetorno Mensagem Objeto Status"))
                    << where;
                EXPECT_EQ(type->elements[0].kind, soap::ValueKind::Integer) << where;
                EXPECT_EQ(type->elements[1].kind, soap::ValueKind::Text) << where;
                EXPECT_EQ(type->elements[2].kind, soap::ValueKind::Text) << where;
                EXPECT_EQ(type->elements[4].kind, soap::ValueKind::Boolean) << where;
                // Objeto, the payload. The rest of this branch compares its type with the one
                // announced by the envelope's name.
                const soap::ElementInfo &objeto = type->elements[3];
                // 9 is the length of "RetornoOf". From "RetornoOfCTepIzbOyUQ" this leaves
                // "CTepIzbOyUQ", the payload's name followed by its hash.
                const QString argument = type->xmlName.mid(9);
                // RetornoOfint must carry an int. Simple payloads are not looked up as registered
                // types, so the loop goes on to the next type.
                if (simple.contains(argument)) {
                    EXPECT_EQ(objeto.typeName, argument) << where;
                    continue;
                }
                // For a nested name the payload's own suffix is part of its type name:
                // "PaginacaoOfCTepIzbOyUQ51p1vPsU" splits into the type "PaginacaoOfCTepIzbOyUQ"
                // and the hash "51p1vPsU".
                EXPECT_TRUE(isHashAfter(argument, objeto.typeName)) << where << " -> " << objeto.typeName.toStdString();
                // Searched in the same unit, so an envelope whose payload is registered only by
                // another unit fails.
                const soap::RemotableTypeInfo *payload = unitType(unit, objeto.typeNamespace, objeto.typeName);
                ASSERT_NE(payload, nullptr) << where;
                // The element's kind must follow from how its type is registered. Whatever is
                // neither class nor array counts as an enumeration, as with
                // RetornoOfStatusMDFeCgwIm_SdB.
                const soap::ValueKind expected = payload->kind == soap::TypeKind::Class ? soap::ValueKind::Object
                    : payload->kind == soap::TypeKind::Array                            ? soap::ValueKind::Array
                                                                                        : soap::ValueKind::Enumeration;
                EXPECT_EQ(objeto.kind, expected) << where;
            } else if (type->xmlName.startsWith(QLatin1String("PaginacaoOf"))) {
                // Pages take the same steps as envelopes with one more hop: their Itens element
                // names an array, and the array names the item type.
                pages.insert(type->xmlName);
                ASSERT_EQ(elementList(*type), QStringLiteral("Itens NumeroTotalDeRegistro")) << where;
                EXPECT_EQ(type->elements[1].kind, soap::ValueKind::Integer) << where;
                // Itens comes first; NumeroTotalDeRegistro, checked just above, is the second and
                // last element.
                const soap::ElementInfo &itens = type->elements[0];
                EXPECT_EQ(itens.kind, soap::ValueKind::Array) << where;
                const soap::RemotableTypeInfo *array = unitType(unit, itens.typeNamespace, itens.typeName);
                ASSERT_NE(array, nullptr) << where;
                // Has to hold before itemType is read below, as that is a property of arrays.
                ASSERT_EQ(array->kind, soap::TypeKind::Array) << where;
                // 11 is the length of "PaginacaoOf". The rest names the item, not the array:
                // "PaginacaoOfProtocolosVQbIXuKl" gives "ProtocolosVQbIXuKl", where Protocolos is
                // the array's item type.
                const QString argument = type->xmlName.mid(11);
                // The one page of simple items, PaginacaoOfint, has no hash, so the item type must
                // match exactly.
                if (argument == QLatin1String("int"))
                    EXPECT_EQ(array->itemType, argument) << where;
                else
                    EXPECT_TRUE(isHashAfter(argument, array->itemType)) << where;
            }
        }
    }
    // Distinct names over all units. They agree with the SGT.WebService group of kClasses, which
    // lists 49 envelopes, 19 of them around pages, and the 19 pages themselves. A new envelope or
    // page changes that list, these totals and the class total.
    EXPECT_EQ(envelopes.size(), 49);
    EXPECT_EQ(pages.size(), 19);

    // Where one name has several namespaces, the hash tells which.
    const QString sgt = contractNamespace(QStringLiteral("SGT.WebService"));
    // The loop above takes the payload's namespace from the registration itself, so it would
    // accept a well-formed hash paired with the wrong namespace. These rows fix the expected
    // pairs. For example, Carga comes from WebService.Carga with VQbIXuKl and from
    // WebService.Carga.Resumo with pqvO6z3K.
    const struct {
        const char *unit;
        const char *envelope;
        const char *payload;
        // A QString, because most rows compute it with contractNamespace while the simple string
        // array takes the arrays namespace.
        QString payloadNamespace;
    } payloads[] = {
        {"WSCargas", "RetornoOfCargaVQbIXuKl", "Carga",
         contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"))},
        {"WSCargas", "RetornoOfCargapqvO6z3K", "Carga",
         contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.Resumo"))},
        {"WSCargas", "RetornoOfCargaCancelamentoVQbIXuKl", "CargaCancelamento",
         contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"))},
        {"WSCargas", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", "ArrayOfCargaCancelamento",
         contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.CargaCancelamento"))},
        {"WSCargas", "RetornoOfArrayOfstringuHEDJ7Dj", "ArrayOfstring", QLatin1String(soap::kArraysNamespace)},
        {"WSCargas", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", "RetornoSolicitacaoCancelamento",
         contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Enumeradores"))},
        {"WSCTe", "RetornoOfCTepIzbOyUQ", "CTe",
         contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe"))},
        {"WSCTe", "RetornoOfCTe_S2VakUsz", "CTe",
         contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe"))},
        {"WSCTe", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", "PaginacaoOfCTepIzbOyUQ", sgt},
        {"WSMDFe", "RetornoOfStatusMDFeCgwIm_SdB", "StatusMDFe",
         contractNamespace(QStringLiteral("Dominio.Enumeradores"))},
    };
    // The envelopes themselves all come from the SGT.WebService namespace; only the payloads
    // differ.
    for (const auto &expected : payloads) {
        const soap::RemotableTypeInfo *type =
            unitType(QString::fromLatin1(expected.unit), sgt, QString::fromLatin1(expected.envelope));
        ASSERT_NE(type, nullptr) << expected.envelope;
        // Index 3 is Objeto, whose position in every envelope was asserted by the loop above.
        EXPECT_EQ(type->elements[3].typeName, QString::fromLatin1(expected.payload)) << expected.envelope;
        EXPECT_EQ(type->elements[3].typeNamespace, expected.payloadNamespace) << expected.envelope;
    }
    // A page of CT-e holds elements named CTe, of the CT-e service's namespace.
    const soap::RemotableTypeInfo *page =
        unitType(QStringLiteral("WSCTe"), sgt, QStringLiteral("PaginacaoOfCTepIzbOyUQ"));
    ASSERT_NE(page, nullptr);
    // Follows the page's Itens element to the array type it names, within the same unit.
    const soap::RemotableTypeInfo *itens =
        unitType(QStringLiteral("WSCTe"), page->elements[0].typeNamespace, page->elements[0].typeName);
    ASSERT_NE(itens, nullptr);
    // Items are named after the XML name and not after the numbered class, so CTe2 appears as CTe.
    EXPECT_EQ(itens->itemElement, QStringLiteral("CTe"));
    EXPECT_EQ(itens->itemNamespace, contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe")));
}

// The classes written out element by element read what the registry says.
template <class T> void expectRegisteredAs(const char *unit)
{
    // Finds the registration by the names that the class itself states, so a wrong namespace or
    // XML name in the class already ends in a failed lookup.
    const auto registered = soap::remotableRegistry().find(T::xmlNamespaceUri(), QString::fromLatin1(T::XmlName));
    // The search returns the copies of all units. The unit is passed separately and picks the copy
    // to compare with.
    const soap::RemotableTypeInfo *type = nullptr;
    for (const soap::RemotableTypeInfo *candidate : registered)
        if (candidate->unit == QLatin1String(unit))
            type = candidate;
    // Leaves only this helper, so the other classes in the calling test are still compared.
    ASSERT_NE(type, nullptr) << T::XmlName;
    // What the class itself reads and writes, to be compared with the registry's description entry
    // by entry.
    const QList<soap::ElementInfo> typed = soap::elementsOf<T>();
    // Must be an ASSERT: the loop uses one index for both lists and needs them to be equally long.
    ASSERT_EQ(typed.size(), type->elements.size()) << T::XmlName;
    for (qsizetype index = 0; index < typed.size(); ++index) {
        EXPECT_EQ(typed[index].name, type->elements[index].name) << T::XmlName;
        // Type and kind are compared for nested objects and arrays. For the remaining kinds,
        // enumerations included, only the name and position are checked.
        if (typed[index].kind == soap::ValueKind::Object || typed[index].kind == soap::ValueKind::Array) {
            EXPECT_EQ(typed[index].kind, type->elements[index].kind) << T::XmlName;
            EXPECT_EQ(typed[index].typeName, type->elements[index].typeName) << T::XmlName;
            EXPECT_EQ(typed[index].typeNamespace, type->elements[index].typeNamespace) << T::XmlName;
        }
    }
}

// Covers a selection of classes: envelopes around a page, a boolean, a text, an object and an
// enumeration, and the pages themselves. A class newly written out by hand needs its own line here
// to be compared.
TEST_F(Services, TheEnvelopeClassesAgreeWithTheirRegistration)
{
    expectRegisteredAs<WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>(WSCTe::kUnit);
    expectRegisteredAs<WSCTe::PaginacaoOfCTepIzbOyUQ>(WSCTe::kUnit);
    expectRegisteredAs<WSCTe::RetornoOfboolean2>(WSCTe::kUnit);
    expectRegisteredAs<WSCTe::RetornoOfstring>(WSCTe::kUnit);
    expectRegisteredAs<WSCargas::RetornoOfProtocolosVQbIXuKl>(WSCargas::kUnit);
    expectRegisteredAs<WSCargas::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>(WSCargas::kUnit);
    expectRegisteredAs<WSCargas::PaginacaoOfProtocolosVQbIXuKl>(WSCargas::kUnit);
    expectRegisteredAs<WSCargas::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>(WSCargas::kUnit);
    // This class lives in services::contracts and not in a unit's namespace, so the argument
    // decides that it is compared with the copy registered by the WSMDFe unit.
    expectRegisteredAs<services::contracts::RetornoOfint>(WSMDFe::kUnit);
}

// Pins down one exception in the contract from two sides: first that no other parameter of these
// kinds shares it, then how both a null and a real value are written.
TEST_F(Services, BuscarCargasPorTransportadorV2TakesItsNillableBoolean)
{
    const soap::OperationInfo &v2 = *contract("ICargas").operation(QStringLiteral("BuscarCargasPorTransportadorV2"));
    // An operation can be known without its parameters, as ConfirmarFrete is in the refusal test.
    // Such an operation would have nothing to check here.
    ASSERT_TRUE(v2.signatureRegistered);
    ASSERT_FALSE(v2.parameters.isEmpty());
    // A reference into the registered operation and not a copy, because its address identifies the
    // parameter in the loop below.
    const soap::ParameterInfo &flag = v2.parameters.last();
    EXPECT_EQ(flag.name, QStringLiteral("naoRetornarCargasComplementares"));
    EXPECT_EQ(flag.kind, soap::ValueKind::Boolean);
    EXPECT_TRUE(flag.nillable);
    EXPECT_FALSE(flag.qualified);
    // The one exception: no other Boolean, integer, decimal or date-time
    // parameter is nillable.
    for (const char *name : {"ICargas", "ICTe", "INFe", "IMDFe"})
        for (const soap::OperationInfo &operation : contract(name).operations)
            for (const soap::ParameterInfo &parameter : operation.parameters)
                if (parameter.kind == soap::ValueKind::Boolean || parameter.kind == soap::ValueKind::Integer
                    || parameter.kind == soap::ValueKind::Decimal || parameter.kind == soap::ValueKind::DateTime) {
                    // The address comparison yields true for this one parameter and false for the
                    // others, so a single check demands nillable here and forbids it everywhere
                    // else. It depends on the loops going by reference; a copied parameter would
                    // never have the same address.
                    EXPECT_EQ(parameter.nillable, &parameter == &flag)
                        << operation.name.toStdString() << '.' << parameter.name.toStdString();
                }

    // One integer zero for each parameter. The last place is overwritten on every pass, so the
    // zeros serve the parameters before it.
    QVariantList arguments(v2.parameters.size(), 0);
    // The invalid QVariant stands for null and must be written as nil; true must be written as
    // text.
    for (const QVariant &value : {QVariant(), QVariant(true)}) {
        arguments.last() = value;
        const QStringList lines =
            soaptest::elementLines(request("ICargas", "BuscarCargasPorTransportadorV2", arguments));
        // The flag is the last parameter and therefore the last line. Six spaces are depth 3 at
        // two spaces a level: Envelope, Body, operation, parameter.
        EXPECT_EQ(lines.last(),
                  value.isValid() ? QStringLiteral("      {http://tempuri.org/}naoRetornarCargasComplementares = true")
                                  : QStringLiteral("      {http://tempuri.org/}naoRetornarCargasComplementares nil"));
    }
}

// Two operations for each interface: one whose result type is registered by name and one whose
// result type is empty.
TEST_F(Services, OperationsCarryTheirSoapActionAndResultElement)
{
    const struct {
        const char *interfaceName;
        const char *operation;
        // Empty where the registration names no result type. The result element and its namespace
        // are still expected for those operations.
        const char *resultType;
    } samples[] = {
        {"ICTe", "BuscarCTes", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"},
        {"ICTe", "EnviarCTe", ""},
        {"ICargas", "AdicionarCarga", "RetornoOfProtocolosVQbIXuKl"},
        {"ICargas", "AtualizarPrevisaoEntrega", ""},
        {"INFe", "IntegrarNotasFiscais", "RetornoOfboolean"},
        {"INFe", "VincularNotaFiscal", ""},
        {"IMDFe", "SolicitarEncerramentoMDFePorChaveCTe", "RetornoOfboolean"},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", ""},
    };
    for (const auto &sample : samples) {
        const soap::InterfaceInfo &info = contract(sample.interfaceName);
        const QString operationName = QString::fromLatin1(sample.operation);
        EXPECT_EQ(info.targetNamespace, QStringLiteral("http://tempuri.org/"));
        EXPECT_EQ(info.encoding, QStringLiteral("utf-8"));
        EXPECT_EQ(info.style, soap::InvocationStyle::Document);
        // The pattern keeps a placeholder for the operation name, which soapAction fills in.
        EXPECT_TRUE(info.soapActionPattern.endsWith(QString::fromLatin1(sample.interfaceName)
                                                    + QStringLiteral("/%operationName%")));
        // The finished action is the target namespace followed by interface and operation, so for
        // the first sample it ends in "ICTe/BuscarCTes".
        EXPECT_EQ(
            info.soapAction(operationName),
            QStringLiteral("http://tempuri.org/%1/%2").arg(QString::fromLatin1(sample.interfaceName), operationName));
        const soap::OperationInfo *operation = info.operation(operationName);
        ASSERT_NE(operation, nullptr) << sample.operation;
        // BuscarCTes must answer with an element called BuscarCTesResult.
        EXPECT_EQ(operation->resultElement, operationName + QStringLiteral("Result"));
        // This is the XML name, hence RetornoOfboolean here although the class is called
        // RetornoOfboolean2.
        EXPECT_EQ(operation->resultType, QString::fromLatin1(sample.resultType));
        EXPECT_EQ(operation->resultNamespace, contractNamespace(QStringLiteral("SGT.WebService")));
        EXPECT_TRUE(operation->resultOptional && operation->resultNillable);
        // With an empty type there is nothing to look up. Any other result type must be one that
        // the registry can find.
        if (!operation->resultType.isEmpty()) {
            EXPECT_FALSE(soap::remotableRegistry().find(operation->resultNamespace, operation->resultType).isEmpty());
        }
    }
}

// Uses two ICTe operations to show how the kind of a parameter goes with its flags: objects and
// texts may be null, while enumerations and numbers may not.
TEST_F(Services, ParametersAreRegisteredByTheirKind)
{
    const soap::OperationInfo &buscar = *contract("ICTe").operation(QStringLiteral("BuscarCTes"));
    // Makes the fixed indexes below valid.
    ASSERT_EQ(buscar.parameters.size(), 4);
    const soap::ParameterInfo &protocolo = buscar.parameters[0];
    EXPECT_EQ(protocolo.kind, soap::ValueKind::Object);
    EXPECT_TRUE(protocolo.nillable && protocolo.qualified);
    // The Protocolos of this service is the one from the Documentos namespace, not the one from
    // WebService.Carga that ICargas uses.
    EXPECT_EQ(protocolo.typeNamespace,
              contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Documentos")));
    const soap::ParameterInfo &tipo = buscar.parameters[1];
    EXPECT_EQ(tipo.name, QStringLiteral("tipoDocumentoRetorno"));
    EXPECT_EQ(tipo.kind, soap::ValueKind::Enumeration);
    // Not nillable but qualified, which sets an enumeration apart both from an object, which is
    // both, and from an integer, which is neither.
    EXPECT_FALSE(tipo.nillable);
    EXPECT_TRUE(tipo.qualified);
    EXPECT_EQ(tipo.typeNamespace, contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Enumeradores")));
    // Parameter 2 is inicio, an integer.
    EXPECT_FALSE(buscar.parameters[2].nillable || buscar.parameters[2].qualified);

    const soap::OperationInfo &anular = *contract("ICTe").operation(QStringLiteral("AnularCTe"));
    // A question mark marks a nillable parameter, so one string compares names, order and
    // nillability together. The names are spelled as they are registered.
    QStringList kinds;
    for (const soap::ParameterInfo &parameter : anular.parameters)
        kinds << parameter.name + (parameter.nillable ? QStringLiteral("?") : QString());
    EXPECT_EQ(kinds.join(QLatin1Char(' ')),
              QStringLiteral("protocoloCTe dataEventoDesacordo? valorCTeSustituicao cnpjTomador? "
                             "observacaoCTeAnulacao? observacaoCTeSustituicao?"));
}

// Writes an object's elements inside a wrapper, as a parameter would be.
QByteArray written(const soap::Remotable &object)
{
    // The writer appends to this array, which holds the complete document once writeEndDocument
    // has run.
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("wrapper"));
    // Writes the object's elements but no element for the object itself. The wrapper provides the
    // single root that XML needs, and it is all that remains when nothing is set.
    soap::ElementWriter::writeChildren(writer, object);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

// Three states of an element are kept apart: unset, which is not written; set to a value, even
// zero; and set to nothing, which is still written.
TEST_F(Services, AnUnsetOptionalElementIsNotSentAndOneSetToItsDefaultIs)
{
    const QString carga = contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"));
    // A fresh object has no element set, so only the wrapper is expected.
    WSCargas::Protocolos protocolo;
    EXPECT_EQ(soaptest::elementLines(written(protocolo)), QStringList({QStringLiteral("{}wrapper")}));
    EXPECT_FALSE(protocolo.protocoloIntegracaoPedido.specified());

    // Assigning is what marks an element as set. Zero equals the default of an integer, yet it
    // must be sent, because the receiver could not otherwise tell it from an element left out.
    protocolo.protocoloIntegracaoPedido = 0;
    EXPECT_TRUE(protocolo.protocoloIntegracaoPedido.specified());
    EXPECT_EQ(
        soaptest::elementLines(written(protocolo)),
        QStringList({QStringLiteral("{}wrapper"), QStringLiteral("  {%1}protocoloIntegracaoPedido = 0").arg(carga)}));

    // clear() takes back the mark as well as the value, so the element disappears from the XML
    // again.
    protocolo.protocoloIntegracaoPedido.clear();
    EXPECT_EQ(soaptest::elementLines(written(protocolo)), QStringList({QStringLiteral("{}wrapper")}));

    // An object element set to nothing is sent as nil; an empty text as empty.
    WSCTe::Protocolos cte;
    // Assigning nullptr counts as setting the element, so it is written as nil and not left out.
    cte.Remetente = nullptr;
    // A null QString gives an empty element without the nil mark. It is assigned after Remetente
    // but expected before it, since elements are written in registered order, whatever the order
    // of assignment.
    cte.RastreamentoPedido = QString();
    const QString documentos = contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Documentos"));
    EXPECT_EQ(soaptest::elementLines(written(cte)),
              QStringList({QStringLiteral("{}wrapper"), QStringLiteral("  {%1}RastreamentoPedido").arg(documentos),
                           QStringLiteral("  {%1}Remetente nil").arg(documentos)}));
}

// The root at depth 0 has no indentation and Body at depth 1 has two spaces, as elementLines
// prints them.
const QString kEnvelope = QStringLiteral("{http://schemas.xmlsoap.org/soap/envelope/}Envelope");
const QString kBody = QStringLiteral("  {http://schemas.xmlsoap.org/soap/envelope/}Body");

// Lets a test write its expected lines as if the operation were the root. It puts Envelope and
// Body in front and moves the given lines in by four spaces, which is depth 2. No Header line is
// included, so a request with a header element would not match.
QStringList envelopeLines(const QStringList &body)
{
    QStringList lines{kEnvelope, kBody};
    for (const QString &line : body)
        lines << QStringLiteral("    ") + line;
    return lines;
}

// Covers one parameter of each sort in a single request: an object, an enumeration and two
// integers.
TEST_F(Services, BuscarCTesRequest)
{
    WSCTe::Protocolos protocolo;
    // Two elements are set; the other four of this Protocolos stay unset and must not appear in
    // the request.
    protocolo.protocoloIntegracaoCarga = 123456;
    // Contains characters that XML has to escape. elementLines reads the text back decoded, so the
    // expected line shows them as they were given.
    protocolo.RastreamentoPedido = QStringLiteral("PED-9 & <1>");
    // Objects are wrapped by objectArgument, and an enumeration is passed as the text of its SOAP
    // name. The last two values are inicio and limite.
    const QByteArray xml =
        request("ICTe", "BuscarCTes",
                {soap::objectArgument(protocolo), soap::soapName(WSCTe::TipoDocumentoRetorno::XML), 0, 50});
    // The parameter elements are in the service's namespace, but the elements inside the object
    // belong to the namespace of its data contract.
    const QString documentos = contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Documentos"));
    EXPECT_EQ(soaptest::elementLines(xml),
              envelopeLines({QStringLiteral("{http://tempuri.org/}BuscarCTes"),
                             QStringLiteral("  {http://tempuri.org/}protocolo"),
                             QStringLiteral("    {%1}RastreamentoPedido = PED-9 & <1>").arg(documentos),
                             QStringLiteral("    {%1}protocoloIntegracaoCarga = 123456").arg(documentos),
                             QStringLiteral("  {http://tempuri.org/}tipoDocumentoRetorno = XML"),
                             QStringLiteral("  {http://tempuri.org/}inicio = 0"),
                             QStringLiteral("  {http://tempuri.org/}limite = 50")}));
}

// Shows an array inside an object argument. The array element and its items bear the same name
// here, so only the depth tells them apart.
TEST_F(Services, GerarCCeRequest)
{
    WSCTe::CamposCCe campos;
    // The items are held by unique_ptr, so the list cannot be copied and has to be moved into the
    // object.
    std::vector<std::unique_ptr<WSCTe::CampoCCe>> items;
    items.push_back(std::make_unique<WSCTe::CampoCCe>());
    items.push_back(std::make_unique<WSCTe::CampoCCe>());
    // From here on campos owns both items.
    campos.CampoCCe = std::move(items);
    const QByteArray xml = request("ICTe", "GerarCCe", {soap::objectArgument(campos), 987});
    const QString cte = contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe"));
    // The outer CampoCCe is the array element and the two lines one level deeper are its items.
    // The items have no element set, yet each is still written, so the number of items is kept.
    EXPECT_EQ(
        soaptest::elementLines(xml),
        envelopeLines({QStringLiteral("{http://tempuri.org/}GerarCCe"),
                       QStringLiteral("  {http://tempuri.org/}camposCCe"), QStringLiteral("    {%1}CampoCCe").arg(cte),
                       QStringLiteral("      {%1}CampoCCe").arg(cte), QStringLiteral("      {%1}CampoCCe").arg(cte),
                       QStringLiteral("  {http://tempuri.org/}protocoloCTe = 987")}));
}

// Shows an array passed as a parameter of its own. The items are direct children of the parameter
// element, without the additional level seen in GerarCCe.
TEST_F(Services, IntegrarNotasFiscaisRequest)
{
    WSNFe::Protocolos protocolo;
    protocolo.protocoloIntegracaoCarga = 10;
    protocolo.protocoloIntegracaoPedido = 20;
    // The array argument is built from the addresses of these two objects, which remain owned by
    // the test. Nothing is set in them, so each must appear as an empty TokenNF element.
    const WSNFe::TokenNF first;
    const WSNFe::TokenNF second;
    const QByteArray xml = request("INFe", "IntegrarNotasFiscais",
                                   {soap::objectArgument(protocolo), soap::arrayArgument({&first, &second})});
    // In this unit Protocolos is the type from the WebService.Carga namespace, unlike the WSCTe
    // class of the same name.
    const QString carga = contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"));
    const QString nfe = contractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.NFe"));
    EXPECT_EQ(soaptest::elementLines(xml),
              envelopeLines({QStringLiteral("{http://tempuri.org/}IntegrarNotasFiscais"),
                             QStringLiteral("  {http://tempuri.org/}protocolo"),
                             QStringLiteral("    {%1}protocoloIntegracaoCarga = 10").arg(carga),
                             QStringLiteral("    {%1}protocoloIntegracaoPedido = 20").arg(carga),
                             QStringLiteral("  {http://tempuri.org/}TokensXMLNotasFiscais"),
                             QStringLiteral("    {%1}TokenNF").arg(nfe), QStringLiteral("    {%1}TokenNF").arg(nfe)}));
}

// The one request here without an element for the operation: StreamBody stands directly under
// Body, in its own namespace, and carries the file.
TEST_F(Services, EnviarArquivoXMLCTeSendsTheBareStreamBody)
{
    // Markup and accented letters in the file make it visible that the bytes are sent in base64
    // and not as nested or escaped XML.
    const QByteArray file = "<CTe>çã</CTe>";
    const QByteArray xml = request("ICTe", "EnviarArquivoXMLCTe", {file});
    EXPECT_EQ(soaptest::elementLines(xml),
              envelopeLines({QStringLiteral("{http://schemas.microsoft.com/Message}StreamBody = ")
                             + QString::fromLatin1(file.toBase64())}));
}

// An integer, a text and a null text in one request. The invalid QVariant must be written as a nil
// element and not be left out, in contrast to an unset element within an object.
TEST_F(Services, SolicitarCancelamentoDaCargaRequest)
{
    const QByteArray xml =
        request("ICargas", "SolicitarCancelamentoDaCarga", {4711, QStringLiteral("Carga duplicada"), QVariant()});
    EXPECT_EQ(soaptest::elementLines(xml),
              envelopeLines({QStringLiteral("{http://tempuri.org/}SolicitarCancelamentoDaCarga"),
                             QStringLiteral("  {http://tempuri.org/}protocoloIntegracaoCarga = 4711"),
                             QStringLiteral("  {http://tempuri.org/}motivoDoCancelamento = Carga duplicada"),
                             QStringLiteral("  {http://tempuri.org/}usuarioERPSolicitouCancelamento nil")}));
}

// Arguments are checked while the request is being built, so a misfit ends in a soap::SoapError
// and no XML is returned. The messages are compared word for word; changing a text in the SOAP
// layer means changing it here.
TEST_F(Services, ArgumentsThatDoNotFitTheirParameterAreRefused)
{
    WSCTe::Protocolos cte;
    // Has the same XML name as cte but another namespace. That is why the expected message says it
    // wants a Protocolos and not a Protocolos.
    WSCargas::Protocolos carga;
    WSCTe::Protocolos withTracking;
    // U+0002 is not allowed in XML 1.0 even in escaped form. Positions in the messages count from
    // 1, so after the three letters of PED it is at position 4.
    withTracking.RastreamentoPedido = QStringLiteral("PED\x02");
    // The rows cover a wrong number of arguments, null, an unknown enumeration value, wrong types,
    // range, forbidden characters and an operation without registered parameters. The range row
    // uses 2 to the power of 40, 1099511627776, which is beyond 32 bits. A boolean is refused as
    // an integer although QVariant could convert it.
    const struct {
        const char *interfaceName;
        const char *operation;
        QVariantList arguments;
        const char *message;
    } cases[] = {
        {"ICTe",
         "BuscarCTes",
         {soap::objectArgument(cte), QStringLiteral("XML"), 0},
         "A operação BuscarCTes espera 4 parâmetros; foram dados 3."},
        {"ICTe",
         "BuscarCTes",
         {soap::objectArgument(cte), QVariant(), 0, 10},
         "O parâmetro tipoDocumentoRetorno da operação BuscarCTes não pode ser nulo."},
        {"ICTe",
         "BuscarCTes",
         {soap::objectArgument(cte), QStringLiteral("Ambos"), 0, 10},
         "\"Ambos\" não é um valor de TipoDocumentoRetorno (parâmetro tipoDocumentoRetorno da operação BuscarCTes)."},
        {"ICTe",
         "BuscarCTes",
         {soap::objectArgument(carga), QStringLiteral("PDF"), 0, 10},
         "O parâmetro protocolo da operação BuscarCTes espera um Protocolos, não um Protocolos."},
        {"ICTe",
         "BuscarCTes",
         {soap::objectArgument(cte), QStringLiteral("PDF"), QStringLiteral("primeiro"), 10},
         "O parâmetro inicio da operação BuscarCTes espera um número inteiro."},
        {"ICTe",
         "AnularCTe",
         {1, QVariant(), QStringLiteral("1,5"), QVariant(), QVariant(), QVariant()},
         "O parâmetro valorCTeSustituicao da operação AnularCTe espera um número decimal."},
        {"ICargas",
         "EncerrarCarga",
         {qlonglong(1) << 40, QVariant()},
         "O valor 1099511627776 não cabe no parâmetro protocoloIntegracaoCarga da operação EncerrarCarga, um inteiro "
         "de -2147483648 a 2147483647."},
        {"ICargas",
         "EncerrarCarga",
         {true, QVariant()},
         "O parâmetro protocoloIntegracaoCarga da operação EncerrarCarga espera um número inteiro."},
        {"ICargas",
         "EncerrarCarga",
         {1, QStringLiteral("fim\x0B")},
         "O parâmetro ObservacaoEncerramento da operação EncerrarCarga traz o caractere U+000B (na posição 4), que o "
         "XML não pode levar."},
        {"ICTe",
         "BuscarCTes",
         {soap::objectArgument(withTracking), QStringLiteral("PDF"), 0, 10},
         "O parâmetro protocolo da operação BuscarCTes não pode ser enviado: O elemento RastreamentoPedido traz o "
         "caractere U+0002 (na posição 4), que o XML não pode levar."},
        {"ICargas",
         "ConfirmarFrete",
         {},
         "Os parâmetros da operação ConfirmarFrete da interface ICargas não estão "
         "registrados: ela não pode ser chamada."},
    };
    for (const auto &testCase : cases) {
        // Only soap::SoapError is caught. Any other exception, such as the one contract() throws
        // for an unknown interface, ends the test as a failure.
        try {
            request(testCase.interfaceName, testCase.operation, testCase.arguments);
            // Reached only if the request was built without an exception, which is the failure in
            // question.
            ADD_FAILURE() << "accepted: " << testCase.message;
        } catch (const soap::SoapError &error) {
            // The expected texts contain accented letters, so they are read as UTF-8 and not as
            // Latin-1 like the plain names elsewhere.
            EXPECT_EQ(error.message(), QString::fromUtf8(testCase.message));
        }
    }
    // Decimals keep their digits: text as given, a double by the digits it holds.
    for (const auto &[value, text] :
         {std::pair{QVariant(1234.5), "1234.5"}, std::pair{QVariant(1e-12), "0.000000000001"},
          std::pair{QVariant(QStringLiteral("123456789.123456789")), "123456789.123456789"}}) {
        // The value goes in third place, valorCTeSustituicao. A double of 1e-12 must come out with
        // all its places and no exponent, and the text has 18 digits, more than a double keeps
        // reliably.
        const QByteArray decimal =
            request("ICTe", "AnularCTe", {1, QVariant(), value, QVariant(), QVariant(), QVariant()});
        // The surrounding brackets tie the match to the whole text of an element, so 1234.50 would
        // not pass for 1234.5.
        EXPECT_TRUE(decimal.contains(">" + QByteArray(text) + "</")) << decimal.toStdString();
    }
}

// Takes the shared registrations away and puts them back, so tests that run after it, in whatever
// order, find the registries filled.
TEST_F(Services, UnitsUnregisterWhatTheyRegistered)
{
    // Cleared right after the delete: should the new registration below throw, the suite's
    // tear-down then deletes a null pointer and not the same object twice.
    delete registrations;
    registrations = nullptr;
    EXPECT_EQ(soap::invokableRegistry().operationCount(), 0);
    EXPECT_EQ(soap::remotableRegistry().xmlTypeCount(soap::TypeKind::Class), 0);
    // Registering again must restore the full count, which shows that nothing was left behind to
    // collide with.
    registrations = new services::Registrations;
    EXPECT_EQ(soap::invokableRegistry().operationCount(), 188);
    // A second registration of the same units is refused and leaves the first in place.
    EXPECT_THROW(services::Registrations(), platform::Error);
    // Checked once more because the refused attempt covers units that are already registered: its
    // failure must not remove the entries that belong to the first object.
    EXPECT_EQ(soap::invokableRegistry().operationCount(), 188);
}

} // namespace
