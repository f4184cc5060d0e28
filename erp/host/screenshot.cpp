/*
 * Grabs every visible top-level window into an image with a title strip above it, then lays the
 * images in a row on a grey picture and saves that as PNG.
 */
#include "erp/host/screenshot.h"

#include "erp/host/hosttext.h"
#include "platform/core/errors.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace erp::host {

namespace {

constexpr int kTitleHeight = 26;
constexpr int kGap = 16;

QImage framed(QWidget *window)
{
    const QPixmap content = window->grab();
    QImage image(content.width(), content.height() + kTitleHeight, QImage::Format_RGB32);
    image.fill(QColor(0x2b, 0x57, 0x9a));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, image.width() - 16, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     window->windowTitle());
    painter.drawPixmap(0, kTitleHeight, content);
    return image;
}

} // namespace

void saveScreenshot(const QString &path)
{
    QList<QImage> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows.append(framed(widget));
    }
    if (windows.isEmpty())
        throw platform::Error(HostText::tr("nenhuma janela aberta para a imagem"));
    // Starts with one gap and adds each window's width plus another, which leaves a margin at both
    // ends: windows 300 and 200 wide give 16 + 316 + 216 = 548.
    int width = kGap, height = 0;
    for (const QImage &window : windows) {
        width += window.width() + kGap;
        height = std::max(height, window.height());
    }
    QImage picture(width, height + 2 * kGap, QImage::Format_RGB32);
    picture.fill(QColor(0xe8, 0xe8, 0xe8));
    QPainter painter(&picture);
    int x = kGap;
    for (const QImage &window : windows) {
        painter.drawImage(x, kGap, window);
        x += window.width() + kGap;
    }
    // Ends the painting before the save, so that no painter is still active on the image when it
    // is encoded.
    painter.end();
    if (!picture.save(path, "PNG"))
        throw platform::Error(HostText::tr("não foi possível gravar a imagem %1").arg(path));
}

} // namespace erp::host
