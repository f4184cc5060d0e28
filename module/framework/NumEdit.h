#pragma once
// TNumEdit: a single-line edit for decimal numbers. It filters what is
// typed, keeps a fixed number of decimals, toggles the sign with the minus
// key, checks a range when it is left, and while it is not being edited
// shows the value with thousands separators. The text is the only store of
// the value; Value is read from it every time.

#include "platform/ui/exithandler.h"

#include <QLineEdit>
#include <functional>

namespace orbek {

class TNumEdit : public QLineEdit, public platform::ui::ExitAware {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    Qt::Alignment Alignment() const { return FAlignment; }
    void setAlignment(Qt::Alignment alignment);
    quint8 Decimals() const { return FDecimals; }
    void setDecimals(quint8 decimals);
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void setMinValue(double value) { FMinValue = value; }
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);

    double Value() const;
    // The text becomes the value with Decimals decimals and no separators.
    void setValue(double value);

    // Called when the range check fails; without it the edit beeps.
    std::function<void(TNumEdit &sender)> OnOutOfRange;

    // The range check on leaving; a failure keeps the user in the edit with
    // the text selected.
    bool prepareExit() override;

    // The text shown while the edit is not being edited.
    QString displayText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The typed character the filter works on: a character, or Backspace
    // and the clipboard keys as control characters; null for other keys.
    static QChar typedChar(QKeyEvent *event);
    // True when the key goes on to the edit.
    bool filterKey(QChar key);
    bool wholeTextSelected() const;
    bool fits(const QString &shown) const;
    void toggleSign();

    Qt::Alignment FAlignment = Qt::AlignRight;
    quint8 FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    bool m_selectOnClick = false;
};

} // namespace orbek
