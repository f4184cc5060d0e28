#pragma once
// A small Windows bitmap (BMP, 24 bits) for the companies' logos: the ERP
// keeps ORBEK_FIS.EMPRESA.LOGOTIPO in that format.

#include <QByteArray>
#include <cstdint>

namespace erp::db {

// A logo of `width` × `height` pixels: a band of `color` (0xRRGGBB) with a
// lighter diagonal stripe, different for each colour.
QByteArray logoBitmap(int width, int height, std::uint32_t color);

} // namespace erp::db
