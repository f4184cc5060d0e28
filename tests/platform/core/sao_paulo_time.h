#pragma once
// A fixture that puts the process's clock on Brazilian time, whose summer
// time (until 2019) began at midnight: 04/11/2018 had no 00:00.

#include <QFile>
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class SaoPauloTime : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/America/Sao_Paulo")))
            GTEST_SKIP() << "tzdata is not installed";
        if (const char *tz = std::getenv("TZ"))
            m_savedTz = tz;
        setenv("TZ", "America/Sao_Paulo", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_savedTz)
            setenv("TZ", m_savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_savedTz;
};
