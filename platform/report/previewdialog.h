#pragma once
// The preview of a report: its pages as they will print, fitted to the
// window, with page navigation, zoom, printing and saving as a PDF file.
// The pages are drawn by Qt's print-preview widget from the same code that
// draws them on the printer.

#include <QDialog>
#include <QPrinter>

class QAction;
class QLabel;
class QPrintPreviewWidget;

namespace platform::report {

class Report;

class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    explicit PreviewDialog(Report &report, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    QPrintPreviewWidget *previewWidget() const { return m_preview; }
    int pageCount() const;
    int currentPage() const;

    // The toolbar's commands (objectName: fit, zoomIn, zoomOut, first,
    // previous, next, last, print, savePdf, close).
    QAction *action(const QString &name) const;

    // Asks for a printer and prints on it.
    void printReport();
    // Asks for a file name (a PDF by default) and writes the report there.
    void saveAsPdf();

private:
    QAction *addCommand(const QString &name, const QString &text, const QKeySequence &shortcut);
    void goToPage(int page);
    void showPageNumber();

    Report &m_report;
    QPrinter m_printer;
    QPrintPreviewWidget *m_preview;
    QLabel *m_pageLabel;
};

} // namespace platform::report
