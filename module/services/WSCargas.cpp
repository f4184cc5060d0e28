/*
 * Holds the description of the ICargas service as data: which classes, arrays and enumerations its
 * contract has, in which namespace each lives, and which operations can be named. No request is
 * made here; catalogue() joins the tables into one object for whoever registers or looks up the
 * unit. A type is identified by namespace and name together, because short names repeat heavily:
 * Motorista stands under three namespaces and Pedido under four. Operation rows point into the
 * type tables by name, so a renamed type has to be changed in both places.
 */
#include "module/services/WSCargas.h"

#include "platform/soap/registry.h"

namespace orbek {

namespace WSCargas {

namespace {

using services::OperationRow;
using services::TypeGroup;

// Element lists and enumeration values beyond those of contracts.h follow
// the service's published contract.
const TypeGroup kClasses[] = {
    {"Dominio.ObjetosDeValor", "Cliente Empresa Filial Localidade Motorista "},
    {"Dominio.ObjetosDeValor.Embarcador.Carga",
     "AgrupamentoCarga Anexo Averbacao BlocoCarregamento CargaPedidoProduto Carregamento "
     "CarregamentoPreCarga CentroCusto Container Distribuicao DivisaoCapacidadeModeloVeicular "
     "Doca EDINotfis EmpresaResponsavel FaixaTemperatura FreteNegociado "
     "FreteNegociadoAprovador Funcionario ModeloVeicular Motorista MotoristaContato Navio "
     "Porto PropostaComercial Schedule TerminalPorto TipoCargaEmbarcador TipoContainer "
     "TipoDetalhe TipoOperacao Transbordo UnidadeDeMedida Viagem "},
    {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", "BlocoCarregamento "},
    {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado ContaContabil "},
    {"Dominio.ObjetosDeValor.Embarcador.Documentos", "Documentacao "},
    {"Dominio.ObjetosDeValor.Embarcador.Filial", "Filial "},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado Justificativa PlanoDeConta "},
    {"Dominio.ObjetosDeValor.Embarcador.Frete", "Componente ComponenteAdicional FreteRota FreteValor "},
    {"Dominio.ObjetosDeValor.Embarcador.Frota",
     "Equipamento Marca Modelo Proprietario SegmentoVeiculo TecnologiaRastreador "
     "TipoComunicacaoRastreador Veiculo "},
    {"Dominio.ObjetosDeValor.Embarcador.ICMS", "ICMS "},
    {"Dominio.ObjetosDeValor.Embarcador.ISS", "ISS "},
    {"Dominio.ObjetosDeValor.Embarcador.Localidade", "Endereco EnderecoDadosComplementares Pais Regiao "},
    {"Dominio.ObjetosDeValor.Embarcador.Logistica", "Fronteira SubareaCliente "},
    {"Dominio.ObjetosDeValor.Embarcador.Pedido",
     "BlocosPedidosCarregamento CanalEntrega CanalVenda Deposito FinalidadeProduto "
     "LinhaSeparacao MarcaProduto Produto ProdutoDivisaoCapacidade RateioFreteProduto "
     "RateioFreteProdutoComponentes TipoEmbalagem "},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Banco Certificado DadosBancarios Empresa GrupoPessoa Pessoa "},
    {"Dominio.ObjetosDeValor.Embarcador.Produtos", "EnderecoProduto "},
    {"Dominio.ObjetosDeValor.Embarcador.Usuarios", "PerfilAcesso "},
    {"Dominio.ObjetosDeValor.WebService", "InformacoesAdicionais MesoRegiao TipoDT TipoPercurso UnidadeNegocio "},
    {"Dominio.ObjetosDeValor.WebService.Carga",
     "AjusteDatasPedido Booking BookingContainer BookingContainerDetails BookingPortage "
     "BookingPortageCargoDetails BookingPortageFreight BookingPortageRoutingInformation "
     "BookingStatus BookingStatusAir BookingStatusMaritme Carga "
     "CargaAgrupadaAguardandoIntegracao CargaAtualizacaoRolagem CargaCancelamento "
     "CargaDocumentos CargaFilhaAguardandoIntegracao CargaIntegracao CargaIntegracaoCompleta "
     "CargaPreCalculoFrete CargaPreCalculoFreteDadosPedido CargaRotaFrete CargaSituacao "
     "CodigosIntegracao DadosTransporte DadosTransporteMaritimo Despachante EmbarqueContainer "
     "Especie InLand NavioViagem NotaFiscal Pedido PortoViagem PostagemCorreios "
     "PracaValePedagio Protocolos RetornoBooking ValePedagio ViaTransporte "},
    {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "Agrupador PedidoAgrupamento Roteirizacao "},
    {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga Documento Pedido "},
    {"Dominio.ObjetosDeValor.WebService.CargaCancelamento",
     "CargaCancelamento EnvioCancelamentoAverbacaoCTe EnvioCancelamentoCTe "
     "EnvioCancelamentoCarga JustificativaCancelamento "},
    {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Carregamento Pedido Produto "},
    {"Dominio.ObjetosDeValor.WebService.GestaoPatio", "AtualizacaoStatusEtapa "},
    {"Dominio.ObjetosDeValor.WebService.Ocorrencia", "Ocorrencia Pedido "},
    {"Dominio.ObjetosDeValor.WebService.Pedido", "AlteracaoPedido Filiais Organizacao RetornoAlteracaoPedido "},
    {"Dominio.ObjetosDeValor.WebService.Rest", "DocumentoTransporte Motorista Veiculo "},
    {"SGT.WebService",
     "PaginacaoOfCarregamentoYCIsJlsP PaginacaoOfModeloVeicularYCIsJlsP "
     "PaginacaoOfProtocolosVQbIXuKl PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H "
     "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP PaginacaoOfTipoOperacaoYCIsJlsP "
     "PaginacaoOfValePedagioVQbIXuKl PaginacaoOfint RetornoOfAgrupamentoCargaYCIsJlsP "
     "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl "
     "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm RetornoOfArrayOfCargaIntegracaoVQbIXuKl "
     "RetornoOfArrayOfCargaSituacaoVQbIXuKl RetornoOfArrayOfCargaVQbIXuKl "
     "RetornoOfArrayOfDocumentacaooGuvdyq5 RetornoOfArrayOfEDINotfisYCIsJlsP "
     "RetornoOfArrayOfProtocolosVQbIXuKl RetornoOfArrayOfRateioFreteProdutoknUzgH84 "
     "RetornoOfArrayOfstringuHEDJ7Dj RetornoOfCargaCancelamentoVQbIXuKl "
     "RetornoOfCargaVQbIXuKl RetornoOfCargapqvO6z3K RetornoOfCarregamentoPreCargaYCIsJlsP "
     "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU "
     "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU "
     "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU RetornoOfPaginacaoOfint51p1vPsU "
     "RetornoOfProtocolosVQbIXuKl RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX "
     "RetornoOfboolean=RetornoOfboolean2 RetornoOfint RetornoOfstring "},
    {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe=CTe4 "},
};

// Lists the element types that travel as arrays. Beyond string and int, which belong to the SOAP
// runtime's arrays namespace, each element is also in kClasses under the same namespace. The
// grouping cannot be flattened: Pedido appears here under WebService.Carga, Carga.Resumo,
// EncaixeRetira and Ocorrencia, four separate element types. A class absent from this table, such
// as Navio, is described as a class only. Keep the space that closes each literal, because the
// compiler joins the pieces: Protocolos and ValePedagio would otherwise become
// ProtocolosValePedagio, and both names would be lost.
const TypeGroup kArrays[] = {
    {platform::soap::kArraysNamespace, "string int "},
    {"Dominio.ObjetosDeValor.Embarcador.Documentos", "Documentacao "},
    {"Dominio.ObjetosDeValor.WebService.Carga",
     "Carga CargaAgrupadaAguardandoIntegracao CargaIntegracao CargaSituacao Protocolos "
     "ValePedagio NotaFiscal Pedido BookingContainer BookingContainerDetails "
     "BookingPortageCargoDetails BookingPortageRoutingInformation CodigosIntegracao "
     "EmbarqueContainer PortoViagem PracaValePedagio CargaPreCalculoFreteDadosPedido Especie "},
    {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", "CargaCancelamento EnvioCancelamentoCTe "},
    {"Dominio.ObjetosDeValor.WebService.Pedido", "RetornoAlteracaoPedido AlteracaoPedido Filiais "},
    {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "PedidoAgrupamento "},
    {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Documento Pedido "},
    {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido Produto "},
    {"Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido "},
    {"Dominio.ObjetosDeValor.Embarcador.Carga",
     "Carregamento EDINotfis ModeloVeicular TipoCargaEmbarcador TipoOperacao Anexo Averbacao "
     "BlocoCarregamento CargaPedidoProduto Container Distribuicao "
     "DivisaoCapacidadeModeloVeicular Doca FreteNegociadoAprovador Funcionario Motorista "
     "MotoristaContato Transbordo Schedule TipoDetalhe "},
    {"Dominio.ObjetosDeValor.Embarcador.Pedido",
     "RateioFreteProduto RateioFreteProdutoComponentes Produto ProdutoDivisaoCapacidade "
     "BlocosPedidosCarregamento "},
    {"Dominio.ObjetosDeValor.Embarcador.Frete", "Componente ComponenteAdicional "},
    {"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo Equipamento "},
    {"Dominio.ObjetosDeValor.Embarcador.Localidade", "Endereco "},
    {"Dominio.ObjetosDeValor.Embarcador.Logistica", "Fronteira "},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "DadosBancarios "},
    {"Dominio.ObjetosDeValor", "Motorista "},
};

// Three namespaces with similar names are involved, and they are not interchangeable:
// Dominio.Enumeradores, Dominio.ObjetosDeValor.Embarcador.Enumeradores and the singular
// Dominio.ObjetosDeValor.Enumerador, which holds just OrgaoEmissorRG. No signature in this unit
// takes an enumeration as a direct parameter, so nothing in kOperations would reveal an entry
// placed in the wrong group. RetornoSolicitacaoCancelamento belongs here and not in kClasses; what
// kClasses lists is RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, the result class that
// SolicitarCancelamentoDaCarga names. This table gives names only, not the values of each
// enumeration.
const TypeGroup kEnumerations[] = {
    {"Dominio.Enumeradores",
     "TipoCompraValePedagio TipoImpressao TipoPagamento TipoPropostaFeeder "
     "TipoProprietarioVeiculo TipoRateioProdutos TipoSeguro UnidadeMedida "},
    {"Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "AcondicionamentoCarga DiaSemana DirecaoViagemMultimodal Escolaridade EstadoCivil "
     "FerroviaResponsavel FretePrepaid IndicadorIE IndicativoColetaEntrega InformacaoManuseio "
     "ModalPropostaMultimodal ModalidadePagamentoFrete ModoCompraValePedagioTarget "
     "PagamentoMaritimo ParametroRateioFormula RegimeTributario ResponsavelSeguro "
     "RetornoSolicitacaoCancelamento SituacaoAlteracaoPedido SituacaoCancelamentoCarga "
     "SituacaoCarga SituacaoDocumento SituacaoFilial SituacaoRetornoFreteRota "
     "SituacaoTrackingDocumentacao StatusEXP StatusPedidoEmbarcador TipoArea "
     "TipoCalculoCargaFracionada TipoCancelamentoCarga TipoCarroceria TipoCobrancaMultimodal "
     "TipoComercial TipoComponenteFrete TipoContaBanco TipoEmbarcacao "
     "TipoEmissaoCTeDocumentos TipoFavorecidoCIOT TipoFilial TipoIMO "
     "TipoInclusaoPedagioBaseCalculoICMS TipoIntegracao TipoModal TipoModeloVeicularCarga "
     "TipoMotorista TipoOutroDocumento TipoPagamentoCIOT TipoParentesco TipoPedido TipoProbe "
     "TipoPropostaMultimodal TipoPropriedadeContainer TipoPropriedadeVeiculo TipoRodado "
     "TipoServicoCarga TipoServicoMultimodal TipoTipoSubareaCliente TipoTrackingDocumentacao "
     "TipoTrafego TipoUltimoPontoRoteirizacao TipoVeiculo UsoMaterial Vazio "},
    {"Dominio.ObjetosDeValor.Enumerador", "OrgaoEmissorRG "},
};

// Names must be copied exactly, as some differ by one letter: BuscarCargasPorTransportador and
// BuscarCargaPorTransportador are separate operations. Case counts as well, since XML names are
// case-sensitive: EncerrarCarga takes protocoloIntegracaoCarga but ObservacaoEncerramento.
// AdicionarCarga takes a CargaIntegracao and names a result built on Protocolos, the class
// ConfirmarIntegracaoCarga takes back; EncerrarCarga and SolicitarCancelamentoDaCarga take a plain
// int instead. BuscarCargasPendentesIntegracao likewise names pages of Protocolos, not loads,
// chosen by inicio and limite. A result can be given without parameters, as for ConfirmarFrete, so
// the two columns are filled independently.
const OperationRow kOperations[] = {
    {"GerarEncaixeRetira", "", nullptr},
    {"AtualizarPLPeObejtoPostalCorreios", "", nullptr},
    {"RecebimentoBooking", "", nullptr},
    {"SolicitarPreCalculoCarga", "", nullptr},
    {"InformarRotaCarga", "", nullptr},
    {"IntegrarValePedagioCarga", "", nullptr},
    {"InformarDadosTransporteCarga", "", nullptr},
    {"InformarEmbarqueContainer", "", nullptr},
    {"GerarCarregamento", "", nullptr},
    {"AjustarDatasPedido", "", nullptr},
    {"CallbackIntegracaoBooking", "", nullptr},
    {"SalvarDocumentoTransporte", "", nullptr},
    {"AdicionarCargaCompleta", "", nullptr},
    {"EnviarCancelamentoCarga", "", nullptr},
    {"EnviarCargaDocumentos", "", nullptr},
    {"ConfirmarFrete", "RetornoOfboolean", nullptr},
    {"InformarSeparacaoMercadoria", "", nullptr},
    {"SalvarNavioViagemDirecao", "", nullptr},
    {"AlterarQuantidadeContainerBooking", "", nullptr},
    {"BuscarCargasPorTransportador", "", nullptr},
    {"BuscarCargasPorTransportadorV2", "", "inicio:int limite:int naoRetornarCargasComplementares:bool?"},
    {"ConfirmarIntegracaoCargaTransportador", "RetornoOfboolean", nullptr},
    {"EncerrarCarga", "RetornoOfboolean", "protocoloIntegracaoCarga:int ObservacaoEncerramento:text"},
    {"BuscaTiposDeOperacao", "", nullptr},
    {"BuscarModelosVeiculares", "", nullptr},
    {"BuscarTiposDeCargaEmbarcador", "", nullptr},
    {"ConsultarCargaAtivaPorNumero", "", nullptr},
    {"AtualizarPedido", "", nullptr},
    {"AdicionarCarga", "RetornoOfProtocolosVQbIXuKl", "cargaIntegracao:@CargaIntegracao"},
    {"AdicionarAgrupamentoDeCargas", "", nullptr},
    {"AgruparCargas", "", nullptr},
    {"AtualizarCarga", "", nullptr},
    {"AtualizarValorFrete", "", nullptr},
    {"AtualizarStatusPreCarga", "", nullptr},
    {"AtualizarRolagemCarga", "", nullptr},
    {"BuscarCarga", "", nullptr},
    {"BuscarCargasAgrupadasAguardandoIntegracao", "", nullptr},
    {"ConfirmarIntegracaoCargasAgrupadas", "RetornoOfboolean", nullptr},
    {"BuscarSituacaoCarga", "", nullptr},
    {"BuscarDocumentacao", "", nullptr},
    {"BuscarDocumentacoesPendentesIntegracao", "", nullptr},
    {"BuscarCargasPendentesIntegracao", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
     "inicio:int limite:int codigoIntegracaoTipoOperacao:text codigoIntegracaoFilial:text"},
    {"BuscarCargasRedespachoPendenteIntegracao", "", nullptr},
    {"AdicionarPedido", "", nullptr},
    {"TransferirPedidoEntreCargas", "", nullptr},
    {"RemoverPedido", "", nullptr},
    {"ConfirmarIntegracaoCarga", "RetornoOfboolean", "protocolo:@Protocolos"},
    {"FecharCarga", "", nullptr},
    {"AverbarCarga", "", nullptr},
    {"BloquearCancelamentoCarga", "", nullptr},
    {"InformarSinitroAvariaCarga", "", nullptr},
    {"BuscarCargasAguardandoConfirmacaoCancelamento", "", nullptr},
    {"ConfirmarRecebimentoCancelamentoCarga", "RetornoOfboolean", nullptr},
    {"SolicitarCancelamentoDaCarga", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
     "protocoloIntegracaoCarga:int motivoDoCancelamento:text usuarioERPSolicitouCancelamento:text"},
    {"SolicitarCancelamentoDosDocumentosDaCarga", "", nullptr},
    {"SolicitarCancelamentoDoPedido", "", nullptr},
    {"ConsultarDetalhesCancelamentoDaCarga", "", nullptr},
    {"ConsultarDetalhesCancelamentoDocumentosDaCarga", "", nullptr},
    {"ConsultarRateioFreteProdutos", "", nullptr},
    {"BuscarCargaPorCodigosIntegracao", "", nullptr},
    {"BuscarResumoCargaPorCodigosIntegracao", "", nullptr},
    {"BuscarCarregamentoEmMontagemPendenteIntegracao", "", nullptr},
    {"BuscarCarregamentosPendentesIntegracao", "", nullptr},
    {"BuscarPreCarga", "", nullptr},
    {"ConfirmarIntegracaoCarregamento", "RetornoOfboolean", nullptr},
    {"ConfirmarIntegracaoCarregamentoEmMontagem", "RetornoOfboolean", nullptr},
    {"VincularCargas", "", nullptr},
    {"BloquearCargaFilaCarregamento", "", nullptr},
    {"LiberarCargaFilaCarregamento", "", nullptr},
    {"LiberarEmissaoSemNFe", "", nullptr},
    {"SolicitarEnvioEmailDocumentosDaCarga", "", nullptr},
    {"ConfirmarImpressaoCarga", "RetornoOfboolean", nullptr},
    {"ConfirmarIntegracaoCargaComCanhotosDigitalizados", "RetornoOfboolean", nullptr},
    {"AlterarNumeroCarga", "", nullptr},
    {"RemoverOutrosNumerosCarga", "", nullptr},
    {"ConsultarCargaPedido", "", nullptr},
    {"InformarInicioViagemCarga", "", nullptr},
    {"BuscarCargasCanceladasPorTransportador", "", nullptr},
    {"ConfirmarIntegracaoCancelamentoTransportador", "RetornoOfboolean", nullptr},
    {"BuscarDiarioBordo", "", nullptr},
    {"AlterarPedido", "", nullptr},
    {"AtualizarModeloVeicularCarga", "", nullptr},
    {"BuscarReciboValePedagio", "", nullptr},
    {"BuscarListaReciboValePedagio", "", nullptr},
    {"BuscarDocumentoCIOT", "", nullptr},
    {"ConsultarAlteracoesPedidosFinalizadas", "", nullptr},
    {"BuscarCargasComCanhotosDigitalizados", "", nullptr},
    {"CriarFaixaTemperatura", "", nullptr},
    {"AtualizarFaixaTemperatura", "", nullptr},
    {"BuscarEDINotfisCargas", "", nullptr},
    {"BuscarAgrupamentoCarga", "", nullptr},
    {"ConfirmarConsultaAlteracoesPedidosFinalizadas", "RetornoOfboolean", nullptr},
    {"BuscarCargaPedidoDestinado", "", nullptr},
    {"BuscarDetalhesValePedagio", "", nullptr},
    {"ConfirmarIntegracaoCargaPedidoDestinado", "RetornoOfboolean", nullptr},
    {"DisponibilizarCargaPedidosDestinadoParaSeparacao", "", nullptr},
    {"BuscarCargaPorTransportador", "", nullptr},
    {"SalvarProduto", "", nullptr},
    {"IniciarViagem", "", nullptr},
    {"FinalizarViagem", "", nullptr},
    {"AtualizarPrevisaoEntrega", "", nullptr},
};

} // namespace

// Sole way out for the tables above, which have internal linkage through the unnamed namespace.
// That is also why WSCTe, WSCargas and WSMDFe can use the same table names without clashing. Local
// names are a matter for each unit: the class CTe of Embarcador.CTe is CTe4 here but CTe3 in
// WSCTe, and Protocolos is aliased to a different contract class in each of those two headers.
// Code that works with both units should therefore qualify the names with the unit's namespace.
const services::UnitCatalogue &catalogue()
{
    // A local static is constructed when control first reaches it, so a call made while another
    // source file is still initialising its globals gets a constructed unit rather than one whose
    // turn has not come. The language also makes concurrent first calls wait for a single
    // construction. The arguments go by position: kClasses, kArrays and kEnumerations have the
    // same element type, so exchanging two of them would describe, say, Veiculo as an enumeration.
    // kUnit and kInterface come from the header, WSCargas first and ICargas second; both are
    // character arrays, so their order matters just as much.
    static const services::UnitCatalogue unit{kUnit, kInterface, kClasses, kArrays, kEnumerations, kOperations};
    // Later calls skip the construction and return the same object, so its address can serve as
    // the identity of this unit. It is const and shared: a caller may keep the reference while the
    // program runs, but has no ownership of it. A change to the service's description is made in
    // the tables, not on the returned object.
    return unit;
}

} // namespace WSCargas

} // namespace orbek
