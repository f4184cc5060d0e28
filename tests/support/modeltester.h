#pragma once
// Qt's model tester over a model while a test drives it: every rule of
// QAbstractItemModel the model breaks (a row count that disagrees with its
// signals, an index of another model, data of a missing row) is kept as the
// tester's message, for the test to compare with none.

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>
#include <QStringList>
#include <memory>
#include <vector>

namespace uitest {

// The tester runs its checks from the signal that ends a change (a reset,
// rows removed, ...) before its own handler of that signal has closed the
// change, and those checks fetch more rows: a lazy model that inserts them
// is then reported for inserting "during" a change that is already over.
// The tester watches the model through this proxy, which fetches nothing
// from a change's start until the tester has seen its end; rows fetched at
// any other time, and every signal of the model, pass through.
class FetchQuietProxy : public QIdentityProxyModel {
public:
    explicit FetchQuietProxy(QAbstractItemModel *source)
    {
        setSourceModel(source);
        const auto quiet = [this] { m_quiet = true; };
        connect(this, &QAbstractItemModel::modelAboutToBeReset, this, quiet);
        connect(this, &QAbstractItemModel::rowsAboutToBeInserted, this, quiet);
        connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, quiet);
        connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this, quiet);
        connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, quiet);
    }
    // Called once the tester is connected, so that these run after it.
    void endQuietAfterTester()
    {
        const auto loud = [this] { m_quiet = false; };
        connect(this, &QAbstractItemModel::modelReset, this, loud);
        connect(this, &QAbstractItemModel::rowsInserted, this, loud);
        connect(this, &QAbstractItemModel::rowsRemoved, this, loud);
        connect(this, &QAbstractItemModel::rowsMoved, this, loud);
        connect(this, &QAbstractItemModel::layoutChanged, this, loud);
    }
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !m_quiet && QIdentityProxyModel::canFetchMore(parent);
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (!m_quiet)
            QIdentityProxyModel::fetchMore(parent);
    }

private:
    bool m_quiet = false;
};

class ModelRules {
public:
    // Watches each model from now on; the messages start empty.
    explicit ModelRules(const std::vector<QAbstractItemModel *> &models)
    {
        failures().clear();
        m_previous = qInstallMessageHandler(record);
        for (QAbstractItemModel *model : models) {
            auto proxy = std::make_unique<FetchQuietProxy>(model);
            m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                proxy.get(), QAbstractItemModelTester::FailureReportingMode::Warning));
            proxy->endQuietAfterTester();
            m_proxies.push_back(std::move(proxy));
        }
    }
    ~ModelRules()
    {
        m_testers.clear();
        qInstallMessageHandler(m_previous);
    }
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
    std::vector<std::unique_ptr<FetchQuietProxy>> m_proxies;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

} // namespace uitest
