/*
 * Writes one changed row back by running the statement configured for its kind of change. apply()
 * prepares the text, matches each parameter name to a field of the query, binds the current or
 * original value and then checks the affected row count. Both value vectors are indexed by field
 * index, so they must reach every field the statement names.
 */
#include "platform/db/updatesql.h"

#include "platform/db/rownotfound.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"

#include <QCoreApplication>

namespace platform::db {

namespace {

QString kindName(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert: return QCoreApplication::translate("UpdateSql", "inclusão");
    case UpdateKind::Modify: return QCoreApplication::translate("UpdateSql", "alteração");
    case UpdateKind::Delete: return QCoreApplication::translate("UpdateSql", "exclusão");
    }
    return QString();
}

} // namespace

void UpdateSql::apply(UpdateKind kind, Connection &connection, const Query &query,
                      const std::vector<Variant> &current, const std::vector<Variant> &original) const
{
    const QString text = sql(kind).join(QLatin1Char('\n'));
    if (text.trimmed().isEmpty())
        //: %1 is the kind of statement: inclusão, alteração or exclusão
        throw Error(QCoreApplication::translate("UpdateSql", "O objeto de atualização não tem instrução de %1.")
                        .arg(kindName(kind)));

    const std::unique_ptr<Statement> statement = connection.prepare(text);
    const QStringList &names = statement->paramNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        const Field *field = nullptr;
        bool old = false;
        // The prefix counts only when the rest of the name is a field: OLD_ID takes the original
        // value of ID. Without a field ID, the lookup below tries the full name OLD_ID and takes
        // its current value.
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
            old = (field = query.findField(name.mid(4))) != nullptr;
        if (!field)
            field = query.findField(name);
        if (!field)
            throw missingParameter(name, text);
        const auto column = size_t(field->index());
        statement->bind(i, old ? original[column] : current[column], field->dataType());
    }

    const qint64 rows = statement->execute();
    // No row matched the statement's condition. This has its own exception type, so a caller can
    // tell it from other failures.
    if (rows == 0 && kind != UpdateKind::Insert)
        throw RowNotFoundError(QCoreApplication::translate("UpdateSql", "O registro foi alterado ou excluído por outro "
                                                                        "usuário depois de lido."),
                               {.category = DatabaseError::Category::Other, .statement = statementFirstLine(text)});
    // Reached by an insert that added nothing or a statement that hit, say, 2 rows. The statement
    // has already run by now, so undoing its work is left to the surrounding transaction.
    if (rows != 1) {
        DatabaseError::Details details;
        details.statement = statementFirstLine(text);
        throw DatabaseError(QCoreApplication::translate(
                                "UpdateSql", "Falha na atualização do registro: a instrução afetou %1 linhas em vez de uma.")
                                .arg(rows),
                            details);
    }
}

} // namespace platform::db

