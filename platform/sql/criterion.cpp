/*
 * Decides whether a typed filter may be used, going from cheap tests to deep ones: blank and
 * length, tokenizing, the raw gaps between tokens, token and parenthesis counts, parsing, and
 * finally a walk over the parsed tree. Refusals leave as CriterionError, and the parser's
 * TranslateError is turned into one on the way. The order matters: the size and nesting limits are
 * tested before the recursive parser and Checker run, and the walk needs a tree that covers the
 * whole text.
 */
#include "platform/sql/criterion.h"

#include "platform/sql/ast.h"
#include "platform/sql/diagnostics.h"
#include "platform/sql/parser.h"
#include "platform/sql/tokenizer.h"

#include <QCoreApplication>

namespace platform::sql {

namespace {

// Far beyond anything typed by hand; keeps the reader's recursion shallow.
constexpr qsizetype maxLength = 8000;
constexpr int maxTokens = 1000;
constexpr int maxDepth = 64;

// The context the translation catalogs know these texts by.
struct CriterionCheck {
    Q_DECLARE_TR_FUNCTIONS(CriterionCheck)
};

// Does not return, and Checker::check relies on that: its refusing cases have no break. The
// argument is a noun phrase that completes the sentence after the colon.
[[noreturn]] void refuse(const QString &what)
{
    throw CriterionError(CriterionCheck::tr("Não é permitido no critério: %1").arg(what));
}

// Comments are dropped by the tokenizer; anything between tokens other than
// blanks is one, and a comment can hide the rest of a statement.
void refuseComments(const QString &text, const std::vector<Token> &tokens)
{
    qsizetype from = 0;
    for (const Token &token : tokens) {
        for (qsizetype i = from; i < token.begin && i < text.size(); ++i) {
            if (!text.at(i).isSpace())
                refuse(CriterionCheck::tr("comentários"));
        }
        // Skipping to the token's end keeps its own characters out of the test, so a literal such
        // as 'a--b' is not taken for a comment.
        from = token.end;
    }
}

void refuseDeepNesting(const std::vector<Token> &tokens)
{
    if (int(tokens.size()) > maxTokens)
        refuse(CriterionCheck::tr("um critério tão longo"));
    int depth = 0;
    for (const Token &token : tokens) {
        // The count rises only on an opening parenthesis: the 64th level passes, the 65th is
        // refused.
        if (token.isOp("(") && ++depth > maxDepth)
            refuse(CriterionCheck::tr("mais de %1 parênteses aninhados").arg(maxDepth));
        if (token.isOp(")"))
            --depth;
        if (token.isOp(";"))
            refuse(CriterionCheck::tr("ponto e vírgula"));
    }
}

// Walks the tree by an allow list, check and checkArgs calling each other down to the leaves. It
// keeps a reference to the column list, which must outlive it.
class Checker {
public:
    explicit Checker(const QStringList &columns) : m_columns(columns) {}

    void check(const Expr &e) const
    {
        switch (e.kind) {
        case Expr::Kind::Number:
        case Expr::Kind::String:
        case Expr::Kind::Null:
            return;
        case Expr::Kind::Name:
            checkColumn(e);
            return;
        case Expr::Kind::Call:
            checkCall(e);
            return;
        case Expr::Kind::In:
            // The query is tested before the arguments because checkArgs looks only at args and
            // would not see it.
            if (e.query)
                refuse(CriterionCheck::tr("subconsultas"));
            checkArgs(e);
            return;
        case Expr::Kind::Concat:
        case Expr::Kind::Unary:
        case Expr::Kind::Binary:
        case Expr::Kind::IsNull:
        case Expr::Kind::Between:
        case Expr::Kind::Like:
        case Expr::Kind::Paren:
        case Expr::Kind::Case:
            checkArgs(e);
            return;
        case Expr::Kind::Param:
            refuse(CriterionCheck::tr("parâmetros (:%1)").arg(e.text));
        case Expr::Kind::Star:
            refuse(QStringLiteral("*"));
        case Expr::Kind::Exists:
        case Expr::Kind::Subquery:
            refuse(CriterionCheck::tr("subconsultas"));
        }
        // A kind that has no case above ends here, so a new one stays refused until somebody adds
        // it.
        refuse(CriterionCheck::tr("esta construção"));
    }

private:
    void checkArgs(const Expr &e) const
    {
        for (const ExprPtr &arg : e.args) {
            if (arg)
                check(*arg);
        }
    }

    void checkColumn(const Expr &e) const
    {
        if (e.outerJoin)
            refuse(QStringLiteral("(+)"));
        // The name must have exactly one part; T.NOME has two and is refused even when NOME is a
        // column.
        if (e.name.size() != 1)
            refuse(CriterionCheck::tr("nomes qualificados (%1)").arg(dotted(e)));
        const Ident &name = e.name.front();
        // Only the bare word is let through; a double-quoted "SYSDATE" must match a column like
        // any other name.
        if (!name.quoted && name.name == QLatin1String("SYSDATE"))
            return;
        for (const QString &column : m_columns) {
            // For a column Nome, a bare NOME matches, while a quoted "NOME" does not.
            if (name.quoted ? column == name.name : column.compare(name.name, Qt::CaseInsensitive) == 0)
                return;
        }
        refuse(CriterionCheck::tr("o nome %1, que não é uma coluna da lista").arg(name.name));
    }

    void checkCall(const Expr &e) const
    {
        // A quoted or dotted name is refused even when its last part is on the list. The arguments
        // are checked afterwards, so a listed function cannot wrap an unlisted one.
        if (e.name.size() != 1 || e.name.front().quoted || !criterionFunctions().contains(e.name.front().name))
            refuse(CriterionCheck::tr("a rotina %1").arg(dotted(e)));
        checkArgs(e);
    }

    static QString dotted(const Expr &e)
    {
        QStringList parts;
        for (const Ident &part : e.name)
            parts << part.name;
        return parts.join(u'.');
    }

    const QStringList &m_columns;
};

} // namespace

const QStringList &criterionFunctions()
{
    // Built once, on first use. The lookup in checkCall is case-sensitive, so entries must be in
    // upper case.
    static const QStringList functions = {
        QStringLiteral("ABS"),     QStringLiteral("CEIL"),    QStringLiteral("COALESCE"), QStringLiteral("DECODE"),
        QStringLiteral("FLOOR"),   QStringLiteral("INSTR"),   QStringLiteral("LENGTH"),   QStringLiteral("LOWER"),
        QStringLiteral("LPAD"),    QStringLiteral("LTRIM"),   QStringLiteral("MOD"),      QStringLiteral("NVL"),
        QStringLiteral("NVL2"),    QStringLiteral("REPLACE"), QStringLiteral("ROUND"),    QStringLiteral("RPAD"),
        QStringLiteral("RTRIM"),   QStringLiteral("SUBSTR"),  QStringLiteral("TO_CHAR"),  QStringLiteral("TO_DATE"),
        QStringLiteral("TO_NUMBER"), QStringLiteral("TRIM"),  QStringLiteral("TRUNC"),    QStringLiteral("UPPER"),
    };
    return functions;
}

void checkCriterion(const QString &criterion, const QStringList &columns)
{
    if (criterion.trimmed().isEmpty())
        return;
    if (criterion.size() > maxLength)
        refuse(CriterionCheck::tr("um critério de mais de %1 caracteres").arg(maxLength));
    const Tokens lexed = tokenize(criterion);
    if (lexed.error)
        throw CriterionError(CriterionCheck::tr("O critério termina dentro de um texto, nome ou comentário."));
    refuseComments(criterion, lexed.tokens);
    refuseDeepNesting(lexed.tokens);

    const Diagnostics diagnostics(criterion);
    ExprPtr expr;
    try {
        Parser parser(criterion, lexed.tokens, diagnostics);
        expr = parser.parseExpr();
        // parseExpr stops at the first token it cannot use, so "A = 1 UNION ..." would leave UNION
        // unread; requiring End makes the tree stand for the whole text.
        if (parser.peek().kind != Token::Kind::End)
            refuse(CriterionCheck::tr("texto depois da condição (%1)").arg(parser.peek().text));
    } catch (const TranslateError &error) {
        throw CriterionError(error.message());
    }
    Checker(columns).check(*expr);
}

} // namespace platform::sql
