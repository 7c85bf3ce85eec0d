/*
 * Main keeps a fixed order: the clock is given to the update routines before their settings are
 * read and the version text is built. The single-instance check comes next, so a second instance
 * shows its message and ends before CreerIniMAJ and the splash.
 */
#include "shell/Demarrage.h"

#include "platform/forms/Form.h"
#include "platform/system/Horloge.h"
#include "platform/system/Instance.h"
#include "shell/FLanceur.h"
#include "shell/basVOPresentation.h"
#include "shell/basvoPrincipal.h"
#include "update/basMiseAJour.h"

namespace basvoPrincipal {

void Main()
{
    DefinirIdentite();
    // The settings routines work on the program's one clock.
    basMiseAJour::RemplacerDateDuJour([] { return platform::Maintenant().date(); });

    basMiseAJour::LireParametresMAJ();
    gVersion = ConstruireVersion();

    // Checked only after gNomProgram has been set by DefinirIdentite.
    if (platform::InstancePrecedente(gNomProgram)) {
        basVOPresentation::AfficheMessage(QStringLiteral("Une seule instance de programme doit être active"), 3,
                                          QString(), QString());
        platform::Fin();
        return;
    }

    basMiseAJour::CreerIniMAJ();
    shell::EcranLanceur().ShowModal();
}

} // namespace basvoPrincipal
