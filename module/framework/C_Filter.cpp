/*
 * Builds a fixed-size dialog from its generated layout and routes both buttons and previewed keys
 * to virtual handlers. A descendant changes what they do by overriding the handler, with no new
 * connection.
 */
#include "module/framework/C_Filter.h"
#include "ui_C_Filter.h"

#include "platform/ui/guard.h"

namespace orbek {

using namespace platform::ui;

TFilter::TFilter(QWidget *parent)
    : Form(parent)
    , ui(std::make_unique<Ui::TFilter>())
{
    ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setKeyPreview(true);
    // The call is virtual, so an override of FormKeyPress is reached from here.
    onKeyPress = [this](QKeyEvent *event) { return FormKeyPress(event); };
    connectGuarded(ui->B_OK, &QToolButton::clicked, this, &TFilter::B_OKClick);
    connectGuarded(ui->B_Cancela, &QToolButton::clicked, this, &TFilter::B_CancelaClick);
}

TFilter::~TFilter() = default;

QWidget *TFilter::clientArea() const
{
    return ui->Panel_Client;
}

void TFilter::B_OKClick()
{
    close();
}

void TFilter::B_CancelaClick()
{
    close();
}

bool TFilter::FormKeyPress(QKeyEvent *event)
{
    return enterNavigation(event);
}

} // namespace orbek
