/*
 * Describes the ICTe service as constant tables and hands them out as one catalogue; nothing here
 * calls the service. Types are grouped by contract namespace, since a short name alone is
 * ambiguous: CTe and CTeComplementar both occur under Embarcador.CTe and WebService.CTe. Where an
 * entry reads left=right, the left side is the contract's name and the right side the local one,
 * as with CTe=CTe2 and the CTe2 alias in the header. The operation rows refer back to these types
 * by contract name, and catalogue() binds all the tables to the unit and interface names.
 */
#include "module/services/WSCTe.h"

#include "platform/soap/registry.h"

namespace orbek {

namespace WSCTe {

namespace {

using services::OperationRow;
using services::TypeGroup;

// Element lists and enumeration values beyond those of contracts.h follow
// the service's published contract.
const TypeGroup kClasses[] = {
    {"Dominio.ObjetosDeValor.CTe", "Observacao "},
    {"Dominio.ObjetosDeValor.Embarcador.CTe",
     "ApoliceSeguro CTe=CTe3 CTeAnulacao CTeComplementar CTeSubstituicao DadosAverbacao "
     "DocumentoAnterior DocumentoAnteriorPapel Duplicata InformacaoCarga InformacaoModal "
     "ModalAereo ModalAereoManuseio ModalAquaviario ModalAquaviarioBalsa "
     "ModalAquaviarioContainer ModalAquaviarioContainerDocumento ModalDutoviario "
     "ModalFerroviario ModalFerroviarioFerrovia ModalMultimodal ModalMultimodalContainer "
     "ModalMultimodalContainerDocumento ModalRodoviario NFe NotaFiscal Observacao "
     "OutroDocumento ProdutoPerigoso QuantidadeCarga Seguradora Seguro TokenCte UnidadeMedida "},
    {"Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos "},
    {"Dominio.ObjetosDeValor.Embarcador.Escrituracao", "RetornoIntegracaoPagamento "},
    {"Dominio.ObjetosDeValor.WebService.CTe",
     "CCe CTe=CTe2 CTeAnterior CTeAnteriorNota CTeAverbacao CTeComplementar CTeFatura "
     "CampoCCe CamposCCe DadosCTes DadosDoMercante DocumentosCTe Faturas FaturasCTe "
     "RequestAnulacaoGerencial SituacaoCTe Titulo "},
    {"SGT.WebService",
     "PaginacaoOfCTeAverbacaopIzbOyUQ PaginacaoOfCTeComplementarpIzbOyUQ "
     "PaginacaoOfCTeFaturapIzbOyUQ PaginacaoOfCTepIzbOyUQ PaginacaoOfProtocolosoGuvdyq5 "
     "PaginacaoOfTitulopIzbOyUQ RetornoOfArrayOfDadosAverbacao_S2VakUsz "
     "RetornoOfArrayOfSituacaoCTepIzbOyUQ RetornoOfCTe_S2VakUsz RetornoOfCTepIzbOyUQ "
     "RetornoOfDocumentosCTepIzbOyUQ RetornoOfFaturasCTepIzbOyUQ "
     "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU "
     "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU "
     "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU "
     "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU "
     "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU RetornoOfboolean=RetornoOfboolean2 "
     "RetornoOfint RetornoOfstring "},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa "},
};

// Apart from string and int, each element named here also stands in kClasses under the same
// namespace, so a new array of a contract class needs both entries. Names are separated by spaces
// and adjacent literals are joined by the compiler, so the space that ends each piece matters:
// without it, DocumentoAnteriorPapel Duplicata followed by ModalAereoManuseio would fuse into
// DuplicataModalAereoManuseio.
const TypeGroup kArrays[] = {
    {platform::soap::kArraysNamespace, "string int "},
    {"Dominio.ObjetosDeValor.WebService.CTe",
     "CTe CTeAverbacao CTeComplementar CTeFatura Titulo SituacaoCTe CampoCCe CTeAnterior "
     "CTeAnteriorNota "},
    {"Dominio.ObjetosDeValor.Embarcador.CTe",
     "DadosAverbacao ApoliceSeguro DocumentoAnterior DocumentoAnteriorPapel Duplicata "
     "ModalAereoManuseio ModalAquaviarioBalsa ModalAquaviarioContainer "
     "ModalAquaviarioContainerDocumento ModalFerroviarioFerrovia ModalMultimodalContainer "
     "ModalMultimodalContainerDocumento NFe NotaFiscal Observacao OutroDocumento "
     "ProdutoPerigoso QuantidadeCarga Seguro "},
    {"Dominio.ObjetosDeValor.CTe", "Observacao "},
    {"Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos "},
};

// Enumerations are kept apart from classes, and signatures mark them apart too, with # instead of
// @. TipoDocumentoRetorno is the one that kOperations refers to, in the four BuscarCTes rows that
// carry a signature.
const TypeGroup kEnumerations[] = {
    {"Dominio.Enumeradores",
     "FormaAverbacaoCTE IntegradoraAverbacao OpcaoSimNao StatusAverbacaoCTe StatusCCe "
     "TipoAmbiente TipoAverbacaoCTe TipoCTE TipoCampoCCe TipoDocumentoAnulacao "
     "TipoDocumentoAverbacao TipoDocumentoCTe TipoPessoa TipoServico TipoTomador "},
    {"Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "SeguradoraAverbacao SituacaoAverbacaoFechamento SituacaoCTeSefaz SituacaoFatura "
     "StatusTitulo TipoDocumentoRetorno UnidadeDeMedidaCTeAereo "},
};

// Each row holds the operation, its result type and its parameters as name:type pairs; nullptr
// means that no parameters are described. @ precedes a class from kClasses and # an enumeration
// from kEnumerations. The result uses the contract name, RetornoOfboolean, not the local
// RetornoOfboolean2. The Tk variants insert token before inicio rather than at the end:
// BuscarCTesTk runs protocolo, tipoDocumentoRetorno, token, inicio, limite. Dates such as
// dataInicial are declared as text, so the table does not check or fix their format.
const OperationRow kOperations[] = {
    {"BuscarAverbacaoCTes", "", nullptr},
    {"BuscarCTes", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "protocolo:@Protocolos tipoDocumentoRetorno:#TipoDocumentoRetorno inicio:int limite:int"},
    {"BuscarCTesTk", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "protocolo:@Protocolos tipoDocumentoRetorno:#TipoDocumentoRetorno token:text inicio:int limite:int"},
    {"BuscarCTesPorCarga", "", nullptr},
    {"BuscarCTesPorOcorrencia", "", nullptr},
    {"BuscarCTesPorBoleto", "", nullptr},
    {"BuscarCTesPorPeriodo", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "dataInicial:text dataFinal:text tipoDocumentoRetorno:#TipoDocumentoRetorno inicio:int limite:int "
     "codigoTipoOperacao:text situacao:text"},
    {"BuscarCTesPorPeriodoTk", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "dataInicial:text dataFinal:text tipoDocumentoRetorno:#TipoDocumentoRetorno token:text inicio:int limite:int "
     "codigoTipoOperacao:text situacao:text"},
    {"BuscarCTesComplementaresAguardandoIntegracao", "", nullptr},
    {"ConfirmarIntegracaoCTeComplementar", "RetornoOfboolean", nullptr},
    {"GerarCCe", "RetornoOfboolean", "camposCCe:@CamposCCe protocoloCTe:int"},
    {"EnviarCCe", "", nullptr},
    {"ConfirmarRecebimentoCancelamentoCTeComplementar", "RetornoOfboolean", nullptr},
    {"BuscarCTePorProtocolo", "", nullptr},
    {"InformarPrevisaoPagamentoCTe", "", nullptr},
    {"ConfirmarPagamentoCTe", "RetornoOfboolean", nullptr},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", "", nullptr},
    {"BuscarTitulosPorPeriodo", "", nullptr},
    {"BuscarCTeCanceladoPorProtocolo", "", nullptr},
    {"ConfirmarConsultaCTeCancelado", "RetornoOfboolean", nullptr},
    {"BuscarOutrosDocsPorPeriodo", "", nullptr},
    {"BuscarFaturaCTes", "", nullptr},
    {"QuitarTituloCTe", "", nullptr},
    {"BuscarFaturasCTePorProtocolo", "", nullptr},
    {"BuscarNotaFiscal", "", nullptr},
    {"BuscarCTesFaturadosPendenteDeIntegracao", "", nullptr},
    {"ConfirmarIntegracaoCTeFaturado", "RetornoOfboolean", nullptr},
    {"VerificarSituacaoCTe", "", nullptr},
    {"EnviarArquivoXMLCTe", "RetornoOfstring", "arquivo:stream"},
    {"AnularCTe", "RetornoOfboolean",
     "protocoloCTe:int dataEventoDesacordo:text valorCTeSustituicao:decimal cnpjTomador:text "
     "observacaoCTeAnulacao:text observacaoCTeSustituicao:text"},
    {"IntegrarDadosCTesAnteriores", "", nullptr},
    {"IntegrarCTesAnteriores", "", nullptr},
    {"ReemitirCTesRejeitados", "", nullptr},
    {"RetornarIntegracaoPagamento", "", nullptr},
    {"BuscarCTePorChave", "", nullptr},
    {"EnviarCTeAnterior", "", nullptr},
    {"EnviarDadosAverbacao", "", nullptr},
    {"BuscarDadosAverbacao", "", nullptr},
    {"SalvarDadosDoMercante", "", nullptr},
    {"IntegrarDadosCTeAnteriores", "", nullptr},
    {"RealizarAnulacaoGerencial", "", nullptr},
    {"EnviarCTe", "", nullptr},
};

} // namespace

// Gives access to the tables above, which are private to this source file because they sit in the
// unnamed namespace.
const services::UnitCatalogue &catalogue()
{
    // Built on the first call, and only once even if several threads arrive together. The three
    // tables between kInterface and kOperations share the element type TypeGroup, so their
    // position is what tells classes, arrays and enumerations apart.
    static const services::UnitCatalogue unit{kUnit, kInterface, kClasses, kArrays, kEnumerations, kOperations};
    // The reference stays valid after the call because the object has static storage; callers
    // share it and must not delete it.
    return unit;
}

} // namespace WSCTe

} // namespace orbek
