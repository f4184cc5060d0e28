#pragma once
// TFilter: a small fixed dialog with "&OK" and "&Cancela". Both only close
// it; a descendant that needs the choice sets it in its own handlers.

#include "platform/ui/form.h"

#include <memory>

// Descendants reach the base's controls through it (ui->B_Novo), including
// its generated header, which only the module's forms see.
namespace Ui {
class TFilter;
}

namespace orbek {

class TFilter : public platform::ui::Form {
    Q_OBJECT

public:
    explicit TFilter(QWidget *parent = nullptr);
    ~TFilter() override;

protected:
    QWidget *clientArea() const;

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual bool FormKeyPress(QKeyEvent *event);

    std::unique_ptr<Ui::TFilter> ui;
};

} // namespace orbek
