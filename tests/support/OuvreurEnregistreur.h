#pragma once
// An opener for tests: records every address and answers with `reussite`.

#include "platform/system/Ouvreur.h"
#include "tests/support/Substitution.h"

#include <vector>

namespace platform {

class OuvreurEnregistreur : public Ouvreur {
public:
    std::vector<QUrl> ouvertures;
    bool reussite = true;
    bool OuvrirUrl(const QUrl& adresse) override
    {
        ouvertures.push_back(adresse);
        return reussite;
    }
};

// The recording opener in place for the life of the object.
class OuvreurEnregistreurEnPlace : public OuvreurEnregistreur {
private:
    essais::Substitution<Ouvreur*> place_{setOuvreur, this};
};

} // namespace platform
