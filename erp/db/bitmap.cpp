#include "erp/db/bitmap.h"

#include <QtEndian>

namespace erp::db {

namespace {

void put32(QByteArray &out, qsizetype at, std::uint32_t v) { qToLittleEndian<quint32>(v, out.data() + at); }
void put16(QByteArray &out, qsizetype at, std::uint16_t v) { qToLittleEndian<quint16>(v, out.data() + at); }

} // namespace

QByteArray logoBitmap(int width, int height, std::uint32_t color)
{
    const int rowBytes = (width * 3 + 3) & ~3; // rows are padded to 4 bytes
    const int pixelBytes = rowBytes * height;
    QByteArray out(54 + pixelBytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, std::uint32_t(out.size()));
    put32(out, 10, 54);         // pixels start after both headers
    put32(out, 14, 40);         // BITMAPINFOHEADER
    put32(out, 18, std::uint32_t(width));
    put32(out, 22, std::uint32_t(height));
    put16(out, 26, 1);          // planes
    put16(out, 28, 24);         // bits per pixel
    put32(out, 34, std::uint32_t(pixelBytes));
    put32(out, 38, 2835);       // 72 dpi
    put32(out, 42, 2835);
    const int r = (color >> 16) & 0xff, g = (color >> 8) & 0xff, b = color & 0xff;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool stripe = std::abs((x - y * width / height) % 16) < 4;
            const qsizetype at = 54 + qsizetype(y) * rowBytes + x * 3;
            out[at] = char(stripe ? (b + 255) / 2 : b); // stored blue, green, red
            out[at + 1] = char(stripe ? (g + 255) / 2 : g);
            out[at + 2] = char(stripe ? (r + 255) / 2 : r);
        }
    }
    return out;
}

} // namespace erp::db
