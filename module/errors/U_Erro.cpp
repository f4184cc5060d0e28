#include "module/errors/U_Erro.h"
#include "ui_U_Erro.h"

#include "module/data/modulequery.h"
#include "module/errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/errors.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/moduleapplication.h"
#include "platform/ui/services.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace orbek {

using namespace platform::ui;

TF_Erro *F_Erro = nullptr;

namespace {

// The dialog's pictures, drawn here rather than shipped: a pale panel with
// a navy rule, and a round red sign with an exclamation mark.
QPixmap background(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(232, 238, 250));
    band.setColorAt(1, Qt::white);
    painter.fillRect(QRect(0, 0, 150, size.height()), band);
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    painter.drawRect(QRect(QPoint(1, 1), size - QSize(2, 2)));
    painter.drawLine(150, 12, 150, size.height() - 12);
    return pixmap;
}

QPixmap icon(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(size.width(), size.height()) - 6;
    const QRectF circle((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    painter.setBrush(QColor(200, 30, 30));
    painter.setPen(QPen(QColor(120, 0, 0), 2));
    painter.drawEllipse(circle);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(side * 2 / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, QStringLiteral("!"));
    return pixmap;
}

// The headers of the technical copy. Marked for the catalogs only so that
// their note reaches the translators: the copy is never translated.
//: Not to be translated: the support team reads the technical copy in this
//: form, with these headers in Portuguese, whatever the interface's language.
const char *const kMensagemExibida = QT_TRANSLATE_NOOP("orbek::TF_Erro", "****** Mensagem Exibida ******");
//: Not to be translated: the support team reads the technical copy in this
//: form, with these headers in Portuguese, whatever the interface's language.
const char *const kMensagemTecnica = QT_TRANSLATE_NOOP("orbek::TF_Erro", "****** Mensagem Técnica ******");

void runBlock(const char *block)
{
    moduledata::runBlock(QString::fromLatin1(block));
}

// What support needs beside the message people read: the database's own
// text and the statement's first line. The statement carries no typed
// values (they are bound as parameters) and the data layer masks its
// secrets, so the copy holds no password.
QString technicalDetail(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::db::DatabaseError &e) {
        QStringList lines;
        if (!e.databaseText().isEmpty() && e.databaseText() != e.message())
            lines << QStringLiteral("Banco de dados: ") + e.databaseText();
        if (e.nativeCode() != 0)
            lines << QStringLiteral("Código: ") + QString::number(e.nativeCode());
        if (!e.statement().isEmpty())
            lines << QStringLiteral("Comando: ") + e.statement();
        return lines.join(QLatin1String("\r\n"));
    } catch (...) {
        return QString();
    }
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent)
    : Form(parent)
    , ui(std::make_unique<Ui::TF_Erro>())
{
    ui->setupUi(this);
    // No title bar: the dialog ends with OK or Enter only.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    ui->Image1->setPixmap(background(ui->Image1->size()));
    ui->Image2->setPixmap(icon(ui->Image2->size()));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({ui->Copiarinformaestcnicas1, ui->Fechar1});
    // Enter closes the dialog wherever the focus is.
    setPopupMenu(PopupMenu1);
    // The keypad's Enter too, which the item's shortcut does not take.
    setKeyPreview(true);
    onKeyPress = [this](QKeyEvent *event) {
        if (!isEnterKey(event))
            return false;
        SpeedButton1Click();
        return true;
    };
    // Where the pointer is: the memo's own coordinates are those of its
    // viewport, and a frameless window's place is not always known. The
    // keys come back to the dialog afterwards, not to the closed menu.
    connect(ui->Memo1, &QWidget::customContextMenuRequested, this, [this] {
        PopupMenu1->exec(QCursor::pos());
        if (isVisible()) // "Fechar" closes it
            activateWindow();
    });
    connectGuarded(ui->SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    connectGuarded(ui->Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connectGuarded(ui->Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
}

TF_Erro::~TF_Erro()
{
    if (F_Erro == this)
        F_Erro = nullptr;
}

void TF_Erro::Translate(std::exception_ptr E)
{
    translate(ModuleApplication::messageOf(E), technicalDetail(E));
}

void TF_Erro::Translate(const QString &message)
{
    translate(message, QString());
}

void TF_Erro::translate(const QString &message, const QString &detail)
{
    if (message.contains(QLatin1String("CTB_ONLINE")))
        processInconsistencies(message, detail);
    else
        showTranslated(message, detail);
}

void TF_Erro::processInconsistencies(const QString &message, const QString &detail)
{
    try {
        runBlock(erro::sql::gravaInconsistencia);
    } catch (...) {
        // Nothing was recorded and the list would be empty: the user is told
        // the accounting's own error instead of nothing.
        showTranslated(message, detail);
        return;
    }
    std::exception_ptr failure;
    try {
        mostraInconsistencias();
    } catch (...) {
        failure = std::current_exception();
    }
    runBlock(erro::sql::zeraInconsistencia);
    if (failure)
        std::rethrow_exception(failure);
}

void TF_Erro::showTranslated(const QString &message, const QString &detail)
{
    // The translation is of the message alone; the detail is for support.
    sMensagemTecnica = detail.isEmpty() ? message : message + QStringLiteral("\r\n") + detail;
    QString translated;
    try {
        moduledata::ModuleQuery query(QStringList{QString::fromLatin1(erro::sql::mensagemErro)});
        query.bindString("1", message);
        query.open();
        translated = query.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (...) {
        // Without the translation (a lost connection, say) the user still
        // reads the error itself.
        translated = message;
    }
    ui->Memo1->setPlainText(translated.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    centreOnScreen();
    showModal();
}

// Placed every time: left to itself, the window would open where the
// window system last put it (or over the popup menu it showed last).
void TF_Erro::centreOnScreen()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TF_Erro::SpeedButton1Click()
{
    accept();
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QString shown;
    const QString memo = ui->Memo1->toPlainText();
    if (!memo.isEmpty()) {
        for (const QString &line : memo.split(u'\n'))
            shown += line + QStringLiteral("\r\n");
    }
    const QStringList items = {
        QString::fromUtf8(kMensagemExibida),
        shown,
        QString(),
        QString::fromUtf8(kMensagemTecnica),
        sMensagemTecnica,
    };
    QString text;
    for (const QString &item : items)
        text += item + QStringLiteral("\r\n");
    clipboardService().setText(text);
}

} // namespace orbek
