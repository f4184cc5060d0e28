/*
 * Reads tokens into statement and query trees by recursive descent, with one function per
 * construct and a shared cursor, m_pos, that the functions here only move forward. The accept
 * functions consume a token if it matches, the expect functions raise an error if it does not, and
 * peek looks ahead without consuming. parseStatement picks a reader by the first word and then
 * insists that nothing but semicolons follows. Oracle constructs that are not handled are refused
 * by name where they can be recognized, instead of with a general syntax error.
 */
#include "platform/sql/parser.h"

#include <QSet>

namespace platform::sql {

namespace {

// Words that cannot serve as an unquoted name. This is also what ends an optional alias: in "FROM
// T WHERE ..." WHERE is not taken as the alias of T. Removing a word here can therefore change how
// a clause is read.
const QSet<QString> &reservedWords()
{
    static const QSet<QString> words = {
        "SELECT", "FROM", "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT",
        "EXCEPT", "CONNECT", "START", "FOR", "INTO", "AND", "OR", "NOT", "ON", "USING", "JOIN",
        "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "OUTER", "WHEN", "THEN", "ELSE",
        "END", "SET", "VALUES", "AS", "IS", "IN", "LIKE", "BETWEEN", "ESCAPE", "ASC", "DESC",
        "NULLS", "MODEL", "PIVOT", "UNPIVOT", "FETCH", "OFFSET", "RETURNING", "RETURN", "LOG",
        "SAMPLE", "PARTITION", "WITH", "BY", "DISTINCT", "UNIQUE", "ALL", "ANY", "SOME",
        "EXISTS", "PRIOR", "CASE", "NULL", "INSERT", "UPDATE", "DELETE", "MERGE", "COMMIT", "ROLLBACK",
        "BEGIN", "DECLARE", "IF", "ELSIF", "LOOP", "EXCEPTION",
    };
    return words;
}

// Oracle clauses this reader refuses by name when it meets them.
QString unsupportedClause(const Token &t)
{
    // Maps the word that opens a clause to the name shown in the message. Other words give an
    // empty string, which syntaxError takes to mean that no clause was recognized.
    static const QHash<QString, QString> clauses = {
        {"CONNECT", "CONNECT BY"}, {"START", "START WITH"}, {"FOR", "FOR UPDATE"},
        {"MODEL", "MODEL"}, {"PIVOT", "PIVOT"}, {"UNPIVOT", "UNPIVOT"},
        {"FETCH", "FETCH FIRST"}, {"OFFSET", "OFFSET"}, {"RETURNING", "RETURNING"},
        {"RETURN", "RETURNING"}, {"LOG", "LOG ERRORS"}, {"SAMPLE", "SAMPLE"},
        {"PARTITION", "PARTITION"}, {"PRIOR", "PRIOR"}, {"OVER", "OVER"}, {"KEEP", "KEEP"},
        {"WITHIN", "WITHIN GROUP"}, {"NATURAL", "NATURAL JOIN"},
    };
    return t.kind == Token::Kind::Identifier ? clauses.value(t.text) : QString();
}

// Used only to choose the message in trailingText; it does not decide which statements are
// accepted.
bool startsStatement(const Token &t)
{
    static const QSet<QString> words = {
        "SELECT", "INSERT", "UPDATE", "DELETE", "BEGIN", "DECLARE", "MERGE", "CREATE", "ALTER",
        "DROP", "TRUNCATE", "GRANT", "REVOKE", "COMMIT", "ROLLBACK", "SET", "WITH", "LOCK",
        "CALL", "EXPLAIN",
    };
    return t.kind == Token::Kind::Identifier && words.contains(t.text);
}

} // namespace

Parser::Parser(const QString &text, const std::vector<Token> &tokens, const Diagnostics &diagnostics)
    : m_text(text), m_tokens(tokens), m_diag(diagnostics)
{
}

// A quoted identifier has a different token kind, so "ORDER" in double quotes is an ordinary name.
bool Parser::isReserved(const Token &t)
{
    return t.kind == Token::Kind::Identifier && reservedWords().contains(t.text);
}

const Token &Parser::peek(int ahead) const
{
    // Looking past the end yields the last token, so callers need no bounds check. The list must
    // not be empty, as size() - 1 would wrap around, and it must finish with an End token for
    // lookahead loops to stop.
    const size_t i = std::min(size_t(m_pos + ahead), m_tokens.size() - 1);
    return m_tokens[i];
}

const Token &Parser::take()
{
    const Token &t = peek();
    // End is returned but not stepped over, so repeated calls at the end keep giving End.
    if (t.kind != Token::Kind::End)
        ++m_pos;
    return t;
}

bool Parser::acceptWord(const char *word)
{
    if (!peek().isWord(word))
        return false;
    ++m_pos;
    return true;
}

bool Parser::acceptOp(const char *op)
{
    if (!peek().isOp(op))
        return false;
    ++m_pos;
    return true;
}

void Parser::expectWord(const char *word)
{
    if (!acceptWord(word))
        syntaxError();
}

void Parser::expectOp(const char *op)
{
    if (!acceptOp(op))
        syntaxError();
}

void Parser::syntaxError() const
{
    // A known clause gets its own message: stopping at CONNECT reports CONNECT BY as unsupported.
    // Both calls on m_diag throw, so the second runs only for other tokens.
    const QString clause = unsupportedClause(peek());
    if (!clause.isEmpty())
        m_diag.unsupported(clause);
    m_diag.syntaxError(peek());
}

void Parser::trailingText()
{
    // Text after a semicolon, or a word that opens a statement, is reported as a second command.
    // Anything else goes through syntaxError, which can still name an unsupported clause.
    const bool afterSemicolon = m_pos > 0 && m_tokens[m_pos - 1].isOp(";");
    if (afterSemicolon || startsStatement(peek()))
        m_diag.errorAt(QStringLiteral("Só é permitido um comando por chamada"), peek().begin);
    syntaxError();
}

bool Parser::atIdent() const
{
    const Token &t = peek();
    return t.kind == Token::Kind::QuotedIdentifier || (t.kind == Token::Kind::Identifier && !isReserved(t));
}

Ident Parser::takeIdent()
{
    if (!atIdent())
        syntaxError();
    const Token &t = take();
    return Ident{t.text, t.kind == Token::Kind::QuotedIdentifier};
}

bool Parser::startsQuery(int ahead) const
{
    // Skips any number of opening parentheses without consuming them: "((SELECT" starts a query,
    // "((A" does not.
    while (peek(ahead).isOp("("))
        ++ahead;
    return peek(ahead).isWord("SELECT");
}

// Stamps the node with a half-open token range: endToken is one past the last token taken so far.
// A node made before its operands are read needs finish() to move that end.
ExprPtr Parser::make(Expr::Kind kind, int firstToken) const
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->firstToken = firstToken;
    e->endToken = m_pos;
    return e;
}

ExprPtr Parser::finish(ExprPtr e) const
{
    e->endToken = m_pos;
    return e;
}

// ---- statements -----------------------------------------------------------

Statement Parser::parseStatement()
{
    Statement s;
    const Token &first = peek();
    if (first.isWord("SELECT") || first.isOp("(")) {
        s.kind = StatementKind::Select;
        s.query = parseQuery();
    } else if (first.isWord("INSERT") || first.isWord("UPDATE") || first.isWord("DELETE")) {
        s = parseDml();
    } else if (first.isWord("SET")) {
        s = parseSetRole();
    } else if (first.isWord("COMMIT") || first.isWord("ROLLBACK")) {
        s = parseTransaction();
    } else if (first.kind == Token::Kind::Identifier) {
        // Shows two words for DDL, such as CREATE TABLE, and one word for other statements that
        // are not handled.
        const Token &second = peek(1);
        const bool twoWords = (first.isWord("CREATE") || first.isWord("ALTER") || first.isWord("DROP"))
                              && second.kind == Token::Kind::Identifier;
        m_diag.unsupported(twoWords ? first.text + u' ' + second.text : first.text);
    } else {
        syntaxError();
    }
    while (acceptOp(";")) {
    }
    if (peek().kind != Token::Kind::End)
        trailingText();
    return s;
}

Statement Parser::parseDml()
{
    // Copied before the cursor moves, since the message below needs it after the statement has
    // been read.
    const QString keyword = peek().text;
    Statement s;
    if (keyword == u"INSERT")
        s = parseInsert();
    else if (keyword == u"UPDATE")
        s = parseUpdate();
    else if (keyword == u"DELETE")
        s = parseDelete();
    else
        syntaxError();
    // parseTableRef accepts a subquery because FROM needs it; this one test refuses it as a target
    // for all three statements.
    if (s.target.subquery)
        m_diag.unsupported(keyword + QStringLiteral(" sobre subconsulta"));
    return s;
}

Statement Parser::parseInsert()
{
    expectWord("INSERT");
    if (peek().isWord("ALL") || peek().isWord("FIRST"))
        m_diag.unsupported(QStringLiteral("INSERT ") + peek().text);
    expectWord("INTO");
    Statement s;
    s.kind = StatementKind::Insert;
    s.target = parseTableRef();
    // A parenthesis here opens either a column list or a query: "T (A, B) VALUES ..." against "T
    // (SELECT ...)". Looking one token past it tells them apart before anything is consumed.
    if (peek().isOp("(") && !startsQuery(1)) {
        take();
        do {
            Ident column = takeIdent();
            // Only the last part is kept, so T.COL is stored as COL.
            while (acceptOp(".")) // Oracle accepts t.col in the column list
                column = takeIdent();
            s.columns.push_back(column);
        } while (acceptOp(","));
        expectOp(")");
    }
    if (acceptWord("VALUES")) {
        expectOp("(");
        do {
            s.values.push_back(parseExpr());
        } while (acceptOp(","));
        expectOp(")");
    } else if (peek().isWord("SELECT") || peek().isOp("(")) {
        s.query = parseQuery();
    } else {
        syntaxError();
    }
    return s;
}

Statement Parser::parseUpdate()
{
    expectWord("UPDATE");
    Statement s;
    s.kind = StatementKind::Update;
    s.target = parseTableRef();
    expectWord("SET");
    do {
        // Must come before takeIdent, which would report the parenthesis as a plain syntax error.
        if (peek().isOp("("))
            m_diag.unsupported(QStringLiteral("UPDATE ... SET (colunas) = (consulta)"));
        Ident column = takeIdent();
        while (acceptOp("."))
            column = takeIdent();
        expectOp("=");
        // Column and value are added in the same pass, so columns[i] is always assigned values[i].
        s.columns.push_back(column);
        s.values.push_back(parseExpr());
    } while (acceptOp(","));
    if (acceptWord("WHERE"))
        s.where = parseExpr();
    return s;
}

Statement Parser::parseDelete()
{
    expectWord("DELETE");
    acceptWord("FROM");
    Statement s;
    s.kind = StatementKind::Delete;
    s.target = parseTableRef();
    // Without WHERE the condition stays unset, and the statement applies to the whole table.
    if (acceptWord("WHERE"))
        s.where = parseExpr();
    return s;
}

Statement Parser::parseSetRole()
{
    expectWord("SET");
    if (!peek().isWord("ROLE"))
        m_diag.unsupported(QStringLiteral("SET ") + peek().text);
    take();
    // Tested before takeIdent because NONE is not a reserved word and would be read as a role
    // name.
    if (peek().isWord("ALL") || peek().isWord("NONE"))
        m_diag.unsupported(QStringLiteral("SET ROLE ") + peek().text);
    Statement s;
    s.kind = StatementKind::SetRole;
    s.roleName = takeIdent().name;
    if (acceptWord("IDENTIFIED")) {
        expectWord("BY");
        // The token is already consumed when its kind is tested, so an error has to be reported on
        // it and not on peek().
        const Token &password = take();
        if (password.kind == Token::Kind::QuotedIdentifier)
            s.rolePassword = password.text;
        else if (password.kind == Token::Kind::Identifier || password.kind == Token::Kind::Number)
            s.rolePassword = m_text.mid(password.begin, password.end - password.begin);
        else
            m_diag.syntaxError(password);
    }
    if (peek().isOp(","))
        m_diag.unsupported(QStringLiteral("SET ROLE com mais de um papel"));
    return s;
}

Statement Parser::parseTransaction()
{
    Statement s;
    s.kind = StatementKind::Transaction;
    // False stands for ROLLBACK, as the caller lets only these two words through.
    s.commit = take().text == u"COMMIT";
    acceptWord("WORK");
    if (peek().isWord("TO"))
        m_diag.unsupported(QStringLiteral("ROLLBACK TO SAVEPOINT"));
    return s;
}

// ---- queries ----------------------------------------------------------------

QueryPtr Parser::parseQuery()
{
    // Set operators have equal rank and group from the left: "A UNION B MINUS C" becomes (A UNION
    // B) MINUS C, each pass making the tree so far the left side of a new node. EXCEPT is stored
    // as MINUS.
    QueryPtr q = parseQueryTerm();
    for (;;) {
        QString op;
        if (acceptWord("UNION"))
            op = acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
        else if (acceptWord("MINUS") || acceptWord("EXCEPT"))
            op = QStringLiteral("MINUS");
        else if (acceptWord("INTERSECT"))
            op = QStringLiteral("INTERSECT");
        else
            break;
        auto compound = std::make_unique<Query>();
        compound->setOperator = op;
        compound->left = std::move(q);
        compound->right = parseQueryTerm();
        q = std::move(compound);
    }
    // parseSelect does not read ORDER BY, so after "A UNION B" it lands on the compound query and
    // not on B.
    if (peek().isWord("ORDER")) // replaces the order of a parenthesized query
        q->orderBy = parseOrderBy();
    return q;
}

QueryPtr Parser::parseQueryTerm()
{
    // Parentheses leave no node of their own. Their grouping survives in the tree's shape: in "A
    // MINUS (B UNION C)" the right side is itself a compound.
    if (peek().isOp("("))
        return parseParenthesizedQuery();
    auto q = std::make_unique<Query>();
    q->select = parseSelect();
    return q;
}

QueryPtr Parser::parseParenthesizedQuery()
{
    expectOp("(");
    QueryPtr q = parseQuery();
    expectOp(")");
    return q;
}

std::unique_ptr<Select> Parser::parseSelect()
{
    expectWord("SELECT");
    auto s = std::make_unique<Select>();
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        s->distinct = true;
    else
        acceptWord("ALL");
    do {
        s->items.push_back(parseSelectItem());
    } while (acceptOp(","));
    // Refused by name here; otherwise the missing FROM would be reported as a plain syntax error.
    if (peek().isWord("INTO"))
        m_diag.unsupported(QStringLiteral("SELECT INTO"));
    expectWord("FROM");
    do {
        s->from.push_back(parseFromItem());
    } while (acceptOp(","));
    if (acceptWord("WHERE"))
        s->where = parseExpr();
    if (acceptWord("GROUP")) {
        expectWord("BY");
        do {
            s->groupBy.push_back(parseExpr());
        } while (acceptOp(","));
    }
    if (acceptWord("HAVING"))
        s->having = parseExpr();
    return s;
}

SelectItem Parser::parseSelectItem()
{
    SelectItem item;
    if (peek().isOp("*")) {
        // Taken before the star is consumed, so that the node's range covers it.
        const int first = m_pos;
        take();
        item.expr = make(Expr::Kind::Star, first);
        return item;
    }
    item.expr = parseExpr();
    // An expression that turns out to be a star takes no alias, so a name after it is left for the
    // caller to reject.
    if (item.expr->kind != Expr::Kind::Star)
        item.alias = parseAlias();
    return item;
}

std::optional<Ident> Parser::parseAlias()
{
    // After AS a name is required. Without it a name is taken only if one is there, so in "A LEFT
    // JOIN B" the reserved LEFT stays available to the join reader.
    if (acceptWord("AS"))
        return takeIdent();
    if (atIdent())
        return takeIdent();
    return std::nullopt;
}

FromItem Parser::parseFromItem()
{
    FromItem item;
    item.table = parseTableRef();
    // Joins are gathered in written order into one flat list: "A JOIN B ON ... JOIN C ON ..."
    // gives table A with two joins.
    for (;;) {
        Join join;
        if (acceptWord("INNER")) {
            join.type = Join::Type::Inner;
            expectWord("JOIN");
        } else if (acceptWord("JOIN")) {
            join.type = Join::Type::Inner;
        } else if (peek().isWord("LEFT") || peek().isWord("RIGHT") || peek().isWord("FULL")) {
            const QString side = take().text;
            join.type = side == u"LEFT" ? Join::Type::Left : side == u"RIGHT" ? Join::Type::Right : Join::Type::Full;
            acceptWord("OUTER");
            expectWord("JOIN");
        } else if (acceptWord("CROSS")) {
            join.type = Join::Type::Cross;
            expectWord("JOIN");
        } else {
            break;
        }
        join.table = parseTableRef();
        // Every join but CROSS must have USING or ON; with neither, expectWord raises the error.
        if (join.type != Join::Type::Cross) {
            if (acceptWord("USING")) {
                expectOp("(");
                do {
                    join.usingColumns.push_back(takeIdent());
                } while (acceptOp(","));
                expectOp(")");
            } else {
                expectWord("ON");
                join.on = parseExpr();
            }
        }
        item.joins.push_back(std::move(join));
    }
    return item;
}

TableRef Parser::parseTableRef()
{
    TableRef t;
    if (peek().isOp("(")) {
        // In FROM, parentheses may only enclose a query, which can itself be wrapped in more of
        // them.
        if (!startsQuery(1))
            m_diag.unsupported(QStringLiteral("junção entre parênteses no FROM"));
        t.subquery = parseParenthesizedQuery();
    } else {
        t.name.push_back(takeIdent());
        while (acceptOp("."))
            t.name.push_back(takeIdent());
        if (peek().isOp("@"))
            m_diag.unsupported(QStringLiteral("@database link"));
    }
    t.alias = parseAlias();
    return t;
}

std::vector<OrderItem> Parser::parseOrderBy()
{
    expectWord("ORDER");
    if (peek().isWord("SIBLINGS"))
        m_diag.unsupported(QStringLiteral("ORDER SIBLINGS BY"));
    expectWord("BY");
    std::vector<OrderItem> items;
    do {
        OrderItem item;
        item.expr = parseExpr();
        // Ascending is the default, so ASC is consumed but leaves nothing in the item.
        if (acceptWord("DESC"))
            item.descending = true;
        else
            acceptWord("ASC");
        // nullsFirst is touched only when NULLS is written, and the word must be followed by FIRST
        // or LAST.
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST"))
                item.nullsFirst = true;
            else if (acceptWord("LAST"))
                item.nullsFirst = false;
            else
                syntaxError();
        }
        items.push_back(std::move(item));
    } while (acceptOp(","));
    return items;
}

} // namespace platform::sql
