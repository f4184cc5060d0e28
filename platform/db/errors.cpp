/*
 * Turns failures into DatabaseError values, and categories into the sentences people read.
 * classify rethrows the stored exception so that the catch clauses can sort it by type, then
 * builds one DatabaseError holding the readable message, the technical text and the statement's
 * first line. Both toDatabaseError overloads pass through it; the longer one masks secrets in the
 * result as its last step. errorMessage is separate: it needs no exception, only a category and
 * the names or text that go with it. Abort is the one exception that leaves classify as it came
 * in.
 */
#include "platform/db/errors.h"

#include "platform/db/routines.h"
#include "platform/db/statementtext.h"
#include "platform/sql/translator.h"

#include <QCoreApplication>
#include <new>

namespace platform::db {

// The text chosen depends on what the caller knows. With UniqueKey and `what` = "PK_CLIENTE" the
// sentence ends in "(PK_CLIENTE)."; with an empty `what` the version without a name is used, so no
// empty parentheses appear. ForeignKey ignores `what`, since its sentence covers both directions
// of the reference. Most categories leave out `text`, so a caller who wants it kept must store it
// in databaseText.
QString errorMessage(DatabaseError::Category category, const QString &what, const QString &text)
{
    using Category = DatabaseError::Category;
    // There is no default label, which lets a compiler with switch warnings point at a category
    // added to the enum but not here. Until it gets a case, such a category falls through to the
    // general sentence at the end.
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
    // A routine's text is already written for the user, so it is passed on without a frame around
    // it. An empty text therefore gives an empty message.
    case Category::Routine: return text;
    case Category::Busy: return QCoreApplication::translate("DatabaseError", "O banco de dados está em uso por outro usuário. Tente novamente.");
    case Category::Locked:
        return QCoreApplication::translate("DatabaseError", "Outro usuário está alterando este registro neste momento. "
                                                            "Aguarde alguns instantes e tente novamente.");
    case Category::Timeout:
        return QCoreApplication::translate("DatabaseError", "O banco de dados demorou demais para responder e o comando "
                                                            "foi cancelado. Tente novamente; se continuar, avise o "
                                                            "administrador do sistema.");
    case Category::IO:
        return QCoreApplication::translate("DatabaseError", "Erro de leitura ou gravação no banco de dados. Verifique o "
                                                            "disco ou a rede e tente novamente.");
    case Category::DiskFull:
        return QCoreApplication::translate("DatabaseError", "O disco do banco de dados está cheio: nada foi gravado. "
                                                            "Libere espaço no disco e tente novamente.");
    case Category::ReadOnly:
        return QCoreApplication::translate("DatabaseError", "O banco de dados está somente para leitura: nada foi "
                                                            "gravado. Peça ao administrador do sistema permissão de "
                                                            "gravação no arquivo e na sua pasta.");
    case Category::Permission:
        return QCoreApplication::translate("DatabaseError", "Você não tem permissão para esta operação no banco de "
                                                            "dados. Peça acesso ao administrador do sistema.");
    case Category::Corrupt:
        return QCoreApplication::translate("DatabaseError", "O arquivo do banco de dados está danificado. Não continue "
                                                            "trabalhando nele: avise o administrador do sistema para "
                                                            "restaurar a cópia de segurança.");
    case Category::Connection: return QCoreApplication::translate("DatabaseError", "Não foi possível abrir o banco de dados.");
    case Category::OutOfMemory: return QCoreApplication::translate("DatabaseError", "Memória insuficiente para executar o comando.");
    case Category::ValueTooLarge: return QCoreApplication::translate("DatabaseError", "Valor grande demais para o banco de dados.");
    case Category::Parameter:
        // The engine's text ("invalid input syntax for type numeric") stays
        // with the error for the technical copy.
        return QCoreApplication::translate("DatabaseError", "Um valor informado não tem o formato que o banco de dados "
                                                            "espera (um número, uma data ou um texto). Confira o que "
                                                            "foi digitado.");
    // Syntax and the final fallback are the two sentences that quote the engine's text, because
    // the category alone would tell the reader too little.
    case Category::Syntax: return QCoreApplication::translate("DatabaseError", "Comando SQL inválido: %1").arg(text);
    case Category::Other: break;
    }
    return QCoreApplication::translate("DatabaseError", "Erro do banco de dados: %1").arg(text);
}

namespace {

using Category = DatabaseError::Category;

// `failure` must hold an exception: rethrowing a null exception_ptr is undefined. The order of the
// catch clauses is part of the logic, as the first match wins: DatabaseError derives from Error
// and has to come before it, or it would lose its category and native code and end up as Other.
DatabaseError classify(std::exception_ptr failure, const QString &statementLine)
{
    // Builds the errors that have no engine number, so nativeCode stays 0. The lambda refers to
    // statementLine by reference and is used only inside this call.
    const auto plain = [&](Category category, const QString &message, const QString &text) {
        return DatabaseError(message, {.category = category, .databaseText = text, .statement = statementLine});
    };
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError &e) {
        // The statement nearest to the failure wins. An error that already names "COMMIT" keeps it
        // even when the caller passes the line of a SELECT, and with no line to add there is
        // nothing to change either.
        if (!e.statement().isEmpty() || statementLine.isEmpty())
            return e;
        // DatabaseError has no setters, so adding the line means building a new one. Category,
        // engine text and native code must all be copied over, or callers that test them would see
        // the defaults.
        return DatabaseError(e.message(), {.category = e.category(),
                                           .databaseText = e.databaseText(),
                                           .nativeCode = e.nativeCode(),
                                           .statement = statementLine});
    } catch (const RoutineError &e) {
        return routineFailure(e, statementLine);
    } catch (const ConversionError &e) {
        return plain(Category::Parameter, e.message(), e.message());
    } catch (const sql::InvalidTextError &e) {
        // Text that cannot be accepted as a value counts as a bad parameter rather than as bad
        // SQL, so it stays apart from the TranslateError case below.
        return plain(Category::Parameter, e.message(), e.message());
    } catch (const sql::TranslateError &e) {
        return plain(Category::Syntax, e.message(), e.message());
    } catch (const Abort &) {
        // Leaves classify, and so toDatabaseError, as an exception instead of a return value.
        // Callers must be ready for that when they convert a failure inside their own catch block.
        throw;
    } catch (const Error &e) {
        // Raised for people to read (a routine's own check, a missing parameter).
        return plain(Category::Other, e.message(), e.message());
    } catch (const std::bad_alloc &) {
        // The only branch that takes its sentence from errorMessage. There is no engine text to
        // keep, so databaseText stays empty.
        return plain(Category::OutOfMemory, errorMessage(Category::OutOfMemory, QString(), QString()), QString());
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        return plain(Category::Other,
                     QCoreApplication::translate("DatabaseError", "Erro interno do banco de dados: %1").arg(text), text);
    } catch (...) {
        // Something thrown that is not a std::exception carries no text that could be read, so the
        // message is a fixed one and databaseText is left empty.
        const QString text = QCoreApplication::translate("DatabaseError", "Erro desconhecido em uma função do banco de dados.");
        return plain(Category::Other, text, QString());
    }
}

} // namespace

DatabaseError toDatabaseError(std::exception_ptr failure, const QString &statementLine)
{
    return classify(std::move(failure), statementLine);
}

// The mask is applied to the finished error, after classify has chosen its branch, so no branch
// has to remember it. An Abort passes by the mask, as it is thrown before there is a result.
DatabaseError toDatabaseError(std::exception_ptr failure, const QString &statementLine, const SecretMask &mask)
{
    return mask.apply(classify(std::move(failure), statementLine));
}

} // namespace platform::db
