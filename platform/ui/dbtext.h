#pragma once
// A label that shows a field's value as displayed. An elided one asks no
// room for its text: what does not fit ends in "…", with the whole text as
// its tooltip, so a long value never pushes its neighbours aside.

#include "platform/ui/fieldlink.h"

#include <QLabel>

namespace platform::ui {

class DbText : public QLabel {
    Q_OBJECT

public:
    explicit DbText(QWidget *parent = nullptr);

    platform::db::DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource *source) { m_link.setDataSource(source); }
    const QString &dataField() const { return m_link.fieldName(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }

    // A text the label always has room for, whatever it shows now (the
    // largest figure it can meet): its place does not change with the
    // value, and the window's smallest size still shows that value whole.
    const QString &reservedText() const { return m_reservedText; }
    void setReservedText(const QString &text);

    bool isElided() const { return m_elided; }
    void setElided(bool elided);
    // The text as drawn: elided to the label's width when it does not fit.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showField();
    void updateToolTip();

    FieldLink m_link;
    bool m_elided = false;
    QString m_reservedText;
};

} // namespace platform::ui
