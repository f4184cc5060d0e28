// What the OFX helper program sends back: a QDataStream of the statement
// (or of the refusal's message) between a mark and an end mark, so that an
// answer cut short by a dying helper is told apart from a whole one.

#include "module/conciliacao/leitura/leitorofx_p.h"

#include <QDataStream>
#include <QIODevice>

namespace orbek::conciliacao::detalhe {

namespace {

// lerResposta compares this text whole, so an answer that starts with anything else is not read at
// all.
constexpr char marca[] = "ORBEK-OFX/1";
constexpr char fim[] = "FIM";
constexpr quint8 lido = 0;
constexpr quint8 recusado = 1;

// The value is written even when absent, as 0, so the field takes the same room either way and the
// flag alone tells a missing balance from a balance of zero.
QDataStream &operator<<(QDataStream &s, const std::optional<std::int64_t> &v)
{
    return s << v.has_value() << qint64(v.value_or(0));
}

QDataStream &operator>>(QDataStream &s, std::optional<std::int64_t> &v)
{
    bool tem = false;
    qint64 valor = 0;
    s >> tem >> valor;
    v = tem ? std::optional<std::int64_t>(valor) : std::nullopt;
    return s;
}

// Frames both kinds of answer alike: mark, kind, whatever corpo writes, end mark.
QByteArray montar(quint8 tipo, const std::function<void(QDataStream &)> &corpo)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // Fixes how Qt encodes dates and strings; lerResposta sets the same version, and the two must
    // change together.
    s.setVersion(QDataStream::Qt_6_0);
    s << QByteArray(marca) << tipo;
    corpo(s);
    s << QByteArray(fim);
    return bytes;
}

} // namespace

QByteArray resposta(const Extrato &e)
{
    return montar(lido, [&](QDataStream &s) {
        // The stream carries no field names: lerResposta must read the same fields in the same
        // order and with the same widths, so a change here needs its twin there.
        s << e.formato << e.arquivo << e.conta.banco << e.conta.agencia << e.conta.conta << e.conta.moeda;
        s << e.inicio << e.fim << e.saldoInicialCentavos << e.saldoFinalCentavos << e.dataSaldoFinal;
        s << quint32(e.linhas.size());
        for (const LinhaExtrato &l : e.linhas) {
            s << l.data << qint64(l.valorCentavos) << (l.direcao == Direcao::Debito) << l.idBanco << l.documento
              << l.historico << l.categoria << qint32(l.linhaArquivo);
        }
    });
}

QByteArray resposta(const ExtratoInvalido &recusa)
{
    return montar(recusado, [&](QDataStream &s) { s << recusa.message(); });
}

std::optional<Extrato> lerResposta(const QByteArray &bytes)
{
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    QByteArray inicio;
    quint8 tipo = 0;
    s >> inicio >> tipo;
    // An empty answer ends here too, because the failed read leaves inicio empty.
    if (inicio != marca)
        return std::nullopt;
    QString mensagem;
    Extrato e;
    if (tipo == recusado) {
        s >> mensagem;
    } else {
        s >> e.formato >> e.arquivo >> e.conta.banco >> e.conta.agencia >> e.conta.conta >> e.conta.moeda;
        s >> e.inicio >> e.fim >> e.saldoInicialCentavos >> e.saldoFinalCentavos >> e.dataSaldoFinal;
        quint32 linhas = 0;
        s >> linhas;
        // The count comes from the stream itself, so the status is tested before each line: an
        // answer cut after 3 of 10,000 lines stops at the first failed read instead of running
        // through the rest.
        for (quint32 i = 0; i < linhas && s.status() == QDataStream::Ok; ++i) {
            LinhaExtrato l;
            qint64 valor = 0;
            bool debito = false;
            qint32 linha = 0;
            s >> l.data >> valor >> debito >> l.idBanco >> l.documento >> l.historico >> l.categoria >> linha;
            l.valorCentavos = valor;
            l.direcao = debito ? Direcao::Debito : Direcao::Credito;
            l.linhaArquivo = linha;
            e.linhas.push_back(std::move(l));
        }
    }
    QByteArray final;
    s >> final;
    // Reading past the end only sets the status and throws nothing, so this is where a partly
    // filled statement is dropped.
    if (s.status() != QDataStream::Ok || final != fim)
        return std::nullopt;
    // Thrown only after the end mark was found, so the user never gets half a message.
    if (tipo == recusado)
        throw ExtratoInvalido(mensagem);
    return e;
}

} // namespace orbek::conciliacao::detalhe
