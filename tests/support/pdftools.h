#pragma once
// A PDF as poppler's tools read it back: its page count and size from
// pdfinfo, its text laid out from pdftotext -layout, and each word with its
// box from pdftotext -bbox. Reports are checked on what they really print.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace uitest {

struct PdfWord {
    int page;     // from 1
    QString text;
    QRectF box;   // points, from the page's top left corner
};

struct PdfInfo {
    int pages = 0;
    QSizeF pageSize; // points
};

PdfInfo pdfInfo(const QString &fileName);
// The text of every page, pages separated by form feeds.
QString pdfText(const QString &fileName);
// The text of one page (from 1).
QString pdfPageText(const QString &fileName, int page);
QList<PdfWord> pdfWords(const QString &fileName);
// The words equal to `text`, in reading order.
QList<PdfWord> pdfWordsNamed(const QList<PdfWord> &words, const QString &text);
// Number of images poppler finds in the file.
int pdfImageCount(const QString &fileName);

} // namespace uitest
