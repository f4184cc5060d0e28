/*
 * Each routine that queries puts a ModuleQuery on the stack, sets its statement and parameters,
 * opens it, reads the first row and lets it go on return. Values travel as bound parameters, while
 * names and expressions that must be part of the SQL text pass the sqlpieces checks first. Two
 * routines change the database as they read: ProximoSequencial uses up a sequence number and
 * ParametrosSessaoBDE deletes the rows it returns. LogotipoEmpresa turns its errors into a null
 * image instead of passing them on.
 */
#include "module/data/U_ORBEK.h"

#include "module/data/modulequery.h"
#include "module/data/sqlpieces.h"
#include "platform/core/errors.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <QCoreApplication>

namespace orbek {

namespace U_ORBEK {

using platform::db::Field;
using platform::db::FieldType;
using moduledata::ModuleQuery;
using platform::db::Query;

namespace {

// Only a to z, as the ERP has always printed company names.
QString upperAsciiLetters(QString text)
{
    for (QChar &c : text) {
        // The range test leaves accented letters alone, where QString::toUpper would change them:
        // "São" becomes "SãO", not "SÃO".
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return text;
}

} // namespace

QString NomeDaEmpresa(double codigo_empresa)
{
    // Answered before a query is made, so the "all companies" text needs no connection.
    if (codigo_empresa <= 0)
        return QCoreApplication::translate("U_ORBEK", "<Todas>");
    ModuleQuery query({QStringLiteral("select RAZAO_SOCIAL NOME from ORBEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    query.open();
    if (query.isEmpty())
        return QString();
    return upperAsciiLetters(query.fieldByName(QStringLiteral("NOME")).asString());
}

QImage LogotipoEmpresa()
{
    try {
        ModuleQuery query({QStringLiteral("SELECT LOGOTIPO FROM ORBEK_FIS.EMPRESA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = ORBEK.PKG_ORBEK.GET_EMPRESA")});
        query.open();
        if (query.isEmpty())
            return QImage();
        const Field &logotipo = query.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logotipo.isNull())
            return QImage();
        QImage image;
        // Data that does not decode as a BMP raises no exception: the image just stays null, the
        // same result as a company without a logo.
        image.loadFromData(logotipo.value().toBlob(), "BMP");
        return image;
    } catch (const std::exception &) {
        // A report without its logo is still a report.
        return QImage();
    }
}

QString UsuarioAtual()
{
    // USER is a reserved word in Oracle, so it can serve as a column alias only in double quotes.
    // DUAL has one row, hence no test for an empty result.
    ModuleQuery query({QStringLiteral("select user \"USER\" from dual")});
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

QStringList BuscaCampoSQL(const QString &tabela, const QString &campo, const QString &chave, const QString &condicao)
{
    // The checks come before the text is assembled, because these pieces become part of the
    // statement and cannot be bound. The table and key must be plain names; the field may be an
    // expression, such as a function call.
    sqlpieces::requireName(tabela);
    sqlpieces::requireName(chave);
    sqlpieces::requireFragment(campo);
    // With ORBEK_FIS.EMPRESA, RAZAO_SOCIAL and CODIGO_EMPRESA this gives "SELECT RAZAO_SOCIAL FROM
    // ORBEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1".
    QStringList sql{QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ")
                    + chave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty()) {
        sqlpieces::requireFragment(condicao);
        // The parentheses keep an OR within the condition: without them "A = 1 OR B = 2" would
        // also match rows whose key differs from the value sought.
        sql.append(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    }
    return sql;
}

Variant BuscaCampo(const QString &tabela, const QString &campo, const QString &chave, const QString &condicao,
                   const Variant &valor)
{
    ModuleQuery query(BuscaCampoSQL(tabela, campo, chave, condicao));
    // The parameter's name is the digit of ":1" in the statement BuscaCampoSQL builds; the two
    // must change together.
    query.paramByName(QStringLiteral("1")).setAsString(valor.toString());
    query.open();
    if (query.isEmpty())
        return Variant();
    // When several rows match, the first one fetched decides, and the statement sets no order.
    return query.field(0).value();
}

Variant ValorConfiguracao(const QString &coluna)
{
    sqlpieces::requireName(coluna);
    ModuleQuery query({QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ORBEK.CONFIG_ORBEK")});
    query.open();
    if (query.isEmpty())
        return Variant();
    return query.fieldByName(coluna).value();
}

Variant EmpresaAtual()
{
    ModuleQuery query({QStringLiteral("select ORBEK.PKG_ORBEK.Get_Empresa EMPRESA from dual")});
    query.open();
    return Variant(query.fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

double ProximoSequencial(const QString &sequencia)
{
    // Trimmed first, since a blank is not a name character and would make isName refuse the text.
    const QString nome = sequencia.trimmed();
    const auto naoExiste = [&] {
        return platform::Error(QCoreApplication::translate("U_ORBEK", "Sequence %1 não existe!").arg(nome));
    };
    // Uses isName rather than requireName, so that an empty or malformed name gives the same
    // message as a sequence the database does not know.
    if (!sqlpieces::isName(nome))
        throw naoExiste();
    try {
        // Each run advances the sequence, and a rollback does not give the number back; call this
        // only when the number will be used.
        ModuleQuery query({QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        query.open();
        return query.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const platform::db::DatabaseError &e) {
        // Only a sequence the database does not know is missing; a lock, a
        // full disk or a lost connection reach the user as what they are.
        if (e.category() == platform::db::DatabaseError::Category::Syntax
            || e.databaseText().startsWith(QLatin1String("ORA-02289")))
            throw naoExiste();
        throw;
    }
}

DateTime DataHoraServidor()
{
    ModuleQuery query({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

bool RegistroModificado(const Query *query)
{
    // A missing, closed or empty query counts as unchanged, so callers need not test for these
    // first.
    if (!query || !query->active() || query->isEmpty())
        return false;
    for (const Field *field : query->fields()) {
        // Blobs are judged by their flag alone, which spares turning their contents into text. The
        // continue keeps them out of the state tests below, so an unflagged blob that is not null
        // does not mark an inserted record as changed.
        if (field->dataType() == FieldType::Blob) {
            if (field->modified())
                return true;
            continue;
        }
        // Compared as text: a value replaced by another with the same text is no change.
        if (query->state() == Query::State::Edit && field->value().toString() != field->oldValue().toString())
            return true;
        if (query->state() == Query::State::Insert && !field->isNull())
            return true;
    }
    return false;
}

QString ParametrosSessaoBDE()
{
    const QString prefix = QStringLiteral("*BDE*");
    QString parametros;
    {
        // In LIKE the asterisks are ordinary characters and only % is a wildcard, so this takes
        // names that start with *BDE*. The delete below must keep the same condition, or it would
        // drop rows that were not read.
        ModuleQuery select({QStringLiteral("select * from orbek.orbek_session where name like '*BDE*%' order by n_value")});
        select.open();
        while (!select.eof()) {
            // A row named *BDE*LANGUAGE with C_VALUE 2 becomes the line "LANGUAGE=2".
            const QString name = select.fieldByName(QStringLiteral("NAME")).asString().remove(prefix);
            parametros += name + QLatin1Char('=') + select.fieldByName(QStringLiteral("C_VALUE")).asString()
                        + QStringLiteral("\r\n");
            select.next();
        }
    }
    // Runs only after every row was read: an error while reading leaves the rows in place. A
    // second call finds nothing and returns an empty text unless new rows were written.
    ModuleQuery remove({QStringLiteral("delete orbek.orbek_session where name like '*BDE*%'")});
    remove.execSQL();
    return parametros;
}

} // namespace U_ORBEK

} // namespace orbek
