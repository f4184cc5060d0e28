#pragma once
// Checks on SQL pieces that the module's own code pastes into a statement
// (table, column and sequence names, a computed column, an extra
// condition). They never come from what people type, which is always
// bound as a parameter; the checks keep a slip in the code from turning
// into a different statement.

#include <QString>

namespace orbek {

namespace sqlpieces {

// Letters, digits, '_', '$' and '.', as schema-qualified names are written.
bool isName(const QString &text);

// A non-blank expression or condition made of names, numbers, single-quoted texts,
// parentheses, commas, blanks and operators: no ';', no comment, no quoted
// name, no parameter, no unclosed text.
bool isFragment(const QString &text);

// Throw platform::Error naming the refused text.
void requireName(const QString &text);
void requireFragment(const QString &text);

} // namespace sqlpieces

} // namespace orbek
