#pragma once
// The two exercise screens are one design in two configurations: what differs between FMoyen
// and FTresComplexe is gathered here as data, and one builder makes either design from it.

#include "exercises/engine/Correction.h"
#include "exercises/engine/basVLSM.h"
#include "platform/forms/Design.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace exercices {

// Pictures of the exercise screens, embedded in the program.
extern const char* const kVisageSourire;
extern const char* const kVisageNeutre;
extern const char* const kVisageTriste;

// Colours of the exercise screens (&H00BBGGRR).
constexpr long kGris = 0xC0C0C0;
constexpr long kBleuFonce = 0xC00000;
constexpr long kRouge = 0xFF;
constexpr long kRougeFonce = 0xC0;
constexpr long kNoir = 0x0;
constexpr long kBlanc = 0xFFFFFF;
constexpr long kJaune = 0xFFFF;
constexpr long kRougeClair = 0xC0C0FF;

// A label laid over the diagram.
struct EtiquetteSchema {
    enum Sorte { Routeur, Nom, Lien, NbPostes, Reseau };
    Sorte sorte;
    QString nom;
    int index;
    QString texte;
    int left, top, width, height;   // twips, in the diagram's picture box
};

struct Rect {
    int left, top, width, height;
};

struct ConfigEcran {
    engine::Configuration configuration;
    QString nomEcran;
    QString captionDesign;
    int clientWidth, clientHeight;
    QStringList nomsLignes;          // LabLAN1(i): names in the answer table
    Rect frame1;
    QString nomSchema;               // the diagram's picture box
    Rect schema;
    bool schemaBordure;              // the standard sunken border, else none and flat
    QString imageSchema;
    QString icone;                   // the window's icon: the program's, handed over at run time
    Rect commentaire;
    // Answer table, inside Frame1.
    int nomX, repX, solX, ligneY0, ligneDy;
    int ligneNomEtroit;              // row whose name label is narrower (-1: none)
    bool infoBulleLigne0;            // FTresComplexe leaves the first answer cell without tooltip
    // Face frame and error count, inside Frame1.
    int iconeX, iconeY, nbErreurX, nbErreurY, motErreurX, motErreurY;
    // Column of buttons.
    int boutonsX, infoLargeur, retourX, genererLargeur;
    QString genererCaption;
    bool schemaAvantInfo;            // focus order: the picture box before [Info...]
    // Hidden face images, left of ImaNeutre, ImaPerdu, ImaGagne1.
    int visagesTop, visageNeutreX, visagePerduX, visageGagneX;
    std::vector<EtiquetteSchema> etiquettesSchema;
    // Correction.
    long couleurErreur;
    engine::SeuilsVisage seuilsVisage;  // the error counts of each face

    int nbLignes() const { return engine::NbLignes(configuration); }
    int nbLAN() const { return engine::NbLAN(configuration); }
    bool estMoyen() const { return configuration == engine::Configuration::Moyen; }
};

const ConfigEcran& configEcran(engine::Configuration c);

// The design of the screen of that configuration.
platform::Design DesignExercice(const ConfigEcran& cfg);

} // namespace exercices
