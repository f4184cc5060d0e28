/*
 * Shows the session's company and user in two labels. Both are fetched when the form is shown and
 * kept in members, so a language change can redraw them without asking again.
 */
#include "module/host/MovimentoPlaceholder.h"

#include "module/data/U_ORBEK.h"
#include "ui_MovimentoPlaceholder.h"

#include <QEvent>

QPointer<MovimentoPlaceholder> F_Movimento_Bancario_Novo;

MovimentoPlaceholder::MovimentoPlaceholder(QWidget *parent)
    : platform::ui::Form(parent)
    , ui(std::make_unique<Ui::MovimentoPlaceholder>())
{
    ui->setupUi(this);
    onShow = [this] { FormShow(); };
}

MovimentoPlaceholder::~MovimentoPlaceholder() = default;

void MovimentoPlaceholder::FormShow()
{
    m_empresa = U_ORBEK::NomeDaEmpresa(U_ORBEK::EmpresaAtual().toDouble());
    m_usuario = U_ORBEK::UsuarioAtual();
    mostraSessao();
}

void MovimentoPlaceholder::changeEvent(QEvent *event)
{
    platform::ui::Form::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi puts the designed texts back on the labels, so the session's values must
        // be written after it.
        mostraSessao();
    }
}

void MovimentoPlaceholder::mostraSessao()
{
    ui->lbEmpresa->setText(tr("Empresa: %1").arg(m_empresa));
    ui->lbUsuario->setText(tr("Usuário: %1").arg(m_usuario));
}
