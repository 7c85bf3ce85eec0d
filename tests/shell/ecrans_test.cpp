// Every screen of the program loads with every control that its handlers name: a handle whose
// control the design lacks would stop the load, naming the screen and the control; and every
// handler is connected to a control of the design.
#include "exercises/FExercice.h"
#include "shell/FAbout.h"
#include "shell/FAuRevoir.h"
#include "shell/FEgg.h"
#include "shell/FLanceur.h"
#include "shell/FMessage.h"
#include "shell/FPrincipal.h"
#include "tests/support/AccesForm.h"
#include "tests/support/FinInterceptee.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform;

TEST(Ecrans, ChaqueEcranSeChargeAvecLesControlesQueSesGestionnairesNomment)
{
    FinInterceptee fin;
    Form* ecrans[] = {&shell::EcranMessage(), &shell::EcranLanceur(), &shell::EcranPrincipal(), &shell::fAbout(),
                      &shell::fEgg(),         &shell::EcranAuRevoir(), &exercices::FMoyen(), &exercices::FTresComplexe()};
    const QRegularExpression element(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    for (Form* f : ecrans) {
        SCOPED_TRACE(f->nom().toStdString());
        f->Load();
        ASSERT_TRUE(f->estCharge());
        const QStringList noms = essais::controlesDesPoignees(*f);
        EXPECT_FALSE(noms.isEmpty());
        for (const QString& nom : noms) {
            const QRegularExpressionMatch m = element.match(nom);
            QObject* o = m.hasMatch() ? f->objet(m.captured(1), m.captured(2).toInt()) : f->objet(nom);
            EXPECT_NE(o, nullptr) << nom.toStdString();
        }
        // A handler connected under a name that the design lacks would never run.
        for (const QString& nom : f->nomsDesGestionnaires())
            EXPECT_TRUE(f->objet(nom) || !f->indices(nom).empty()) << "handler of " << nom.toStdString();
        f->abandonner();
        EXPECT_TRUE(essais::controlesDesPoignees(*f).isEmpty());
    }
    EXPECT_EQ(fin.appels, 0);
}
