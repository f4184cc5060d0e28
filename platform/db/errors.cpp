#include "platform/db/errors.h"

#include <QCoreApplication>

namespace platform::db {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DatabaseError", text);
}

} // namespace

QString errorMessage(DatabaseError::Category category, const QString &what, const QString &text)
{
    using Category = DatabaseError::Category;
    switch (category) {
    case Category::UniqueKey:
        return what.isEmpty() ? tr("Já existe um registro com a mesma chave.")
                              : tr("Já existe um registro com a mesma chave (%1).").arg(what);
    case Category::ForeignKey:
        return tr("O registro faz referência a um registro que não existe, ou ainda é referenciado por outro.");
    case Category::NotNull:
        return what.isEmpty() ? tr("Um campo obrigatório não foi preenchido.")
                              : tr("O campo %1 é obrigatório.").arg(what);
    case Category::Check:
        return what.isEmpty() ? tr("Um valor não atende às regras da tabela.")
                              : tr("Um valor não atende às regras da tabela (%1).").arg(what);
    case Category::Routine: return text;
    case Category::Busy: return tr("O banco de dados está em uso por outro usuário. Tente novamente.");
    case Category::IO: return tr("Erro de leitura ou gravação no banco de dados.");
    case Category::Connection: return tr("Não foi possível abrir o banco de dados.");
    case Category::OutOfMemory: return tr("Memória insuficiente para executar o comando.");
    case Category::ValueTooLarge: return tr("Valor grande demais para o banco de dados.");
    case Category::Parameter: return tr("Valor de tipo incompatível: %1").arg(text);
    case Category::Syntax: return tr("Comando SQL inválido: %1").arg(text);
    case Category::Other: break;
    }
    return tr("Erro do banco de dados: %1").arg(text);
}

} // namespace platform::db
