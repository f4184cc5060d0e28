#pragma once
// SOAP 1.1 document/literal messages: the request envelope of a registered
// operation built from its arguments, and the result element read back from
// a response. Responses are outside input: a document type declaration is
// refused (SOAP forbids it, and it is how entity expansion gets in), depth
// and element count are bounded, and unknown elements are ignored.

#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"

#include <QByteArray>
#include <QMetaType>
#include <QVariant>

namespace platform::soap {

// Arguments, in the operation's parameter order: QString for text and
// enumerations (by name), integers, double or decimal text, bool, QDateTime,
// QByteArray for a stream, QStringList for text arrays, and the two helpers
// below for objects; an invalid QVariant sends xsi:nil where the parameter
// is nillable.
QVariant objectArgument(const Remotable &object);
QVariant arrayArgument(QList<const Remotable *> items);

QByteArray buildRequest(const InterfaceInfo &contract, const OperationInfo &operation, const QVariantList &arguments);

struct ParseLimits {
    int maxDepth = 64;
    int maxElements = 200000;
};

std::unique_ptr<XmlNode> parseDocument(const QByteArray &xml, const ParseLimits &limits = {});

// Reads "<operation>Response/<operation>Result" into `result`. Returns false
// when the result is absent or nil (it is optional and nillable); a SOAP
// fault is raised as SoapFault, anything else unreadable as SoapError.
bool readResponse(const QByteArray &body, const OperationInfo &operation, Remotable &result,
                  const ParseLimits &limits = {});

} // namespace platform::soap

Q_DECLARE_METATYPE(const platform::soap::Remotable *)
Q_DECLARE_METATYPE(QList<const platform::soap::Remotable *>)
