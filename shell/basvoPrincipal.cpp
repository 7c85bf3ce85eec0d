/*
 * Fills the identity globals from the generated identite constants. DefinirIdentite has to run
 * before the globals are read; before that, ConstruireVersion gets an empty gDateVersion.
 */
#include "shell/basvoPrincipal.h"

#include "platform/system/Dialogues.h"
#include "shell/basVOTOOLSAppli.h"
#include "update/basMiseAJour.h"

#include "IdentiteProgramme.h"

namespace basvoPrincipal {

QString gNomProgram;
QString gDateVersion;
QString gBuild;
QString gInfosMAJ;
QString gappli;
QString gVersion;

int VersionMajeure() { return identite::kVersionMajeure; }
int VersionMineure() { return identite::kVersionMineure; }
int VersionRevision() { return identite::kVersionRevision; }

void DefinirIdentite()
{
    basVOTOOLSAppli::gAuteur = QString::fromUtf8(identite::kAuteur);
    gNomProgram = QString::fromUtf8(identite::kNomProgramme);
    gDateVersion = QString::fromUtf8(identite::kDateVersion);
    gBuild = QString::fromUtf8(identite::kBuild);
    gInfosMAJ = QString::fromUtf8(identite::kInfosMAJ);
    gappli = gNomProgram;
    platform::DefinirTitreProgramme(gNomProgram);
    // The previous build stamp reaches basMiseAJour only through this call; no global here keeps
    // it.
    basMiseAJour::PrendreIdentite(gNomProgram, gBuild, QString::fromUtf8(identite::kBuildPrecedent), gInfosMAJ);
}

QString ConstruireVersion()
{
    // With the numbers 1, 0 and 9 and the date "09-10-2013", the text is "Ver 1.0.9 du :
    // 09-10-2013".
    return QStringLiteral("Ver %1.%2.%3 du : %4")
        .arg(VersionMajeure())
        .arg(VersionMineure())
        .arg(VersionRevision())
        .arg(gDateVersion);
}

} // namespace basvoPrincipal
