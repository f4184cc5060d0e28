#pragma once
// The client surface of ICTe, the service of CT-e, the electronic transport documents: its data
// contracts and its registration with the SOAP runtime.

#include "module/services/catalogue.h"
#include "module/services/contracts.h"

namespace orbek {

namespace WSCTe {

inline constexpr char kUnit[] = "WSCTe";
inline constexpr char kInterface[] = "ICTe";

// The classes the operations with telling signatures take and return.
using CTe2 = services::contracts::CTe;
using Protocolos = services::contracts::ProtocolosCTe;
using CamposCCe = services::contracts::CamposCCe;
using CampoCCe = services::contracts::CampoCCe;
using PaginacaoOfCTepIzbOyUQ = services::contracts::PaginacaoOfCTepIzbOyUQ;
using RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU = services::contracts::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU;
using RetornoOfboolean2 = services::contracts::RetornoOfboolean;
using RetornoOfstring = services::contracts::RetornoOfstring;
using TipoDocumentoRetorno = services::contracts::TipoDocumentoRetorno;

// Its types and operations, as registered at load.
const services::UnitCatalogue &catalogue();

} // namespace WSCTe

} // namespace orbek
