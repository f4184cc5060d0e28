#include "platform/db/sqlite/engineerror.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace platform::db::sqlite {

namespace {

using Category = DatabaseError::Category;

// Plain SQLITE_CONSTRAINT (no extended code) still says what failed in its text.
Category constraintCategory(int rc, const QString &text)
{
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: return Category::UniqueKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return Category::ForeignKey;
    case SQLITE_CONSTRAINT_NOTNULL: return Category::NotNull;
    case SQLITE_CONSTRAINT_CHECK: return Category::Check;
    case SQLITE_CONSTRAINT_TRIGGER: return Category::Routine;
    default: break;
    }
    if (text.contains(u"UNIQUE constraint") || text.contains(u"PRIMARY KEY"))
        return Category::UniqueKey;
    if (text.contains(u"FOREIGN KEY"))
        return Category::ForeignKey;
    if (text.contains(u"NOT NULL"))
        return Category::NotNull;
    return Category::Check;
}

Category categoryOf(int rc, const QString &text, EnginePhase phase)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOMEM)
        return Category::OutOfMemory;
    if (phase == EnginePhase::Open)
        return Category::Connection;
    switch (primary) {
    case SQLITE_CONSTRAINT: return constraintCategory(rc, text);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Category::Busy;
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CORRUPT:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_PROTOCOL: return Category::IO;
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_AUTH: return Category::Connection;
    case SQLITE_TOOBIG: return Category::ValueTooLarge;
    case SQLITE_MISMATCH:
    case SQLITE_RANGE: return Category::Parameter;
    case SQLITE_ERROR: return phase == EnginePhase::Prepare ? Category::Syntax : Category::Other;
    default: return Category::Other;
    }
}

// "NOT NULL constraint failed: ORBEK_FIN__BANCO.NOME" → "ORBEK_FIN.BANCO.NOME",
// the table named as the module writes it.
QString whatFailed(const QString &text)
{
    const qsizetype colon = text.indexOf(u": ");
    if (colon < 0)
        return QString();
    return text.mid(colon + 2).trimmed().replace(QLatin1String("__"), QLatin1String("."));
}

QString messageFor(Category category, const QString &text)
{
    const QString what = whatFailed(text);
    switch (category) {
    case Category::UniqueKey:
        return what.isEmpty() ? QCoreApplication::translate("DatabaseError", "Já existe um registro com a mesma chave.")
                              : QCoreApplication::translate("DatabaseError", "Já existe um registro com a mesma chave (%1).").arg(what);
    case Category::ForeignKey:
        return QCoreApplication::translate("DatabaseError", "O registro faz referência a um registro que não existe, ou ainda é referenciado por outro.");
    case Category::NotNull:
        return what.isEmpty() ? QCoreApplication::translate("DatabaseError", "Um campo obrigatório não foi preenchido.")
                              : QCoreApplication::translate("DatabaseError", "O campo %1 é obrigatório.").arg(what);
    case Category::Check:
        return what.isEmpty() ? QCoreApplication::translate("DatabaseError", "Um valor não atende às regras da tabela.")
                              : QCoreApplication::translate("DatabaseError", "Um valor não atende às regras da tabela (%1).").arg(what);
    case Category::Routine: return text;
    case Category::Busy: return QCoreApplication::translate("DatabaseError", "O banco de dados está em uso por outro usuário. Tente novamente.");
    case Category::IO: return QCoreApplication::translate("DatabaseError", "Erro de leitura ou gravação no banco de dados.");
    case Category::Connection: return QCoreApplication::translate("DatabaseError", "Não foi possível abrir o banco de dados.");
    case Category::OutOfMemory: return QCoreApplication::translate("DatabaseError", "Memória insuficiente para executar o comando.");
    case Category::ValueTooLarge: return QCoreApplication::translate("DatabaseError", "Valor grande demais para o banco de dados.");
    case Category::Parameter: return QCoreApplication::translate("DatabaseError", "Valor de tipo incompatível: %1").arg(text);
    case Category::Syntax: return QCoreApplication::translate("DatabaseError", "Comando SQL inválido: %1").arg(text);
    case Category::Other: break;
    }
    return QCoreApplication::translate("DatabaseError", "Erro do banco de dados: %1").arg(text);
}

} // namespace

DatabaseError engineError(int rc, const QString &engineText, const QString &statementLine, EnginePhase phase)
{
    const Category category = categoryOf(rc, engineText, phase);
    return DatabaseError(messageFor(category, engineText),
                         {.category = category, .databaseText = engineText, .nativeCode = rc, .statement = statementLine});
}

bool endsTransaction(DatabaseError::Category category)
{
    switch (category) {
    case Category::Busy:
    case Category::IO:
    case Category::OutOfMemory:
    case Category::Connection: return true;
    default: return false;
    }
}

} // namespace platform::db::sqlite
