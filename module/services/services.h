#pragma once

namespace orbek {
// The four logistics service units, registered together when the module is
// loaded and kept until it is unloaded. Nothing in the module calls them.

namespace services {

class Registrations {
public:
    Registrations();
    ~Registrations();
    Registrations(const Registrations &) = delete;
    Registrations &operator=(const Registrations &) = delete;
};

} // namespace services

} // namespace orbek
