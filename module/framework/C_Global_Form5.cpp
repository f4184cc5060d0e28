#include "module/framework/C_Global_Form5.h"
#include "ui_C_Global_Form5.h"

namespace orbek {

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : Form(parent)
    , ui(std::make_unique<Ui::TF_Global_Form5>())
{
    ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TF_Global_Form5::~TF_Global_Form5() = default;

QWidget *TF_Global_Form5::clientArea() const
{
    return ui->Panel_Client;
}

void TF_Global_Form5::addToToolBar(QWidget *control)
{
    // Before the spacer that keeps the buttons to the left.
    ui->ToolBar1Layout->insertWidget(ui->ToolBar1Layout->count() - 1, control);
}

} // namespace orbek
