#pragma once
// The client surface of ICargas, the service of loads and shipments: its data
// contracts and its registration with the SOAP runtime.

#include "module/services/catalogue.h"
#include "module/services/contracts.h"

namespace orbek {

namespace WSCargas {

inline constexpr char kUnit[] = "WSCargas";
inline constexpr char kInterface[] = "ICargas";

// The classes the operations with telling signatures take and return.
using CargaIntegracao = services::contracts::CargaIntegracao;
using Protocolos = services::contracts::Protocolos;
using PaginacaoOfProtocolosVQbIXuKl = services::contracts::PaginacaoOfProtocolosVQbIXuKl;
using RetornoOfProtocolosVQbIXuKl = services::contracts::RetornoOfProtocolosVQbIXuKl;
using RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU =
    services::contracts::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU;
using RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX =
    services::contracts::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX;
using RetornoOfboolean2 = services::contracts::RetornoOfboolean;
using OpcaoSimNao = services::contracts::OpcaoSimNao;
using TipoAmbiente = services::contracts::TipoAmbiente;
using TipoPessoa = services::contracts::TipoPessoa;

// Its types and operations, as registered at load.
const services::UnitCatalogue &catalogue();

} // namespace WSCargas

} // namespace orbek
