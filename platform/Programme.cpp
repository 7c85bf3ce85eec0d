/*
 * Gives the program's folder and executable name from Qt, unless a test has stored replacements in
 * the two globals below; these apply from the next call.
 */
#include "platform/Programme.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

namespace {
// An empty text means nothing is imposed, so setting one back to empty restores Qt's answer.
QString gDossierImpose;
QString gNomImpose;
} // namespace

QString DossierProgramme()
{
    if (!gDossierImpose.isEmpty())
        return gDossierImpose;
    return QCoreApplication::applicationDirPath();
}

QString NomExecutable()
{
    if (!gNomImpose.isEmpty())
        return gNomImpose;
    // Only the last extension is dropped: "a.b.exe" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString CheminDansDossier(const QString& dossier, const QString& nomFichier)
{
    // "/" and "x" give "/x", while "/opt" and "x" give "/opt/x".
    if (dossier.endsWith(QLatin1Char('/')))
        return dossier + nomFichier;
    return dossier + QLatin1Char('/') + nomFichier;
}

QString CheminDansDossierProgramme(const QString& nomFichier)
{
    return CheminDansDossier(DossierProgramme(), nomFichier);
}

void RemplacerDossierProgramme(const QString& dossier)
{
    gDossierImpose = dossier;
}

void RemplacerNomExecutable(const QString& nom)
{
    gNomImpose = nom;
}

} // namespace platform
