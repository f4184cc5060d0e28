#pragma once
// Saves what a widget shows as a PNG in $ORBEK_SCREENSHOTS, when that is set,
// so the documentation's pictures come from the same runs the tests make.

#include <QDir>
#include <QWidget>

namespace uitest {

inline void saveScreenshot(QWidget &widget, const char *name)
{
    const QString dir = qEnvironmentVariable("ORBEK_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

} // namespace uitest
