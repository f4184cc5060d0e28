#pragma once
// The set-up every demo and generated database shares: companies and a
// branch, banks and agencies, currencies with daily quotations, movement
// species, bank histories, charts of accounts, commitments, cost objects,
// users and their rights, financial parameters.

#include <QString>
#include <cstdint>
#include <vector>

namespace erp::db {

class SqliteFile;

enum class Chart { Unified, Separate };

// Day numbers as the database stores them.
struct DayRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

void writeReferenceData(SqliteFile &file, Chart chart, DayRange quotations);

struct BankAccount {
    std::int64_t seq = 0;
    int empresa = 0;
    std::int64_t agencia = 0;   // SEQUENCIAL_AGENCIA
    std::int64_t numero = 0;
    QString nome;
    bool ativa = true;
    int indice = 1;
    bool contabil = true;        // has an accounting account
    std::int64_t abertura = 0;   // day
};

// Writes the account and, when it has one, its accounting account in the
// chart of its company (its head office's, for a branch).
void writeBankAccount(SqliteFile &file, const BankAccount &account);

// The agencies the reference data holds, by SEQUENCIAL_AGENCIA.
std::vector<std::int64_t> referenceAgencies();

} // namespace erp::db
