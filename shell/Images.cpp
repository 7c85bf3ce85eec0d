/*
 * Defines the resource paths of the shell's pictures, and ImageMessage turns a message-screen
 * index from 1 to 7 into the path of the matching name in its table.
 */
#include "shell/Images.h"

namespace shell {

const QString kImageLogo = QStringLiteral(":/shell/logo.svg");
const QString kImageCoeur = QStringLiteral(":/shell/coeur.svg");
const QString kImageApplication = QStringLiteral(":/shell/icone.svg");

QString ImageMessage(int index)
{
    static const char* const noms[] = {"msg1_stop", "msg2_question", "msg3_exclamation", "msg4_information",
                                       "msg5_neutre", "msg6_sourire", "msg7_triste"};
    if (index < 1 || index > 7)
        return QString();
    // Index 3 takes noms[2] and gives ":/shell/msg3_exclamation.svg"; the shift by one is why 0 is
    // refused above.
    return QStringLiteral(":/shell/%1.svg").arg(QLatin1String(noms[index - 1]));
}

} // namespace shell
