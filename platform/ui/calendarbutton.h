#pragma once
// A calendar button at the end of a masked date edit ("dd/mm/yyyy"). Typing
// "ddmmyyyy" works as before; the button, or Alt+Down in the edit, opens a
// month calendar on the edit's date, and the day chosen (click, or Enter)
// is written into the edit as if typed, and the edit keeps the focus.

class QAction;
class QCalendarWidget;
class QLineEdit;

namespace platform::ui {

// Adds the button to `edit`; the action that opens the calendar.
QAction *addCalendarButton(QLineEdit *edit);

// The calendar open for `edit`, if any (for tests and for closing it).
QCalendarWidget *openCalendar(const QLineEdit *edit);

} // namespace platform::ui
