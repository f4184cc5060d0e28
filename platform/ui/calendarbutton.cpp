/*
 * Hangs a trailing action on a line edit that pops up a month calendar and writes the chosen day
 * back as text. addCalendarButton makes the action a child of the edit; triggering it runs
 * openFor, which builds a popup that is also a child of the edit. No pointer to the popup is
 * stored: openCalendar finds it by object name, so the name set in openFor and the one searched
 * for must stay equal.
 */
#include "platform/ui/calendarbutton.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace platform::ui {

namespace {

const char *const kFormat = "dd/MM/yyyy";

// A small page of a calendar, drawn: no icon theme is needed.
QIcon calendarIcon()
{
    QPixmap page(16, 16);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    painter.setPen(QColor(0x44, 0x44, 0x44));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(0x2b, 0x57, 0x9a));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            painter.fillRect(3 + column * 3, 7 + row * 2, 2, 1, QColor(0x44, 0x44, 0x44));
    }
    return QIcon(page);
}

void openFor(QLineEdit *edit)
{
    if (openCalendar(edit) || edit->isReadOnly() || !edit->isEnabled())
        return;
    auto *calendar = new QCalendarWidget(edit);
    calendar->setObjectName(QStringLiteral("calendarPopup"));
    calendar->setWindowFlags(Qt::Popup);
    // Each opening builds a new calendar, so closed ones would otherwise pile up as hidden
    // children of the edit.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setAccessibleName(QCoreApplication::translate("CalendarButton", "Calendário"));
    calendar->setGridVisible(true);
    // Text that is no real date, such as a half-filled mask or 31/02/2024, gives an invalid QDate
    // and the calendar opens on today.
    const QDate shown = QDate::fromString(edit->text(), QLatin1String(kFormat));
    calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    const auto choose = [edit, calendar](QDate date) {
        const QString text = date.toString(QLatin1String(kFormat));
        calendar->close();
        edit->setFocus(Qt::PopupFocusReason);
        // setText does not raise textEdited, hence the signal by hand. The text goes in first
        // because DbEdit::typed, on that signal, may put the field's own text back.
        edit->setText(text);
        // Data-aware edits take what is typed from this signal.
        emit edit->textEdited(text);
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, edit, choose);
    QObject::connect(calendar, &QCalendarWidget::activated, edit, choose);
    calendar->adjustSize();
    calendar->move(edit->mapToGlobal(QPoint(0, edit->height())));
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

} // namespace

QAction *addCalendarButton(QLineEdit *edit)
{
    auto *action = new QAction(calendarIcon(), QCoreApplication::translate("CalendarButton", "Calendário"), edit);
    action->setObjectName(QStringLiteral("calendarAction"));
    action->setToolTip(QCoreApplication::translate("CalendarButton", "Escolher a data no calendário (Alt+↓)"));
    action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // Fires only while the edit itself has the focus, so several date edits in one window do not
    // compete for Alt+Down.
    action->setShortcutContext(Qt::WidgetShortcut);
    edit->addAction(action, QLineEdit::TrailingPosition);
    QObject::connect(action, &QAction::triggered, edit, [edit] { openFor(edit); });
    return action;
}

QCalendarWidget *openCalendar(const QLineEdit *edit)
{
    QCalendarWidget *calendar = edit->findChild<QCalendarWidget *>(QStringLiteral("calendarPopup"));
    // A closed popup can remain a child until its deferred deletion runs; being hidden, it does
    // not count as open.
    return calendar && calendar->isVisible() ? calendar : nullptr;
}

} // namespace platform::ui
