#pragma once
// A catalog of the tables and server routines the module's statements use,
// with their types; the SQLite tests also build their tables from it.

#include "platform/sql/translator.h"

#include <ostream>
#include <vector>

namespace platform::sql::test {

struct FakeColumn {
    const char *name;
    ColumnType type;
};

struct FakeTable {
    const char *name; // as Oracle names it: "ORBEK_FIN.SALDO_CONTA"
    std::vector<FakeColumn> columns;
};

struct FakeRoutine {
    const char *name;
    ColumnType type;
};

class FakeCatalog : public Catalog {
public:
    static const std::vector<FakeTable> &tables();
    static const std::vector<FakeRoutine> &routines();

    bool isRoutine(const QString &qualifiedName) const override;
    ColumnType routineType(const QString &qualifiedName) const override;
    ColumnType columnType(const QString &table, const QString &column) const override;
    bool isSchema(const QString &name) const override;
    quint64 version() const override { return m_version; }
    void bumpVersion() { ++m_version; }

private:
    quint64 m_version = 1;
};

// One Oracle statement the module sends and what SQLite must receive.
struct TranslationCase {
    const char *name;
    const char *oracle;
    const char *sqlite;
    const char *params; // comma-separated, in order
};

inline void PrintTo(const TranslationCase &c, std::ostream *os) { *os << c.name; }

// Defined in tst_translator.cpp; the SQLite tests prepare every one of them.
extern const std::vector<TranslationCase> translationCases;

} // namespace platform::sql::test
