#pragma once
// Error messages for people: each names what went wrong and quotes the first
// line of the statement, so that a message in a log points at its statement.

#include "platform/sql/tokenizer.h"
#include "platform/sql/translator.h"

namespace platform::sql {

class Diagnostics {
public:
    explicit Diagnostics(const QString &text) : m_text(text) {}

    [[noreturn]] void unsupported(const QString &construct) const;
    [[noreturn]] void syntaxError(const Token &near) const;
    [[noreturn]] void errorAt(const QString &message, qsizetype position) const;
    [[noreturn]] void error(const QString &message) const;

private:
    QString where(qsizetype position) const;
    QString firstLine() const;

    const QString &m_text;
};

} // namespace platform::sql
