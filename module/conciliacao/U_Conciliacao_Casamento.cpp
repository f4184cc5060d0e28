/*
 * Matches bank statement lines to book movements, in memory only. The constructor groups the
 * movements by direction and exact value in cents. casar looks each open line up in its group,
 * settles the unambiguous matches in repeated passes, then offers the nearest free movement to
 * lines still undecided. escolher, criarMovimento and liberar change one line's result afterwards.
 * They all share m_usado, which maps a movement key to the line holding it, and it must stay in
 * step with the movimentos list of each line in m_casamentos.
 */
#include "module/conciliacao/U_Conciliacao_Casamento.h"

#include "platform/core/errors.h"
#include "platform/core/format.h"

#include <algorithm>
#include <set>

namespace orbek::conciliacao {

namespace {

int direcaoChave(Direcao d) { return d == Direcao::Credito ? 1 : 0; }

// The last day of the movement's window.
QDate fimDaJanela(const Movimento &mov, const Regras &regras)
{
    // A movement dated 10 March and due on the 15th, with a tolerance of 3 days, has a window that
    // ends on the 18th. As a cheque it ends on the 15th, since a cheque with a due date gets no
    // tolerance. A due date before the movement's own date is overridden by that date, so the
    // window cannot end before it starts.
    if (mov.conciliadoEm.isValid())
        return mov.conciliadoEm;
    if (mov.cheque && mov.vencimento.isValid())
        return std::max(mov.vencimento, mov.data);
    const QDate base = mov.vencimento.isValid() ? std::max(mov.vencimento, mov.data) : mov.data;
    return base.addDays(regras.diasTolerancia);
}

QString soDigitos(const QString &texto)
{
    QString out;
    for (const QChar c : texto)
        if (c.isDigit())
            out += c;
    // Leading zeros go so that padded numbers compare equal: "000.123-4" and "1234" both give
    // "1234". A text of zeros alone ends up empty, the same as one with no digits.
    while (out.startsWith(QLatin1Char('0')))
        out.remove(0, 1);
    return out;
}

QString textoValor(std::int64_t centavos)
{
    // The conversion to double is for display only; sums and comparisons stay in whole cents.
    return platform::formatFloat(QStringLiteral("###,###,###,##0.00"), double(centavos) / 100.0);
}

} // namespace

bool naJanela(const LinhaExtrato &linha, const Movimento &mov, const Regras &regras)
{
    // A movement that already has a reconciliation day fits that day alone. Any other fits from
    // its own date to the end of its window, both ends included.
    if (mov.conciliadoEm.isValid())
        return linha.data == mov.conciliadoEm;
    return linha.data >= mov.data && linha.data <= fimDaJanela(mov, regras);
}

bool documentosConferem(const QString &a, const QString &b)
{
    const QString da = soDigitos(a);
    // Two texts without significant digits do not agree, otherwise blank documents would match
    // each other. Testing one side is enough, because equality then covers the other.
    return !da.isEmpty() && da == soDigitos(b);
}

QString textoEstado(Estado estado)
{
    switch (estado) {
    case Estado::Automatica:
        return QCoreApplication::translate("Conciliacao", "conciliada automaticamente");
    case Estado::Sugerida:
        return QCoreApplication::translate("Conciliacao", "sugerida");
    case Estado::Manual:
        return QCoreApplication::translate("Conciliacao", "manual");
    case Estado::SemCorrespondencia:
        return QCoreApplication::translate("Conciliacao", "sem correspondência");
    case Estado::Conciliada:
        return QCoreApplication::translate("Conciliacao", "conciliada");
    }
    return {};
}

Conciliacao::Conciliacao(std::vector<LinhaExtrato> linhas, std::vector<Movimento> movimentos, Regras regras)
    : m_linhas(std::move(linhas)), m_movimentos(std::move(movimentos)), m_regras(regras)
{
    m_indice.reserve(m_movimentos.size());
    for (size_t i = 0; i < m_movimentos.size(); ++i) {
        const Movimento &m = m_movimentos[i];
        m_indice.emplace(m.chave, i);
        // The groups store positions in m_movimentos, not keys, so that vector must not be
        // reordered or resized after this loop.
        Grupo &g = m_grupos[{direcaoChave(m.direcao), m.valorCentavos}];
        g.porData.push_back(i);
        // The group keeps its longest window, which tells achaCandidatos how far back to look. A
        // movement of the 10th with a window ending on the 18th gives 8, so a line of the 18th
        // searches back to the 10th.
        g.alcanceDias = std::max(g.alcanceDias, int(m.data.daysTo(fimDaJanela(m, m_regras))));
    }
    // achaCandidatos does a binary search by date and stops early, and both depend on this order.
    for (auto &[chave, g] : m_grupos)
        std::stable_sort(g.porData.begin(), g.porData.end(),
                         [this](size_t a, size_t b) { return m_movimentos[a].data < m_movimentos[b].data; });
    m_casamentos.assign(m_linhas.size(), {});
}

const Movimento *Conciliacao::movimento(std::int64_t chave) const
{
    const auto it = m_indice.find(chave);
    return it == m_indice.end() ? nullptr : &m_movimentos[it->second];
}

// Returns positions in m_movimentos, latest date first, whether or not another line holds them;
// livres filters those out.
std::vector<size_t> Conciliacao::achaCandidatos(const LinhaExtrato &linha) const
{
    std::vector<size_t> out;
    const auto it = m_grupos.find({direcaoChave(linha.direcao), linha.valorCentavos});
    if (it == m_grupos.end())
        return out;
    const Grupo &g = it->second;
    // Movements dated after the line cannot be in its window; those dated
    // before the group's widest window cannot either.
    auto fim = std::upper_bound(g.porData.begin(), g.porData.end(), linha.data,
                                [this](const QDate &d, size_t i) { return d < m_movimentos[i].data; });
    const QDate desde = linha.data.addDays(-g.alcanceDias);
    for (auto p = fim; p != g.porData.begin();) {
        --p;
        const Movimento &m = m_movimentos[*p];
        if (m.data < desde)
            break;
        if (naJanela(linha, m, m_regras))
            out.push_back(*p);
    }
    return out;
}

// Every key must belong to m_movimentos, since the lookups are dereferenced unchecked. Distance
// counts in both directions: for a line of the 10th, movements of the 8th and the 12th tie at 2
// days, and the smaller key comes first.
void Conciliacao::ordenaPorProximidade(const LinhaExtrato &linha, std::vector<std::int64_t> &chaves) const
{
    std::stable_sort(chaves.begin(), chaves.end(), [&](std::int64_t a, std::int64_t b) {
        const Movimento &ma = *movimento(a);
        const Movimento &mb = *movimento(b);
        const qint64 da = std::abs(ma.data.daysTo(linha.data));
        const qint64 db = std::abs(mb.data.daysTo(linha.data));
        if (da != db)
            return da < db;
        return a < b;
    });
}

// Does not release what the line held before, so callers changing an existing match call solta
// first. The state is also left to the caller.
void Conciliacao::prende(size_t linha, const std::vector<std::int64_t> &chaves)
{
    for (const std::int64_t c : chaves)
        m_usado[c] = linha;
    m_casamentos[linha].movimentos = chaves;
}

void Conciliacao::solta(size_t linha)
{
    for (const std::int64_t c : m_casamentos[linha].movimentos) {
        const auto it = m_usado.find(c);
        // Only entries still pointing at this line are erased, so a movement since registered to
        // another line keeps its holder.
        if (it != m_usado.end() && it->second == linha)
            m_usado.erase(it);
    }
    m_casamentos[linha].movimentos.clear();
    m_casamentos[linha].criarMovimento = false;
}

std::vector<size_t> Conciliacao::livres(const std::vector<size_t> &candidatos) const
{
    std::vector<size_t> out;
    for (const size_t m : candidatos)
        if (!m_usado.contains(m_movimentos[m].chave))
            out.push_back(m);
    return out;
}

std::optional<size_t> Conciliacao::automatico(const LinhaExtrato &l, const std::vector<size_t> &livres) const
{
    // A line without a document takes its only free candidate, whatever document that movement
    // has.
    if (l.documento.trimmed().isEmpty())
        return livres.size() == 1 ? std::optional<size_t>(livres.front()) : std::nullopt;
    // A document that agrees decides; a single candidate with another
    // document is only offered.
    std::vector<size_t> conferem;
    for (const size_t m : livres)
        if (documentosConferem(l.documento, m_movimentos[m].documento))
            conferem.push_back(m);
    if (conferem.size() == 1)
        return conferem.front();
    // With no agreeing document, a lone candidate is accepted only if its own document has no
    // significant digits, so nothing contradicts the line. Two or more agreeing documents decide
    // nothing.
    if (conferem.empty() && livres.size() == 1 && soDigitos(m_movimentos[livres.front()].documento).isEmpty())
        return livres.front();
    return std::nullopt;
}

bool Conciliacao::casaAutomaticas(const std::vector<std::vector<size_t>> &candidatos, std::vector<size_t> &pendentes)
{
    bool mudou = false;
    std::vector<size_t> restam;
    for (const size_t i : pendentes) {
        const std::vector<size_t> soltos = livres(candidatos[i]);
        if (const std::optional<size_t> escolhido = automatico(m_linhas[i], soltos)) {
            m_casamentos[i].estado = Estado::Automatica;
            m_casamentos[i].candidatos = {m_movimentos[*escolhido].chave};
            // The movement is taken at once, so later lines in this same pass no longer see it as
            // free.
            prende(i, {m_movimentos[*escolhido].chave});
            mudou = true;
        } else if (!soltos.empty()) {
            // A line with no free candidate is dropped for good; during casar movements are only
            // taken, never released, so it could not gain one.
            restam.push_back(i);
        }
    }
    pendentes.swap(restam);
    return mudou;
}

void Conciliacao::casar(const std::vector<std::vector<std::int64_t>> &conciliadas)
{
    // Starts from nothing, so earlier manual choices are discarded. The lists in conciliadas
    // correspond to the lines by position, and a shorter vector leaves the remaining lines open.
    m_casamentos.assign(m_linhas.size(), {});
    m_usado.clear();
    std::vector<std::vector<size_t>> candidatos(m_linhas.size());
    std::vector<size_t> pendentes;
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        if (i < conciliadas.size() && !conciliadas[i].empty()) {
            m_casamentos[i].estado = Estado::Conciliada;
            m_casamentos[i].movimentos = conciliadas[i];
            continue;
        }
        candidatos[i] = achaCandidatos(m_linhas[i]);
        if (!candidatos[i].empty())
            pendentes.push_back(i);
    }
    // Automatic matches first, until none is left: a movement one line
    // takes may leave another line with a single candidate.
    while (casaAutomaticas(candidatos, pendentes)) {
    }
    // Several left: the nearest free one is offered.
    for (const size_t i : pendentes) {
        std::vector<std::int64_t> chaves;
        // Freedom is checked again here because an earlier line in this loop may have just taken a
        // candidate.
        for (const size_t m : livres(candidatos[i]))
            chaves.push_back(m_movimentos[m].chave);
        if (chaves.empty())
            continue;
        ordenaPorProximidade(m_linhas[i], chaves);
        m_casamentos[i].estado = Estado::Sugerida;
        m_casamentos[i].candidatos = chaves;
        prende(i, {chaves.front()});
    }
    // The lines left without a movement still list what was found for them.
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        Casamento &c = m_casamentos[i];
        if (c.estado != Estado::SemCorrespondencia || candidatos[i].empty())
            continue;
        for (const size_t m : candidatos[i])
            c.candidatos.push_back(m_movimentos[m].chave);
        ordenaPorProximidade(m_linhas[i], c.candidatos);
    }
}

// Every check runs before solta, so a rejected choice leaves the line's match as it was. Date
// windows are not checked, and several movements may add up to the line: 100,00 and 50,00 settle a
// line of 150,00.
void Conciliacao::escolher(size_t linha, const std::vector<std::int64_t> &chaves)
{
    const LinhaExtrato &l = m_linhas.at(linha);
    if (m_casamentos[linha].estado == Estado::Conciliada)
        throw platform::Error(tr("A linha %1 do extrato já está conciliada.").arg(linha + 1));
    if (chaves.empty())
        throw platform::Error(tr("Escolha ao menos um movimento."));
    std::set<std::int64_t> vistos;
    std::int64_t soma = 0;
    for (const std::int64_t c : chaves) {
        const Movimento *m = movimento(c);
        if (!m)
            throw platform::Error(tr("O movimento %1 não está entre os movimentos em aberto da conta.").arg(c));
        if (!vistos.insert(c).second)
            throw platform::Error(tr("O movimento %1 foi escolhido duas vezes.").arg(c));
        if (m->direcao != l.direcao)
            throw platform::Error(l.direcao == Direcao::Debito
                                      ? tr("O movimento %1 é um crédito e a linha do extrato é um débito.").arg(c)
                                      : tr("O movimento %1 é um débito e a linha do extrato é um crédito.").arg(c));
        const int dono = linhaDoMovimento(c);
        // Movements this line already holds pass, so a choice can be extended or reduced.
        if (dono >= 0 && size_t(dono) != linha)
            throw platform::Error(tr("O movimento %1 já está na linha %2 do extrato.").arg(c).arg(dono + 1));
        soma += m->valorCentavos;
    }
    if (soma != l.valorCentavos)
        throw platform::Error(tr("A soma dos movimentos escolhidos (%1) difere do valor da linha (%2).")
                                  .arg(textoValor(soma), textoValor(l.valorCentavos)));
    solta(linha);
    prende(linha, chaves);
    m_casamentos[linha].estado = Estado::Manual;
}

// The key is not looked up in m_movimentos, so movimento may return null for it.
void Conciliacao::criarMovimento(size_t linha, std::int64_t chave)
{
    if (m_casamentos.at(linha).estado == Estado::Conciliada)
        throw platform::Error(tr("A linha %1 do extrato já está conciliada.").arg(linha + 1));
    solta(linha);
    prende(linha, {chave});
    m_casamentos[linha].estado = Estado::Manual;
    m_casamentos[linha].criarMovimento = true;
}

// A reconciled line is left alone silently, where escolher throws. The candidate list survives the
// release.
void Conciliacao::liberar(size_t linha)
{
    if (m_casamentos.at(linha).estado == Estado::Conciliada)
        return;
    solta(linha);
    m_casamentos[linha].estado = Estado::SemCorrespondencia;
}

int Conciliacao::linhaDoMovimento(std::int64_t chave) const
{
    const auto it = m_usado.find(chave);
    return it == m_usado.end() ? -1 : int(it->second);
}

// Offers movements for a manual choice, so neither value nor date filters them, only direction and
// holder. Those held by this line are included.
std::vector<std::int64_t> Conciliacao::livres(size_t linha) const
{
    const LinhaExtrato &l = m_linhas.at(linha);
    std::vector<std::int64_t> out;
    for (const Movimento &m : m_movimentos) {
        if (m.direcao != l.direcao)
            continue;
        const int dono = linhaDoMovimento(m.chave);
        if (dono < 0 || size_t(dono) == linha)
            out.push_back(m.chave);
    }
    ordenaPorProximidade(l, out);
    return out;
}

} // namespace orbek::conciliacao
