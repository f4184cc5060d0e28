#include "module/host/mainform.h"

#include <QCoreApplication>
#include <QPointer>

namespace orbek {

namespace mainform {

namespace {

QPointer<QWidget> s_mainForm;

} // namespace

QWidget *mainForm()
{
    return s_mainForm;
}

void adopt(QDialog *form)
{
    platform::ui::ModuleApplication::instance()->adoptWindow(form);
    if (!s_mainForm)
        s_mainForm = form;
}

void showModeless(QDialog *form)
{
    // A dialog that closes reports it through finished(); a modal one only
    // ends its own loop, so this is bound for screens shown without waiting.
    QObject::connect(form, &QDialog::finished, form, [form] {
        if (s_mainForm == form)
            QCoreApplication::exit(0);
    });
    form->show();
}

} // namespace mainform

} // namespace orbek
