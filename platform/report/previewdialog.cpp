/*
 * Shows a report by having the preview widget request its pages, which runs the report on the
 * dialog's printer; the widget's change signal then brings the page label and navigation commands
 * up to date. Commands are actions owned by the dialog and looked up by object name, both for the
 * toolbar and for enabling them. Printing and saving run the report again on a device of their own
 * instead of reusing the previewed pages. The report is held by reference and must outlive the
 * dialog.
 */
#include "platform/report/previewdialog.h"

#include "platform/report/report.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace platform::report {

PreviewDialog::PreviewDialog(Report &report, QWidget *parent)
    : QDialog(parent)
    , m_report(report)
    , m_printer(QPrinter::HighResolution)
{
    setWindowTitle(report.title.isEmpty() ? tr("Visualização") : report.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_printer.setPageLayout(report.pageLayout());
    m_printer.setDocName(report.title);

    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_pageLabel = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_preview, 1);

    // Every request runs the whole report again, its beforePrint event and dataset reading
    // included, so that event must bear being repeated.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        platform::ui::guard([&] { m_report.print(*printer); });
    });
    // The page count is known only once the pages are drawn, so the label follows this signal.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PreviewDialog::showPageNumber);

    QAction *fit = addCommand(QStringLiteral("fit"), tr("Página inteira"), Qt::CTRL | Qt::Key_0);
    connect(fit, &QAction::triggered, m_preview, &QPrintPreviewWidget::fitInView);
    // The lambda drops the bool that `triggered` carries; connected directly, it would be taken as
    // the zoom factor.
    connect(addCommand(QStringLiteral("zoomIn"), tr("Ampliar"), QKeySequence::ZoomIn), &QAction::triggered,
            m_preview, [this] { m_preview->zoomIn(); });
    connect(addCommand(QStringLiteral("zoomOut"), tr("Reduzir"), QKeySequence::ZoomOut), &QAction::triggered,
            m_preview, [this] { m_preview->zoomOut(); });
    toolBar->addActions({action(QStringLiteral("fit")), action(QStringLiteral("zoomIn")), action(QStringLiteral("zoomOut"))});
    toolBar->addSeparator();
    // Home, End and the page keys belong to the dialog's actions, so they turn pages without the
    // toolbar being used.
    connect(addCommand(QStringLiteral("first"), tr("Primeira página"), Qt::Key_Home), &QAction::triggered,
            this, [this] { goToPage(1); });
    connect(addCommand(QStringLiteral("previous"), tr("Página anterior"), Qt::Key_PageUp), &QAction::triggered,
            this, [this] { goToPage(currentPage() - 1); });
    connect(addCommand(QStringLiteral("next"), tr("Próxima página"), Qt::Key_PageDown), &QAction::triggered,
            this, [this] { goToPage(currentPage() + 1); });
    connect(addCommand(QStringLiteral("last"), tr("Última página"), Qt::Key_End), &QAction::triggered,
            this, [this] { goToPage(pageCount()); });
    toolBar->addActions({action(QStringLiteral("first")), action(QStringLiteral("previous"))});
    // The order of these calls is the order on the bar: the page label stands between the previous
    // and next commands.
    toolBar->addWidget(m_pageLabel);
    toolBar->addActions({action(QStringLiteral("next")), action(QStringLiteral("last"))});
    toolBar->addSeparator();
    connect(addCommand(QStringLiteral("print"), tr("Imprimir"), QKeySequence::Print), &QAction::triggered,
            this, [this] { platform::ui::guard([this] { printReport(); }); });
    connect(addCommand(QStringLiteral("savePdf"), tr("Salvar como PDF"), QKeySequence::Save), &QAction::triggered,
            this, [this] { platform::ui::guard([this] { saveAsPdf(); }); });
    connect(addCommand(QStringLiteral("close"), tr("Fechar"), Qt::Key_Escape), &QAction::triggered,
            this, &QDialog::reject);
    toolBar->addActions({action(QStringLiteral("print")), action(QStringLiteral("savePdf")), action(QStringLiteral("close"))});

    // Opens maximised with the whole page in view.
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Comes last because drawing the pages can lead to showPageNumber, which needs the label and
    // all four navigation actions to exist.
    m_preview->updatePreview();
}

PreviewDialog::~PreviewDialog() = default;

// The name is the key by which action() finds the command again, so it must be unique within the
// dialog. Adding the action to the dialog itself is what makes its shortcut work there, apart from
// any toolbar button.
QAction *PreviewDialog::addCommand(const QString &name, const QString &text, const QKeySequence &shortcut)
{
    auto *command = new QAction(text, this);
    command->setObjectName(name);
    command->setShortcut(shortcut);
    addAction(command);
    return command;
}

QAction *PreviewDialog::action(const QString &name) const
{
    // Gives nullptr for an unknown name. Callers here use the result unchecked, so a command
    // renamed in the constructor must be renamed there too.
    return findChild<QAction *>(name);
}

int PreviewDialog::pageCount() const
{
    return m_preview->pageCount();
}

int PreviewDialog::currentPage() const
{
    return m_preview->currentPage();
}

// Pages count from 1. The navigation commands are disabled at either end, so they do not ask for
// page 0 or one past the last.
void PreviewDialog::goToPage(int page)
{
    m_preview->setCurrentPage(page);
    // Refreshed here as well, so the label and buttons do not depend on the widget signalling the
    // move.
    showPageNumber();
}

void PreviewDialog::showPageNumber()
{
    m_pageLabel->setText(tr("Página %1 de %2").arg(currentPage()).arg(pageCount()));
    // On page 1 of 3 only the forward commands are enabled, on page 2 all four, and in a report of
    // one page none.
    action(QStringLiteral("first"))->setEnabled(currentPage() > 1);
    action(QStringLiteral("previous"))->setEnabled(currentPage() > 1);
    action(QStringLiteral("next"))->setEnabled(currentPage() < pageCount());
    action(QStringLiteral("last"))->setEnabled(currentPage() < pageCount());
}

void PreviewDialog::printReport()
{
    // A separate printer, so that choices made in the print dialog leave the preview's own printer
    // as it was.
    QPrinter printer(QPrinter::HighResolution);
    // Gives the dialog the report's page to start from. The renderer sets the report's layout
    // again when the first page starts, so a paper size or orientation picked in the dialog does
    // not replace it.
    printer.setPageLayout(m_report.pageLayout());
    QPrintDialog dialog(&printer, this);
    if (platform::ui::execModal(dialog) != QDialog::Accepted)
        return;
    m_report.print(printer);
}

void PreviewDialog::saveAsPdf()
{
    QFileDialog dialog(this, tr("Salvar como PDF"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("Arquivos PDF (*.pdf)"));
    // Completes a name typed without an extension: "sales" is saved as "sales.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile((m_report.title.isEmpty() ? tr("Relatório") : m_report.title) + QStringLiteral(".pdf"));
    // Cancelling, or accepting without a file, ends here before the report is run.
    if (platform::ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_report.exportToPdf(dialog.selectedFiles().constFirst());
}

} // namespace platform::report
