#pragma once
// Qt's model tester over a model while a test drives it: every rule of
// QAbstractItemModel the model breaks (a row count that disagrees with its
// signals, an index of another model, data of a missing row) is kept as the
// tester's message, for the test to compare with none.

#include <QAbstractItemModelTester>
#include <QStringList>
#include <memory>
#include <vector>

namespace uitest {

class ModelRules {
public:
    // Watches each model from now on; the messages start empty.
    explicit ModelRules(const std::vector<QAbstractItemModel *> &models)
    {
        failures().clear();
        m_previous = qInstallMessageHandler(record);
        for (QAbstractItemModel *model : models)
            m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Warning));
    }
    ~ModelRules() { qInstallMessageHandler(m_previous); }
    ModelRules(const ModelRules &) = delete;
    ModelRules &operator=(const ModelRules &) = delete;

    // What the testers reported so far.
    QStringList broken() const { return failures(); }

private:
    static QStringList &failures()
    {
        static QStringList messages;
        return messages;
    }
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && context.category
            && QLatin1String(context.category) == QLatin1String("qt.modeltest"))
            failures() << message;
    }

    QtMessageHandler m_previous = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

} // namespace uitest
