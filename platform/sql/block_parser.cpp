/*
 * Parses a PL/SQL block into a tree of BlockStatements and has the target's writer go over each
 * DML statement and expression in it. parseBlock runs a BlockReader once; statements, statement
 * and ifStatement call each other for nested bodies, all advancing the position of one shared
 * Parser. The tree keeps the Oracle text, cut from the source by token offsets, and not what the
 * writer produces. Each method leaves the parser just after what it has read, which the next step
 * relies on.
 */
#include "platform/sql/block_parser.h"

#include "platform/sql/parser.h"
#include "platform/sql/postgres_writer.h"

#include <QSet>

namespace platform::sql {

namespace {

// PL/SQL statements the block runner does not run.
bool isUnsupportedStatement(const Token &t)
{
    // Consulted after statement's own cases. Without it, a word the parser does not count as
    // reserved would pass for a routine name in call. A quoted identifier does not match, so it
    // can still name a routine.
    static const QSet<QString> words = {
        "LOOP", "WHILE", "FOR", "FORALL", "CASE", "RAISE", "RETURN", "EXECUTE", "GOTO", "OPEN",
        "FETCH", "CLOSE", "EXIT", "CONTINUE", "PRAGMA", "SAVEPOINT", "SET", "LOCK", "MERGE",
        "PIPE", "DECLARE", "WITH", "EXCEPTION",
    };
    return t.kind == Token::Kind::Identifier && words.contains(t.text);
}

// Good for one read, since the parser only moves forward. The text, tokens and diagnostics are
// held by reference and must outlive the reader.
class BlockReader {
public:
    BlockReader(const QString &text, const std::vector<Token> &tokens, Target target, const Catalog &catalog,
                const Diagnostics &diagnostics)
        : m_text(text), m_tokens(tokens), m_diag(diagnostics), m_parser(text, tokens, diagnostics),
          m_writer(makeWriter(target, catalog, tokens, diagnostics))
    {
    }

    ParsedBlock read()
    {
        auto block = std::make_shared<Block>();
        m_parser.expectWord("BEGIN");
        statements(block->body);
        end(false);
        // The semicolon after the last END may be absent or repeated.
        while (m_parser.acceptOp(";")) {
        }
        if (m_parser.peek().kind != Token::Kind::End)
            m_parser.trailingText();
        // Asked for last, when the parser has been through the whole block.
        return {block, m_parser.params()};
    }

private:
    // One or more statements, as PL/SQL demands of a block or branch.
    void statements(std::vector<BlockStatement> &out)
    {
        // The closing word is left unread, so that the caller decides whether END, ELSIF or ELSE
        // fits there. `first` tells an empty body apart: in "BEGIN END" the END arrives at once
        // and is reported.
        for (bool first = true;; first = false) {
            const Token &t = m_parser.peek();
            if (t.kind == Token::Kind::End || t.isWord("END") || t.isWord("ELSIF") || t.isWord("ELSE")
                || t.isWord("EXCEPTION")) {
                if (first)
                    m_diag.syntaxError(t);
                return;
            }
            statement(out);
        }
    }

    // END IF, or the END of a BEGIN block with its optional label.
    void end(bool endIf)
    {
        // statements stops at EXCEPTION, so a handler section is met here and is reported as such
        // before END is expected.
        if (m_parser.peek().isWord("EXCEPTION"))
            m_diag.unsupported(QStringLiteral("EXCEPTION"));
        // The label after a block's END is not compared with anything. A reserved word there is
        // not taken and is left to the caller.
        m_parser.expectWord("END");
        if (endIf)
            m_parser.expectWord("IF");
        else if (m_parser.peek().kind == Token::Kind::Identifier && !Parser::isReserved(m_parser.peek()))
            m_parser.take();
    }

    // Simple statements leave the parser at their semicolon, which the common tail takes; IF and
    // nested BEGIN take their own and return early. The call branch must stay last, because it
    // accepts any name that is not reserved.
    void statement(std::vector<BlockStatement> &out)
    {
        const Token &t = m_parser.peek();
        BlockStatement s;
        if (t.isWord("NULL")) {
            m_parser.take();
            s.kind = BlockStatement::Kind::Null;
        } else if (t.isWord("COMMIT") || t.isWord("ROLLBACK")) {
            s.kind = m_parser.take().text == u"COMMIT" ? BlockStatement::Kind::Commit : BlockStatement::Kind::Rollback;
            m_parser.acceptWord("WORK");
            if (m_parser.peek().isWord("TO"))
                m_diag.unsupported(QStringLiteral("ROLLBACK TO SAVEPOINT"));
        } else if (t.isWord("IF")) {
            out.push_back(ifStatement());
            return;
        } else if (t.isWord("BEGIN")) {
            // A nested block without declarations or handlers runs as its statements.
            m_parser.take();
            // Appends to the enclosing list, so "BEGIN a; BEGIN b; END; c; END" gives a, b and c
            // side by side.
            statements(out);
            end(false);
            m_parser.expectOp(";");
            return;
        } else if (t.isWord("INSERT") || t.isWord("UPDATE") || t.isWord("DELETE")) {
            s.kind = BlockStatement::Kind::Sql;
            // Noted before parsing, because slice needs the first token of the statement.
            const int first = m_parser.position();
            Statement dml = m_parser.parseDml();
            QHash<QString, ColumnType> unused;
            // The output is dropped; the call serves to put the statement through the target's
            // writer while the block is being parsed.
            m_writer->write(dml, unused);
            s.sql = slice(first);
        } else if (t.isWord("SELECT")) {
            m_diag.unsupported(QStringLiteral("SELECT INTO"));
        } else if (isUnsupportedStatement(t)) {
            m_diag.unsupported(t.text);
        } else {
            call(s);
        }
        m_parser.expectOp(";");
        out.push_back(std::move(s));
    }

    // Branches are stored in source order. "IF a THEN x; ELSIF b THEN y; ELSE z; END IF;" gives
    // three, with conditions "a" and "b" and the last one's left unset, which is how ELSE is
    // recorded.
    BlockStatement ifStatement()
    {
        BlockStatement s;
        s.kind = BlockStatement::Kind::If;
        m_parser.expectWord("IF");
        // IF is taken before the loop and ELSIF by its condition, so each round starts at a
        // condition.
        do {
            BlockStatement::Branch branch;
            branch.condition = expression();
            m_parser.expectWord("THEN");
            statements(branch.body);
            s.branches.push_back(std::move(branch));
        } while (m_parser.acceptWord("ELSIF"));
        if (m_parser.acceptWord("ELSE")) {
            BlockStatement::Branch branch;
            statements(branch.body);
            s.branches.push_back(std::move(branch));
        }
        end(true);
        m_parser.expectOp(";");
        return s;
    }

    void call(BlockStatement &s)
    {
        s.kind = BlockStatement::Kind::Call;
        const Token &first = m_parser.peek();
        // Only the first part of the name is refused when reserved; parts after a dot just have to
        // be identifiers.
        if (first.kind != Token::Kind::QuotedIdentifier
            && (first.kind != Token::Kind::Identifier || Parser::isReserved(first)))
            m_diag.syntaxError(first);
        QStringList name;
        do {
            const Token &part = m_parser.take();
            if (part.kind != Token::Kind::Identifier && part.kind != Token::Kind::QuotedIdentifier)
                m_diag.syntaxError(part);
            name << part.text;
        } while (m_parser.acceptOp("."));
        // An assignment looks like a call until its target has been read, so it can be told apart
        // only here.
        if (m_parser.peek().isOp(":="))
            m_diag.unsupported(QStringLiteral("atribuição :="));
        s.routine = name.join(u'.');
        // "p" and "p()" both end up with no arguments.
        if (!m_parser.acceptOp("("))
            return;
        if (!m_parser.acceptOp(")")) {
            do {
                s.arguments << expression();
                // The name of a named argument parses as an expression of its own, so the arrow
                // shows only after it.
                if (m_parser.peek().isOp("=>"))
                    m_diag.unsupported(QStringLiteral("argumento nomeado (=>)"));
            } while (m_parser.acceptOp(","));
            m_parser.expectOp(")");
        }
    }

    // An expression, checked, as the Oracle text it was read from.
    QString expression()
    {
        const int first = m_parser.position();
        ExprPtr e = m_parser.parseExpr();
        // As with DML, only the check matters: the tree is discarded and the source text kept.
        m_writer->writeExpression(*e);
        return slice(first);
    }

    QString slice(int firstToken) const
    {
        // Runs from the first token to the last one taken, with the spacing between them. For "IF
        // x > 1 THEN" the parser stands at THEN, which gives "x > 1". Call it right after parsing,
        // before another token is taken.
        const qsizetype begin = m_tokens[firstToken].begin;
        const qsizetype end = m_tokens[m_parser.position() - 1].end;
        return m_text.mid(begin, end - begin);
    }

    const QString &m_text;
    const std::vector<Token> &m_tokens;
    const Diagnostics &m_diag;
    Parser m_parser;
    std::unique_ptr<SqliteWriter> m_writer;
};

} // namespace

// `tokens` must come from this very `text`, as their offsets are used to cut it.
ParsedBlock parseBlock(const QString &text, const std::vector<Token> &tokens, Target target, const Catalog &catalog,
                       const Diagnostics &diagnostics)
{
    return BlockReader(text, tokens, target, catalog, diagnostics).read();
}

} // namespace platform::sql
