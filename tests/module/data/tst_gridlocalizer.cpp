// The grid localizer's file, read on its own and by the data module from
// beside the executable.

#include "module/data/U_Datamodule_Library.h"
#include "platform/core/errors.h"
#include "platform/ui/gridlocalizer.h"

#include "tests/platform/core/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orbek;

namespace {

using platform::ui::GridLocalizer;
using platform::ui::gridText;

// Mixes what the reader has to accept: a UTF-8 byte order mark, comments begun with ; and with #,
// spaces around = in one section and none in the other, and both kinds of line ending. English
// becomes index 0 and Português index 1.
const QByteArray kTwoLanguages = "\xEF\xBB\xBF; textos da grade\n"
                                 "[English]\n"
                                 "NoData = <No data to display>\n"
                                 "\n"
                                 "[Português]\r\n"
                                 "# o que a grade mostra vazia\r\n"
                                 "NoData=<Nenhum dado para exibir>\r\n"
                                 "SortAscending=Ordem crescente\r\n";

// An ASSERT here returns from this helper, not from the test that called it. The file is closed as
// the function ends, so a load that follows finds the whole content.
void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

TEST(GridLocalizer, LanguagesInFileOrderAndTheChosenOnesTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grade.ini"));
    write(path, kTwoLanguages);
    GridLocalizer localizer;
    localizer.loadFromFile(path);
    EXPECT_EQ(localizer.languages(), (QStringList{QStringLiteral("English"), QStringLiteral("Português")}));

    EXPECT_EQ(gridText(QStringLiteral("NoData"), QStringLiteral("padrão")), QStringLiteral("padrão")); // inactive
    // gridText takes no localizer: activating one makes its texts the answer, and until then the
    // caller's default comes back. No index was chosen yet, so the first language answers.
    localizer.setActive(true);
    EXPECT_EQ(gridText(QStringLiteral("NoData"), QStringLiteral("padrão")), QStringLiteral("<No data to display>"));
    localizer.setLanguageIndex(1);
    EXPECT_EQ(gridText(QStringLiteral("NoData"), QStringLiteral("padrão")), QStringLiteral("<Nenhum dado para exibir>"));
    EXPECT_EQ(gridText(QStringLiteral("Other"), QStringLiteral("padrão")), QStringLiteral("padrão"));
    // Two languages have the indexes 0 and 1. Index 2 raises nothing and brings the default text
    // back.
    localizer.setLanguageIndex(2);
    EXPECT_EQ(gridText(QStringLiteral("NoData"), QStringLiteral("padrão")), QStringLiteral("padrão"));
}

TEST(GridLocalizer, AFileThatCannotBeReadNamesItselfAndTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grade.ini"));
    // Lines are counted from 1 and empty ones count too, so NoData after a blank line is reported
    // at 3. The last content names no line: C3 opens a two-byte character and 28 cannot continue
    // it, so the encoding itself is refused.
    const struct {
        QByteArray content;
        QString reason;
    } cases[] = {
        {"NoData=x\n", QStringLiteral("linha 1: texto fora da seção de um idioma.")},
        {"[English]\n\nNoData\n", QStringLiteral("linha 3: esperava-se \"Identificador=texto\".")},
        {"[English]\n=x\n", QStringLiteral("linha 2: esperava-se \"Identificador=texto\".")},
        {"[ ]\n", QStringLiteral("linha 1: nome de idioma inválido.")},
        {"[English\n", QStringLiteral("linha 1: nome de idioma inválido.")},
        {"[English]\nNoData=\xC3\x28\n", QStringLiteral("o texto não está em UTF-8.")},
    };
    // A good file is loaded first, so that each refused one has two languages it could wrongly
    // replace.
    GridLocalizer localizer;
    write(path, kTwoLanguages);
    localizer.loadFromFile(path);
    for (const auto &c : cases) {
        write(path, c.content);
        try {
            localizer.loadFromFile(path);
            ADD_FAILURE() << c.content.toStdString();
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("O arquivo de traduções da grade %1 não pôde ser lido: %2").arg(path, c.reason));
        }
        EXPECT_EQ(localizer.languages().size(), 2); // what was loaded stays
    }
    EXPECT_THROW(localizer.loadFromFile(dir.filePath(QStringLiteral("nao_existe.ini"))), platform::Error);
}

// The file the data module reads sits beside the executable, which the
// module's library tests share (see the resource lock in CMakeLists.txt).
class LocalizerBesideExecutable : public ::testing::Test {
protected:
    // Runs after a failed test too. A file left behind would be read by the next data module
    // created beside it.
    void TearDown() override { QFile::remove(path); }
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
};

TEST_F(LocalizerBesideExecutable, ChoosesTheSecondLanguageOfTheFile)
{
    {
        QFile::remove(path);
        TDataModule_Library dataModule;
        EXPECT_FALSE(dataModule.cxLocalizer.active());
        EXPECT_EQ(gridText(QStringLiteral("NoData"), QStringLiteral("padrão")), QStringLiteral("padrão"));
    }
    write(path, kTwoLanguages);
    {
        TDataModule_Library dataModule;
        EXPECT_TRUE(dataModule.cxLocalizer.active());
        EXPECT_EQ(dataModule.cxLocalizer.languageIndex(), 1);
        EXPECT_EQ(gridText(QStringLiteral("NoData"), QStringLiteral("padrão")), QStringLiteral("<Nenhum dado para exibir>"));
    }
    // The localizer is a member of the data module, so the end of the block destroys it and
    // gridText falls back to the default.
    EXPECT_EQ(gridText(QStringLiteral("NoData"), QStringLiteral("padrão")), QStringLiteral("padrão"));
}

TEST_F(LocalizerBesideExecutable, AnUnreadableFileFailsTheCreation)
{
    // NoData has no = sign, so the constructor throws and no data module comes to exist. The
    // message has to name the file's full path.
    write(path, "[English]\nNoData\n");
    try {
        TDataModule_Library dataModule;
        FAIL() << "a malformed localizer file was accepted";
    } catch (const platform::Error &e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
}

} // namespace
