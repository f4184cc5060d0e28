// The module's library registers the four service interfaces when it is
// loaded and keeps them through LibExit until it is unloaded.

#include "erp/host/modulelibrary.h"
#include "platform/soap/registry.h"

#include <gtest/gtest.h>
#include <memory>

using namespace orbek;

namespace {

namespace soap = platform::soap;

TEST(ServicesAtLoad, RegisteredAtLoadKeptThroughLibExitGoneAtUnload)
{
    ASSERT_EQ(soap::invokableRegistry().operationCount(), 0);
    auto module = std::make_unique<erp::host::ModuleLibrary>(erp::host::ModuleLibrary::defaultPath());
    EXPECT_EQ(soap::invokableRegistry().interfaceNames().size(), 4);
    EXPECT_EQ(soap::invokableRegistry().operationCount(), 188);
    EXPECT_EQ(soap::remotableRegistry().xmlTypeCount(soap::TypeKind::Class), 293);

    module->libExit();
    EXPECT_EQ(soap::invokableRegistry().operationCount(), 188);
    EXPECT_EQ(soap::remotableRegistry().xmlTypeCount(soap::TypeKind::Enumeration), 105);

    module->unload();
    EXPECT_EQ(soap::invokableRegistry().operationCount(), 0);
    EXPECT_EQ(soap::remotableRegistry().xmlTypeCount(soap::TypeKind::Array), 0);
}

} // namespace
