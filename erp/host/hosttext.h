#pragma once
// The translation context of the host's own texts, so that lupdate finds
// them (HostText::tr("...")).

#include <QCoreApplication>

namespace erp::host {

struct HostText {
    Q_DECLARE_TR_FUNCTIONS(OrbekHost)
};

} // namespace erp::host
