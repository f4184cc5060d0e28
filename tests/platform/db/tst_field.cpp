// Field: conversion of what is typed or assigned, display and edit texts,
// the value as read, and the per-field hooks.

#include "testdatabase.h"

using namespace testdb;

namespace {

// Each test gets a single row with one column per kind of value. The query is open but not yet in
// Edit, so a test calls edit() or append() before it assigns anything. Posts stay in the cache and
// the table keeps the row as it was inserted.
class FieldTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        native(db, QStringLiteral(
            "create table LANCAMENTO (ID number(9), NOME varchar2(40), VALOR number(15,2), DATA date, FOTO blob);"
            "insert into LANCAMENTO values (1, 'Ana', 1234.5, 45356, null);"));
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql({QStringLiteral("select ID, NOME, VALOR, DATA, FOTO from LANCAMENTO")});
        q.setCachedUpdates(true);
        q.open();
    }

    // Returns the query's own field, so masks, flags and handlers set through it stay in force for
    // later calls.
    Field &field(const char *name) { return q.fieldByName(QString::fromLatin1(name)); }

    Query q;
};

} // namespace

TEST_F(FieldTest, TypesComeFromTheColumns)
{
    // The declared precision decides: number(9) has no decimals and becomes Integer, number(15,2)
    // becomes Float. The size of NOME is the 40 of its varchar2.
    EXPECT_EQ(field("ID").dataType(), FieldType::Integer);
    EXPECT_EQ(field("NOME").dataType(), FieldType::String);
    EXPECT_EQ(field("NOME").size(), 40);
    EXPECT_EQ(field("VALOR").dataType(), FieldType::Float);
    EXPECT_EQ(field("DATA").dataType(), FieldType::DateTime);
    EXPECT_EQ(field("FOTO").dataType(), FieldType::Blob);
}

TEST_F(FieldTest, AssignedValuesTakeTheFieldsType)
{
    struct Case {
        const char *field;
        Variant input;
        Variant expected;
    };
    // Text is read with a decimal comma and points between thousands, so "1.234,56" gives 1234.56.
    // A fractional number given to ID is rounded, 12.6 to 13, and empty text becomes null even in
    // a text field.
    const Case cases[] = {
        {"VALOR", "12,50", 12.5},
        {"VALOR", "1.234,56", 1234.56},
        {"VALOR", 7, 7.0},
        {"VALOR", "", Variant()},
        {"ID", "12", 12},
        {"ID", 12.6, 13},
        {"NOME", 12.5, "12,5"},
        {"NOME", DateTime::fromDate(2024, 3, 5), "05/03/2024"},
        {"NOME", "", Variant()},
        {"DATA", "05/03/2024", DateTime::fromDate(2024, 3, 5)},
        {"DATA", "05/03/2024 14:30:00", DateTime::fromDateTime(2024, 3, 5, 14, 30, 0)},
        {"DATA", 45000.0, DateTime(45000.0)},
    };
    q.edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " := " << c.input.debugString().toStdString());
        field(c.field).setValue(c.input);
        EXPECT_EQ(field(c.field).value(), c.expected);
        // The type is checked besides the value: 7 assigned to VALOR has to come back as the
        // floating 7.0, not as an integer.
        EXPECT_EQ(field(c.field).value().type(), c.expected.type());
    }
}

TEST_F(FieldTest, AnImpossibleConversionNamesTheField)
{
    // The text "12,5" is refused for ID although the number 12.6 is rounded there: typed decimals
    // are an error, not something to cut off. The first date has the right form but names a day
    // that doesn't exist.
    const std::pair<const char *, const char *> cases[] = {
        {"VALOR", "abc"}, {"ID", "12,5"}, {"DATA", "31/02/2024"}, {"DATA", "amanhã"},
    };
    q.edit();
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(text);
        const Variant before = field(name).value();
        try {
            field(name).setAsString(QString::fromUtf8(text));
            ADD_FAILURE() << "converted";
        } catch (const platform::ConversionError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' não é um valor válido para o campo '%2'.")
                                       .arg(QString::fromUtf8(text), QString::fromLatin1(name)));
        }
        // The conversion has to succeed before the field is touched, so a refused text leaves the
        // earlier value.
        EXPECT_EQ(field(name).value(), before);
    }
}

TEST_F(FieldTest, DisplayAndEditTextsFollowTheMasks)
{
    struct Case {
        const char *field;
        Variant value;
        const char *displayFormat;
        const char *editFormat;
        const char *display;
        const char *edit;
    };
    // Without an edit mask a number is edited as it is displayed, "1.234,50"; with "0.00" the
    // thousands point goes. Dates differ: the display mask "dd/mm/yy" shortens the year on display
    // only, and the edit keeps all four digits.
    const Case cases[] = {
        {"VALOR", 1234.5, "###,###,##0.00", "", "1.234,50", "1.234,50"},
        {"VALOR", 1234.5, "###,###,##0.00", "0.00", "1.234,50", "1234,50"},
        {"VALOR", 1234.5, "", "", "1234,5", "1234,5"},
        {"VALOR", Variant(), "###,###,##0.00", "", "", ""},
        {"ID", 1234, "#,##0", "", "1.234", "1.234"},
        {"DATA", DateTime::fromDate(2024, 3, 5), "", "", "05/03/2024", "05/03/2024"},
        {"DATA", DateTime::fromDateTime(2024, 3, 5, 14, 30, 0), "", "", "05/03/2024 14:30:00", "05/03/2024 14:30:00"},
        {"DATA", DateTime::fromDate(2024, 3, 5), "dd/mm/yy", "", "05/03/24", "05/03/2024"},
        {"NOME", "Ana", "", "", "Ana", "Ana"},
    };
    q.edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << ' ' << c.value.debugString().toStdString() << ' ' << c.displayFormat);
        Field &f = field(c.field);
        // Both masks are set in every case, empty ones too, because the cases share fields and the
        // masks of the one before would still apply.
        f.setDisplayFormat(QString::fromLatin1(c.displayFormat));
        f.setEditFormat(QString::fromLatin1(c.editFormat));
        f.setValue(c.value);
        EXPECT_EQ(f.displayText(), QString::fromUtf8(c.display));
        EXPECT_EQ(f.editText(), QString::fromUtf8(c.edit));
        // What the edit shows can be typed back.
        f.setAsString(f.editText());
        // Nothing is lost on the way back: "1.234,50" is read as 1234.5 again, and the empty text
        // as null.
        EXPECT_EQ(f.value(), c.value);
    }
}

TEST_F(FieldTest, OldValueIsTheValueAsRead)
{
    q.edit();
    field("VALOR").setAsFloat(1);
    EXPECT_EQ(field("VALOR").oldValue(), Variant(1234.5));
    q.post();
    q.edit();
    field("VALOR").setAsFloat(2);
    // Posting into the cache doesn't renew the old value. After 1 was posted and 2 typed, it is
    // still the 1234.5 that was read.
    EXPECT_EQ(field("VALOR").oldValue(), Variant(1234.5)); // still what the database holds
    q.post();

    q.append();
    // An appended record was never read from the table, so it has no old value.
    EXPECT_EQ(field("VALOR").oldValue(), Variant());
}

TEST_F(FieldTest, OnChangeSeesTheNewValueAndCanRefuseIt)
{
    QStringList seen;
    // The handler runs with the new value already in the field; throwing from it puts the previous
    // one back.
    field("NOME").onChange = [&](Field &f) {
        seen << f.asString();
        if (f.asString() == u"proibido")
            throw platform::Error(QStringLiteral("Nome proibido"));
    };
    q.edit();
    field("NOME").setAsString(QStringLiteral("Bia"));
    EXPECT_THROW(field("NOME").setAsString(QStringLiteral("proibido")), platform::Error);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Bia"), QStringLiteral("proibido")}));
    // Only the refused assignment is undone: the field returns to "Bia", accepted just before, and
    // not to "Ana" as read.
    EXPECT_EQ(field("NOME").asString(), QStringLiteral("Bia"));
}

TEST_F(FieldTest, RequiredAndReadOnlyFieldsAreEnforced)
{
    field("NOME").setRequired(true);
    // The message about a missing value uses this label, "Nome", in place of the field name NOME.
    field("NOME").setDisplayLabel(QStringLiteral("Nome"));
    field("ID").setReadOnly(true);
    q.append();
    try {
        q.post();
        FAIL();
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo 'Nome' deve ter um valor."));
    }
    // The failed post leaves the record in Insert, so the refusal that follows comes from the
    // read-only flag and not from the state.
    EXPECT_EQ(q.state(), Query::State::Insert);
    EXPECT_THROW(field("ID").setAsInteger(2), platform::Error);
    EXPECT_EQ(field("ID").isNull(), true);
}

TEST_F(FieldTest, BlobModifiedFlagLastsUntilTheRecordIsPosted)
{
    q.edit();
    EXPECT_EQ(field("FOTO").modified(), false);
    field("FOTO").setValue(Variant::blob(QByteArray("\x89PNG", 4)));
    EXPECT_EQ(field("FOTO").modified(), true);
    // The flag belongs to the single field: a new picture doesn't mark the name as modified.
    EXPECT_EQ(field("NOME").modified(), false);
    q.post();
    // Posting resets the flag and keeps the value, even though the change is still only in the
    // cache.
    EXPECT_EQ(field("FOTO").modified(), false);
    EXPECT_EQ(field("FOTO").value(), Variant::blob(QByteArray("\x89PNG", 4)));
}
