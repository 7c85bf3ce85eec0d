// Opens one screen of the shell for a look, outside the program's own start-up:
//   apercu_ecrans [message|lanceur|aurevoir|about|egg|menu]
// For screenshots only: the goodbye screen still ends the program three seconds after it opens.
#include "platform/forms/Application.h"
#include "shell/FAbout.h"
#include "shell/FAuRevoir.h"
#include "shell/FEgg.h"
#include "shell/FLanceur.h"
#include "shell/FMessage.h"
#include "shell/FPrincipal.h"
#include "shell/basVOPresentation.h"
#include "shell/basvoPrincipal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::PreparerApplication(app);
    basvoPrincipal::DefinirIdentite();
    basvoPrincipal::gVersion = basvoPrincipal::ConstruireVersion();
    const QString ecran = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("message");
    if (ecran == QLatin1String("message")) {
        basVOPresentation::AfficheMessage(QStringLiteral("Une seule instance de programme doit être active"), 3,
                                          QString(), QString());
        return 0;
    }
    if (ecran == QLatin1String("lanceur"))
        shell::EcranLanceur().Show();
    else if (ecran == QLatin1String("aurevoir"))
        shell::EcranAuRevoir().Show();
    else if (ecran == QLatin1String("about"))
        shell::fAbout().Show();
    else if (ecran == QLatin1String("egg"))
        shell::fEgg().Show();
    else
        shell::EcranPrincipal().Show();
    return app.exec();
}
