#pragma once
// Exceptions shared by every layer.

#include <QString>
#include <stdexcept>

namespace platform {

// The silent abort: raised after a handler has shown its own message. It
// unwinds the operation in progress and is never shown to the user.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortSilently() { throw Abort(); }

// Base of the platform's errors: a message for people (and for tests).
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

class ConversionError : public Error {
public:
    using Error::Error;
};

} // namespace platform
