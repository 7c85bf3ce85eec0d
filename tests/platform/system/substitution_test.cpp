// Stand-ins nest: each one's end puts back the one it replaced, not the real service. (With the
// real message box back too early, a test under the offscreen platform waits for a click that
// never comes.)
#include "platform/system/Dialogues.h"
#include "platform/forms/Form.h"
#include "platform/system/Horloge.h"
#include "platform/system/Ouvreur.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/FinInterceptee.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/OuvreurEnregistreur.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Substitution, LesBoutsDEssaiSEmboitentEtLeDernierRemetLeServiceReel)
{
    Dialogues* reelles = &dialogues();
    {
        DialoguesScriptesEnPlace exterieur;
        {
            DialoguesScriptesEnPlace interieur;
            MsgBox(QStringLiteral("dedans"));
            EXPECT_EQ(interieur.messages.size(), 1u);
        }
        EXPECT_EQ(&dialogues(), &exterieur);
        exterieur.reponsesSaisies = {QStringLiteral("réponse")};
        EXPECT_EQ(InputBox(QStringLiteral("?")), QStringLiteral("réponse"));
        // The outer scripted box is expected to answer with the default button, which
        // vbDefaultButton2 makes the second, so vbNo.
        EXPECT_EQ(MsgBox(QStringLiteral("dehors"), vbYesNo + vbDefaultButton2), vbNo);
        ASSERT_EQ(exterieur.messages.size(), 1u);
        EXPECT_EQ(exterieur.messages[0].texte, QStringLiteral("dehors"));
    }
    EXPECT_EQ(&dialogues(), reelles);

    Horloge* systeme = &horloge();
    {
        HorlogeFixeEnPlace exterieur(QDateTime(QDate(2013, 10, 9), QTime(14, 5)));
        {
            HorlogeFixeEnPlace interieur(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
            // The inner clock at midnight gives hour 0; after it ends, the outer clock's 14:05 on
            // the 9th is read again.
            EXPECT_EQ(Heure(), 0);
        }
        EXPECT_EQ(Heure(), 14);
        EXPECT_EQ(Jour(), 9);
    }
    EXPECT_EQ(&horloge(), systeme);

    Ouvreur* bureau = &ouvreur();
    {
        OuvreurEnregistreurEnPlace exterieur;
        {
            OuvreurEnregistreurEnPlace interieur;
        }
        // With the inner recorder already ended, the opening lands in the outer one's log.
        EXPECT_TRUE(OuvrirAdresseWeb(QStringLiteral("https://exemple.org/")));
        EXPECT_EQ(exterieur.ouvertures.size(), 1u);
    }
    EXPECT_EQ(&ouvreur(), bureau);
}

TEST(Substitution, LaFinIntercepteeSEmboite)
{
    FinInterceptee exterieur;
    {
        FinInterceptee interieur;
        // This call is counted by the inner catcher only, so the real end never runs.
        Fin();
        EXPECT_EQ(interieur.appels, 1);
    }
    Fin();
    // The outer count is 1, not 2, so the first Fin never reached it.
    EXPECT_EQ(exterieur.appels, 1);
}
