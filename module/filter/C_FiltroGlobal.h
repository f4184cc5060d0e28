#pragma once
// TF_FiltroGlobal: the dialog with which the user of a list screen filters
// and orders the screen's query. The criterion is SQL condition text,
// typed or built with operator buttons that ask for a value and write a
// comparison for the chosen column; the ordering is a list of columns, each
// ascending or descending. OK wraps the list's base statement as an inline
// view, checks the result against the database without fetching rows and
// hands back the new statement. The list form creates it for one use.

#include "module/framework/listcommands.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <memory>
#include <vector>

namespace Ui {
class TF_FiltroGlobal;
}

namespace orbek {

class TF_FiltroGlobal : public platform::ui::Form, public framework::FilterBuilder {
    Q_OBJECT

public:
    explicit TF_FiltroGlobal(QWidget *parent = nullptr);
    ~TF_FiltroGlobal() override;

    // Prepares the dialog for `MainTable`; shows it, or with `Oculto`
    // applies its state at once. The statement to use: on Cancel, the
    // query's own.
    QString Filtro(platform::db::Query &MainTable, bool Oculto) override;

    // One comparison of the selected column with a value the user types.
    QString Expressao(const QString &titulo, const QString &operador);
    // One pattern comparison: 1 starts with, 2 contains, 3 ends with.
    QString ExpressaoLike(int opcao);
    // A typed value as an SQL literal for the selected column's type.
    QString ValorSQL(const QString &valor);
    // The chosen ordering as an ORDER BY list: `"NAME desc"` → `"NAME" desc`.
    static QString AjustaOrdem(QString ordem);

    platform::db::Query *MTable = nullptr;
    QString StrWhere;
    QString ResultCommand;
    int ParametersCount = 0;

protected:
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void B_adicionaClick();
    virtual void B_RemoveClick();
    virtual void ListFieldOrderDblClick();
    virtual void ListFieldOrderSelectDblClick();
    virtual void ListFieldWhereDblClick();
    virtual void SpeedButton1Click();
    virtual void SpeedButton2Click();
    virtual void SpeedButton12Click();

private:
    // A column of the list as the builder offers it.
    struct FieldDefinition {
        QString name;
        platform::db::FieldType type = platform::db::FieldType::Unknown;
    };
    // The list's columns: its query's fields, which outlive a close; when
    // its statement was replaced and never opened (a failed filter or
    // ordering), those of its base statement, read without rows.
    std::vector<FieldDefinition> listFields(platform::db::Query &list);

    void connectOperators();
    void appendToCriterion(const QString &piece);
    QString selectedField() const;
    platform::db::FieldType selectedFieldType() const;
    QString condition() const;
    QString orderByList() const;
    void buildStatements(QString &check, QString &result) const;
    void checkCriterion() const;
    void runCheck(const QString &check);
    [[noreturn]] void filterError(const QString &detail) const;
    void loadState();
    void saveState();

    std::unique_ptr<Ui::TF_FiltroGlobal> ui;
    platform::db::Query Query1;
    std::vector<FieldDefinition> m_fields;
    bool m_accepted = false;
};

// The instance in use while a list form filters; null otherwise.
extern TF_FiltroGlobal *F_FiltroGlobal;

namespace filter {
// Makes the list forms' "&Filtro" use TF_FiltroGlobal (at module load);
// unregister() at unload.
void registerFilterBuilder();
void unregisterFilterBuilder();
} // namespace filter

} // namespace orbek
