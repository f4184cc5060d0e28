/*
 * Runs poppler's command line tools as child processes and turns what they print into values the
 * tests can compare. Each reader starts its own process through one helper, which blocks until the
 * tool ends and throws if it fails. The word filter works on a list already read, so one parse can
 * serve several lookups.
 */
#include "tests/support/pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <stdexcept>

namespace uitest {

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait comes first because exit status and code mean something only once the process has
    // ended. It also returns false when the program can't be started or runs past 60 seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                                  + QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfInfo pdfInfo(const QString &fileName)
{
    const QString out = run(QStringLiteral("pdfinfo"), {fileName});
    PdfInfo info;
    // MultilineOption lets ^ match at the start of each line, not just of the whole output.
    // Without a match the capture is empty and pages becomes 0.
    const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(out);
    info.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(out);
    // "Page size: 595 x 842 pts (A4)" gives 595 by 842; what follows "pts" is ignored.
    info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

QString pdfText(const QString &fileName)
{
    // The final "-" sends the text to standard output, where run collects it, instead of to a
    // file.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
}

QString pdfPageText(const QString &fileName, int page)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), fileName, QStringLiteral("-")});
}

QList<PdfWord> pdfWords(const QString &fileName)
{
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")}));
    QList<PdfWord> words;
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            // Counted as each page element opens, so the words inside the first one get page 1.
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
            // readElementText moves the reader to the word's closing tag, so the attributes are
            // taken before it.
            words.append({page, xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return words;
}

QList<PdfWord> pdfWordsNamed(const QList<PdfWord> &words, const QString &text)
{
    QList<PdfWord> named;
    for (const PdfWord &word : words) {
        if (word.text == text)
            named << word;
    }
    return named;
}

int pdfImageCount(const QString &fileName)
{
    // Two heading lines, then one line per image.
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fileName})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five lines mean three images, and headings alone mean 0. SkipEmptyParts matters here: the
    // piece after the last newline would count as one more image.
    return int(lines.size()) - 2;
}

} // namespace uitest
