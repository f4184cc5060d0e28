#pragma once
// TF_Erro: where every error that escapes a handler of the module's windows
// ends once DBSync has installed Translate. An error of the database's
// online accounting (marked "CTB_ONLINE") is not shown: its inconsistencies
// are recorded, listed and cleared. Any other error is shown as the
// database translates it for people, with its own text kept as technical
// information the user can copy.

#include "platform/ui/form.h"

#include <exception>
#include <memory>

class QMenu;

namespace Ui {
class TF_Erro;
}

namespace orbek {

class TF_Erro : public platform::ui::Form {
    Q_OBJECT

public:
    explicit TF_Erro(QWidget *parent = nullptr);
    ~TF_Erro() override;

    // The module application's handler of unhandled errors.
    void Translate(std::exception_ptr E);
    void Translate(const QString &message);

    // The error's own message as it came, followed for a database error by
    // the database's text and the statement (one line each).
    QString sMensagemTecnica;

protected:
    virtual void SpeedButton1Click();
    virtual void Copiarinformaestcnicas1Click();

private:
    std::unique_ptr<Ui::TF_Erro> ui;
    QMenu *PopupMenu1;

    void translate(const QString &message, const QString &detail);
    void processInconsistencies(const QString &message, const QString &detail);
    void showTranslated(const QString &message, const QString &detail);
    void centreOnScreen();
};

extern TF_Erro *F_Erro;

// Blocks of the online accounting's inconsistency table.
namespace erro::sql {
inline const char *const gravaInconsistencia =
    "BEGIN  ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
inline const char *const zeraInconsistencia =
    "BEGIN  ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";
inline const char *const mensagemErro = "select orbek.pkg_erro.mensagem_erro(:1) mensagem from dual";
} // namespace erro::sql

} // namespace orbek
