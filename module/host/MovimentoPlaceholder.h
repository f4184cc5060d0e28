#pragma once
// Stands in for the bank-movement screen until it is built: the smallest
// window titled "Movimento de Contas", showing the company and user of the
// database session so that the connection can be seen at work.

#include "platform/ui/form.h"

#include <QPointer>
#include <memory>

namespace Ui {
class MovimentoPlaceholder;
}

class MovimentoPlaceholder : public platform::ui::Form {
    Q_OBJECT

public:
    explicit MovimentoPlaceholder(QWidget *parent = nullptr);
    ~MovimentoPlaceholder() override;

    void FormShow();

protected:
    void changeEvent(QEvent *event) override;

private:
    void mostraSessao();

    std::unique_ptr<Ui::MovimentoPlaceholder> ui;
    QString m_empresa;
    QString m_usuario;
};

// The screen created last; empty once it is destroyed.
extern QPointer<MovimentoPlaceholder> F_Movimento_Bancario_Novo;
