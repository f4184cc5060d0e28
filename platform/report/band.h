#pragma once
// A band of a report: a strip as wide as the page's printable area that
// prints its elements once per page (headers, footer) or once per row
// (detail).

#include "platform/report/element.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPen>
#include <functional>

namespace platform::report {

class Report;

class Band : public QObject {
    Q_OBJECT

public:
    enum class Type { PageHeader, ColumnHeader, Detail, PageFooter };

    Band(Report *report, Type type);

    Report *report() const;
    Type type() const { return m_type; }
    // The printable width of the report's page.
    qreal width() const;

    qreal height = 40;
    bool enabled = true;
    QColor color = Qt::white;
    bool transparent = true;
    // The elements' font unless they set their own.
    QFont font;
    struct Frame {
        bool top = false;
        bool bottom = false;
        QPen pen = QPen(Qt::black, 1);
    } frame;

    // Runs before the band prints; clearing `print` leaves it out this time.
    std::function<void(Band &band, bool &print)> beforePrint;

    // A new element of kind T on this band, owned by it, with the band's font.
    template <class T, class... Args>
    T *add(Args &&...args)
    {
        T *element = new T(this, std::forward<Args>(args)...);
        element->font = font;
        return element;
    }
    // The band's enabled and disabled elements, in the order they were added.
    QList<Element *> elements() const;

private:
    Type m_type;
};

} // namespace platform::report
