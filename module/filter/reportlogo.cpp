#include "module/filter/reportlogo.h"

#include "module/data/U_ORBEK.h"
#include "platform/report/element.h"

namespace orbek {

namespace filter {

void CarregaLogotipo(platform::report::Image &image)
{
    if (!image.enabled || image.tag != 0)
        return;
    image.tag = 1;
    try {
        image.picture = U_ORBEK::LogotipoEmpresa();
    } catch (...) {
        // The report prints without a logo.
    }
}

} // namespace filter

} // namespace orbek
