#pragma once
// Values shared by the program's tools: the author's name.

#include <QString>

namespace basVOTOOLSAppli {

// The author's name always holds exactly 13 characters: shorter values are padded with blanks on
// the right, longer ones are cut.
class ChaineFixe13 {
public:
    ChaineFixe13() : m_texte(13, QLatin1Char(' ')) {}
    ChaineFixe13& operator=(const QString& valeur)
    {
        m_texte = valeur.left(13).leftJustified(13, QLatin1Char(' '));
        return *this;
    }
    operator QString() const { return m_texte; }
    const QString& texte() const { return m_texte; }

private:
    QString m_texte;
};

extern ChaineFixe13 gAuteur;

} // namespace basVOTOOLSAppli
