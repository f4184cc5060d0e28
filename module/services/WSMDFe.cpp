/*
 * Describes the IMDFe-side unit WSMDFe in constant tables of types and operations, which
 * catalogue() returns as one shared object. Types are keyed by namespace and name, and operation
 * rows refer to them by contract name.
 */
#include "module/services/WSMDFe.h"

#include "platform/soap/registry.h"

namespace orbek {

namespace WSMDFe {

namespace {

using services::OperationRow;
using services::TypeGroup;

// Element lists and enumeration values beyond those of contracts.h follow
// the service's published contract.
const TypeGroup kClasses[] = {
    {"Dominio.ObjetosDeValor.MDFe", "CIOT ValePedagio "},
    {"Dominio.ObjetosDeValor.WebService.MDFe", "MDFe MDFeAquaviario MDFeManual ProtocoloMDFeManual "},
    {"SGT.WebService",
     "PaginacaoOfMDFeUBGeyIFJ RetornoOfMDFeUBGeyIFJ RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU "
     "RetornoOfProtocoloMDFeManualUBGeyIFJ RetornoOfStatusMDFeCgwIm_SdB "
     "RetornoOfboolean=RetornoOfboolean2 RetornoOfint RetornoOfstring "},
};

// ValePedagio here belongs to Dominio.ObjetosDeValor.MDFe; the ValePedagio of WSCargas has another
// namespace.
const TypeGroup kArrays[] = {
    {platform::soap::kArraysNamespace, "string int "},
    {"Dominio.ObjetosDeValor.WebService.MDFe", "MDFe "},
    {"Dominio.ObjetosDeValor.MDFe", "CIOT ValePedagio "},
};

const TypeGroup kEnumerations[] = {
    {"Dominio.Enumeradores", "StatusMDFe TipoAmbiente "},
    {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoDocumentoRetorno TipoModalMDFe "},
};

// Two rows describe their parameters: closing by chaveCTe, a text key rather than an int protocol,
// and EnviarArquivoXMLMDFe, which takes a stream.
const OperationRow kOperations[] = {
    {"BuscarMDFes", "", nullptr},
    {"BuscarMDFesPorCarga", "", nullptr},
    {"BuscarMDFesPorPeriodo", "", nullptr},
    {"BuscarMDFePorProtocolo", "", nullptr},
    {"SolicitarEncerramentoMDFePorChaveCTe", "RetornoOfboolean", "chaveCTe:text"},
    {"EnviarArquivoXMLMDFe", "RetornoOfstring", "arquivo:stream"},
    {"ConsultaStatusMDFePorChaveCTe", "", nullptr},
    {"SolicitarEmissaoMDFe", "", nullptr},
    {"BuscarMDFesPorMDFeManual", "", nullptr},
    {"EnviarMDFeAquaviario", "", nullptr},
    {"AtualizarSituacaoMDFeAquaviario", "", nullptr},
};

} // namespace

const services::UnitCatalogue &catalogue()
{
    // Built once, on the first call; the TypeGroup tables must stay in the order classes, arrays,
    // enumerations.
    static const services::UnitCatalogue unit{kUnit, kInterface, kClasses, kArrays, kEnumerations, kOperations};
    return unit;
}

} // namespace WSMDFe

} // namespace orbek
