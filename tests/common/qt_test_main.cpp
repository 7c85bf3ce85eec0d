// main() for the test programs that build screens: one QApplication for the whole run. Tarvik's
// own tests get it prepared as the program prepares it (French translation, design fonts, no end
// when the last window closes); the launcher shares no code with Tarvik and gets it plain.
#include <QApplication>
#include <gtest/gtest.h>

#ifdef TARVIK_PREPARER_APPLICATION
#include "IdentiteProgramme.h"
#include "platform/forms/Application.h"
#include "platform/system/Dialogues.h"
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifdef TARVIK_PREPARER_APPLICATION
    platform::PreparerApplication(app);
    // The program names itself at its start; screens tested alone have the same name.
    platform::DefinirTitreProgramme(QString::fromUtf8(identite::kNomProgramme));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
