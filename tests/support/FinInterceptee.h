#pragma once
// For tests: the program's end (platform::Fin) closes every window but only counts its calls,
// for the life of the object.

#include "platform/forms/Form.h"
#include "tests/support/Substitution.h"

namespace platform {

class FinInterceptee {
public:
    int appels = 0;

private:
    essais::Substitution<std::function<void()>> place_{definirActionFin, [this] { ++appels; }};
};

} // namespace platform
