#pragma once
// A picture of the windows on screen, for the documentation: each visible
// window with a strip bearing its title (the offscreen platform draws no
// frames), side by side.

#include <QString>

namespace erp::host {

// Throws platform::Error when no window is shown or the file cannot be written.
void saveScreenshot(const QString &path);

} // namespace erp::host
