#include "platform/db/errors.h"

#include <QCoreApplication>

namespace platform::db {

QString errorMessage(DatabaseError::Category category, const QString &what, const QString &text)
{
    using Category = DatabaseError::Category;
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

} // namespace platform::db
