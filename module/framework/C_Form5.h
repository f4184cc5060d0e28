#pragma once
// TF_Single_Form5: a resizable simple form with "&Sair" (also Esc) and
// Enter navigation.

#include "module/framework/C_Global_Form5.h"

// Descendants reach the base's controls through it (ui->B_Novo), including
// its generated header, which only the module's forms see.
namespace Ui {
class TF_Single_Form5;
}

class QMenu;

namespace orbek {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

protected:
    virtual void B_SairClick();
    virtual void Sair1Click();
    virtual bool FormKeyPress(QKeyEvent *event);

    std::unique_ptr<Ui::TF_Single_Form5> singleUi;
    QMenu *PopupMenu3;
};

} // namespace orbek
