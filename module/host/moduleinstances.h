#pragma once
// The module-wide instances: made at load, in order, each owned by the
// module application; LibExit destroys those it frees, the windows before
// the data module whose connection they query.

class QObject;

namespace orbek {

namespace moduleinstances {

void createAtLoad(QObject *owner);
// Each reference is emptied before its object goes; empty ones are skipped.
void destroyAtLibExit();

} // namespace moduleinstances

} // namespace orbek
