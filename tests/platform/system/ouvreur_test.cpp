/*
 * Checks what reaches the browser or file opener through a recording opener that keeps each URL in
 * `ouvertures` and answers with `reussite`: only well-formed http or https pages go out, and only
 * existing local files, never folders.
 */
#include "platform/system/Ouvreur.h"
#include "tests/support/OuvreurEnregistreur.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Ouvreur, SeulesLesPagesWebVontAuNavigateur)
{
    platform::OuvreurEnregistreurEnPlace ouvreur;
    for (const char* refusee : {"", "calc.exe", "file:///etc/passwd", "javascript:alert(1)", "ftp://h/x",
                                "http://", "mailto:a@b.c", "http://h/a b"}) {
        EXPECT_FALSE(platform::OuvrirAdresseWeb(QString::fromUtf8(refusee))) << refusee;
    }
    EXPECT_TRUE(ouvreur.ouvertures.empty());

    // Surrounding blanks are trimmed and the scheme lowered, as the recorded URL below shows.
    EXPECT_TRUE(platform::OuvrirAdresseWeb(QStringLiteral(" HTTPS://127.0.0.1/dl?v=2 ")));
    // A failing opener still records the address but makes the call return false, hence two
    // recordings.
    ouvreur.reussite = false;
    EXPECT_FALSE(platform::OuvrirAdresseWeb(QStringLiteral("http://127.0.0.1/")));
    ASSERT_EQ(ouvreur.ouvertures.size(), 2u);
    EXPECT_EQ(ouvreur.ouvertures[0], QUrl(QStringLiteral("https://127.0.0.1/dl?v=2")));
}

TEST(Ouvreur, FichierLocalOuvertParSonCheminComplet)
{
    platform::OuvreurEnregistreurEnPlace ouvreur;
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString aide = dossier.filePath(QStringLiteral("Tarvik.hlp"));
    // Neither a missing file nor a folder reaches the opener.
    EXPECT_FALSE(platform::OuvrirFichierLocal(aide));
    EXPECT_FALSE(platform::OuvrirFichierLocal(dossier.path()));
    EXPECT_TRUE(ouvreur.ouvertures.empty());

    QFile f(aide);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(platform::OuvrirFichierLocal(aide));
    ASSERT_EQ(ouvreur.ouvertures.size(), 1u);
    EXPECT_EQ(ouvreur.ouvertures[0], QUrl::fromLocalFile(aide));
}

} // namespace
