#include "update/basMiseAJour.h"

#include "platform/system/Dialogues.h"
#include "platform/system/Ouvreur.h"
#include "platform/system/Profil.h"
#include "platform/system/Programme.h"
#include "platform/system/Reseau.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// No server unless the build or the environment names one: an address on this machine would be
// a port that any local user could serve.
#ifndef TARVIK_UPDATE_SERVER_DEFAULT
#define TARVIK_UPDATE_SERVER_DEFAULT ""
#endif
#ifndef TARVIK_PROBE_URL_DEFAULT
#define TARVIK_PROBE_URL_DEFAULT ""
#endif

namespace basMiseAJour {

QString gSection;
QString gVersionIni;
QString gMAJ;

namespace {

QString gNomProgram;
QString gBuild;
// The stamp that the build before this one wrote into its settings files: those files get the
// end-of-updates notice.
QString gBuildPrecedent;
QString gInfosMAJ;
std::function<QDate()> gDateDuJour;

const QString kCheminVersions = QStringLiteral("/download/versions.ini");
const QString kCopieTemporaire = QStringLiteral("Tempo.net");
const QString kCrLf = QStringLiteral("\r\n");

int anneeCourante()
{
    return (gDateDuJour ? gDateDuJour() : QDate::currentDate()).year();
}

QString texteRetraite(int annee)
{
    const QString debut = QStringLiteral("Le temps passant..,") + kCrLf + QString(38, QLatin1Char(' '))
        + QStringLiteral("l'heure de la retraite a sonné.") + kCrLf + kCrLf;
    if (annee < 2014) {
        return debut
            + QStringList{QStringLiteral("Les logiciels QUILLFERN ne feront plus l'objet de MAJ"),
                          QStringLiteral(" à partir du 01/01/2014"), QString(),
                          QStringLiteral("Ceci est donc la dernière mise à jour."), QString(),
                          QStringLiteral("Odilon VERNAC")}
                  .join(kCrLf);
    }
    return debut
        + QStringList{QStringLiteral("Les logiciels QUILLFERN ne font plus l'objet de MAJ "),
                      QStringLiteral("depuis le 01/01/2014"), QString(), QStringLiteral("Odilon VERNAC")}
              .join(kCrLf);
}

QString texteOffre(const QString& publiee, const QString& infos)
{
    return QStringList{QStringLiteral("Vous disposez actuellement de la version : ") + gVersionIni,
                       QString(),
                       QStringLiteral("Une nouvelle version du logiciel est disponible :"),
                       QStringLiteral("Il s'agit de la version ") + publiee,
                       QString(),
                       QStringLiteral("Les nouveautés de cette version :"),
                       infos,
                       QString(),
                       QStringLiteral("Souhaitez-vous télécharger cette nouvelle version ?")}
        .join(kCrLf);
}

QString reglage(const char* variable, const char* parDefaut)
{
    const QString valeur = qEnvironmentVariable(variable).trimmed();
    return valeur.isEmpty() ? QString::fromUtf8(parDefaut) : valeur;
}

} // namespace

void PrendreIdentite(const QString& nomProgram, const QString& build, const QString& buildPrecedent,
                     const QString& infosMAJ)
{
    gNomProgram = nomProgram;
    gBuild = build;
    gBuildPrecedent = buildPrecedent;
    gInfosMAJ = infosMAJ;
}

void RemplacerDateDuJour(std::function<QDate()> date)
{
    gDateDuJour = std::move(date);
}

QString CheminIni()
{
    return platform::CheminDansDossierProgramme(gNomProgram + QStringLiteral(".ini"));
}

QString LireIni(const QString& fichier, const QString& section, const QString& cle)
{
    return platform::LireChaineProfil(section, cle, QString(), platform::TailleTamponProfil, fichier);
}

void EcrireIni(const QString& fichier, const QString& section, const QString& cle, const QString& valeur)
{
    platform::EcrireChaineProfil(section, cle, valeur, fichier);
}

void CreerIniMAJ()
{
    const QString fichier = CheminIni();
    if (QFileInfo(fichier).isFile())
        return;
    gSection = gNomProgram.toLower();
    EcrireIni(fichier, gSection, QStringLiteral("Version"), gBuild);
    EcrireIni(fichier, gSection, QStringLiteral("MAJ"), QStringLiteral("auto"));
    EcrireIni(fichier, gSection, QStringLiteral("Infos"), gInfosMAJ);
}

void LireParametresMAJ()
{
    const QString fichier = CheminIni();
    gSection = gNomProgram;
    if (!QFileInfo(fichier).isFile()) {
        gVersionIni = QStringLiteral("0");
        return;
    }
    gVersionIni = LireIni(fichier, gSection, QStringLiteral("Version"));
    gMAJ = LireIni(fichier, gSection, QStringLiteral("MAJ"));
    const QString retraite = LireIni(fichier, gSection, QStringLiteral("RETRAITE"));
    if (!retraite.isEmpty() || gVersionIni != gBuildPrecedent)
        return;
    platform::MsgBox(texteRetraite(anneeCourante()), platform::vbInformation);
    EcrireIni(fichier, gSection, QStringLiteral("MAJ"), QStringLiteral("manuel"));
    EcrireIni(fichier, gSection, QStringLiteral("RETRAITE"), QStringLiteral("oui"));
}

QString AdresseServeurMAJ()
{
    QString base = reglage("TARVIK_UPDATE_SERVER", TARVIK_UPDATE_SERVER_DEFAULT);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString AdresseSonde()
{
    const QString sonde = reglage("TARVIK_PROBE_URL", TARVIK_PROBE_URL_DEFAULT);
    if (!sonde.isEmpty())
        return sonde;
    // Without a page of its own, the update server's home page tells whether it can be reached.
    const QString serveur = AdresseServeurMAJ();
    return serveur.isEmpty() ? QString() : serveur + QLatin1Char('/');
}

namespace {
// Downloads `adresse` into "Tempo.net" in the program's folder and returns that file's path;
// returns the empty text when the download failed (no file is then left behind).
QString telecharger(platform::SessionInternet& session, const QString& adresse)
{
    const QString copie = platform::CheminDansDossierProgramme(kCopieTemporaire);
    if (copie.isEmpty())
        return QString();
    return session.Telecharger(adresse, copie) ? copie : QString();
}
} // namespace

bool EstPlusAncienne(const QString& a, const QString& b)
{
    QCollator ordre;
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    return ordre.compare(a.left(14), b.left(14)) < 0;
}

void MiseAJour(const QString& mode)
{
    // Whatever goes wrong ends the check without a word: it is only an offer.
    try {
        LireParametresMAJ();
        if (mode.toUpper() == QLatin1String("AUTO") && gMAJ.toUpper() == QLatin1String("MANUEL"))
            return;

        // With no server configured nobody is asked, as without a network.
        const QString serveur = AdresseServeurMAJ();
        if (serveur.isEmpty())
            return;
        // One session for the probe and the download: together they wait a bounded time.
        platform::SessionInternet session(platform::TitreProgramme());
        if (!session.Sonder(AdresseSonde()))
            return;

        const QString copie = telecharger(session, serveur + kCheminVersions);
        if (copie.isEmpty())
            return;
        const QString publiee = LireIni(copie, gSection, QStringLiteral("Version"));
        const QString infos = LireIni(copie, gSection, QStringLiteral("Infos"));
        const QString adressePage = LireIni(copie, gSection, QStringLiteral("URL"));
        if (!QFile::remove(copie))
            return;

        if (!EstPlusAncienne(gVersionIni, publiee))
            return;
        if (platform::MsgBox(texteOffre(publiee, infos), platform::vbYesNo + platform::vbQuestion,
                             platform::TitreProgramme())
            != platform::vbYes)
            return;
        // Only an http or https address reaches the browser: it comes from a downloaded file.
        if (!platform::OuvrirAdresseWeb(adressePage))
            return;
        platform::MsgBox(QStringLiteral("Attention, pensez à fermer l'application quand vous exécuterez le setup"),
                         platform::vbInformation, QStringLiteral("Quillfern - Avertissement"));
    } catch (...) {
    }
}

} // namespace basMiseAJour
