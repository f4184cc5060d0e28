#include "module/host/moduleinstances.h"

#include "module/data/U_Datamodule_Library.h"

#include <utility>

namespace moduleinstances {

namespace {

template <class T>
void destroy(T *&instance)
{
    delete std::exchange(instance, nullptr);
}

} // namespace

void createAtLoad(QObject *owner)
{
    DataModule_Library = new TDataModule_Library(owner);
}

void destroyAtLibExit()
{
    destroy(DataModule_Library);
}

} // namespace moduleinstances
