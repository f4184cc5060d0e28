// Oracle expressions, with Oracle's operator precedence.

#include "platform/sql/parser.h"

#include <QSet>

namespace platform::sql {

namespace {

// Tests the token kind before the text, so a name or string can't pass as an operator. All Oracle
// spellings of "not equal" are listed because parseComparison folds them into one.
bool isComparison(const Token &t)
{
    if (t.kind != Token::Kind::Operator)
        return false;
    static const QSet<QString> ops = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    return ops.contains(t.text);
}

// Builds one infix node that owns both operands. Callers pass m_pos once the right operand has
// been read, so endToken is one past its last token: "a + b" on tokens 4 to 6 gives firstToken 4
// and endToken 7.
ExprPtr binary(const QString &op, ExprPtr left, ExprPtr right, int endToken)
{
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::Binary;
    e->text = op;
    // Must be read before left is moved into args, which empties the pointer.
    e->firstToken = left->firstToken;
    e->endToken = endToken;
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
}

} // namespace

ExprPtr Parser::parseExpr()
{
    return parseOr();
}

// Each precedence level reads its operands through the next tighter one and folds to the left: "a
// OR b OR c" becomes (a OR b) OR c.
ExprPtr Parser::parseOr()
{
    ExprPtr e = parseAnd();
    while (acceptWord("OR")) {
        // Kept in its own variable so that m_pos below is read after the operand. Written as one
        // call, the two arguments could be evaluated in either order.
        ExprPtr right = parseAnd();
        e = binary(QStringLiteral("OR"), std::move(e), std::move(right), m_pos);
    }
    return e;
}

// Doesn't see the AND of a BETWEEN: parseComparison consumes that one while reading the bounds.
ExprPtr Parser::parseAnd()
{
    ExprPtr e = parseNot();
    while (acceptWord("AND")) {
        ExprPtr right = parseNot();
        e = binary(QStringLiteral("AND"), std::move(e), std::move(right), m_pos);
    }
    return e;
}

// NOT covers a whole comparison, so "NOT a = 1" is NOT (a = 1). Reading the operand with parseNot
// again lets "NOT NOT a" nest.
ExprPtr Parser::parseNot()
{
    if (!peek().isWord("NOT"))
        return parseComparison();
    const int first = m_pos;
    take();
    ExprPtr e = make(Expr::Kind::Unary, first);
    e->text = QStringLiteral("NOT");
    e->args.push_back(parseNot());
    return finish(std::move(e));
}

// Reads at most one predicate after the left operand and doesn't loop. In "a = b = c" the second
// "=" is left unread for the caller to deal with.
ExprPtr Parser::parseComparison()
{
    ExprPtr left = parseAdditive();
    const int first = left->firstToken;
    if (acceptWord("IS")) {
        ExprPtr e = make(Expr::Kind::IsNull, first);
        e->negated = acceptWord("NOT");
        expectWord("NULL");
        e->args.push_back(std::move(left));
        return finish(std::move(e));
    }
    // NOT is taken only when the word after it makes it part of the predicate. Otherwise it stays
    // unread and left is returned as it is.
    const bool negated = peek().isWord("NOT")
                         && (peek(1).isWord("IN") || peek(1).isWord("LIKE") || peek(1).isWord("BETWEEN"));
    if (negated)
        take();
    if (acceptWord("IN")) {
        ExprPtr e = make(Expr::Kind::In, first);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // The parenthesis hasn't been taken yet, so the lookahead starts one token after it. A
        // subquery goes to query; a list goes into args after the tested value. An empty list
        // fails, because parseExpr can't start at ")".
        if (startsQuery(1)) {
            e->query = parseParenthesizedQuery();
        } else {
            expectOp("(");
            do {
                e->args.push_back(parseExpr());
            } while (acceptOp(","));
            expectOp(")");
        }
        return finish(std::move(e));
    }
    if (acceptWord("LIKE")) {
        ExprPtr e = make(Expr::Kind::Like, first);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // Two args mean no ESCAPE was written and three carry it last; the PostgreSQL writer
        // relies on that count.
        e->args.push_back(parseAdditive());
        if (acceptWord("ESCAPE"))
            e->args.push_back(parseAdditive());
        return finish(std::move(e));
    }
    if (acceptWord("BETWEEN")) {
        ExprPtr e = make(Expr::Kind::Between, first);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // The bounds are read at additive level, which stops at AND. In "x BETWEEN 1 AND 2 AND y =
        // 3" the args are x, 1 and 2, and the second AND goes back to parseAnd.
        e->args.push_back(parseAdditive());
        expectWord("AND");
        e->args.push_back(parseAdditive());
        return finish(std::move(e));
    }
    if (peek().isWord("LIKEC") || peek().isWord("LIKE2") || peek().isWord("LIKE4"))
        m_diag.unsupported(peek().text);
    if (isComparison(peek())) {
        QString op = take().text;
        // The tree holds a single spelling of inequality, and writers compare only with "<>".
        if (op == u"!=" || op == u"^=")
            op = QStringLiteral("<>");
        if (peek().isWord("ANY") || peek().isWord("SOME") || peek().isWord("ALL"))
            m_diag.unsupported(op + u' ' + peek().text);
        ExprPtr right = parseAdditive();
        return binary(op, std::move(left), std::move(right), m_pos);
    }
    return left;
}

// Oracle gives +, - and || one precedence, applied from the left.
ExprPtr Parser::parseAdditive()
{
    ExprPtr e = parseMultiplicative();
    for (;;) {
        if (acceptOp("||")) {
            ExprPtr right = parseMultiplicative();
            // A chain shares one node: "a || b || c" gives a Concat with three args. A
            // parenthesized chain arrives as Paren and isn't merged. In "a || b + c" the Concat
            // becomes the left operand of "+".
            if (e->kind != Expr::Kind::Concat) {
                ExprPtr concat = make(Expr::Kind::Concat, e->firstToken);
                concat->args.push_back(std::move(e));
                e = std::move(concat);
            }
            e->args.push_back(std::move(right));
            // Called again for each operand added, because the node has grown by more tokens.
            e = finish(std::move(e));
        } else if (peek().isOp("+") || peek().isOp("-")) {
            const QString op = take().text;
            ExprPtr right = parseMultiplicative();
            e = binary(op, std::move(e), std::move(right), m_pos);
        } else {
            return e;
        }
    }
}

// Folds to the left, so "a / b * c" is (a / b) * c. The star of COUNT(*) or "t.*" doesn't get here
// as an operator; parseCallArguments and parseName take it first.
ExprPtr Parser::parseMultiplicative()
{
    ExprPtr e = parseUnary();
    while (peek().isOp("*") || peek().isOp("/")) {
        const QString op = take().text;
        ExprPtr right = parseUnary();
        e = binary(op, std::move(e), std::move(right), m_pos);
    }
    return e;
}

// A sign binds tighter than "*": "-a * b" is (-a) * b. The recursion accepts repeated signs.
ExprPtr Parser::parseUnary()
{
    if (!peek().isOp("-") && !peek().isOp("+"))
        return parsePrimary();
    const int first = m_pos;
    ExprPtr e = make(Expr::Kind::Unary, first);
    e->text = take().text;
    e->args.push_back(parseUnary());
    return finish(std::move(e));
}

// Reads one operand by token kind, then by word. The words with their own syntax (NULL, CASE,
// EXISTS, DATE before a string) are tested before isReserved and parseName, which would otherwise
// get them.
ExprPtr Parser::parsePrimary()
{
    const int first = m_pos;
    const Token &t = peek();
    switch (t.kind) {
    case Token::Kind::Number: {
        ExprPtr e = make(Expr::Kind::Number, first);
        e->text = take().text;
        return finish(std::move(e));
    }
    case Token::Kind::String: {
        // Oracle reads '' as NULL.
        const bool empty = t.text == u"''";
        ExprPtr e = make(empty ? Expr::Kind::Null : Expr::Kind::String, first);
        e->text = take().text;
        return finish(std::move(e));
    }
    case Token::Kind::Parameter: {
        ExprPtr e = make(Expr::Kind::Param, first);
        e->text = take().text;
        // Numbers follow first appearance and start at 1. For parameters a, b, a the params are 1,
        // 2, 1, so a repeated name shares one value.
        qsizetype index = m_params.indexOf(e->text);
        if (index < 0) {
            index = m_params.size();
            m_params.append(e->text);
        }
        e->param = int(index) + 1;
        return finish(std::move(e));
    }
    case Token::Kind::QuotedIdentifier:
        return parseName();
    case Token::Kind::Identifier:
        break;
    case Token::Kind::Operator:
        if (t.isOp("(")) {
            // "((SELECT ...) + 1)" is an expression around a subquery.
            if (peek(1).isWord("SELECT")) {
                ExprPtr e = make(Expr::Kind::Subquery, first);
                e->query = parseParenthesizedQuery();
                return finish(std::move(e));
            }
            // The parentheses stay in the tree as a node. For "((SELECT ...) + 1)" the outer one
            // lands here and the recursive parseExpr meets the subquery.
            take();
            ExprPtr e = make(Expr::Kind::Paren, first);
            e->args.push_back(parseExpr());
            expectOp(")");
            return finish(std::move(e));
        }
        syntaxError();
    default:
        syntaxError();
    }

    if (t.isWord("NULL")) {
        take();
        return make(Expr::Kind::Null, first);
    }
    if (t.isWord("CASE"))
        return parseCase();
    if (t.isWord("EXISTS")) {
        take();
        ExprPtr e = make(Expr::Kind::Exists, first);
        e->query = parseParenthesizedQuery();
        return finish(std::move(e));
    }
    if (t.isWord("DATE") && peek(1).kind == Token::Kind::String) {
        // DATE 'yyyy-mm-dd' is TO_DATE with the ISO mask.
        take();
        ExprPtr e = make(Expr::Kind::Call, first);
        e->name = {Ident{QStringLiteral("TO_DATE")}};
        ExprPtr text = make(Expr::Kind::String, m_pos);
        text->text = take().text;
        e->args.push_back(finish(std::move(text)));
        // The mask has no token of its own in the statement, so it borrows the position of the
        // word DATE.
        ExprPtr mask = make(Expr::Kind::String, first);
        mask->text = QStringLiteral("'YYYY-MM-DD'");
        e->args.push_back(std::move(mask));
        return finish(std::move(e));
    }
    if ((t.isWord("TIMESTAMP") || t.isWord("INTERVAL")) && peek(1).kind == Token::Kind::String)
        m_diag.unsupported(t.text);
    // Catches a missing operand, such as a clause word straight after "+", instead of reading that
    // word as a column.
    if (isReserved(t))
        syntaxError();
    return parseName();
}

// Collects the dotted parts without deciding what they mean. "t.*" turns into a Star whose name
// holds only the qualifier, and a following "(" turns the Name into a Call.
ExprPtr Parser::parseName()
{
    const int first = m_pos;
    ExprPtr e = make(Expr::Kind::Name, first);
    e->name.push_back(takeIdent());
    while (acceptOp(".")) {
        if (acceptOp("*")) {
            e->kind = Expr::Kind::Star;
            return finish(std::move(e));
        }
        e->name.push_back(takeIdent());
    }
    if (peek().isOp("(")) {
        e->kind = Expr::Kind::Call;
        return parseCallArguments(std::move(e));
    }
    // The outer join mark is a token of its own, so the "(" test above can't take it for a call.
    if (peek().kind == Token::Kind::OuterJoin) {
        take();
        e->outerJoin = true;
    }
    return finish(std::move(e));
}

ExprPtr Parser::parseCallArguments(ExprPtr call)
{
    // Only the plain, unquoted TRIM has the FROM syntax; a qualified or quoted TRIM is read as an
    // ordinary call.
    if (call->name.size() == 1 && call->name[0].name == u"TRIM" && !call->name[0].quoted)
        return parseTrim(std::move(call));
    expectOp("(");
    if (!peek().isOp(")")) {
        // ALL is the default, so it is read and dropped; only DISTINCT or its synonym UNIQUE
        // leaves a mark.
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
            call->distinct = true;
        else
            acceptWord("ALL");
        do {
            if (peek().isOp("*")) {
                const int first = m_pos;
                take();
                call->args.push_back(make(Expr::Kind::Star, first));
                // In a do-while, continue jumps to the condition, so the comma after a star is
                // still tested.
                continue;
            }
            call->args.push_back(parseExpr());
            if (peek().isOp("=>"))
                m_diag.unsupported(QStringLiteral("argumento nomeado (=>)"));
        } while (acceptOp(","));
    }
    expectOp(")");
    if (peek().isWord("OVER") || peek().isWord("KEEP") || peek().isWord("WITHIN"))
        syntaxError(); // names the analytic clause
    return finish(std::move(call));
}

// TRIM([LEADING|TRAILING|BOTH] [char] FROM text) becomes LTRIM, RTRIM or
// TRIM of (text, char).
ExprPtr Parser::parseTrim(ExprPtr call)
{
    expectOp("(");
    QString function = QStringLiteral("TRIM");
    bool fromForm = false;
    if (acceptWord("LEADING")) {
        function = QStringLiteral("LTRIM");
        fromForm = true;
    } else if (acceptWord("TRAILING")) {
        function = QStringLiteral("RTRIM");
        fromForm = true;
    } else if (acceptWord("BOTH")) {
        fromForm = true;
    }
    ExprPtr character;
    if (!acceptWord("FROM")) {
        // Whether this is the text or the character to strip is known only once the next word is
        // seen.
        ExprPtr first = parseExpr();
        if (!acceptWord("FROM")) {
            if (fromForm)
                syntaxError();
            call->args.push_back(std::move(first));
            expectOp(")");
            return finish(std::move(call));
        }
        character = std::move(first);
    }
    // The text goes first, as in a plain call: TRIM(LEADING '0' FROM x) becomes LTRIM(x, '0').
    call->name = {Ident{function}};
    call->args.push_back(parseExpr());
    if (character)
        call->args.push_back(std::move(character));
    expectOp(")");
    return finish(std::move(call));
}

// The args have fixed places: subject or null, then WHEN and THEN pairs, then ELSE or null. "CASE
// WHEN a THEN b END" gives null, a, b, null. The count is therefore even, and writers must allow
// for null first and last entries.
ExprPtr Parser::parseCase()
{
    const int first = m_pos;
    expectWord("CASE");
    ExprPtr e = make(Expr::Kind::Case, first);
    e->args.push_back(peek().isWord("WHEN") ? nullptr : parseExpr());
    if (!peek().isWord("WHEN"))
        syntaxError();
    while (acceptWord("WHEN")) {
        e->args.push_back(parseExpr());
        expectWord("THEN");
        e->args.push_back(parseExpr());
    }
    e->args.push_back(acceptWord("ELSE") ? parseExpr() : nullptr);
    expectWord("END");
    return finish(std::move(e));
}

} // namespace platform::sql
