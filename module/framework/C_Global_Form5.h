#pragma once
// TF_Global_Form5: the root of the simple forms — a fixed window centred on
// the screen with the white toolbar at the top. Layout only.

#include "platform/ui/form.h"

#include <memory>

// Descendants reach the base's controls through it (ui->B_Novo), including
// its generated header, which only the module's forms see.
namespace Ui {
class TF_Global_Form5;
}

namespace orbek {

class TF_Global_Form5 : public platform::ui::Form {
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    ~TF_Global_Form5() override;

protected:
    // Where a descendant puts its own controls, under the toolbar.
    QWidget *clientArea() const;
    // Puts a control on the toolbar, after those already there.
    void addToToolBar(QWidget *control);

    std::unique_ptr<Ui::TF_Global_Form5> ui;
};

} // namespace orbek
