/*
 * Paints a two-tone band pixel by pixel into a 32-bit image and lets Qt encode it as BMP into a
 * byte array in memory, without touching a file.
 */
#include "erp/db/bitmap.h"

#include <QBuffer>
#include <QImage>

namespace erp::db {

QByteArray logoBitmap(int width, int height, std::uint32_t color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(2835); // 72 dpi
    image.setDotsPerMeterY(2835);
    const QColor base = QColor::fromRgb(QRgb(color));
    const QColor light((base.red() + 255) / 2, (base.green() + 255) / 2, (base.blue() + 255) / 2);
    for (int y = 0; y < height; ++y) {
        // Counted from the bottom, as the band has always been drawn.
        const int fromBottom = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            // The remainder keeps its sign, so abs makes the stripe through zero 7 pixels wide (-3
            // to 3) and the others 4.
            const bool stripe = std::abs((x - fromBottom * width / height) % 16) < 4;
            image.setPixel(x, y, (stripe ? light : base).rgb());
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace erp::db
