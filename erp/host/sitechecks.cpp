/*
 * Checks what the host needs before it can start: a display, a usable database path and a role
 * password. The display check reads the environment and may switch Qt to its offscreen platform;
 * the database check tells a ready file from one still to be made; the password check remembers
 * which source won, so that a refusal by the database can later name the right place to correct.
 * Problems leave as platform::Error through fail(), except a missing display, which is returned as
 * text.
 */
#include "erp/host/sitechecks.h"

#include "erp/db/settings.h"
#include "erp/db/sqlite_file.h"
#include "erp/host/hosttext.h"
#include "platform/core/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <unistd.h>

namespace erp::host {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw platform::Error(message);
}

// A file its owner took the write bits off counts as read-only even for
// root, who could write it anyway: the user meant to keep it as it is.
bool readOnly(const QFileInfo &info)
{
    if (!info.isWritable())
        return true;
    // Reached when the system would allow the write. The owner's write bit is looked at just for a
    // file of the running user; for a file of somebody else the system's answer stands.
    return info.ownerId() == ::geteuid() && !(info.permissions() & QFileDevice::WriteOwner);
}

// Recognises the ERP by one table, ORBEK__PAPEL, in SQLite's own catalogue. A SqliteFileError
// while opening or reading counts as "no" and goes no further.
bool isErpDatabase(const QString &path)
{
    try {
        erp::db::SqliteFile file(path, false);
        return file.scalarInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'ORBEK__PAPEL'")
            > 0;
    } catch (const erp::db::SqliteFileError &) {
        return false; // "file is not a database" and the like
    }
}

} // namespace

QString displayProblem(bool pictureOnly)
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString display = qEnvironmentVariable("DISPLAY");
    // With no platform named Qt picks one itself, so an empty value is treated as needing a
    // display. A platform such as "offscreen" ends the check here.
    const bool windowed = platform.isEmpty() || platform.startsWith(u"xcb") || platform.startsWith(u"wayland");
    if (!windowed)
        return QString();
    QString problem;
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        problem = HostText::tr("Não há tela para mostrar o módulo: DISPLAY e WAYLAND_DISPLAY estão vazias.");
    } else if (!display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // A local X display (":0", ":99.0") listens on a socket we can look for.
        static const QRegularExpression local(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
        const QRegularExpressionMatch match = local.match(display);
        // The captured group is the display number: ":99.0" gives /tmp/.X11-unix/X99. A display on
        // another machine, such as "host:0", does not match the pattern and is accepted without a
        // look.
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + match.captured(1);
        if (match.hasMatch() && !QFileInfo::exists(socket))
            problem = HostText::tr("A tela %1 (DISPLAY) não responde: não há servidor X em %2.").arg(display, socket);
    }
    if (problem.isEmpty())
        return QString();
    if (pictureOnly) {
        // Qt reads this variable when the application object is built, so the function has to run
        // before that for the choice to count.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return QString();
    }
    return problem + u' '
        + HostText::tr("Abra o programa numa sessão gráfica, ou use --screenshot ARQUIVO.png para gravar uma imagem "
                       "da tela sem mostrá-la.");
}

DatabaseFile checkDatabaseFile(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        fail(HostText::tr("A pasta %1 do banco de dados não existe. Crie-a (mkdir -p \"%1\") ou informe outro "
                          "caminho com --db.")
                 .arg(folder));
    if (info.isDir())
        fail(HostText::tr("%1 é uma pasta, não um banco de dados. Informe um arquivo com --db, por exemplo "
                          "--db \"%2\".")
                 .arg(path, QDir(path).filePath(QStringLiteral("demo.db"))));
    if (!QFileInfo(folder).isWritable())
        fail(HostText::tr("A pasta %1 não permite gravar, e o banco de dados cria nela os arquivos do seu diário "
                          "(-wal, -shm). Dê permissão de gravação à pasta ou copie o banco para uma pasta sua.")
                 .arg(folder));
    // This comes before the ERP test because a missing or zero-length file has no tables and would
    // be refused there, although the demo database may go in its place.
    if (!info.exists() || info.size() == 0) {
        if (info.exists() && readOnly(info))
            fail(HostText::tr("O arquivo %1 está vazio e é somente leitura: o banco de demonstração não pode ser "
                              "criado nele. Apague-o ou dê permissão de gravação (chmod u+w \"%1\").")
                     .arg(path));
        return DatabaseFile::MakeDemo;
    }
    if (!isErpDatabase(path))
        fail(HostText::tr("O arquivo %1 não é um banco de dados do ERP. Informe o banco certo com --db, ou tire "
                          "este arquivo do lugar para que o banco de demonstração seja criado nele.")
                 .arg(path));
    if (readOnly(info))
        fail(HostText::tr("O arquivo %1 é somente leitura, e o módulo grava nele. Dê permissão de gravação "
                          "(chmod u+w \"%1\") ou trabalhe numa cópia.")
                 .arg(path));
    return DatabaseFile::Ready;
}

RolePassword rolePassword()
{
    RolePassword given;
    const QString file = erp::db::settingsFilePath();
    given.fromEnvironment = !qEnvironmentVariableIsEmpty("ORBEK_ROLE_PASSWORD");
    given.source = given.fromEnvironment ? HostText::tr("a variável de ambiente ORBEK_ROLE_PASSWORD")
                                         : HostText::tr("role_password em %1").arg(file);
    // The settings file is required only when the environment gives no password; with
    // ORBEK_ROLE_PASSWORD set, its absence is no error.
    if (!given.fromEnvironment && !QFileInfo::exists(file)) {
        const QString model = QStringLiteral(ORBEK_SOURCE_DIR "/config/orbek.ini");
        fail(HostText::tr("O arquivo de configurações %1 não existe. Crie-o a partir do modelo: mkdir -p \"%2\" && "
                          "cp \"%3\" \"%1\" && chmod 600 \"%1\" (ou aponte ORBEK_CONFIG para outro arquivo).")
                 .arg(file, QFileInfo(file).absolutePath(), model));
    }
    // The one rule for role passwords (letters and digits) is checked here and names the source.
    given.password = erp::db::rolePasswordSetting().value;
    if (given.password.isEmpty())
        fail(HostText::tr("A senha do papel ORBEK_USER não está configurada: escreva role_password na seção "
                          "[database] de %1, ou defina ORBEK_ROLE_PASSWORD.")
                 .arg(file));
    return given;
}

void throwRoleRefused(const RolePassword &given, const QString &database)
{
    // The two messages take their arguments in opposite order: here %1 is the database and %2 the
    // settings file, below it is the other way round.
    if (given.fromEnvironment)
        fail(HostText::tr("A senha do papel ORBEK_USER dada na variável de ambiente ORBEK_ROLE_PASSWORD não é a do "
                          "banco %1. Corrija a variável, ou remova-a (unset ORBEK_ROLE_PASSWORD) para usar a de %2.")
                 .arg(database, erp::db::settingsFilePath()));
    fail(HostText::tr("A senha do papel ORBEK_USER em role_password de %1 não é a do banco %2. Corrija-a no "
                      "arquivo, ou informe com --db o banco feito com ela.")
             .arg(erp::db::settingsFilePath(), database));
}

} // namespace erp::host
