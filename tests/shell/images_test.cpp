// Every picture that the program names is embedded in it, at the size its screen was drawn for,
// and every embedded picture is one the program names: a picture left out of the resources or a
// path that names none shows here, not as an empty box on a student's screen.
#include "exercises/DesignExercice.h"
#include "platform/forms/Controles.h"
#include "shell/Cartes.h"
#include "shell/Images.h"

#include <QDirIterator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Image {
    QString chemin;
    QSize taille;   // an empty size: the picture fills its box, whatever its own size
};

std::vector<Image> imagesNommees()
{
    using shell::Carte;
    std::vector<Image> images = {
        {shell::kImageLogo, {181, 188}},
        {shell::kImageCoeur, {32, 32}},
        {shell::kImageApplication, {32, 32}},
    };
    for (int i = 1; i <= 7; ++i)
        images.push_back({shell::ImageMessage(i), {32, 32}});
    for (Carte c : {Carte::Dos, Carte::AsPique, Carte::AsCoeur, Carte::AsTrefle, Carte::AsCarreau, Carte::Photo,
                    Carte::Auteur})
        images.push_back({shell::CheminCarte(c), {71, 96}});
    for (const char* visage : {exercices::kVisageSourire, exercices::kVisageNeutre, exercices::kVisageTriste})
        images.push_back({QString::fromLatin1(visage), {32, 32}});
    for (auto configuration : {engine::Configuration::Moyen, engine::Configuration::TresComplexe})
        images.push_back({exercices::configEcran(configuration).imageSchema, {}});
    return images;
}

TEST(Images, ChaqueImageNommeeSeChargeALaTaillePrevue)
{
    for (const Image& image : imagesNommees()) {
        SCOPED_TRACE(image.chemin.toStdString());
        const QPixmap p = platform::chargerImage(image.chemin);
        EXPECT_FALSE(p.isNull());
        if (!p.isNull() && !image.taille.isEmpty()) {
            EXPECT_EQ(p.size(), image.taille);
        }
    }
}

TEST(Images, ChaqueImageEmbarqueeEstNommee)
{
    QStringList nommees;
    for (const Image& image : imagesNommees())
        nommees << image.chemin;
    QStringList embarquees;
    for (const char* dossier : {":/shell", ":/exercises"}) {
        QDirIterator it(QString::fromLatin1(dossier), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            embarquees << it.next();
    }
    nommees.sort();
    embarquees.sort();
    EXPECT_EQ(embarquees.join(QLatin1Char('\n')).toStdString(), nommees.join(QLatin1Char('\n')).toStdString());
}

} // namespace
