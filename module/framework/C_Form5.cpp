/*
 * Extends the toolbar form with its own exit button and a popup menu, and makes the window
 * resizable. Button and menu entry end in one path: Sair1Click presses the button, whose handler
 * closes the form.
 */
#include "module/framework/C_Form5.h"
#include "ui_C_Form5.h"
#include "ui_C_Global_Form5.h"

#include "platform/ui/guard.h"

#include <QMenu>

namespace orbek {

using namespace platform::ui;

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent)
    , singleUi(std::make_unique<Ui::TF_Single_Form5>())
{
    auto *own = new QWidget(ui->ToolBar1);
    singleUi->setupUi(own);
    addToToolBar(own);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->addAction(singleUi->Sair1);
    setPopupMenu(PopupMenu3);
    setKeyPreview(true);
    // Lifts the fixed size the base constructor has just set; without this the window could not be
    // resized.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    onKeyPress = [this](QKeyEvent *event) { return FormKeyPress(event); };
    connectGuarded(singleUi->B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    connectGuarded(singleUi->Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    // FormCreate
    ModuleApplication::processMessages();
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Going through the button keeps the two in step: while B_Sair is disabled, click() does
    // nothing.
    singleUi->B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent *event)
{
    return enterNavigation(event);
}

} // namespace orbek
