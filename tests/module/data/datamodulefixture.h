#pragma once
// The data module on the demo database, holding the host's connection as
// after DBSync: what the module's routines run on.

#include "erp/host/hostconnection.h"
#include "module/data/U_Datamodule_Library.h"
#include "tests/erp/host/demosite.h"

#include <gtest/gtest.h>
#include <memory>

using namespace orbek;

class DataModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = new hosttest::DemoSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }

    void SetUp() override
    {
        host = std::make_unique<erp::host::HostConnection>(site->databasePath(), hosttest::kUser, 1);
        dataModule = std::make_unique<TDataModule_Library>();
        dataModule->AssumeConexaoDoHost(host->handle());
    }

    void TearDown() override
    {
        dataModule.reset();
        host.reset();
    }

    platform::db::Database &hostDb() { return host->database(); }

    static hosttest::DemoSite *site;
    std::unique_ptr<erp::host::HostConnection> host;
    std::unique_ptr<TDataModule_Library> dataModule;
};
