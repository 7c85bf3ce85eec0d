// Tarvik: the VLSM addressing trainer. Takes no command-line argument; its settings file lives in
// its own folder.
#include "exercises/engine/basVONombre.h"
#include "platform/forms/Application.h"
#include "platform/system/Programme.h"
#include "shell/Demarrage.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before anything can start another program.
    platform::GarderPoigneesDossier();
    QApplication app(argc, argv);
    platform::PreparerApplication(app);
    engine::SemeAleatoireDepuisHorloge();
    basvoPrincipal::Main();
    // The program lives in the menu's events until the goodbye screen ends it.
    return app.exec();
}
