#include "shell/Images.h"

#include "exercises/FExercice.h"

// Outside any namespace: a static library's resources are registered under the qrc file's name.
static void enregistrerRessources()
{
    Q_INIT_RESOURCE(ecrans);
}

namespace shell {

void ChargerImagesShell()
{
    static const bool fait = (enregistrerRessources(), exercices::CheminIconeApplication(), true);
    (void)fait;
}

const QString kImageLogo = QStringLiteral(":/shell/images/logo.svg");
const QString kImageCoeur = QStringLiteral(":/shell/images/coeur.svg");
const QString kImageApplication = exercices::CheminIconeApplication();

QString ImageMessage(int index)
{
    static const char* const noms[] = {"msg1_stop", "msg2_question", "msg3_exclamation", "msg4_information",
                                       "msg5_neutre", "msg6_sourire", "msg7_triste"};
    if (index < 1 || index > 7)
        return QString();
    return QStringLiteral(":/shell/images/%1.svg").arg(QLatin1String(noms[index - 1]));
}

} // namespace shell
