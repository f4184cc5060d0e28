#pragma once
// The platform's form: a window that may be shown modally or not, with the
// module's keyboard habits. Its events (show, activate, close, previewed
// key) are function members, as the forms' bases bind them to their named
// handlers and may take one away for a while; each runs inside guard().

#include <QDialog>
#include <functional>

class QMenu;
class QKeyEvent;

namespace platform::ui {

class Form : public QDialog {
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // With key preview the form sees every key typed in it before the
    // focused control does (onKeyPress).
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool preview) { m_keyPreview = preview; }

    // The form's popup menu: shown on a right click, and its items'
    // shortcuts work anywhere in the form, ahead of the focused control's
    // own use of the key.
    QMenu *popupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu *menu);

    // Shows the form modally through the modal service; its result code.
    int showModal();

    std::function<void()> onShow;
    std::function<void()> onActivate;
    // Clear `canClose` to keep the form open; an error keeps it open too.
    std::function<void(bool &canClose)> onClose;
    // A previewed key; true when the handler took it.
    std::function<bool(QKeyEvent *event)> onKeyPress;

    // Enter as the module's forms treat it: true when it took the key.
    // Outside a grid or a memo it moves the focus to the next control in tab
    // order (the last wraps to the first); in a data grid it selects the
    // next column (the last wraps to the first) and the grid sees the key
    // too; a memo keeps it for a new line.
    bool enterNavigation(QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isPopupShortcut(QKeyEvent *event) const;

    bool m_keyPreview = false;
    QMenu *m_popupMenu = nullptr;
};

// True for plain Enter or Return (keypad included).
bool isEnterKey(const QKeyEvent *event);

} // namespace platform::ui
