#pragma once
// The module application's form-creation service. A form created through
// it is owned by the module application and becomes its main form when it
// has none alive; closing the main form shown without waiting ends the
// host's event loop, as the ERP's own main window would.

#include "platform/ui/moduleapplication.h"

#include <QDialog>

namespace orbek {

namespace mainform {

QWidget *mainForm();

// Called by createForm.
void adopt(QDialog *form);

template <class Form>
Form *createForm()
{
    auto *form = new Form;
    adopt(form);
    return form;
}

// Shows the form without waiting for it.
void showModeless(QDialog *form);

} // namespace mainform

} // namespace orbek
