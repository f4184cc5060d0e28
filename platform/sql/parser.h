#pragma once
// Reads Oracle SQL statements and expressions from tokens into the AST.
// It knows the grammar only: which dotted names are routines, sequences or
// columns is decided by the writer, which knows the catalog.

#include "platform/sql/ast.h"
#include "platform/sql/diagnostics.h"
#include "platform/sql/tokenizer.h"

#include <QStringList>

namespace platform::sql {

class Parser {
public:
    Parser(const QString &text, const std::vector<Token> &tokens, const Diagnostics &diagnostics);

    // One whole statement: trailing ';' and blanks allowed, nothing else.
    Statement parseStatement();

    // Pieces the block reader builds on.
    ExprPtr parseExpr();
    Statement parseDml(); // INSERT, UPDATE or DELETE, stopping before ';'
    const Token &peek(int ahead = 0) const;
    const Token &take();
    bool acceptWord(const char *word);
    bool acceptOp(const char *op);
    void expectWord(const char *word);
    void expectOp(const char *op);
    int position() const { return m_pos; }
    // Reports text after the end of the statement: a second statement, an
    // unsupported clause or a plain syntax error.
    [[noreturn]] void trailingText();

    // Distinct parameter names in order of first appearance.
    const QStringList &params() const { return m_params; }

    // Whether an identifier cannot be a name or an alias (it starts or joins
    // a clause).
    static bool isReserved(const Token &t);

private:
    QueryPtr parseQuery();
    QueryPtr parseQueryTerm();
    std::unique_ptr<Select> parseSelect();
    SelectItem parseSelectItem();
    FromItem parseFromItem();
    TableRef parseTableRef();
    std::optional<Ident> parseAlias();
    std::vector<OrderItem> parseOrderBy();
    Statement parseInsert();
    Statement parseUpdate();
    Statement parseDelete();
    Statement parseSetRole();
    Statement parseTransaction();

    ExprPtr parseOr();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parseComparison();
    ExprPtr parseAdditive();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePrimary();
    ExprPtr parseName();
    ExprPtr parseCallArguments(ExprPtr call);
    ExprPtr parseTrim(ExprPtr call);
    ExprPtr parseCase();
    QueryPtr parseParenthesizedQuery();

    ExprPtr make(Expr::Kind kind, int firstToken) const;
    ExprPtr finish(ExprPtr e) const;
    Ident takeIdent();
    bool atIdent() const;
    bool startsQuery(int ahead) const;
    [[noreturn]] void syntaxError() const;

    const QString &m_text;
    const std::vector<Token> &m_tokens;
    const Diagnostics &m_diag;
    int m_pos = 0;
    QStringList m_params;
};

} // namespace platform::sql
