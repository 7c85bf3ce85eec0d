#include "shell/basvoPrincipal.h"

#include "shell/basVOTOOLSAppli.h"

namespace basvoPrincipal {

QString gNomProgram;
QString gDateVersion;
QString gBuild;
QString gInfosMAJ;
QString gappli;
QString gVersion;

int VersionMajeure() { return TARVIK_VERSION_MAJOR; }
int VersionMineure() { return TARVIK_VERSION_MINOR; }
int VersionRevision() { return TARVIK_VERSION_PATCH; }

void DefinirIdentite()
{
    basVOTOOLSAppli::gAuteur = QStringLiteral("VERNAC Odilon");
    gNomProgram = QStringLiteral("Tarvik");
    gDateVersion = QStringLiteral("09-10-2013");
    gBuild = QStringLiteral("20131009-09h00");
    gInfosMAJ = QStringLiteral("Ce logiciel ne sera plus mis à jour.");
    gappli = gNomProgram;
}

QString ConstruireVersion()
{
    return QStringLiteral("Ver %1.%2.%3 du : %4")
        .arg(VersionMajeure())
        .arg(VersionMineure())
        .arg(VersionRevision())
        .arg(gDateVersion);
}

} // namespace basvoPrincipal
