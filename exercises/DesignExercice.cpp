/*
 * Describes the two exercise screens as data and builds their form design from that data.
 * configMoyen and configTresComplexe each fill one ConfigEcran. configEcran builds both once and
 * hands out the one asked for. DesignExercice turns a ConfigEcran into a platform::Design, and
 * ajouterEtiquetteSchema adds each label laid over the diagram. The control names and indexes
 * given here (LRep, LSol, LabPoste, LabLAN1, LNberreur, ImaVisage, the buttons) are the names
 * FExercice binds its clicks and lookups to, so renaming one here breaks the screen's code.
 */
#include "exercises/DesignExercice.h"

namespace exercices {

// Paths in the Qt resource system. The neutral face is both the design's starting ImaVisage and
// the hidden ImaNeutre that BGenerer_Click copies back into it.
const char* const kVisageSourire = ":/exercises/visage-sourire.svg";
const char* const kVisageNeutre = ":/exercises/visage-neutre.svg";
const char* const kVisageTriste = ":/exercises/visage-triste.svg";

namespace {

using E = EtiquetteSchema;

// Three LANs and two links give five rows. Rows start at 1080 and step 480, so the last row (index
// 4) sits at 1080 + 4*480 = 3000 and ends at 3375 with its 375-high cell, inside the 3615-high
// Frame1.
ConfigEcran configMoyen()
{
    ConfigEcran c;
    c.configuration = engine::Configuration::Moyen;
    c.nomEcran = QStringLiteral("FMoyen");
    c.captionDesign = QStringLiteral("VLSM exo-moyen");
    c.clientWidth = 11850;
    c.clientHeight = 9915;
    // The row order here is the index order of LRep, LSol and LabLAN1, and the diagram's LabPoste
    // labels below use the same indexes, 3 and 4 for the two links.
    c.nomsLignes = {QStringLiteral("LAN-A"), QStringLiteral("LAN-B"), QStringLiteral("LAN-C"),
                    QStringLiteral("WAN-Y"), QStringLiteral("WAN-Z")};
    c.frame1 = {240, 120, 8895, 3615};
    c.nomSchema = QStringLiteral("Pic2W_3L");
    c.schema = {840, 4680, 7575, 4695};
    c.schemaBordure = false;
    c.imageSchema = QStringLiteral(":/exercises/schema-moyen.svg");
    c.commentaire = {8640, 4080, 3015, 3375};
    c.nomX = 120;
    c.repX = 1200;
    c.solX = 5760;
    c.ligneY0 = 1080;
    c.ligneDy = 480;
    // -1 matches no row index, so every name label keeps the 1335 width.
    c.ligneNomEtroit = -1;
    // Every answer cell gets the entry tooltip, the first one included.
    c.infoBulleLigne0 = true;
    c.iconeX = 4440;
    c.iconeY = 960;
    c.nbErreurX = 4440;
    c.nbErreurY = 2160;
    c.motErreurX = 4320;
    c.motErreurY = 2520;
    c.boutonsX = 9240;
    c.infoLargeur = 1095;
    c.retourX = 10680;
    c.genererLargeur = 2535;
    c.genererCaption = QStringLiteral("&Générer un exercice");
    // In the focus order, the diagram comes at 5 and [Info...] at 6.
    c.schemaAvantInfo = true;
    c.visagesTop = 9240;
    c.visageNeutreX = 9480;
    c.visagePerduX = 10080;
    c.visageGagneX = 10680;
    // Link names are a separate LabWAN array of kind Lien. Their node counts are fixed at 2, while
    // the LAN counts start at 0 and are overwritten by RemplirEcran.
    c.etiquettesSchema = {
        {E::Routeur, QStringLiteral("LabR"), 0, QStringLiteral("AURILLAC"), 1320, 720, 1095, 255},
        {E::Routeur, QStringLiteral("LabR"), 1, QStringLiteral("LAON"), 3360, 480, 975, 255},
        {E::Routeur, QStringLiteral("LabR"), 2, QStringLiteral("LYON"), 5400, 360, 855, 255},
        {E::Lien, QStringLiteral("LabWAN"), 0, QStringLiteral("WAN-Y"), 2040, 240, 1335, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 3, QStringLiteral("2"), 2040, 600, 1335, 255},
        {E::Lien, QStringLiteral("LabWAN"), 1, QStringLiteral("WAN-Z"), 4080, 240, 1215, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 4, QStringLiteral("2"), 4080, 600, 1215, 255},
        {E::Nom, QStringLiteral("LabLAN"), 0, QStringLiteral("LAN-A"), 120, 2280, 1215, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 0, QStringLiteral("0"), 120, 2640, 1215, 255},
        {E::Nom, QStringLiteral("LabLAN"), 1, QStringLiteral("LAN-B"), 3240, 3720, 1215, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 1, QStringLiteral("0"), 3240, 4080, 1215, 255},
        {E::Nom, QStringLiteral("LabLAN"), 2, QStringLiteral("LAN-C"), 5640, 3720, 1215, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 2, QStringLiteral("0"), 5640, 4080, 1215, 255},
    };
    // Colour painted behind each wrong answer by BCorrection_Click.
    c.couleurErreur = kRouge;
    // Kept here so that BCorrection_Click hands the engine's thresholds for this configuration to
    // CorrigeExercice.
    c.seuilsVisage = engine::SeuilsVisageEcran(c.configuration);
    return c;
}

// Six LANs and three links give nine rows at 480 + 360*i. The last row starts at 480 + 8*360 =
// 3360 and ends at 3735, inside the 3855-high Frame1.
ConfigEcran configTresComplexe()
{
    ConfigEcran c;
    c.configuration = engine::Configuration::TresComplexe;
    c.nomEcran = QStringLiteral("FTresComplexe");
    c.captionDesign = QStringLiteral("VLSM exo-Trés complexe");
    c.clientWidth = 12075;
    c.clientHeight = 10350;
    // The link names are indented by three blanks in the table.
    c.nomsLignes = {QStringLiteral("AU-LAN-0"), QStringLiteral("AU-LAN-1"), QStringLiteral("LA-LAN-2"),
                    QStringLiteral("LA-LAN-3"), QStringLiteral("LY-LAN-4"), QStringLiteral("LY-LAN-5"),
                    QStringLiteral("   WAN-1"), QStringLiteral("   WAN-2"), QStringLiteral("   WAN-3")};
    c.frame1 = {120, 0, 9735, 3855};
    c.nomSchema = QStringLiteral("PicTresComplexe");
    c.schema = {120, 3960, 8895, 6255};
    c.schemaBordure = true;
    c.imageSchema = QStringLiteral(":/exercises/schema-tres-complexe.svg");
    c.commentaire = {9120, 4080, 2895, 2415};
    c.nomX = 120;
    c.repX = 1560;
    c.solX = 6480;
    c.ligneY0 = 480;
    c.ligneDy = 360;
    // Row 6, the first link row, gets a 1215-wide name label instead of 1335.
    c.ligneNomEtroit = 6;
    // Row 0's answer cell gets no tooltip; rows 1 to 8 do.
    c.infoBulleLigne0 = false;
    c.iconeX = 5040;
    c.iconeY = 600;
    c.nbErreurX = 5040;
    c.nbErreurY = 1800;
    c.motErreurX = 4920;
    c.motErreurY = 2160;
    c.boutonsX = 9960;
    c.infoLargeur = 975;
    c.retourX = 11040;
    c.genererLargeur = 2055;
    c.genererCaption = QStringLiteral("&Générer");
    // In the focus order, [Info...] comes at 5 and the diagram at 6.
    c.schemaAvantInfo = false;
    c.visagesTop = 8760;
    c.visageNeutreX = 9840;
    c.visagePerduX = 10440;
    c.visageGagneX = 11040;
    // Here the link names are LabLAN indexes 6 to 8 of kind Nom, so they share the array of LAN
    // names. LabResGlobal is a grey-backed label on the diagram, whereas FMoyen puts it inside
    // Frame1.
    c.etiquettesSchema = {
        {E::Reseau, QStringLiteral("LabResGlobal"), -1, QString(), 1560, 0, 5655, 255},
        {E::Routeur, QStringLiteral("LabR"), 0, QStringLiteral("AURILLAC"), 3840, 720, 1095, 255},
        {E::Routeur, QStringLiteral("LabR"), 1, QStringLiteral("LAON"), 2760, 2880, 975, 255},
        {E::Routeur, QStringLiteral("LabR"), 2, QStringLiteral("LYON"), 5400, 2760, 855, 255},
        {E::Nom, QStringLiteral("LabLAN"), 0, QStringLiteral("AU-LAN-0"), 2520, 840, 855, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 0, QStringLiteral("0"), 2280, 1560, 975, 255},
        {E::Nom, QStringLiteral("LabLAN"), 1, QStringLiteral("AU-LAN-1"), 5640, 840, 855, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 1, QStringLiteral("0"), 5400, 1560, 975, 255},
        {E::Nom, QStringLiteral("LabLAN"), 2, QStringLiteral("LA-LAN-2"), 1560, 3000, 855, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 2, QStringLiteral("0"), 1560, 3720, 975, 255},
        {E::Nom, QStringLiteral("LabLAN"), 3, QStringLiteral("LA-LAN-3"), 2040, 4680, 855, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 3, QStringLiteral("0"), 1920, 4920, 975, 255},
        {E::Nom, QStringLiteral("LabLAN"), 4, QStringLiteral("LY-LAN-4"), 6720, 2760, 855, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 4, QStringLiteral("0"), 6720, 3480, 975, 255},
        {E::Nom, QStringLiteral("LabLAN"), 5, QStringLiteral("LY-LAN-5"), 6120, 4680, 855, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 5, QStringLiteral("0"), 6120, 4920, 975, 255},
        {E::Nom, QStringLiteral("LabLAN"), 6, QStringLiteral("WAN-1"), 2880, 2040, 855, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 6, QStringLiteral("2"), 3240, 2280, 255, 255},
        {E::Nom, QStringLiteral("LabLAN"), 7, QStringLiteral("WAN-2"), 5280, 1920, 855, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 7, QStringLiteral("2"), 5160, 2160, 975, 255},
        {E::Nom, QStringLiteral("LabLAN"), 8, QStringLiteral("WAN-3"), 4080, 3000, 855, 255},
        {E::NbPostes, QStringLiteral("LabPoste"), 8, QStringLiteral("2"), 4080, 3480, 975, 255},
    };
    // A lighter red than FMoyen's behind wrong answers.
    c.couleurErreur = kRougeClair;
    c.seuilsVisage = engine::SeuilsVisageEcran(c.configuration);
    return c;
}

// Adds one centred label inside the diagram's picture box, then styles it by kind. Router names
// are bold, LAN and link names dark blue, and node counts bold red monospace. The network label is
// opaque on grey, while every other kind is transparent over the picture.
void ajouterEtiquetteSchema(platform::Design& d, const ConfigEcran& cfg, const EtiquetteSchema& e)
{
    using platform::Police;
    platform::Controle& l = d.label(e.nom, e.index).dans(cfg.nomSchema).place(e.left, e.top, e.width, e.height)
                                .texte(e.texte).aligne(platform::vbCenter);
    switch (e.sorte) {
    case EtiquetteSchema::Routeur:
        l.transparent().police(Police::Sans(8.25).Gras()).couleur(platform::vbWindowText);
        break;
    case EtiquetteSchema::Nom:
        l.transparent().police(Police::Sans(8.25)).couleur(kBleuFonce);
        // The LAN names of FMoyen show a bare tooltip until the first exercise is placed.
        if (cfg.estMoyen())
            l.infobulle(QStringLiteral("Nombre d'hôtes :"));
        break;
    case EtiquetteSchema::Lien:
        l.transparent().police(Police::Sans(8.25)).couleur(kBleuFonce);
        break;
    case EtiquetteSchema::NbPostes:
        l.transparent().police(Police::Mono(12).Gras()).couleur(kRouge);
        break;
    case EtiquetteSchema::Reseau:
        l.police(Police::Mono(12).Gras()).couleur(kBleuFonce).fond(kGris);
        break;
    }
}

} // namespace

// Both configurations are built on the first call and kept for the program's life, so the returned
// reference stays valid. Any value other than Moyen yields the TresComplexe configuration.
const ConfigEcran& configEcran(engine::Configuration c)
{
    static const ConfigEcran moyen = configMoyen();
    static const ConfigEcran tresComplexe = configTresComplexe();
    return c == engine::Configuration::Moyen ? moyen : tresComplexe;
}

// Each control gets its name, optional array index, parent container, position and style. The
// hidden ones (solution cells, error count, spare faces) are shown later by FExercice.
platform::Design DesignExercice(const ConfigEcran& cfg)
{
    using platform::Police;
    namespace p = platform;
    p::Design d;
    d.caption = cfg.captionDesign;
    d.client(cfg.clientWidth, cfg.clientHeight).fond(kGris).centre().icone(cfg.icone);

    // Answer frame and its table.
    const QString frame = QStringLiteral("Frame1");
    d.cadre(frame).place(cfg.frame1.left, cfg.frame1.top, cfg.frame1.width, cfg.frame1.height)
        .texte(QStringLiteral("Votre plan d'adressage ...   ")).police(Police::Sans(12)).fond(kGris);
    // Name, answer cell and solution cell of a row share one y. For example, FMoyen row 2 is at
    // 1080 + 480*2 = 2040.
    for (int i = 0; i < cfg.nbLignes(); ++i) {
        const int y = cfg.ligneY0 + cfg.ligneDy * i;
        d.label(QStringLiteral("LabLAN1"), i).dans(frame)
            .place(cfg.nomX, y, i == cfg.ligneNomEtroit ? 1215 : 1335, 255)
            .texte(cfg.nomsLignes.at(i)).police(Police::Mono(12).Gras()).couleur(kBleuFonce).fond(kGris);
        p::Controle& rep = d.label(QStringLiteral("LRep"), i).dans(frame).place(cfg.repX, y, 3015, 375)
                               .police(Police::Mono(12)).aligne(p::vbCenter).bordure(p::vbFixedSingle)
                               .apparence(p::vbFlat).fond(p::vbWindowBackground).couleur(p::vbWindowText);
        if (i > 0 || cfg.infoBulleLigne0)
            rep.infobulle(QStringLiteral("Cliquez sur la zone pour saisir votre valeur"));
        // The solution cell holds a placeholder text until RemplirEcran writes the row's solution,
        // and stays hidden until AfficheSolution.
        d.label(QStringLiteral("LSol"), i).dans(frame).place(cfg.solX, y, 3015, 375)
            .texte(QStringLiteral("C1")).police(Police::Mono(12)).bordure(p::vbFixedSingle).apparence(p::vbFlat)
            .fond(p::vbWindowBackground).couleur(p::vbWindowText).cache();
    }
    // Only FMoyen has the Solution heading, and the "pour :" line with the network inside Frame1.
    // montrerSolution touches LabSolution only when it is loaded, which covers FTresComplexe
    // lacking it.
    if (cfg.estMoyen()) {
        d.label(QStringLiteral("LabSolution")).dans(frame).place(6000, 480, 2535, 255)
            .texte(QStringLiteral("Solution")).police(Police::Mono(14.25).Gras()).couleur(kNoir).fond(kGris)
            .aligne(p::vbCenter).cache();
        d.label(QStringLiteral("Label1")).dans(frame).place(120, 360, 1575, 375).texte(QStringLiteral("pour : "))
            .aligne(p::vbRightJustify).police(Police::Mono(14.25).Gras()).couleur(kNoir).fond(kGris);
        d.label(QStringLiteral("LabResGlobal")).dans(frame).place(1680, 360, 3735, 255)
            .police(Police::Mono(14.25).Gras()).couleur(kBleuFonce).fond(kGris);
    }
    d.cadre(QStringLiteral("FrameIcone")).dans(frame).place(cfg.iconeX, cfg.iconeY, 1095, 1095).fond(kGris);
    d.image(QStringLiteral("ImaVisage")).dans(QStringLiteral("FrameIcone")).place(360, 360, 480, 480)
        .image(QString::fromLatin1(kVisageNeutre));
    // The error count and its word start hidden. BCorrection_Click fills and shows them, and
    // BGenerer_Click hides them again.
    d.label(QStringLiteral("LNberreur")).dans(frame).place(cfg.nbErreurX, cfg.nbErreurY, 1215, 375)
        .police(Police::Sans(13.5)).couleur(kRougeFonce).fond(kGris).aligne(p::vbCenter).cache();
    d.label(QStringLiteral("LNbErreurCommentaire")).dans(frame).place(cfg.motErreurX, cfg.motErreurY, 1335, 255)
        .texte(QStringLiteral("erreur")).police(Police::Sans(12)).fond(kGris).aligne(p::vbCenter).cache();

    // Column of buttons; the focus order starts at [Retour].
    const Police policeBoutons = Police::Sans(12);
    // The focus order runs [Retour] 0, [Générer] 1, [Correction] 2, [J'ai terminé] 3, [Je
    // commence] 4, then the diagram and [Info...] at 5 and 6 in the order schemaAvantInfo picks.
    d.bouton(QStringLiteral("BInfo")).place(cfg.boutonsX, 120, cfg.infoLargeur, 375)
        .texte(QStringLiteral("&Info...")).police(policeBoutons).ordreTab(cfg.schemaAvantInfo ? 6 : 5);
    d.bouton(QStringLiteral("BRetour")).place(cfg.retourX, 120, cfg.infoLargeur, 375)
        .texte(QStringLiteral("&Retour")).police(policeBoutons).ordreTab(0);
    d.bouton(QStringLiteral("BGenerer")).place(cfg.boutonsX, 600, cfg.genererLargeur, 495)
        .texte(cfg.genererCaption).police(policeBoutons).ordreTab(1);
    // The three step buttons start disabled. The screen enables them one after another as the
    // exercise advances.
    d.bouton(QStringLiteral("BCommencer")).place(cfg.boutonsX, 1200, cfg.genererLargeur, 495)
        .texte(QStringLiteral("J&e commence")).police(policeBoutons).inactif().ordreTab(4);
    d.bouton(QStringLiteral("BFin")).place(cfg.boutonsX, 1800, cfg.genererLargeur, 495)
        .texte(QStringLiteral("&J'ai terminé")).police(policeBoutons).inactif().ordreTab(3);
    d.bouton(QStringLiteral("BCorrection")).place(cfg.boutonsX, 2400, cfg.genererLargeur, 495)
        .texte(QStringLiteral("&Correction")).police(policeBoutons).inactif().ordreTab(2);

    d.label(QStringLiteral("Lcommentaire"))
        .place(cfg.commentaire.left, cfg.commentaire.top, cfg.commentaire.width, cfg.commentaire.height)
        .police(Police::Sans(12)).fond(kGris);

    // The diagram and the labels laid over it.
    p::Controle& schema = d.picture(cfg.nomSchema).place(cfg.schema.left, cfg.schema.top, cfg.schema.width,
                                                          cfg.schema.height)
                              .image(cfg.imageSchema).ordreTab(cfg.schemaAvantInfo ? 5 : 6);
    if (cfg.schemaBordure)
        schema.bordure(p::vbFixedSingle).apparence(p::vb3D);
    else
        schema.bordure(p::vbBSNone).apparence(p::vbFlat);
    for (const EtiquetteSchema& e : cfg.etiquettesSchema)
        ajouterEtiquetteSchema(d, cfg, e);

    // The faces that the result copies into ImaVisage; never shown themselves.
    d.image(QStringLiteral("ImaNeutre")).place(cfg.visageNeutreX, cfg.visagesTop, 480, 480)
        .image(QString::fromLatin1(kVisageNeutre)).cache();
    d.image(QStringLiteral("ImaPerdu")).place(cfg.visagePerduX, cfg.visagesTop, 480, 480)
        .image(QString::fromLatin1(kVisageTriste)).cache();
    d.image(QStringLiteral("ImaGagne1")).place(cfg.visageGagneX, cfg.visagesTop, 480, 480)
        .image(QString::fromLatin1(kVisageSourire)).cache();
    return d;
}

} // namespace exercices
