#pragma once
// The CNAB 240 "Extrato para Conciliação Bancária" layout as data: every
// field of every record kind with its positions (1-based, inclusive) and its
// picture, numeric or alphanumeric. The reader and the writer both go
// through these tables, and each record's table must cover its 240
// positions exactly (checked at compile time), so a mistyped position
// cannot go unnoticed.
//
// Layout: FEBRABAN CNAB 240, service 04 "Extrato para Conciliação
// Bancária", lot layout version 033 (lot header field 07.1), segment E.
// Positions as published in FEBRABAN's layout and repeated, field for
// field, in the banks' manuals: CAIXA "Leiaute CNAB 240 Extrato Eletrônico
// para Conciliação Bancária" v005 (May 2022) and Bradesco "Banking
// Conciliation Layout 240 positions" version 5.0 (layout 4008.524.0219).

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace orbek::conciliacao::cnab240 {

// Counts the record's own characters only: the writer adds CR LF after them, so a record takes 242
// bytes in its file.
inline constexpr int tamanhoRegistro = 240;

// The picture decides how the writer pads a short value, and what a field never set becomes: zeros
// when numeric, blanks otherwise.
enum class Picture {
    Numerico, // 9(n): digits, right-aligned, zero-filled
    Alfa, // X(n): text, left-aligned, blank-filled
};

// Both ends belong to the field, so code that works on a 0-based buffer starts at de - 1 and takes
// tamanho() characters. As an aggregate of constants it can be checked at compile time.
struct Campo {
    int de;
    int ate;
    Picture picture;
    // QT_TRANSLATE_NOOP only marks the text for the translators and leaves it as it is, so whoever
    // shows the name has to translate it then. The blank fillers carry a plain "CNAB".
    const char *nome; // for messages, translated in context "LeituraExtrato"
    constexpr int tamanho() const { return ate - de + 1; }
};

// Walks the fields in array order, keeping the position where the next one must start. For the
// file header: banco 1-3 gives 4, lote 4-7 gives 8, registro 8-8 gives 9, and febraban1 must then
// start at 9. The order in the array therefore matters as much as the positions. Pictures and
// names are not looked at.
template <std::size_t N> constexpr bool cobreORegistro(const std::array<Campo, N> &campos)
{
    int proxima = 1;
    for (const Campo &c : campos) {
        // The first test catches a gap, an overlap or a field out of order; the second catches a
        // field that ends before it starts.
        if (c.de != proxima || c.ate < c.de)
            return false;
        proxima = c.ate + 1;
    }
    // The last field must end at 240 exactly, which leaves 241 here; a table that stops short or
    // runs over is refused.
    return proxima == tamanhoRegistro + 1;
}

// Short names that keep the tables readable. They are visible to whatever opens this namespace, so
// a local N or X there hides them.
constexpr Picture N = Picture::Numerico;
constexpr Picture X = Picture::Alfa;

// Control and company fields, at the same positions in every record that has them.
inline constexpr Campo banco{1, 3, N, QT_TRANSLATE_NOOP("LeituraExtrato", "código do banco")};
// Four digits: the writer puts 0 in the file header, 1 in the records of its single lot and 9999
// in the file trailer.
inline constexpr Campo lote{4, 7, N, QT_TRANSLATE_NOOP("LeituraExtrato", "lote de serviço")};
// The digit that tells the record kinds apart: 0, 1, 3, 5 and 9 for the namespaces below, in that
// order.
inline constexpr Campo registro{8, 8, N, QT_TRANSLATE_NOOP("LeituraExtrato", "tipo de registro")};
// From here to dvAgenciaConta the fields belong to every record but the file trailer, which uses
// these positions for its totals.
inline constexpr Campo tipoInscricao{18, 18, N, QT_TRANSLATE_NOOP("LeituraExtrato", "tipo de inscrição da empresa")};
inline constexpr Campo inscricao{19, 32, N, QT_TRANSLATE_NOOP("LeituraExtrato", "inscrição da empresa")};
inline constexpr Campo convenio{33, 52, X, QT_TRANSLATE_NOOP("LeituraExtrato", "convênio")};
// The check digit has its own field right after, so it does not belong in this one: agency 1234 is
// written as 01234.
inline constexpr Campo agencia{53, 57, N, QT_TRANSLATE_NOOP("LeituraExtrato", "agência")};
inline constexpr Campo dvAgencia{58, 58, X, QT_TRANSLATE_NOOP("LeituraExtrato", "dígito da agência")};
inline constexpr Campo conta{59, 70, N, QT_TRANSLATE_NOOP("LeituraExtrato", "conta corrente")};
inline constexpr Campo dvConta{71, 71, X, QT_TRANSLATE_NOOP("LeituraExtrato", "dígito da conta")};
inline constexpr Campo dvAgenciaConta{72, 72, X, QT_TRANSLATE_NOOP("LeituraExtrato", "dígito da agência/conta")};
// Used by the two headers and segment E only; in the lot trailer, position 73 already starts a
// filler.
inline constexpr Campo nomeEmpresa{73, 102, X, QT_TRANSLATE_NOOP("LeituraExtrato", "nome da empresa")};

// Registro 0: header de arquivo.
namespace headerArquivo {
inline constexpr Campo febraban1{9, 17, X, "CNAB"};
inline constexpr Campo nomeBanco{103, 132, X, QT_TRANSLATE_NOOP("LeituraExtrato", "nome do banco")};
inline constexpr Campo febraban2{133, 142, X, "CNAB"};
inline constexpr Campo codigo{143, 143, N, QT_TRANSLATE_NOOP("LeituraExtrato", "código remessa/retorno")};
inline constexpr Campo dataGeracao{144, 151, N, QT_TRANSLATE_NOOP("LeituraExtrato", "data de geração do arquivo")};
inline constexpr Campo horaGeracao{152, 157, N, QT_TRANSLATE_NOOP("LeituraExtrato", "hora de geração do arquivo")};
inline constexpr Campo sequencia{158, 163, N, QT_TRANSLATE_NOOP("LeituraExtrato", "número sequencial do arquivo")};
// The version of the file's layout; the lot has its own, under the same name in headerLote and at
// other positions. The namespaces let such names repeat, so they need to be qualified.
inline constexpr Campo versaoLeiaute{164, 166, N, QT_TRANSLATE_NOOP("LeituraExtrato", "versão do leiaute do arquivo")};
inline constexpr Campo densidade{167, 171, N, QT_TRANSLATE_NOOP("LeituraExtrato", "densidade de gravação")};
inline constexpr Campo reservadoBanco{172, 191, X, QT_TRANSLATE_NOOP("LeituraExtrato", "reservado ao banco")};
inline constexpr Campo reservadoEmpresa{192, 211, X, QT_TRANSLATE_NOOP("LeituraExtrato", "reservado à empresa")};
inline constexpr Campo febraban3{212, 240, X, "CNAB"};
// The array's size is deduced from the list, so a new field needs its constant and an entry here
// in position order, with a neighbour shortened to make room.
inline constexpr std::array todos{
    banco,       lote,        registro,  febraban1,      tipoInscricao, inscricao,      convenio,         agencia,
    dvAgencia,   conta,       dvConta,   dvAgenciaConta, nomeEmpresa,   nomeBanco,      febraban2,        codigo,
    dataGeracao, horaGeracao, sequencia, versaoLeiaute,  densidade,     reservadoBanco, reservadoEmpresa, febraban3};
static_assert(cobreORegistro(todos));
} // namespace headerArquivo

// Registro 1: header de lote, with the opening balance.
namespace headerLote {
// Positions 9 to 17, a single filler in the file header, are split here into five fields: 9,
// 10-11, 12-13, 14-16 and 17.
inline constexpr Campo operacao{9, 9, X, QT_TRANSLATE_NOOP("LeituraExtrato", "tipo de operação")};
inline constexpr Campo servico{10, 11, N, QT_TRANSLATE_NOOP("LeituraExtrato", "tipo de serviço")};
inline constexpr Campo formaLancamento{12, 13, N, QT_TRANSLATE_NOOP("LeituraExtrato", "forma de lançamento")};
inline constexpr Campo versaoLeiaute{14, 16, N, QT_TRANSLATE_NOOP("LeituraExtrato", "versão do leiaute do lote")};
inline constexpr Campo febraban1{17, 17, X, "CNAB"};
inline constexpr Campo febraban2{103, 142, X, "CNAB"};
// Positions 143 to 169 have the same shape in the lot header, segment E and the lot trailer: a
// date of eight digits, an amount of eighteen and one letter. From 170 on the three records
// differ.
inline constexpr Campo dataSaldoInicial{143, 150, N, QT_TRANSLATE_NOOP("LeituraExtrato", "data do saldo inicial")};
// Amounts have no decimal point, the last two digits being the cents: 1234.56 is written as
// 000000000000123456. Any eighteen-digit number fits in a std::int64_t.
inline constexpr Campo valorSaldoInicial{151, 168, N, QT_TRANSLATE_NOOP("LeituraExtrato", "valor do saldo inicial")};
// Holds the balance's sign, since the amount itself has none: the writer puts D for a balance
// below zero and C otherwise.
inline constexpr Campo situacaoSaldoInicial{169, 169, X,
                                            QT_TRANSLATE_NOOP("LeituraExtrato", "situação do saldo inicial")};
inline constexpr Campo posicaoSaldoInicial{170, 170, X,
                                           QT_TRANSLATE_NOOP("LeituraExtrato", "posição do saldo inicial")};
inline constexpr Campo moeda{171, 173, X, QT_TRANSLATE_NOOP("LeituraExtrato", "moeda")};
inline constexpr Campo sequenciaExtrato{174, 178, N,
                                        QT_TRANSLATE_NOOP("LeituraExtrato", "número de sequência do extrato")};
inline constexpr Campo febraban3{179, 240, X, "CNAB"};
inline constexpr std::array todos{banco,
                                  lote,
                                  registro,
                                  operacao,
                                  servico,
                                  formaLancamento,
                                  versaoLeiaute,
                                  febraban1,
                                  tipoInscricao,
                                  inscricao,
                                  convenio,
                                  agencia,
                                  dvAgencia,
                                  conta,
                                  dvConta,
                                  dvAgenciaConta,
                                  nomeEmpresa,
                                  febraban2,
                                  dataSaldoInicial,
                                  valorSaldoInicial,
                                  situacaoSaldoInicial,
                                  posicaoSaldoInicial,
                                  moeda,
                                  sequenciaExtrato,
                                  febraban3};
static_assert(cobreORegistro(todos));
} // namespace headerLote

// Registro 3, segmento E: one statement line.
namespace segmentoE {
// Numbers the lines within the lot; the writer starts at 1. Five digits go up to 99999.
inline constexpr Campo sequencial{9, 13, N,
                                  QT_TRANSLATE_NOOP("LeituraExtrato", "número sequencial do registro no lote")};
inline constexpr Campo segmento{14, 14, X, QT_TRANSLATE_NOOP("LeituraExtrato", "código do segmento")};
inline constexpr Campo febraban1{15, 17, X, "CNAB"};
inline constexpr Campo febraban2{103, 108, X, "CNAB"};
inline constexpr Campo natureza{109, 111, X, QT_TRANSLATE_NOOP("LeituraExtrato", "natureza do lançamento")};
inline constexpr Campo tipoComplemento{112, 113, N, QT_TRANSLATE_NOOP("LeituraExtrato", "tipo do complemento")};
inline constexpr Campo complemento{114, 133, X, QT_TRANSLATE_NOOP("LeituraExtrato", "complemento do lançamento")};
inline constexpr Campo cpmf{134, 134, X, QT_TRANSLATE_NOOP("LeituraExtrato", "identificação de isenção da CPMF")};
// The writer gives this date and dataLancamento the same value, the line's only date.
inline constexpr Campo dataContabil{135, 142, N, QT_TRANSLATE_NOOP("LeituraExtrato", "data contábil")};
inline constexpr Campo dataLancamento{143, 150, N, QT_TRANSLATE_NOOP("LeituraExtrato", "data do lançamento")};
inline constexpr Campo valor{151, 168, N, QT_TRANSLATE_NOOP("LeituraExtrato", "valor do lançamento")};
// The line's direction, D or C, at the position where the balances keep their sign.
inline constexpr Campo tipoLancamento{169, 169, X, QT_TRANSLATE_NOOP("LeituraExtrato", "tipo do lançamento")};
// Numeric, so a category that is not a number cannot be kept here; the writer leaves 000 in its
// place.
inline constexpr Campo categoria{170, 172, N, QT_TRANSLATE_NOOP("LeituraExtrato", "categoria do lançamento")};
inline constexpr Campo codigoHistorico{173, 176, X,
                                       QT_TRANSLATE_NOOP("LeituraExtrato", "código do histórico no banco")};
// Only 25 characters; the writer cuts a longer text.
inline constexpr Campo historico{177, 201, X, QT_TRANSLATE_NOOP("LeituraExtrato", "histórico do lançamento no banco")};
inline constexpr Campo documento{202, 240, X, QT_TRANSLATE_NOOP("LeituraExtrato", "número do documento/complemento")};
inline constexpr std::array todos{
    banco,          lote,      registro,       sequencial,      segmento,        febraban1, tipoInscricao,
    inscricao,      convenio,  agencia,        dvAgencia,       conta,           dvConta,   dvAgenciaConta,
    nomeEmpresa,    febraban2, natureza,       tipoComplemento, complemento,     cpmf,      dataContabil,
    dataLancamento, valor,     tipoLancamento, categoria,       codigoHistorico, historico, documento};
static_assert(cobreORegistro(todos));
} // namespace segmentoE

// Registro 5: trailer de lote, with the closing balance and the lot's totals.
namespace trailerLote {
inline constexpr Campo febraban1{9, 17, X, "CNAB"};
// Starts right after dvAgenciaConta, as this record has no company name.
inline constexpr Campo febraban2{73, 88, X, "CNAB"};
// This amount and the next two fill 89 to 142 with eighteen digits each. The writer does not set
// them, so they come out as zeros.
inline constexpr Campo vinculado{89, 106, N, QT_TRANSLATE_NOOP("LeituraExtrato", "saldo bloqueado acima de 24 horas")};
inline constexpr Campo limite{107, 124, N, QT_TRANSLATE_NOOP("LeituraExtrato", "limite da conta")};
inline constexpr Campo bloqueado{125, 142, N, QT_TRANSLATE_NOOP("LeituraExtrato", "saldo bloqueado até 24 horas")};
inline constexpr Campo dataSaldoFinal{143, 150, N, QT_TRANSLATE_NOOP("LeituraExtrato", "data do saldo final")};
inline constexpr Campo valorSaldoFinal{151, 168, N, QT_TRANSLATE_NOOP("LeituraExtrato", "valor do saldo final")};
inline constexpr Campo situacaoSaldoFinal{169, 169, X, QT_TRANSLATE_NOOP("LeituraExtrato", "situação do saldo final")};
inline constexpr Campo posicaoSaldoFinal{170, 170, X, QT_TRANSLATE_NOOP("LeituraExtrato", "posição do saldo final")};
// Counts the lot's header and trailer along with its lines: three lines give 5.
inline constexpr Campo quantidadeRegistros{171, 176, N,
                                           QT_TRANSLATE_NOOP("LeituraExtrato", "quantidade de registros do lote")};
// The two totals add unsigned amounts, each direction apart, so neither needs a sign letter.
inline constexpr Campo somaDebitos{177, 194, N, QT_TRANSLATE_NOOP("LeituraExtrato", "somatória dos valores a débito")};
inline constexpr Campo somaCreditos{195, 212, N,
                                    QT_TRANSLATE_NOOP("LeituraExtrato", "somatória dos valores a crédito")};
inline constexpr Campo febraban3{213, 240, X, "CNAB"};
inline constexpr std::array todos{banco,
                                  lote,
                                  registro,
                                  febraban1,
                                  tipoInscricao,
                                  inscricao,
                                  convenio,
                                  agencia,
                                  dvAgencia,
                                  conta,
                                  dvConta,
                                  dvAgenciaConta,
                                  febraban2,
                                  vinculado,
                                  limite,
                                  bloqueado,
                                  dataSaldoFinal,
                                  valorSaldoFinal,
                                  situacaoSaldoFinal,
                                  posicaoSaldoFinal,
                                  quantidadeRegistros,
                                  somaDebitos,
                                  somaCreditos,
                                  febraban3};
static_assert(cobreORegistro(todos));
} // namespace trailerLote

// Registro 9: trailer de arquivo.
namespace trailerArquivo {
inline constexpr Campo febraban1{9, 17, X, "CNAB"};
// Lies over the positions of tipoInscricao and inscricao in the other records, so the company
// fields must not be written to this one.
inline constexpr Campo quantidadeLotes{18, 23, N,
                                       QT_TRANSLATE_NOOP("LeituraExtrato", "quantidade de lotes do arquivo")};
// Counts the records of the whole file, its own header and trailer included: one lot of three
// lines gives 7.
inline constexpr Campo quantidadeRegistros{24, 29, N,
                                           QT_TRANSLATE_NOOP("LeituraExtrato", "quantidade de registros do arquivo")};
inline constexpr Campo quantidadeContas{30, 35, N,
                                        QT_TRANSLATE_NOOP("LeituraExtrato", "quantidade de contas para conciliação")};
// The remaining 205 positions are a single filler, which covers the places of agency and account
// too.
inline constexpr Campo febraban2{36, 240, X, "CNAB"};
inline constexpr std::array todos{
    banco, lote, registro, febraban1, quantidadeLotes, quantidadeRegistros, quantidadeContas, febraban2};
static_assert(cobreORegistro(todos));
} // namespace trailerArquivo

} // namespace orbek::conciliacao::cnab240
