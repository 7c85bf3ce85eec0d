#include "platform/system/Profil.h"

#include "platform/system/EcritureFichier.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace platform {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
// What is kept of one line: room for any name and, whatever the encoding, for the 254
// characters that a read returns. The rest of a longer line is only looked through.
constexpr qsizetype kTeteMax = 64 * 1024;
// The most that is read at once; a small file, as settings are, is read in one block of its size.
constexpr qint64 kBlocMax = 64 * 1024;

bool blancAscii(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether a run of bytes, fed a piece at a time, is valid UTF-8 (no overlong form, no
// surrogate, nothing above U+10FFFF).
class ValideurUtf8 {
public:
    void avaler(const char* p, qsizetype n)
    {
        for (qsizetype i = 0; i < n && ok_; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            if (reste_ > 0) {
                ok_ = c >= bas_ && c <= haut_;
                --reste_;
                bas_ = 0x80;
                haut_ = 0xBF;
            } else if (c >= 0x80) {
                commencer(c);
            }
        }
    }
    bool valide() const { return ok_ && reste_ == 0; }

private:
    void commencer(unsigned char c)
    {
        bas_ = 0x80;
        haut_ = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            reste_ = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            reste_ = 2;
            if (c == 0xE0)
                bas_ = 0xA0;
            else if (c == 0xED)
                haut_ = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            reste_ = 3;
            if (c == 0xF0)
                bas_ = 0x90;
            else if (c == 0xF4)
                haut_ = 0x8F;
        } else {
            ok_ = false;
        }
    }
    int reste_ = 0;
    unsigned char bas_ = 0x80;
    unsigned char haut_ = 0xBF;
    bool ok_ = true;
};

// One line as the scan saw it: where it lies in the file, its line end ("\r\n", "\n", "\r", or
// nothing for a last line without one), and its first bytes.
struct Ligne {
    qint64 debut = 0;
    qint64 longueur = 0; // line end excluded
    QByteArray fin;
    QByteArray tete;         // the first kTeteMax bytes
    qint64 finContenu = 0;   // just after the last byte that is not an ASCII blank
    char dernier = 0;        // that byte
    bool utf8 = true;        // the whole line, not only its head

    bool coupee() const { return longueur > tete.size(); }
};

// The lines of a file or of bytes in memory, read a block at a time, so that what is held does
// not grow with the file: one block and the head of one line. CR LF, LF and CR alone end a line;
// a byte-order mark at the start is not part of the first line.
class LecteurLignes {
public:
    explicit LecteurLignes(QIODevice& source)
        : source_(source), taille_(std::clamp<qint64>(source.size(), 1, kBlocMax))
    {
        if (remplir() && bloc_.startsWith(kBom))
            pos_ = kBom.size();
    }

    bool suivante(Ligne& l)
    {
        if (pos_ >= bloc_.size() && !remplir())
            return false;
        l.debut = base_ + pos_;
        l.longueur = 0;
        l.fin = QByteArray();
        l.tete.resize(0);
        l.finContenu = 0;
        l.dernier = 0;
        ValideurUtf8 utf8;
        while (pos_ < bloc_.size() || remplir()) {
            const char* debut = bloc_.constData() + pos_;
            const char* finBloc = bloc_.constData() + bloc_.size();
            const char* p = debut;
            while (p < finBloc && *p != '\n' && *p != '\r')
                ++p;
            avaler(l, utf8, debut, p - debut);
            pos_ += p - debut;
            if (p == finBloc)
                continue;
            ++pos_;
            if (*p == '\n') {
                l.fin = QByteArrayLiteral("\n");
            } else if ((pos_ < bloc_.size() || remplir()) && bloc_.at(pos_) == '\n') {
                ++pos_;
                l.fin = QByteArrayLiteral("\r\n");
            } else {
                l.fin = QByteArrayLiteral("\r");
            }
            break;
        }
        l.utf8 = utf8.valide();
        return true;
    }

private:
    static void avaler(Ligne& l, ValideurUtf8& utf8, const char* p, qsizetype n)
    {
        if (l.tete.size() < kTeteMax)
            l.tete.append(p, std::min(n, kTeteMax - l.tete.size()));
        utf8.avaler(p, n);
        for (qsizetype i = n; i > 0; --i) {
            if (!blancAscii(p[i - 1])) {
                l.finContenu = l.longueur + i;
                l.dernier = p[i - 1];
                break;
            }
        }
        l.longueur += n;
    }
    // The next block in place of the one read through.
    bool remplir()
    {
        base_ += bloc_.size();
        pos_ = 0;
        bloc_.resize(taille_);
        const qint64 n = source_.read(bloc_.data(), taille_);
        bloc_.resize(n > 0 ? n : 0);
        return !bloc_.isEmpty();
    }

    QIODevice& source_;
    const qint64 taille_;
    QByteArray bloc_;
    qsizetype pos_ = 0;
    qint64 base_ = 0;
};

QString decoder(QByteArrayView octets)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(octets);
    if (utf8.hasError())
        return QString::fromLatin1(octets);
    return texte;
}

// Of the bytes of a head cut inside a UTF-8 sequence, those before that sequence.
qsizetype sansSequenceCoupee(QByteArrayView t)
{
    qsizetype i = t.size();
    int suite = 0;
    while (i > 0 && suite < 3 && (static_cast<unsigned char>(t[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++suite;
    }
    if (i == 0)
        return t.size();
    const auto c = static_cast<unsigned char>(t[i - 1]);
    const int attendus = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    return attendus > suite ? i - 1 : t.size();
}

// The line's text: UTF-8, or Latin-1 when the line is not valid UTF-8 (files written on older
// systems). Only the head of a long line.
QString texte(const Ligne& l)
{
    if (!l.utf8)
        return QString::fromLatin1(l.tete);
    QByteArrayView t(l.tete);
    if (l.coupee())
        t = t.first(sansSequenceCoupee(t));
    return decoder(t);
}

enum class Genre { Autre, Section, Cle };

struct Analyse {
    Genre genre = Genre::Autre;
    QString nom;          // section or key name, blanks removed
    qsizetype egal = -1;  // for a key: where "=" is in the text
};

Analyse analyserTexte(const QString& t)
{
    Analyse a;
    const QString net = t.trimmed();
    if (net.startsWith(QLatin1Char('['))) {
        const qsizetype fin = net.indexOf(QLatin1Char(']'));
        a.genre = Genre::Section;
        a.nom = (fin < 0 ? net.mid(1) : net.mid(1, fin - 1)).trimmed();
        return a;
    }
    if (net.startsWith(QLatin1Char(';')))
        return a;
    a.egal = t.indexOf(QLatin1Char('='));
    if (a.egal < 0)
        return a;
    a.nom = t.left(a.egal).trimmed();
    if (!a.nom.isEmpty())
        a.genre = Genre::Cle;
    return a;
}

bool memeNom(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool ascii(QByteArrayView octets)
{
    for (const char c : octets) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// A line looked at for a name. Most lines are settled from their bytes alone, without being
// decoded: an ASCII line is the same text in either encoding, and "[", ";" and "=" are never part
// of a longer character.
class Examen {
public:
    explicit Examen(const Ligne& l) : ligne_(l)
    {
        const QByteArray& t = l.tete;
        qsizetype i = 0;
        while (i < t.size() && blancAscii(t.at(i)))
            ++i;
        if (i == t.size()) {
            blanche_ = l.finContenu == 0;
            return;
        }
        const char c = t.at(i);
        if (c == '[' || static_cast<unsigned char>(c) >= 0x80) {
            decoderLigne();
            return;
        }
        if (c == ';')
            return;
        const qsizetype egal = t.indexOf('=', i);
        if (egal < 0)
            return;
        qsizetype fin = egal;
        while (fin > i && blancAscii(t.at(fin - 1)))
            --fin;
        const QByteArrayView nom = QByteArrayView(t).sliced(i, fin - i);
        if (nom.isEmpty())
            return;
        if (!ascii(nom)) {
            decoderLigne();
            return;
        }
        analyse_.genre = Genre::Cle;
        nomAscii_ = nom;
    }

    Genre genre() const { return analyse_.genre; }
    // Holds nothing but blanks.
    bool blanche() const
    {
        if (blanche_)
            return true;
        return decode_ && ligne_.finContenu <= ligne_.tete.size() && texte_.trimmed().isEmpty();
    }
    bool estSection(const QString& nom) const
    {
        return analyse_.genre == Genre::Section && memeNom(analyse_.nom, nom);
    }
    bool estCle(const QString& nom, const QByteArray& nomAscii) const
    {
        if (analyse_.genre != Genre::Cle)
            return false;
        if (!decode_ && !nomAscii.isEmpty())
            return qstrnicmp(nomAscii_.data(), nomAscii_.size(), nomAscii.constData(), nomAscii.size()) == 0;
        return memeNom(decode_ ? analyse_.nom : QString::fromLatin1(nomAscii_), nom);
    }
    // The whole text, decoded on demand, and where "=" is in it.
    const QString& texteEntier()
    {
        decoderLigne();
        return texte_;
    }
    qsizetype egal()
    {
        decoderLigne();
        return analyse_.egal;
    }

private:
    void decoderLigne()
    {
        if (decode_)
            return;
        decode_ = true;
        texte_ = texte(ligne_);
        analyse_ = analyserTexte(texte_);
    }

    const Ligne& ligne_;
    Analyse analyse_;
    QByteArrayView nomAscii_;
    QString texte_;
    bool decode_ = false;
    bool blanche_ = false;
};

// The value of a key line, blanks around it removed, then one pair of double quotes around the
// whole of it. Of a long line only the head is there: the value goes on past it, and its last
// byte says whether it closes a quote.
QString valeurDe(Examen& e, const Ligne& l)
{
    QString v = e.texteEntier().mid(e.egal() + 1);
    const QChar guillemet(QLatin1Char('"'));
    if (l.finContenu <= l.tete.size()) {
        v = v.trimmed();
        if (v.size() >= 2 && v.startsWith(guillemet) && v.endsWith(guillemet))
            v = v.mid(1, v.size() - 2);
        return v;
    }
    qsizetype debut = 0;
    while (debut < v.size() && v.at(debut).isSpace())
        ++debut;
    v.remove(0, debut);
    if (v.startsWith(guillemet) && l.dernier == '"')
        v.remove(0, 1);
    return v;
}

QString sansBlancsFinaux(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    s.truncate(n);
    return s;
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

QByteArray nomAsciiDe(const QString& nom)
{
    for (const QChar c : nom) {
        if (c.unicode() >= 0x80)
            return QByteArray();
    }
    return nom.toLatin1();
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

// The value of `cle` in the first section named `section`, read line by line.
bool chercher(QIODevice& source, const QString& section, const QString& cle, QString& valeur)
{
    const QByteArray cleAscii = nomAsciiDe(cle);
    LecteurLignes lecteur(source);
    Ligne l;
    bool dansSection = false;
    while (lecteur.suivante(l)) {
        Examen e(l);
        if (!dansSection) {
            dansSection = e.estSection(section);
            continue;
        }
        if (e.genre() == Genre::Section)
            return false;
        if (e.estCle(cle, cleAscii)) {
            valeur = valeurDe(e, l);
            return true;
        }
    }
    return false;
}

// Where a line lies, for a write that goes after it.
struct Repere {
    qint64 debut = 0;
    qint64 longueur = 0;
    qsizetype fin = 0; // bytes of its line end
};

Repere repere(const Ligne& l)
{
    return {l.debut, l.longueur, l.fin.size()};
}

// The change that writes `cle` = `valeur` into a file of `taille` bytes: `retrait` bytes from
// `position` give way to `ajout`.
struct Modification {
    qint64 position = 0;
    qint64 retrait = 0;
    QByteArray ajout;
    QByteArray nl; // the file's own line end, its first one
};

Modification planifier(QIODevice& source, qint64 taille, const QString& section, const QString& cle,
                       const QString& valeur)
{
    const QByteArray cleAscii = nomAsciiDe(cle);
    LecteurLignes lecteur(source);
    Modification m;
    Ligne l;
    bool vide = true;
    bool dansSection = false;
    Repere apres;  // the section's last line that is not blank, its header at first
    Repere finale; // the file's last line
    while (lecteur.suivante(l)) {
        // Only a last line lacks a line end.
        if (vide)
            m.nl = l.fin;
        vide = false;
        finale = repere(l);
        Examen e(l);
        if (!dansSection) {
            if (e.estSection(section)) {
                dansSection = true;
                apres = repere(l);
            }
            continue;
        }
        if (e.genre() == Genre::Section)
            break;
        if (e.estCle(cle, cleAscii)) {
            // Keep the key as written and the blanks that follow "=", change only the value.
            const QString& t = e.texteEntier();
            qsizetype debutValeur = e.egal() + 1;
            while (debutValeur < t.size()
                   && (t.at(debutValeur) == QLatin1Char(' ') || t.at(debutValeur) == QLatin1Char('\t')))
                ++debutValeur;
            m.position = l.debut;
            m.retrait = l.longueur;
            m.ajout = (t.left(debutValeur) + valeur).toUtf8();
            return m;
        }
        if (!e.blanche())
            apres = repere(l);
    }
    if (m.nl.isEmpty())
        m.nl = QByteArrayLiteral("\n");
    const QByteArray ligneCle = (cle + QLatin1Char('=') + valeur).toUtf8() + m.nl;
    if (dansSection) {
        // After the section's last line that is not blank, so that blank lines between
        // sections stay.
        m.position = apres.debut + apres.longueur + apres.fin;
        m.ajout = (apres.fin ? QByteArray() : m.nl) + ligneCle;
    } else {
        m.position = taille;
        m.ajout = (!vide && !finale.fin ? m.nl : QByteArray()) + '[' + section.toUtf8() + ']' + m.nl + ligneCle;
    }
    return m;
}

} // namespace

QString LireChaineProfil(const QString& section, const QString& cle, const QString& defaut,
                         int tailleTampon, const QString& fichier)
{
    balayerUneFois(fichier);
    QString resultat = sansBlancsFinaux(defaut);
    QFile f(fichier);
    if (QFileInfo(fichier).isFile() && f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        QString valeur;
        if (chercher(f, section.trimmed(), cle.trimmed(), valeur))
            resultat = valeur;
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
        QFile f(fichier);
        if (!modifiable(info) || !f.open(QIODevice::ReadOnly))
            return false;
        octets = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return false;
    }

    QBuffer source(&octets);
    source.open(QIODevice::ReadOnly);
    Modification m = planifier(source, octets.size(), nomSection, nomCle, valeur);
    source.close();
    // A line added with a lone CR for its end, just before a LF, would take that LF into its end
    // and the blank line that it ended would be lost: it ends with CR LF.
    const qint64 suite = m.position + m.retrait;
    if (m.ajout.endsWith('\r') && suite < octets.size() && octets.at(suite) == '\n')
        m.ajout += '\n';
    octets.replace(m.position, m.retrait, m.ajout);
    // A rewrite in place may end the file with more line ends: blank lines to the reader.
    return EcrireFichierEntier(fichier, octets, LienDestination::Suivre, m.nl.back());
}

} // namespace platform
