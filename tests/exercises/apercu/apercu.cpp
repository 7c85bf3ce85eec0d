// Opens one exercise screen for a look, outside the program's own start-up:
//   apercu_exercices [facile|complexe|tres] [vide|genere|saisie|correction]
// "saisie" opens the entry with a few answers typed (one of them wrong); "correction" then
// corrects them. The answers go through the screen's own entry dialog, answered by a script.
// "boite" opens the entry and the real entry dialog of the row given third (0 by default).
#include "exercises/FExercice.h"
#include "exercises/engine/basVLSM.h"
#include "platform/forms/Application.h"
#include "platform/system/Dialogues.h"
#include "tests/support/DialoguesScriptes.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::PreparerApplication(app);
    const QString niveau = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("facile");
    const QString etape = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("genere");

    engine::gbNiveauFacile = niveau == QLatin1String("facile");
    exercices::FExercice& ecran =
        niveau == QLatin1String("tres") ? exercices::FTresComplexe() : exercices::FMoyen();
    ecran.Load();
    if (etape != QLatin1String("vide"))
        ecran.BGenerer_Click();
    if (etape == QLatin1String("saisie") || etape == QLatin1String("correction")) {
        platform::DialoguesScriptesEnPlace script;
        ecran.BCommencer_Click();
        for (int i = 0; i < ecran.config().nbLignes() - 1; ++i) {
            const QString solution = ecran.label(QStringLiteral("LSol"), i)->text();
            script.reponsesSaisies.push_back(i == 1 ? solution + QStringLiteral(" ") : solution);
            ecran.LRep_Click(i);
        }
        if (etape == QLatin1String("correction")) {
            ecran.BFin_Click();
            ecran.BCorrection_Click();
        }
    }
    ecran.Show();
    if (etape == QLatin1String("boite")) {
        const int ligne = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0;
        ecran.BCommencer_Click();
        QTimer::singleShot(0, &app, [&ecran, ligne] { ecran.LRep_Click(ligne); });
    }
    return app.exec();
}
