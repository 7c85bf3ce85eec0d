#include "platform/Profil.h"

#include "platform/EcritureFichier.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <vector>

namespace platform {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// One line of the file as it stands on disk: its bytes and its line end ("\r\n", "\n", or
// nothing for a last line without one), so that a write can give every other line back intact.
struct Ligne {
    QByteArray octets;
    QByteArray fin;
};

struct Fichier {
    bool bom = false;
    std::vector<Ligne> lignes;
};

Fichier decouper(QByteArray octets)
{
    Fichier f;
    if (octets.startsWith(kBom)) {
        f.bom = true;
        octets.remove(0, kBom.size());
    }
    qsizetype debut = 0;
    while (debut < octets.size()) {
        const qsizetype nl = octets.indexOf('\n', debut);
        if (nl < 0) {
            f.lignes.push_back({octets.mid(debut), QByteArray()});
            break;
        }
        qsizetype finTexte = nl;
        if (finTexte > debut && octets.at(finTexte - 1) == '\r')
            --finTexte;
        f.lignes.push_back({octets.mid(debut, finTexte - debut), octets.mid(finTexte, nl + 1 - finTexte)});
        debut = nl + 1;
    }
    return f;
}

QByteArray assembler(const Fichier& f)
{
    QByteArray sortie;
    if (f.bom)
        sortie += kBom;
    for (const Ligne& l : f.lignes) {
        sortie += l.octets;
        sortie += l.fin;
    }
    return sortie;
}

QString decoder(const QByteArray& octets)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(octets);
    if (utf8.hasError())
        return QString::fromLatin1(octets);
    return texte;
}

enum class Genre { Autre, Section, Cle };

struct Analyse {
    Genre genre = Genre::Autre;
    QString nom;     // section or key name, blanks removed
    QString valeur;  // for a key: its value, blanks removed
    QString avantEgal; // for a key: the text before "=", as written
};

Analyse analyser(const QByteArray& octets)
{
    Analyse a;
    const QString texte = decoder(octets);
    const QString net = texte.trimmed();
    if (net.startsWith(QLatin1Char('['))) {
        const qsizetype fin = net.indexOf(QLatin1Char(']'));
        a.genre = Genre::Section;
        a.nom = (fin < 0 ? net.mid(1) : net.mid(1, fin - 1)).trimmed();
        return a;
    }
    if (net.startsWith(QLatin1Char(';')))
        return a;
    const qsizetype egal = texte.indexOf(QLatin1Char('='));
    if (egal < 0)
        return a;
    a.nom = texte.left(egal).trimmed();
    if (a.nom.isEmpty())
        return a;
    a.genre = Genre::Cle;
    a.valeur = texte.mid(egal + 1).trimmed();
    a.avantEgal = texte.left(egal);
    return a;
}

bool memeNom(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool lireFichier(const QString& chemin, QByteArray& octets)
{
    QFile f(chemin);
    if (!QFileInfo(chemin).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    octets = f.readAll();
    return true;
}

// Lines [premiere, fin) of the first section named `section`; premiere is its header. Returns
// false when the file has no such section.
bool trouverSection(const Fichier& f, const QString& section, size_t& entete, size_t& fin)
{
    for (size_t i = 0; i < f.lignes.size(); ++i) {
        const Analyse a = analyser(f.lignes[i].octets);
        if (a.genre != Genre::Section || !memeNom(a.nom, section))
            continue;
        entete = i;
        fin = i + 1;
        while (fin < f.lignes.size() && analyser(f.lignes[fin].octets).genre != Genre::Section)
            ++fin;
        return true;
    }
    return false;
}

bool contientFinDeLigne(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

bool nomsAcceptables(const QString& section, const QString& cle, const QString& valeur)
{
    if (contientFinDeLigne(section) || contientFinDeLigne(cle) || contientFinDeLigne(valeur))
        return false;
    if (section.contains(QLatin1Char(']')))
        return false;
    if (cle.isEmpty() || cle.contains(QLatin1Char('=')) || cle.startsWith(QLatin1Char('['))
        || cle.startsWith(QLatin1Char(';')))
        return false;
    return true;
}

// A file whose permission bits allow no write is treated as read-only even for a user (root)
// whom the system would let through.
bool modifiable(const QFileInfo& info)
{
    const auto ecriture = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isFile() && info.isWritable() && (info.permissions() & ecriture);
}

// The first read of a file in a run removes what killed writes of it left beside it: a run that
// only reads would otherwise keep them for good.
void balayerUneFois(const QString& fichier)
{
    static QSet<QString> balayes;
    if (balayes.contains(fichier))
        return;
    balayes.insert(fichier);
    RetirerTemporairesAbandonnes(fichier);
}

} // namespace

QString LireChaineProfil(const QString& section, const QString& cle, const QString& defaut,
                         int tailleTampon, const QString& fichier)
{
    balayerUneFois(fichier);
    QString resultat = defaut;
    QByteArray octets;
    if (lireFichier(fichier, octets)) {
        const Fichier f = decouper(octets);
        size_t entete = 0, fin = 0;
        if (trouverSection(f, section.trimmed(), entete, fin)) {
            for (size_t i = entete + 1; i < fin; ++i) {
                const Analyse a = analyser(f.lignes[i].octets);
                if (a.genre == Genre::Cle && memeNom(a.nom, cle.trimmed())) {
                    resultat = a.valeur;
                    break;
                }
            }
        }
    }
    const qsizetype max = tailleTampon > 0 ? tailleTampon - 1 : 0;
    if (resultat.size() > max) {
        qsizetype n = max;
        // Never keep half of a character written as two UTF-16 units.
        if (n > 0 && resultat.at(n - 1).isHighSurrogate())
            --n;
        resultat.truncate(n);
    }
    return resultat;
}

bool EcrireChaineProfil(const QString& section, const QString& cle, const QString& valeur,
                        const QString& fichier)
{
    const QString nomSection = section.trimmed();
    const QString nomCle = cle.trimmed();
    if (!nomsAcceptables(nomSection, nomCle, valeur))
        return false;

    const QFileInfo info(fichier);
    QByteArray octets;
    if (info.exists()) {
        if (!modifiable(info) || !lireFichier(fichier, octets))
            return false;
    }
    Fichier f = decouper(octets);
    const QByteArray nl = octets.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    auto terminer = [&](size_t i) {
        if (f.lignes[i].fin.isEmpty())
            f.lignes[i].fin = nl;
    };

    size_t entete = 0, fin = 0;
    if (!trouverSection(f, nomSection, entete, fin)) {
        if (!f.lignes.empty())
            terminer(f.lignes.size() - 1);
        f.lignes.push_back({(QLatin1Char('[') + nomSection + QLatin1Char(']')).toUtf8(), nl});
        f.lignes.push_back({(nomCle + QLatin1Char('=') + valeur).toUtf8(), nl});
    } else {
        bool remplace = false;
        for (size_t i = entete + 1; i < fin && !remplace; ++i) {
            const Analyse a = analyser(f.lignes[i].octets);
            if (a.genre != Genre::Cle || !memeNom(a.nom, nomCle))
                continue;
            // Keep the key as written and the blanks that follow "=", change only the value.
            const QString texte = decoder(f.lignes[i].octets);
            qsizetype debutValeur = a.avantEgal.size() + 1;
            while (debutValeur < texte.size()
                   && (texte.at(debutValeur) == QLatin1Char(' ') || texte.at(debutValeur) == QLatin1Char('\t')))
                ++debutValeur;
            f.lignes[i].octets = (texte.left(debutValeur) + valeur).toUtf8();
            remplace = true;
        }
        if (!remplace) {
            // After the section's last non-blank line, so that blank lines between sections stay.
            size_t apres = entete;
            for (size_t i = entete + 1; i < fin; ++i) {
                if (!decoder(f.lignes[i].octets).trimmed().isEmpty())
                    apres = i;
            }
            terminer(apres);
            f.lignes.insert(f.lignes.begin() + static_cast<std::ptrdiff_t>(apres + 1),
                            Ligne{(nomCle + QLatin1Char('=') + valeur).toUtf8(), nl});
        }
    }

    // A rewrite in place may end the file with more line ends: blank lines to the reader.
    return EcrireFichierEntier(fichier, assembler(f), LienDestination::Suivre, nl.back());
}

} // namespace platform
