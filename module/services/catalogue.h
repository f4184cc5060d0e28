#pragma once
// The catalogue of a service unit as data, and its registration with the
// SOAP runtime's registries.
//
// Type groups list XML type names of one namespace segment separated by
// blanks; "Name=Class" gives the client class name where it carries a numeric
// suffix; a name already taken in the unit takes the first free suffix. Array groups list item types: the array is
// "ArrayOf<item>", in the item's namespace, with items named after the item type.
//
// Parameters of an operation, separated by blanks, are "name:kind" where kind
// is text, int, long, decimal, datetime, bool, bool? (nillable), stream,
// @Type (a data contract of the unit), #Type (an enumeration of the unit) or
// [Type] (an array of the unit). An operation whose parameters are not known
// has none listed (nullptr): it is registered by name and cannot be called.
//
// The elements of the result envelopes ("RetornoOf…") and pages
// ("PaginacaoOf…") come from their names: the payload or item type follows
// "Of", and the service framework's hash suffix that ends the name tells the
// namespace of that type.

#include <QString>

#include <span>

namespace orbek {

namespace services {

struct TypeGroup {
    const char *segment;
    const char *names;
};

struct OperationRow {
    const char *name;
    const char *result; // the envelope's XML type, or empty where the contract gives it
    const char *parameters; // nullptr where the signature is not known
};

struct UnitCatalogue {
    const char *unit;
    const char *interfaceName;
    std::span<const TypeGroup> classes;
    std::span<const TypeGroup> arrays;
    std::span<const TypeGroup> enumerations;
    std::span<const OperationRow> operations;
};

// Registers the unit's types, then its interface; a table that names a type
// the unit does not declare is refused with the unit left unregistered.
void registerUnit(const UnitCatalogue &catalogue);
void unregisterUnit(const char *unit);

} // namespace services

} // namespace orbek
