#pragma once
// TF_Single_Form5: a resizable simple form with "&Sair" (also Esc) and
// Enter navigation.

#include "module/framework/C_Global_Form5.h"
#include "ui_C_Form5.h"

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
