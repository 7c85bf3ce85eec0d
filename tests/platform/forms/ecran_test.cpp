// The program-wide mouse pointer and the screen size.
#include "platform/forms/Ecran.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace platform;

TEST(Pointeur, UnSeulPointeurLeDernierAppelGagne)
{
    DefinirPointeur(vbHourglass);
    // Two hourglass calls in a row still leave a single override cursor, not a stack of two.
    DefinirPointeur(vbHourglass);
    EXPECT_EQ(PointeurCourant(), vbHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // One call to the default pointer is enough, however many hourglasses came before.
    DefinirPointeur(vbDefault);
    EXPECT_EQ(PointeurCourant(), vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    DefinirPointeur(vbDefault);
    // A second default call with no override left changes nothing.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Ecran, TailleEnTwips)
{
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    // The size is reported in twips, at 15 per pixel of the primary screen.
    EXPECT_EQ(LargeurEcran(), g.width() * 15);
    EXPECT_EQ(HauteurEcran(), g.height() * 15);
    DefinirTailleEcran(15360, 11520);
    EXPECT_EQ(LargeurEcran(), 15360);
    EXPECT_EQ(HauteurEcran(), 11520);
    // A size of zero hands back the real screen size.
    DefinirTailleEcran(0, 0);
    EXPECT_EQ(LargeurEcran(), g.width() * 15);
}
