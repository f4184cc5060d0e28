#pragma once
// What the lookup dialog tests share: a real database under "Data_Base"
// (SQLite, or the PostgreSQL test server) with a table of 100,000 customers plus a few rows whose names
// look like SQL, the module application's exception handler recording what
// reaches it, and helpers that act on the dialogs as a person does.

#include "platform/ui/dbgrid.h"
#include "platform/ui/moduleapplication.h"
#include "platform/ui/scriptedservices.h"
#include "tests/platform/core/printers.h"
#include "tests/platform/db/pgserver.h"
#include "tests/support/uitestdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace lookuptest {

// Codes of the rows after the 100,000 generated ones.
enum Special {
    kOBrien = 100001,
    kDesconto,
    kContaCorrente,
    kComentarioLinha,
    kComentarioBloco,
    kPontoEVirgula,
    kDeleteLiteral,
    kAcaoMaiuscula,
    kAcaoMista,
    kAcaoMinuscula,
    kSemNome,
    kBarraInvertida,
};

// A search value typed to break the statement, and what the word search
// must make of it on NOME: the code returned, or "many" (the dialog stays
// open) or "none".
struct Hostile {
    const char *name;
    QString typed;
    const char *comparison;
    QString outcome;
};

inline QList<Hostile> hostileSearches()
{
    return {
        {"quote", QStringLiteral("O'Brien"), "Contendo", QString::number(kOBrien)},
        {"lone quote", QStringLiteral("'"), "Contendo", QStringLiteral("many")},
        {"two quotes", QStringLiteral("''"), "Contendo", QStringLiteral("none")},
        {"equals with quote", QStringLiteral("O'Brien & Filhos"), "=", QString::number(kOBrien)},
        {"percent is a wildcard", QStringLiteral("%"), "Contendo", QStringLiteral("many")},
        {"percent inside", QStringLiteral("0% à"), "Contendo", QString::number(kDesconto)},
        {"underscore is a wildcard", QStringLiteral("Conta_C"), "Iniciado", QString::number(kContaCorrente)},
        {"line comment", QStringLiteral("-- coment"), "Contendo", QString::number(kComentarioLinha)},
        {"block comment", QStringLiteral("/* nota */"), "Finalizado", QString::number(kComentarioBloco)},
        {"unclosed block comment", QStringLiteral("Bloco /*"), "Iniciado", QString::number(kComentarioBloco)},
        {"semicolon", QStringLiteral("; Cia"), "Contendo", QString::number(kPontoEVirgula)},
        {"second statement", QStringLiteral("'; DELETE FROM CLIENTE; --"), "=", QString::number(kDeleteLiteral)},
        {"drop table", QStringLiteral("'); DROP TABLE CLIENTE; --"), "Contendo", QStringLiteral("none")},
        {"or true", QStringLiteral("' OR '1'='1"), "=", QStringLiteral("none")},
        {"double quote", QStringLiteral("\" OR 1=1 --"), "Contendo", QStringLiteral("none")},
        {"very long", QString(5000, u'x'), "Contendo", QStringLiteral("none")},
        {"control characters at the ends", QStringLiteral("\x01\tO'Brien\x02"), "Iniciado", QString::number(kOBrien)},
        {"control character inside", QStringLiteral("O'\x01" "Brien"), "Iniciado", QStringLiteral("none")},
        {"backslashes are plain letters", QStringLiteral("C:\\Temp\\"), "Contendo", QString::number(kBarraInvertida)},
        {"backslash before a quote", QStringLiteral("\\' OR 1=1 --"), "Contendo", QStringLiteral("none")},
    };
}

class LookupTest : public ::testing::Test {
protected:
    // The same rows on either engine: the run's engine (SQLite, or the
    // PostgreSQL test server under orbek_also_on_pg).
    static void SetUpTestSuite()
    {
        if (!uitest::unavailable(uitest::engineOfRun()).isEmpty())
            return;
        db = new uitest::TestDatabase(uitest::engineOfRun());
        db->native(QStringLiteral("CREATE TABLE CLIENTE (CODIGO INTEGER PRIMARY KEY, NOME VARCHAR2(60), CIDADE VARCHAR2(40), SALDO NUMBER(12,2));"));
        db->native(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
                                  " INSERT INTO CLIENTE SELECT i, 'Cliente ' || printf('%06d', i),"
                                  " CASE i % 3 WHEN 0 THEN 'São Paulo' WHEN 1 THEN 'Campinas' ELSE 'Santos' END, i * 1.5 FROM n;"),
                   QStringLiteral("INSERT INTO CLIENTE SELECT i, 'Cliente ' || lpad(i::text, 6, '0'),"
                                  " CASE i % 3 WHEN 0 THEN 'São Paulo' WHEN 1 THEN 'Campinas' ELSE 'Santos' END, i * 1.5"
                                  " FROM generate_series(1, 100000) AS n(i);"));
        db->native(QStringLiteral(
            "INSERT INTO CLIENTE (CODIGO, NOME, CIDADE, SALDO) VALUES"
            " (100001, 'O''Brien & Filhos', 'Santos', 1),"
            " (100002, 'Desconto 50% à vista', 'Santos', 2),"
            " (100003, 'Conta_Corrente', 'Santos', 3),"
            " (100004, 'Linha -- comentário', 'Santos', 4),"
            " (100005, 'Bloco /* nota */', 'Santos', 5),"
            " (100006, 'Ação; Cia', 'Santos', 6),"
            " (100007, '''; DELETE FROM CLIENTE; --', 'Santos', 7),"
            " (100008, 'AÇÃO Comercial', 'Santos', 8),"
            " (100009, 'AçãO Mista', 'Santos', 9),"
            " (100010, 'ação minúscula', 'Santos', 10),"
            " (100011, NULL, 'Santos', 11),"
            " (100012, 'Diretório C:\\Temp\\', 'Santos', 12);"));
    }

    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }

    void SetUp() override
    {
        if (uitest::engineOfRun() == uitest::Engine::PostgreSQL)
            ORBEK_REQUIRE_PG();
        application.setExceptionHandler([this](std::exception_ptr error) {
            errors << platform::ui::ModuleApplication::messageOf(error);
        });
    }

    // What a statement could have changed: the row count and a checksum.
    static QStringList fingerprint()
    {
        return db->rows(QStringLiteral("SELECT COUNT(*), SUM(CODIGO), SUM(LENGTH(NOME)), SUM(SALDO) FROM CLIENTE"));
    }

    template <class T>
    static T *child(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no control " << name;
        return found;
    }

    // The comparison or column chosen with the keyboard, as a person would.
    static void choose(QComboBox *combo, const QString &item)
    {
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), item);
    }

    // Key by key; letters beyond ASCII arrive as the keyboard sends them,
    // as text on a key the test library has no name for.
    static void typeKeys(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(widget, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Replaces the search text by typing it.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeKeys(edit, text);
    }

    // The texts of one grid column, every row the grid can reach.
    static QStringList gridColumn(platform::ui::DbGrid *grid, int column)
    {
        QAbstractItemModel *model = grid->model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    static QStringList titles(platform::ui::DbGrid *grid)
    {
        QStringList texts;
        for (int i = 0; i < grid->model()->columnCount(); ++i)
            texts << grid->model()->headerData(i, Qt::Horizontal).toString();
        return texts;
    }

    static void clickTitle(platform::ui::DbGrid *grid, int column)
    {
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    static void doubleClickRow(platform::ui::DbGrid *grid, int row)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    static void key(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    static inline uitest::TestDatabase *db = nullptr;
    platform::ui::ScriptedServices services;
    platform::ui::ModuleApplication application;
    QStringList errors;
};

} // namespace lookuptest
