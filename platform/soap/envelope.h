#pragma once
// SOAP 1.1 document/literal messages: the request envelope of a registered
// operation built from its arguments, and the result element read back from
// a response. Responses are outside input: a document type declaration is
// refused (SOAP forbids it, and it is how entity expansion gets in); depth,
// element count, attributes per element, name and text lengths are bounded
// before the XML reader sees the document, and unknown elements are ignored.

#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMetaType>
#include <QVariant>

#include <vector>

namespace platform::soap {

// Arguments, in the operation's parameter order: QString for text and
// enumerations (by name), integers, Decimal, decimal text or double, bool,
// QDateTime, QByteArray for a stream, QStringList for text arrays, and the
// two helpers below for objects; an invalid QVariant sends xsi:nil where the
// parameter is nillable.
QVariant objectArgument(const Remotable &object);
QVariant arrayArgument(QList<const Remotable *> items);

// An element of the SOAP header: a text, or child elements.
struct SoapHeader {
    QString xmlNamespace;
    QString name;
    QString text;
    std::vector<SoapHeader> children;
    bool mustUnderstand = false;
};

// Refuses an operation whose parameters are not registered, arguments that
// do not fit their parameters and text that XML cannot carry.
QByteArray buildRequest(const InterfaceInfo &contract, const OperationInfo &operation, const QVariantList &arguments,
                        const std::vector<SoapHeader> &headers = {});

struct ParseLimits {
    int maxDepth = 64;
    int maxElements = 200000;
    int maxAttributes = 64; // on one element, namespace declarations included
    int maxNameLength = 512; // of an element or attribute, with its prefix
    qsizetype maxTextLength = 8 * 1024 * 1024; // of one element's text or one attribute's value
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
};

std::unique_ptr<XmlNode> parseDocument(const QByteArray &xml, const ParseLimits &limits = {});

// Refuses a result object of another type than the one the operation
// returns, naming both.
void checkResultType(const OperationInfo &operation, const Remotable &result);

// Reads "<operation>Response/<operation>Result", both in the interface's
// target namespace, into `result`. Returns false when the result is absent
// or nil (it is optional and nillable); a SOAP fault is raised as SoapFault,
// anything else unreadable as SoapError.
bool readResponse(const QByteArray &body, const InterfaceInfo &contract, const OperationInfo &operation,
                  Remotable &result, const ParseLimits &limits = {});

} // namespace platform::soap

Q_DECLARE_METATYPE(const platform::soap::Remotable *)
Q_DECLARE_METATYPE(QList<const platform::soap::Remotable *>)
