#pragma once
// Writing movements with everything around them (reconciliation,
// reversal, links to payables and receivables) through prepared
// statements, for the demo and the generator.

#include <QString>
#include <cstdint>
#include <memory>

namespace erp::db {

class SqliteFile;

struct Movement {
    std::int64_t seq = 0;
    std::int64_t conta = 0;
    std::int64_t day = 0;
    QString especie;
    int historico = 0;
    std::int64_t empenho = 0;    // 0: none
    int objeto = 0;              // 0: none
    QString documento;
    QString complemento;
    QString nominal;
    std::int64_t cents = 0;
    QString origem = QStringLiteral("B");
    // Reconciled on this day (0: not reconciled). `conciliacaoSemData`
    // leaves DATA_CONCILIACAO empty, the date only in the reconciliation.
    std::int64_t conciliacao = 0;
    bool conciliacaoSemData = false;
    std::int64_t vencimento = 0;
    std::int64_t estorno = 0;    // reversal day, 0: none
    QString usuarioEstorno;
    QString justificativaEstorno;
    double tcValor = 1.0;
    bool transferencia = false;
    std::int64_t contrapartida = 0;
    double criacao = 0;          // day and time
    char relacao = 0;            // 'P' or 'R': settles a payable or receivable
};

class MovementWriter {
public:
    explicit MovementWriter(SqliteFile &file);
    ~MovementWriter();

    void write(const Movement &m);

    // The last keys written, movements' and the rows' around them.
    struct Keys {
        std::int64_t movimento = 0;
        std::int64_t conciliacao = 0;
        std::int64_t estorno = 0;
        std::int64_t relacao = 0;
    };
    const Keys &keys() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Makes the database's sequences draw past the keys written.
void raiseSequences(const QString &databasePath, const MovementWriter::Keys &keys);

} // namespace erp::db
