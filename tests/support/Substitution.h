#pragma once
// Puts a stand-in in place of one of the program's services for the life of the object, and
// then puts back whatever was in place before: the real service, or the stand-in of an outer
// scope, so that stand-ins nest.
//
//     Substitution<platform::Horloge*> s(platform::setHorloge, &horlogeFixe);
//
// `definir` puts a value in place and returns the one it replaced (setDialogues, setHorloge,
// setOuvreur, definirActionFin).

#include <functional>
#include <utility>

namespace essais {

template <class T>
class Substitution {
public:
    template <class Definir>
    Substitution(Definir definir, T remplacant) : definir_(definir), precedent_(definir_(std::move(remplacant)))
    {
    }
    ~Substitution() { definir_(std::move(precedent_)); }
    Substitution(const Substitution&) = delete;
    Substitution& operator=(const Substitution&) = delete;

private:
    std::function<T(T)> definir_;
    T precedent_;
};

} // namespace essais
