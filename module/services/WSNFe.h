#pragma once
// The client surface of INFe, the service of NF-e, the electronic invoices: its data
// contracts and its registration with the SOAP runtime.

#include "module/services/catalogue.h"
#include "module/services/contracts.h"

namespace orbek {

namespace WSNFe {

inline constexpr char kUnit[] = "WSNFe";
inline constexpr char kInterface[] = "INFe";

// The classes the operations with telling signatures take and return.
using Protocolos = services::contracts::Protocolos;
using TokenNF = services::contracts::TokenNF;
using RetornoOfboolean2 = services::contracts::RetornoOfboolean;
using RetornoOfstring = services::contracts::RetornoOfstring;
using TipoDocumentoRetorno = services::contracts::TipoDocumentoRetorno;

// Its types and operations, as registered at load.
const services::UnitCatalogue &catalogue();

} // namespace WSNFe

} // namespace orbek
