/*
 * Holds the type and operation tables of one SOAP service and hands them out together as a single
 * catalogue. The tables are plain constant data: registerUnit in catalogue.cpp reads them,
 * registers classes, arrays and enumerations, and then resolves the parameter declarations against
 * those types. The tables therefore depend on one another, since a page, an envelope or a
 * parameter can refer to a type of the unit only if that type is listed here too.
 */
#include "module/services/WSNFe.h"

#include "platform/soap/registry.h"

namespace orbek {

namespace WSNFe {

namespace {

using services::OperationRow;
using services::TypeGroup;

// Element lists and enumeration values beyond those of contracts.h follow
// the service's published contract.
const TypeGroup kClasses[] = {
    {"Dominio.ObjetosDeValor.Embarcador.NFe",
     "Canhoto CanhotoAvulso CanhotoNotaFiscal Lote NotaFiscal NotaFiscalChave "
     "NotaFiscalContabilizacao TokenNF Volume "},
    {"Dominio.ObjetosDeValor.WebService.NFe", "DadosNotaFiscal "},
    {"SGT.WebService",
     "PaginacaoOfCanhoto6G1AQy_Sx PaginacaoOfCanhotoAvulso6G1AQy_Sx "
     "PaginacaoOfDadosNotaFiscalgj5B5PAD PaginacaoOfNotaFiscal6G1AQy_Sx "
     "RetornoOfCanhotoNotaFiscal6G1AQy_Sx RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU "
     "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU "
     "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU "
     "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU RetornoOfboolean=RetornoOfboolean2 "
     "RetornoOfint RetornoOfstring "},
    {"Dominio.ObjetosDeValor.WebService.Carga", "Protocolos "},
};

// Each page among the classes needs the array of its items here: PaginacaoOfCanhoto6G1AQy_Sx looks
// up ArrayOfCanhoto in the namespace of Canhoto, and without that entry the registration of the
// whole unit fails.
const TypeGroup kArrays[] = {
    {platform::soap::kArraysNamespace, "string int "},
    {"Dominio.ObjetosDeValor.Embarcador.NFe",
     "Canhoto CanhotoAvulso NotaFiscal TokenNF Volume NotaFiscalChave CanhotoNotaFiscal "},
    {"Dominio.ObjetosDeValor.WebService.NFe", "DadosNotaFiscal "},
};

// Of these only TipoDocumentoRetorno has its values listed in contracts.cpp; the others are
// registered by name with an empty value list.
const TypeGroup kEnumerations[] = {
    {"Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "ClassificacaoNFe ModeloNotaFiscal SituacaoCanhoto SituacaoDigitalizacaoCanhoto "
     "SituacaoNFeSefaz StatusNfe TipoCanhoto TipoDocumentoRetorno TipoNotaFiscalIntegrada "
     "TipoOperacaoNotaFiscal "},
};

// A null third column marks the signature as not registered, even where a result type is given; an
// empty string would mean a known signature without parameters. In IntegrarNotasFiscais,
// @Protocolos resolves to the class above and [TokenNF] to ArrayOfTokenNF, so renaming either type
// means changing this row as well.
const OperationRow kOperations[] = {
    {"BuscarNotasFiscaisVinculadas", "", nullptr},
    {"EnviarStreamImagemCanhoto", "RetornoOfstring", "arquivo:stream"},
    {"EnviarImagemCanhotoLeituraOCR", "", nullptr},
    {"EnviarImagemCanhoto", "RetornoOfboolean",
     "latitude:text longitude:text usuario:int canhoto:int tokenImagem:text dataEntregaNotaCliente:datetime "
     "chaveNFe:text numeroNota:int serieNota:int cnpjCpfEmissor:text"},
    {"BuscarCargasAguardandoNotasFiscais", "", nullptr},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", "RetornoOfboolean", nullptr},
    {"EnviarArquivoXMLNFe", "RetornoOfstring", "arquivo:stream"},
    {"IntegrarNotasFiscais", "RetornoOfboolean", "protocolo:@Protocolos TokensXMLNotasFiscais:[TokenNF]"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "", nullptr},
    {"IntegrarNotaFiscal", "", nullptr},
    {"InformarCancelamentoNotaFiscal", "", nullptr},
    {"IntegrarNotaFiscalPorPedido", "", nullptr},
    {"SolicitarNotasFiscais", "", nullptr},
    {"BuscarCanhotosAvulsos", "", nullptr},
    {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", "", nullptr},
    {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", "RetornoOfboolean", nullptr},
    {"ExcluirNotaFiscalPorChave", "", nullptr},
    {"ExcluirNotaFiscal", "", nullptr},
    {"RemoverNotaFiscal", "", nullptr},
    {"InformarNotasFiscaisPorNumeroControle", "", nullptr},
    {"InformarDadosContabeisNotaFiscal", "", nullptr},
    {"IntegrarDadosNotasFiscais", "", nullptr},
    {"EnviarStreamImagemOcorrencia", "RetornoOfstring", "arquivo:stream"},
    {"EnviarDigitalizacaoCanhoto", "", nullptr},
    {"EnviarImagemOcorrencia", "", nullptr},
    {"BuscarCanhotosNotasFiscaisDigitalizados", "", nullptr},
    {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", "RetornoOfboolean", nullptr},
    {"BuscarCanhoto", "", nullptr},
    {"BuscarCanhotoPorChaveNFe", "", nullptr},
    {"SolicitarCancelamentoDoPedido", "", nullptr},
    {"EnvioNFeColeta", "", nullptr},
    {"BuscarNotasPorNumeroCarga", "", nullptr},
    {"EnviarXMLNotaFiscal", "", nullptr},
    {"VincularNotaFiscal", "", nullptr},
};

} // namespace

const services::UnitCatalogue &catalogue()
{
    // Built on the first call and kept for the life of the program. The initializers follow the
    // member order of UnitCatalogue; classes, arrays and enumerations share one span type, so
    // swapping them would still compile.
    static const services::UnitCatalogue unit{kUnit, kInterface, kClasses, kArrays, kEnumerations, kOperations};
    return unit;
}

} // namespace WSNFe

} // namespace orbek
