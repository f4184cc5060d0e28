// Anonymous PL/SQL blocks: what the block runner receives.

#include "fake_catalog.h"

#include <gtest/gtest.h>

using namespace platform::sql;
using namespace platform::sql::test;

namespace {

using Kind = BlockStatement::Kind;

// Translates one block and checks what holds for each of them: the kind is Block and the text is
// empty, because the statements are in t.block instead. EXPECT is used since ASSERT can't return
// from a function with a result. The catalog is gone by the time the caller reads the translation.
Translation block(const char *text)
{
    FakeCatalog catalog;
    const Translation t = translate(QString::fromUtf8(text), Target::SQLite, catalog);
    EXPECT_EQ(t.kind, StatementKind::Block);
    EXPECT_TRUE(t.text.isEmpty());
    return t;
}

// Collapses runs of white space, line breaks included, so expected SQL can be written on one line
// whatever the source's indentation. It would also collapse spaces inside a quoted text, so it
// suits only SQL without such literals.
QString simplified(const QString &s)
{
    return s.simplified();
}

// A full block as the module would send it: comments, a conditional update, two commits and a
// packaged call, with bind names shared between the parts.
TEST(Blocks, ManualTransfer)
{
    const Translation t = block(R"(BEGIN
 --Atualizar Cotacao
 if :indice_origem <> :indice_destino then
   update ORBEK_FIN.Movimento_Indice
      set Valor = :cotacao
    where codigo_indice = :indice_destino
      and data          = :data;
 end if;
 COMMIT;
 --Criar Transferencia
 orbek_fin.pkg_movimento_bancario.inclui_transferencia_manual ( :data, :numero_conta_origem, :numero_conta_destino, :codigo_historico_bancario, :valor, :complemento, :documento, :empresa_origem, :empresa_destino, :cotacao, :seq_conta_corrente_origem, :seq_conta_corrente_destino);
 COMMIT;
END;)");
    // Names are upper-cased and listed once, in order of first appearance over the whole block.
    // The routine call uses :data and :cotacao again, but both already stand in the list from the
    // update, so 14 names remain.
    EXPECT_EQ(t.params,
              QString("INDICE_ORIGEM,INDICE_DESTINO,COTACAO,DATA,NUMERO_CONTA_ORIGEM,NUMERO_CONTA_DESTINO,"
                      "CODIGO_HISTORICO_BANCARIO,VALOR,COMPLEMENTO,DOCUMENTO,EMPRESA_ORIGEM,EMPRESA_DESTINO,"
                      "SEQ_CONTA_CORRENTE_ORIGEM,SEQ_CONTA_CORRENTE_DESTINO")
                  .split(u','));
    const auto &body = t.block->body;
    // The comments produce no statements, leaving IF, COMMIT, call and COMMIT. The size is
    // asserted, not just expected, because the lines below index the body and would read past its
    // end if it were shorter.
    ASSERT_EQ(body.size(), 4u);

    ASSERT_EQ(body[0].kind, Kind::If);
    ASSERT_EQ(body[0].branches.size(), 1u);
    // The condition is the text between IF and THEN, in its original spelling. Bind names stay in
    // lower case here and in the SQL below, although t.params holds them in upper case.
    EXPECT_EQ(body[0].branches[0].condition, QStringLiteral(":indice_origem <> :indice_destino"));
    ASSERT_EQ(body[0].branches[0].body.size(), 1u);
    const BlockStatement &update = body[0].branches[0].body[0];
    EXPECT_EQ(update.kind, Kind::Sql);
    // The statement is kept as Oracle text without its closing semicolon; only the white space is
    // normalised for the comparison.
    EXPECT_EQ(simplified(update.sql), QStringLiteral("update ORBEK_FIN.Movimento_Indice set Valor = :cotacao "
                                                     "where codigo_indice = :indice_destino and data = :data"));

    EXPECT_EQ(body[1].kind, Kind::Commit);
    EXPECT_EQ(body[2].kind, Kind::Call);
    // Unlike the SQL text, a routine name is folded to upper case, which is the spelling the
    // catalog uses.
    EXPECT_EQ(body[2].routine, QStringLiteral("ORBEK_FIN.PKG_MOVIMENTO_BANCARIO.INCLUI_TRANSFERENCIA_MANUAL"));
    // All 12 arguments are kept in call order, including those whose bind names occurred earlier:
    // t.params lists distinct names, while this list follows positions.
    EXPECT_EQ(body[2].arguments,
              QString(":data,:numero_conta_origem,:numero_conta_destino,:codigo_historico_bancario,:valor,"
                      ":complemento,:documento,:empresa_origem,:empresa_destino,:cotacao,"
                      ":seq_conta_corrente_origem,:seq_conta_corrente_destino")
                  .split(u','));
    EXPECT_EQ(body[3].kind, Kind::Commit);
}

// One block and the flat list of statements expected from it. The text beside each kind is the
// routine name for a call and the SQL for a plain statement; it is empty for kinds that carry
// neither, such as Null and Rollback.
struct OneLineCase {
    const char *name;
    const char *text;
    std::vector<std::pair<Kind, const char *>> statements; // routine or SQL text
    const char *params;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// reports instead of the raw bytes of the struct.
void PrintTo(const OneLineCase &c, std::ostream *os) { *os << c.name; }

// Among the edge cases, END may follow a semicolon with no space, and a dotted name the catalog
// doesn't know is still taken as a call. A nested BEGIN ... END adds its statements to the outer
// list, so the last case expects Null, Rollback and Sql side by side, not a block within a block.
const std::vector<OneLineCase> oneLineCases = {
    {"nls", "BEGIN ORBEK.SET_NLS_PARAMETERS; END;", {{Kind::Call, "ORBEK.SET_NLS_PARAMETERS"}}, ""},
    {"company", "BEGIN ORBEK.PKG_ORBEK.SET_EMPRESA(:empresa); END;", {{Kind::Call, "ORBEK.PKG_ORBEK.SET_EMPRESA"}},
     "EMPRESA"},
    {"joined_without_separators", "BEGIN  ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
     {{Kind::Call, "ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"}}, ""},
    {"call_then_delete",
     "BEGIN  ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
     {{Kind::Call, "ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"},
      {Kind::Sql, "DELETE ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO"}}, ""},
    {"unregistered_routine_is_still_a_call", "begin orbek.pkg_x.faz_algo(1, 'a'); end;",
     {{Kind::Call, "ORBEK.PKG_X.FAZ_ALGO"}}, ""},
    {"nested_block_and_null", "begin null; begin rollback; end; insert into orbek_fin.banco values (:b, 'x'); end;",
     {{Kind::Null, ""}, {Kind::Rollback, ""}, {Kind::Sql, "insert into orbek_fin.banco values (:b, 'x')"}}, "B"},
};

class OneLineBlocks : public ::testing::TestWithParam<OneLineCase> {};

TEST_P(OneLineBlocks, Statements)
{
    const OneLineCase &c = GetParam();
    const Translation t = block(c.text);
    // Splitting an empty string would give one empty name; SkipEmptyParts turns it into an empty
    // list, which is what a block without binds has.
    EXPECT_EQ(t.params, QString::fromUtf8(c.params).split(u',', Qt::SkipEmptyParts));
    // Stops here on a mismatch, so the loop can index both lists with the same i.
    ASSERT_EQ(t.block->body.size(), c.statements.size());
    for (size_t i = 0; i < c.statements.size(); ++i) {
        const BlockStatement &s = t.block->body[i];
        const auto &[kind, text] = c.statements[i];
        EXPECT_EQ(s.kind, kind) << i;
        // For Null and Rollback this compares the sql field with "", so it also checks that such
        // statements carry no leftover text.
        EXPECT_EQ(s.kind == Kind::Call ? s.routine : s.sql, QString::fromUtf8(text)) << i;
    }
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Oracle, OneLineBlocks, ::testing::ValuesIn(oneLineCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Only commas at the outermost level separate arguments. The one inside nvl(...) and the one
// inside 'x,y' don't, so the call has three arguments, not five. Each keeps its Oracle spelling:
// nvl is not rewritten and the parentheses around :b stay.
TEST(Blocks, ArgumentsAreOracleExpressions)
{
    const Translation t = block("BEGIN orbek.pkg_orbek.set_empresa(nvl(:a, 1) + 2, 'x,y', (:b)); END;");
    EXPECT_EQ(t.block->body[0].arguments, QStringList({"nvl(:a, 1) + 2", "'x,y'", "(:b)"}));
}

// Covers all the forms of a branch, an IF inside a branch, and comments placed next to THEN, where
// they could slip into the condition or the body.
TEST(Blocks, NestedIfElsifElseWithComments)
{
    const Translation t = block(R"(begin
  IF :a = 1 THEN -- primeiro
    null;
  elsif :a = 2 /* segundo */ then
    if :b is null then commit; else rollback; end if;
  ELSE
    update orbek_fin.banco set nome = :nome where codigo_banco = :a;
  END IF;
end;)");
    // Binds are collected from every branch, whichever would run: A from the first condition, B
    // from the inner IF and NOME from the ELSE part.
    EXPECT_EQ(t.params, QStringList({"A", "B", "NOME"}));
    ASSERT_EQ(t.block->body.size(), 1u);
    const BlockStatement &outer = t.block->body[0];
    ASSERT_EQ(outer.kind, Kind::If);
    ASSERT_EQ(outer.branches.size(), 3u);
    EXPECT_EQ(outer.branches[0].condition, QStringLiteral(":a = 1"));
    ASSERT_EQ(outer.branches[0].body.size(), 1u);
    EXPECT_EQ(outer.branches[0].body[0].kind, Kind::Null);

    // The comment between the condition and THEN is dropped, along with the space before it.
    EXPECT_EQ(outer.branches[1].condition, QStringLiteral(":a = 2"));
    ASSERT_EQ(outer.branches[1].body.size(), 1u);
    const BlockStatement &inner = outer.branches[1].body[0];
    ASSERT_EQ(inner.kind, Kind::If);
    ASSERT_EQ(inner.branches.size(), 2u);
    EXPECT_EQ(inner.branches[0].condition, QStringLiteral(":b is null"));
    EXPECT_EQ(inner.branches[0].body.at(0).kind, Kind::Commit);
    // An ELSE part is stored as a last branch with an empty condition; that empty text is the only
    // thing setting it apart from IF and ELSIF branches.
    EXPECT_TRUE(inner.branches[1].condition.isEmpty());
    EXPECT_EQ(inner.branches[1].body.at(0).kind, Kind::Rollback);

    EXPECT_TRUE(outer.branches[2].condition.isEmpty());
    ASSERT_EQ(outer.branches[2].body.size(), 1u);
    EXPECT_EQ(outer.branches[2].body[0].sql,
              QStringLiteral("update orbek_fin.banco set nome = :nome where codigo_banco = :a"));
}

// A block that must be refused, with the complete message expected; the comparison is for
// equality, so any change of wording has to be made here too.
struct BlockError {
    const char *name;
    const char *text;
    const char *message;
};

void PrintTo(const BlockError &c, std::ostream *os) { *os << c.name; }

// Lines and columns count from 1. In "missing_end_if" the parser reads END and then wants IF, so
// it points at the semicolon in column 31; in "two_blocks" the second BEGIN starts at column 18.
// The quoted source stops at the first line break, which is why "select_into" ends in just BEGIN.
// SQL and conditions inside a block are checked as well, although the block keeps them as Oracle
// text.
const std::vector<BlockError> blockErrors = {
    {"assignment", "BEGIN x := 1; END;", "Construção SQL não suportada \"atribuição :=\" em: BEGIN x := 1; END;"},
    {"loop", "BEGIN LOOP NULL; END LOOP; END;", "Construção SQL não suportada \"LOOP\" em: BEGIN LOOP NULL; END LOOP; END;"},
    {"declare", "DECLARE v NUMBER; BEGIN NULL; END;",
     "Construção SQL não suportada \"DECLARE\" em: DECLARE v NUMBER; BEGIN NULL; END;"},
    {"exception_handler", "BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END;",
     "Construção SQL não suportada \"EXCEPTION\" em: BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END;"},
    {"select_into", "BEGIN\n select 1 into :x from dual;\nEND;", "Construção SQL não suportada \"SELECT INTO\" em: BEGIN"},
    {"unsupported_sql_inside", "BEGIN update orbek_fin.banco set nome = rownum; END;",
     "Construção SQL não suportada \"ROWNUM\" em: BEGIN update orbek_fin.banco set nome = rownum; END;"},
    {"unsupported_condition", "BEGIN IF regexp_like(:a, 'x') THEN NULL; END IF; END;",
     "Construção SQL não suportada \"REGEXP_LIKE\" em: BEGIN IF regexp_like(:a, 'x') THEN NULL; END IF; END;"},
    {"named_argument", "BEGIN orbek.pkg_orbek.set_empresa(p => 1); END;",
     "Construção SQL não suportada \"argumento nomeado (=>)\" em: BEGIN orbek.pkg_orbek.set_empresa(p => 1); END;"},
    {"missing_end_if", "BEGIN IF :a = 1 THEN NULL; END;",
     "Erro de sintaxe SQL perto de \";\" (linha 1, coluna 31) em: BEGIN IF :a = 1 THEN NULL; END;"},
    {"empty_branch", "BEGIN IF :a = 1 THEN END IF; END;",
     "Erro de sintaxe SQL perto de \"END\" (linha 1, coluna 22) em: BEGIN IF :a = 1 THEN END IF; END;"},
    {"missing_end", "BEGIN NULL;", "Erro de sintaxe SQL: o comando termina antes do esperado em: BEGIN NULL;"},
    {"two_blocks", "BEGIN NULL; END; BEGIN NULL; END;",
     "Só é permitido um comando por chamada (linha 1, coluna 18) em: BEGIN NULL; END; BEGIN NULL; END;"},
};

class BlockErrors : public ::testing::TestWithParam<BlockError> {};

// The error has to come from translate() itself, before there is any block to run, so no statement
// ahead of the faulty one can have taken effect.
TEST_P(BlockErrors, AreRefusedBeforeRunning)
{
    FakeCatalog catalog;
    try {
        translate(QString::fromUtf8(GetParam().text), Target::SQLite, catalog);
        FAIL() << "no error";
    } catch (const TranslateError &e) {
        // Both sides are compared as UTF-8 bytes, which keeps the accented Portuguese wording
        // exact and readable in a failure report.
        EXPECT_EQ(e.message().toStdString(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Oracle, BlockErrors, ::testing::ValuesIn(blockErrors),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
