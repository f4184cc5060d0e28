// The main of widget tests: the QApplication the host would own, on the
// offscreen platform unless another is asked for, then GoogleTest. What the
// screens remember for their user (QSettings, user scope) goes to a folder
// of this run, emptied before each test: no test sees another's, nor the
// machine user's own.

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ForgetUserSettings : public ::testing::EmptyTestEventListener {
public:
    explicit ForgetUserSettings(const QString &dir) : m_dir(dir) {}
    void OnTestStart(const ::testing::TestInfo &) override
    {
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
    }

private:
    QString m_dir;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir userSettings;
    const QString settingsDir = userSettings.filePath(QStringLiteral("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetUserSettings(settingsDir));
    return RUN_ALL_TESTS();
}
