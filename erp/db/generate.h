#pragma once
// Large deterministic data sets for benchmarks: the demo's set-up with many
// accounts and movements over a chosen number of days.

#include "erp/db/reference_data.h"

#include <QString>
#include <cstdint>

namespace erp::db {

// How the bank clears the generated items.
enum class Clearing {
    // As a bank does: cheques and deposits clear within days or weeks, one
    // in a thousand never; demonstrative items are reconciled like them; a
    // reversed cheque is cleared by its reversal.
    AsABank,
    // The worst case for the balance: three in a hundred cheques and
    // deposits never clear, nor do demonstrative items or reversed cheques,
    // so that the items open on a day pile up with the length of history.
    NeverCleared,
};

struct GenerateOptions {
    int accounts = 20;
    std::int64_t movements = 1000000;
    int days = 365;
    Chart chart = Chart::Separate;
    QString rolePassword; // empty: no role ORBEK_USER to enable
    Clearing clearing = Clearing::AsABank;
};

// The last day of every generated history: histories of different lengths
// end together and differ only in how far back they go.
std::int64_t generatedLastDay();

// Creates `path` (which must not exist). One transaction: the movements go
// in without triggers and the daily totals, summed on the way, are written
// at the end.
void generateDatabase(const QString &path, const GenerateOptions &options);

} // namespace erp::db
