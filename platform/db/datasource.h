#pragma once
// Links data-aware controls to a query: the query tells its data sources
// what changed, and they pass it on to the controls as signals.

#include "platform/db/query.h"

#include <QObject>

namespace platform::db {

class DataSource : public QObject {
    Q_OBJECT

public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    Query *dataSet() const { return m_dataSet; }
    void setDataSet(Query *dataSet);

    // A disabled source tells its controls nothing; enabling it again tells
    // them the dataset changed.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Inactive without a dataset or while disabled, as controls then show nothing.
    Query::State state() const;

signals:
    // Opened, closed, moved to another row, or rows changed.
    void dataSetChanged();
    void stateChanged();
    void fieldChanged(platform::db::Field *field);
    // Before a post: controls write the text being typed into their fields.
    void updateData();

private:
    friend class Query;
    Query *m_dataSet = nullptr;
    bool m_enabled = true;
};

} // namespace platform::db
