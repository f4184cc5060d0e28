#pragma once
// The client surface of IMDFe, the service of MDF-e, the electronic cargo manifests: its data
// contracts and its registration with the SOAP runtime.

#include "module/services/catalogue.h"
#include "module/services/contracts.h"

namespace orbek {

namespace WSMDFe {

inline constexpr char kUnit[] = "WSMDFe";
inline constexpr char kInterface[] = "IMDFe";

// The classes the operations with telling signatures take and return.
using RetornoOfboolean2 = services::contracts::RetornoOfboolean;
using RetornoOfstring = services::contracts::RetornoOfstring;
using StatusMDFe = services::contracts::StatusMDFe;
using TipoDocumentoRetorno = services::contracts::TipoDocumentoRetorno;

// Its types and operations, as registered at load.
const services::UnitCatalogue &catalogue();

} // namespace WSMDFe

} // namespace orbek
