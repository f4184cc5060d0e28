#pragma once
// TF_PesquisaGlobal5Report: the word-search lookup for report parameters.
// It can hand back several rows at once (a check-box column fed by the
// caller's SEL column, with select all, none and invert), can filter rows
// by an active flag column and paints inactive rows red, and returns the
// chosen keys as texts. Marks live in the query's local cache: nothing is
// ever written to the database. One instance, F_PesquisaGlobal5Report.

#include "module/lookup/C_PesquisaGlobal5.h"
#include "platform/db/updatesql.h"
#include "platform/ui/gridtableview.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace Ui {
class TF_PesquisaGlobal5Report;
}

namespace orbek {

// What a caller sets before every Open; Open puts the defaults back.
struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;     // from 1, not counting SEL
    int DefaultField = 2;    // from 1, in the search column list
    int DefaultOperator = 3; // from 1: 3 is "Contendo"
    QString nomeCampoAtivo;  // upper-case name of the 1/0 active flag column; empty: none
    pgStyle Style = pgWordSearch; // carried only: the search is always offered
    bool utilizaMultiplasSelecao = false;

    friend bool operator==(const TParametrosPesquisa &, const TParametrosPesquisa &) = default;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaBase {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // Shows the rows of parametrosPesquisa.Sql. On OK the texts of column
    // ResultField of the marked rows (or of the one row there is), in the
    // rows' order, or of the current row without multiple selection; no list
    // when the user cancels or something fails (the failure is shown).
    std::optional<QStringList> Open();

    QString Predicado(const QString &operador, const QString &valor) const;

    TParametrosPesquisa parametrosPesquisa;

    // Has no statements: marks stay in the query's cache.
    platform::db::UpdateSql UpdateSQL1;
    int Tag = 0;

protected:
    virtual void B_LocalizaClick();
    virtual void cxGrid1DBTableView1DblClick();
    virtual void b_SelecionarTodosClick();
    virtual void b_DesmarcarTodosClick();
    virtual void b_InverterSelecaoClick();
    virtual void chkAtivosClick();
    virtual void chkInativosClick();
    virtual void FormShow();
    virtual void FormCloseQuery(bool &canClose);

    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<Ui::TF_PesquisaGlobal5Report> ui;

private:
    void resetParametros();
    void openSkeleton();
    void bindColumns();
    QStringList chosenTexts();
    void search(bool atShow);
    QString activeCondition() const;
    void setMarks(const std::function<QString(const platform::Variant &)> &mark);
    void paintCell(platform::ui::GridCellPaint &cell) const;

    bool m_multipla = false;
    QString m_campoAtivo; // empty: no active filter
    int m_colunaAtivo = -1; // the view's column of the active flag
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;

} // namespace orbek
